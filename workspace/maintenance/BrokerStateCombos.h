#pragma once
// The broker and state drop-downs of the maintenance windows: each entry's id is its data.
#include <QString>
#include <QtGlobal>

class QComboBox;
class QWidget;
class TTessaronDatabase;

QComboBox* NamedCombo(QWidget* parent, const char* name);
// Fills both from WCBROKER and the plan table.
void FillBrokerAndStateCombos(TTessaronDatabase& database, QComboBox& brokers, QComboBox& states);
// The id of the selected entry; -1 without a selection.
qint32 SelectedId(const QComboBox& combo);
// Selects the entry with that id; false (selection unchanged) when there is none.
bool SelectId(QComboBox& combo, qint32 id);
