// Class-list routines shared by the quote and the class dialogs.
#include "rating/ClassListUtils.h"

#include <set>

#include "foundation/CBTable.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronClass.h"

std::unique_ptr<TTessaronClass> MakeUserSubClass(const TTessaronClass& parent, const QString& title) {
  auto item = TTessaronClass::CreateSubClassOf(parent);
  // Cleared after the copy from the parent, so that the new class does not carry a sub-code as its
  // own.
  item->SubCode.clear();
  item->Phrase = title.trimmed().toUpper();
  return item;
}

void FillBrokerAndStateLists(TTessaronDatabase& database, std::vector<TNamedId>& brokers,
                             std::vector<TNamedId>& states) {
  brokers.clear();
  states.clear();
  TCBTable& brokerTable = *database.WCBROKER;
  // Moves the table's own cursor and leaves it at the end, so a caller in the middle of a scan
  // loses its place.
  for (brokerTable.First(); !brokerTable.Eof(); brokerTable.Next())
    brokers.push_back({brokerTable.GetString(QStringLiteral("Name")).trimmed(),
                       brokerTable.ReadWhole(QStringLiteral("Broker_ID"), false)});
  TCBTable& plans = *database.WCPLAN;
  std::set<QString> seen;
  for (plans.First(); !plans.Eof(); plans.Next()) {
    const QString name = plans.GetString(QStringLiteral("State_Name")).trimmed();
    // insert tells whether the name is new: the first row of a state supplies its number, and
    // later rows of that name are skipped even if their State_ID differs.
    if (!seen.insert(name).second) continue;
    states.push_back({name, plans.ReadWhole(QStringLiteral("State_ID"), false)});
  }
}

bool EditUserSubClass(ISubClassDialog& dialog, const QStringList& parentLines,
                      const std::vector<TTessaronClass*>& parents, int selectedIndex, TTessaronClass* item,
                      std::unique_ptr<TTessaronClass>& created) {
  TSubClassEntryValues values;
  values.Parents = parentLines;
  values.ParentIndex = selectedIndex;
  if (item) values.Title = item->Phrase;
  if (!dialog.EditSubClass(values)) return false;
  if (!item) {
    // A new sub-class needs a parent to take its calculation and fields from.
    if (values.ParentIndex < 0 || size_t(values.ParentIndex) >= parents.size() || !parents[size_t(values.ParentIndex)])
      return false;
    // The only place that sets created; after Cancel or without a valid parent it keeps what it
    // held.
    created = MakeUserSubClass(*parents[size_t(values.ParentIndex)], values.Title);
    return true;
  }
  // An existing class only takes the new phrase: a parent chosen in the dialog has no effect on
  // it.
  item->Phrase = values.Title.trimmed().toUpper();
  return true;
}
