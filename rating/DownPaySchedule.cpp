/*
 * Loads the premium bands of one plan and state on construction and answers from those rows
 * afterwards. FindRow picks the band and IsPaidInFull judges it; the down payment's text and
 * percentage both ask IsPaidInFull first, so they agree. A row's Percent only decides whether the
 * premium is paid in full, while the share itself comes from the caller.
 */
#include "rating/DownPaySchedule.h"

#include "foundation/CBTable.h"
#include "foundation/Rounding.h"
#include "rating/RateTableRows.h"
#include "rating/SeekKey.h"

TDownPaySchedule::TDownPaySchedule(TCBTable& table, qint32 stateKey, qint32 planKey)
    : Table(table), PlanKey(planKey), StateKey(stateKey) {
  Load();
}

void TDownPaySchedule::Load() {
  ReadConsecutiveRows(
      Table, KeyPart(PlanKey, 6) + KeyPart(StateKey, 6), QStringLiteral("ID"),
      [this] {
        TDownPayInfo row;
        row.PlanKey = PlanKey;
        row.StateKey = StateKey;
        row.Low = Table.GetDouble(QStringLiteral("Low"));
        row.High = Table.GetDouble(QStringLiteral("High"));
        row.Percent = Table.GetDouble(QStringLiteral("Percent"));
        row.Installs = Table.GetInteger(QStringLiteral("Installs"));
        row.InstFee = Table.GetDouble(QStringLiteral("InstFee"));
        row.InstIntrvl = Table.GetInteger(QStringLiteral("InstIntrvl"));
        Rows.push_back(row);
      },
      [this] {
        // Ends the run at the first row of another plan or state.
        return IdColumnIs(Table, QStringLiteral("ID1"), PlanKey) && IdColumnIs(Table, QStringLiteral("ID2"), StateKey);
      });
}

// Both limits count and the first row read wins: with bands 0 to 500 and 500 to 1000, a premium of
// 500 gets the first. The pointer leads into Rows and holds only until Rows changes.
const TDownPayInfo* TDownPaySchedule::FindRow(double premium) const {
  for (const auto& row : Rows)
    if (row.Low <= premium && premium <= row.High) return &row;
  return nullptr;
}

QString TDownPaySchedule::GetInstallmentText(const TDownPayInfo& row) {
  QString text;
  switch (row.InstIntrvl) {
    case 4:
      text = QStringLiteral("Quarterly Installments");
      break;
    case 12:
      text = QStringLiteral("Monthly Installments");
      break;
    case 124:
      text = QStringLiteral("Monthly Installments (Quarterly Available)");
      break;
    default:
      break;
  }
  if (row.Installs != 0)
    text += QStringLiteral(" (") + QString::number(row.Installs) + QStringLiteral(" Installments)");
  return text;
}

// A matching row decides alone; minDown counts only without one. Then, with a minDown of 200, a
// premium of 150 is paid in full and one of 200 is not.
bool TDownPaySchedule::IsPaidInFull(qint64 totalPremium, qint32 minDown) const {
  if (const TDownPayInfo* row = FindRow(double(totalPremium))) return row->Percent == 100;
  return totalPremium < minDown;
}

QString TDownPaySchedule::GetDownPaymentText(qint64 totalPremium, qint32 minDown, double downPercent) const {
  if (IsPaidInFull(totalPremium, minDown)) return QStringLiteral("N/A");
  // 25 percent of 1001 is 250.25, shown as "250".
  return QString::number(RoundHalfAway(0.01 * downPercent * double(totalPremium)));
}

double TDownPaySchedule::GetDownPaymentPercent(qint64 totalPremium, qint32 minDown, double downPercent) const {
  return IsPaidInFull(totalPremium, minDown) ? -1 : downPercent;
}
