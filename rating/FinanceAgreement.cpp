/*
 * Reads one finance agreement by its id, with the down payment and rate lists it refers to, and
 * looks up the value for an amount in either list. Construction reads nothing, so Load must run
 * before the getters can find a value. Both lists come from the same items table through LoadItems
 * and are searched by ValueFor.
 */
#include "rating/FinanceAgreement.h"

#include "foundation/CBTable.h"
#include "rating/RateTableRows.h"
#include "rating/SeekKey.h"

TFinanceAgreement::TFinanceAgreement(qint32 id, TCBTable& items, TCBTable& finance)
    : ID(id), items_(items), finance_(finance) {}

void TFinanceAgreement::Load() {
  // An unknown id leaves every field and both lists as they were.
  if (!finance_.Seek(KeyPart(ID, 6), QStringLiteral("ID_Tag"))) return;
  Name = finance_.GetString(QStringLiteral("Name")).trimmed();
  Title = finance_.GetString(QStringLiteral("Title")).trimmed();
  App_Name = finance_.GetString(QStringLiteral("App_Name")).trimmed();
  AdjustName = finance_.GetString(QStringLiteral("AdjustName")).trimmed();
  Min = finance_.GetDouble(QStringLiteral("Min"));
  Max = finance_.GetDouble(QStringLiteral("Max"));
  ExportID = finance_.GetInteger(QStringLiteral("ExportID"));
  DownPayID = finance_.GetInteger(QStringLiteral("DownPayID"));
  RateID = finance_.GetInteger(QStringLiteral("RateID"));
  NumPayment = finance_.GetInteger(QStringLiteral("NumPayment"));
  Editable = finance_.GetBoolean(QStringLiteral("Editable"));
  DownEdit = finance_.GetBoolean(QStringLiteral("DownEdit"));
  PayEdit = finance_.GetBoolean(QStringLiteral("PayEdit"));
  NumPayEdit = finance_.GetBoolean(QStringLiteral("NumPayEdit"));
  HasAdjust = finance_.GetBoolean(QStringLiteral("HasAdjust"));
  Show_Prcnt = finance_.GetBoolean(QStringLiteral("Show_Prcnt"));
  AdjustType = quint8(finance_.GetInteger(QStringLiteral("AdjustType")));
  // Needs DownPayID and RateID from the row above. Loading again replaces both lists, with null
  // where no items are found.
  DownPayList = LoadItems(DownPayItems, DownPayID);
  RateList = LoadItems(RateItems, RateID);
}

std::unique_ptr<TFinanceItemList> TFinanceAgreement::LoadItems(int type, qint32 listId) {
  // The type comes before the list id, so a down payment list and a rate list may share an id.
  const QString key = QString::number(type) + KeyPart(listId, 6);
  std::unique_ptr<TFinanceItemList> list;
  ReadKeyedRows(items_, key, QStringLiteral("Type_Tag"), [&] {
    // Created with the first row, so a null list means there were no rows.
    if (!list) list = std::make_unique<TFinanceItemList>();
    list->push_back(TFinanceItem{items_.GetDouble(QStringLiteral("Min")), items_.GetDouble(QStringLiteral("Max")),
                                 items_.GetDouble(QStringLiteral("Value"))});
  });
  return list;
}

// Limits are inclusive and the first match wins: with 0 to 1000 and 1000 to 5000, an amount of
// 1000 takes the first. A missing list and an amount outside every band both give 0, the same as
// an item whose Value is 0.
double TFinanceAgreement::ValueFor(const TFinanceItemList* list, double amount) {
  if (!list) return 0;
  for (const auto& item : *list)
    if (item.Min <= amount && amount <= item.Max) return item.Value;
  return 0;
}

double TFinanceAgreement::GetDownPayValue(double amount) const { return ValueFor(DownPayList.get(), amount); }

double TFinanceAgreement::GetRateValue(double amount) const { return ValueFor(RateList.get(), amount); }
