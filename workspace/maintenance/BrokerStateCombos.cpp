/*
 * Ties each drop-down entry to its id by storing the id as the entry's data, so selections are
 * read and set by id and not by position. FillBrokerAndStateCombos stores the ids that SelectedId
 * reads back and SelectId looks for.
 */
#include "workspace/maintenance/BrokerStateCombos.h"

#include <QComboBox>
#include <vector>

#include "rating/ClassListUtils.h"

QComboBox* NamedCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  return combo;
}

void FillBrokerAndStateCombos(TTessaronDatabase& database, QComboBox& brokers, QComboBox& states) {
  std::vector<TNamedId> brokerList, stateList;
  FillBrokerAndStateLists(database, brokerList, stateList);
  // Cleared only after both lists were read: if reading raises an exception, the old entries stay.
  brokers.clear();
  for (const TNamedId& entry : brokerList) brokers.addItem(entry.Text, entry.Id);
  states.clear();
  for (const TNamedId& entry : stateList) states.addItem(entry.Text, entry.Id);
}

qint32 SelectedId(const QComboBox& combo) {
  return combo.currentIndex() < 0 ? -1 : combo.currentData().toInt();
}

bool SelectId(QComboBox& combo, qint32 id) {
  const int index = combo.findData(id);
  if (index < 0) return false;
  combo.setCurrentIndex(index);
  return true;
}
