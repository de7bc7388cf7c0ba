#pragma once
// The down-payment schedule of a plan (WCDOWN rows): by premium band, the share due up
// front and the installments that follow. Answers whether a premium is paid in full and
// words the down payment and the installments.
#include <QString>
#include <QtGlobal>
#include <vector>

#include "rating/DownPayInfo.h"

class TCBTable;

class TDownPaySchedule {
 public:
  // Loads the rows of the plan and state; none when the table has none for them.
  TDownPaySchedule(TCBTable& table, qint32 stateKey, qint32 planKey);

  TCBTable& Table;
  qint32 PlanKey;
  qint32 StateKey;
  std::vector<TDownPayInfo> Rows;

  // The first row with Low <= premium <= High, or null.
  const TDownPayInfo* FindRow(double premium) const;
  static QString GetInstallmentText(const TDownPayInfo& row);

  // A row for the premium asking 100 percent, or, without a row, a premium below the
  // plan's minimum down payment.
  bool IsPaidInFull(qint64 totalPremium, qint32 minDown) const;
  // "N/A" when paid in full, else the whole dollars of down percent of the premium.
  QString GetDownPaymentText(qint64 totalPremium, qint32 minDown, double downPercent) const;
  // -1 when paid in full, else the plan's down percentage.
  double GetDownPaymentPercent(qint64 totalPremium, qint32 minDown, double downPercent) const;

 private:
  void Load();
};
