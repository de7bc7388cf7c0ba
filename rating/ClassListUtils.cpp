// Class-list routines shared by the quote and the class dialogs.
#include <set>

#include "foundation/CBTable.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"

std::unique_ptr<TTessaronClass> MakeUserSubClass(const TTessaronClass& parent, const QString& title) {
  auto item = TTessaronClass::Create(parent.CalcType);
  item->AssignFrom(parent);
  item->SubCode.clear();
  item->ParentCode = parent.Code;
  item->ParentSubCode = parent.SubCode;
  item->Phrase = title.trimmed().toUpper();
  return item;
}

void FillBrokerAndStateLists(TTessaronDatabase& database, std::vector<TNamedId>& brokers,
                             std::vector<TNamedId>& states) {
  brokers.clear();
  states.clear();
  TCBTable& brokerTable = *database.WCBROKER;
  for (brokerTable.First(); !brokerTable.Eof(); brokerTable.Next())
    brokers.push_back({brokerTable.GetString(QStringLiteral("Name")).trimmed(),
                       brokerTable.GetString(QStringLiteral("Broker_ID")).trimmed().toInt()});
  TCBTable& plans = *database.WCPLAN;
  std::set<QString> seen;
  for (plans.First(); !plans.Eof(); plans.Next()) {
    const QString name = plans.GetString(QStringLiteral("State_Name")).trimmed();
    if (!seen.insert(name).second) continue;
    states.push_back({name, plans.GetString(QStringLiteral("State_ID")).trimmed().toInt()});
  }
}
