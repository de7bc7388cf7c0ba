/*
 * Checks how TDownPaySchedule picks its rows from the WCDOWN table and answers down payment
 * questions from them. A fixture test replaces the table first, then opens the rate book and only
 * then builds the schedule, which reads the opened table. The row found for an amount can settle
 * the answer by itself; otherwise the plan's minimum and percentage, passed in by the caller,
 * decide.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "RateBookFixture.h"
#include "rating/DownPaySchedule.h"

namespace {

// ID1 holds the plan and ID2 the state, the reverse of the constructor's argument order. The ID
// tag joins them into one search key.
const QString kScheduleHeader = QStringLiteral(
    "ID1:C:6:0,ID2:C:6:0,Low:N:12:2,High:N:12:2,Percent:N:6:2,Installs:N:3:0,InstFee:N:8:2,InstIntrvl:N:4:0\n"
    "#tag ID ID1+ID2\n");

TEST(DownPaySchedule, InstallmentTextByInterval) {
  // The interval picks the wording and a nonzero count adds the parenthesis, even without wording:
  // interval 0 with 3 installments gives a leading space.
  struct {
    int interval;
    int installs;
    const char* text;
  } cases[] = {{4, 0, "Quarterly Installments"},
               {12, 9, "Monthly Installments (9 Installments)"},
               {124, 0, "Monthly Installments (Quarterly Available)"},
               {0, 3, " (3 Installments)"},
               {6, 0, ""}};
  for (const auto& c : cases) {
    TDownPayInfo row;
    row.InstIntrvl = c.interval;
    row.Installs = c.installs;
    EXPECT_EQ(TDownPaySchedule::GetInstallmentText(row), QString::fromLatin1(c.text)) << c.interval;
  }
}

class DownPayment : public RateBookFixture {};

TEST_F(DownPayment, LoadsTheRowsOfItsPlanOnly) {
  replaceTable(QStringLiteral("WCDOWN"), kScheduleHeader + QStringLiteral("1,13,0,999,100,0,0,0\n"
                                                                      "1,13,1000,4999,25,3,5,4\n"
                                                                      "1,15,0,1499,100,0,0,0\n"
                                                                      "3,13,0,99999,50,0,0,0\n"));
  open();
  // State 13 with plan 1 matches two of the four rows; the others differ in state (15) or plan
  // (3).
  TDownPaySchedule schedule(*book->WCDOWN, 13, 1);
  ASSERT_EQ(schedule.Rows.size(), 2u);
  EXPECT_DOUBLE_EQ(schedule.Rows[1].Low, 1000);
  EXPECT_DOUBLE_EQ(schedule.Rows[1].InstFee, 5);
  EXPECT_EQ(schedule.Rows[1].Installs, 3);
  EXPECT_EQ(schedule.Rows[1].PlanKey, 1);
  EXPECT_EQ(schedule.Rows[1].StateKey, 13);
  // Plan 2 has no rows: the seek stops on plan 3's, which must not be taken.
  TDownPaySchedule none(*book->WCDOWN, 13, 2);
  EXPECT_TRUE(none.Rows.empty());
}

TEST_F(DownPayment, PaidInFullBelowTheMinimumWithoutARow) {
  replaceTable(QStringLiteral("WCDOWN"), kScheduleHeader + QStringLiteral("1,13,0,999,100,0,0,0\n"
                                                                      "1,13,5000,99999,25,9,0,12\n"));
  open();
  TDownPaySchedule schedule(*book->WCDOWN, 13, 1);
  // A 100 percent row wins whatever the minimum says.
  EXPECT_TRUE(schedule.IsPaidInFull(998, 0));
  EXPECT_EQ(schedule.GetDownPaymentText(998, 0, 25), QStringLiteral("N/A"));
  // -1 is the numeric counterpart of "N/A", so callers must test for it before using the
  // percentage.
  EXPECT_DOUBLE_EQ(schedule.GetDownPaymentPercent(998, 0, 25), -1);
  // Between the bands: the plan's minimum down payment decides.
  EXPECT_TRUE(schedule.IsPaidInFull(1499, 1500));
  // The minimum itself is not below the minimum: 1499 is paid in full, 1500 is not.
  EXPECT_FALSE(schedule.IsPaidInFull(1500, 1500));
  // Down is the plan's percentage, not the row's.
  EXPECT_EQ(schedule.GetDownPaymentText(1001, 500, 25), QStringLiteral("250"));
  // 6000 lies in the 25 percent row, which would give 1500; the plan's 20 percent gives 1200.
  EXPECT_EQ(schedule.GetDownPaymentText(6000, 500, 20), QStringLiteral("1200"));
  EXPECT_DOUBLE_EQ(schedule.GetDownPaymentPercent(6000, 500, 20), 20);
  // Both ends belong to a band: 99999 is this row's High and 5000 its Low.
  ASSERT_NE(schedule.FindRow(99999), nullptr);
  EXPECT_EQ(TDownPaySchedule::GetInstallmentText(*schedule.FindRow(5000)),
            QStringLiteral("Monthly Installments (9 Installments)"));
}

TEST_F(DownPayment, NoRowsAndMinimumFiveHundred) {
  replaceTable(QStringLiteral("WCDOWN"), kScheduleHeader);
  open();
  TDownPaySchedule schedule(*book->WCDOWN, 13, 1);
  EXPECT_EQ(schedule.FindRow(100), nullptr);
  EXPECT_EQ(schedule.GetDownPaymentText(499, 500, 25), QStringLiteral("N/A"));
  // Without rows only the minimum decides, and 25 percent of 500 is 125.
  EXPECT_EQ(schedule.GetDownPaymentText(500, 500, 25), QStringLiteral("125"));
}

}  // namespace
