#pragma once
// A premium finance agreement (finance) with its down-payment and rate items (finitems).
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "rating/FinanceItem.h"

class TCBTable;

using TFinanceItemList = std::vector<TFinanceItem>;

class TFinanceAgreement {
 public:
  enum : int { DownPayItems = 1, RateItems = 2 };

  // The tables are the rate book's; they are not owned.
  TFinanceAgreement(qint32 id, TCBTable& items, TCBTable& finance);

  // Reads the agreement and its items; one that is not there keeps its creation values.
  void Load();
  // The value of the first item whose Min <= amount <= Max; 0 when none.
  double GetDownPayValue(double amount) const;
  double GetRateValue(double amount) const;

  qint32 ID;
  qint32 DownPayID = 0;
  qint32 RateID = 0;
  bool Editable = false;
  bool DownEdit = false;
  bool PayEdit = false;
  bool NumPayEdit = false;
  bool HasAdjust = false;
  bool Show_Prcnt = false;
  std::unique_ptr<TFinanceItemList> DownPayList;  // null when the table has none
  std::unique_ptr<TFinanceItemList> RateList;
  double Min = 0;
  double Max = 999999999.0;
  qint32 NumPayment = 0;
  qint32 ExportID = 0;
  QString Name;
  QString Title;
  QString AdjustName;
  QString App_Name;
  quint8 AdjustType = 0;

 private:
  std::unique_ptr<TFinanceItemList> LoadItems(int type, qint32 listId);
  static double ValueFor(const TFinanceItemList* list, double amount);

  TCBTable& items_;
  TCBTable& finance_;
};
