#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

#include "QStringPrinter.h"
#include "foundation/DateTime.h"
#include "foundation/DateTimeStamp.h"

namespace {

struct StampCase {
  int year, month, day, hour, minute, second, msec;
  const char* expected;
};

}  // namespace

TEST(AppendDateTimeStamp, WritesEveryPartWithoutLeadingZeros) {
  const StampCase cases[] = {
      {2009, 12, 1, 9, 53, 7, 45, "Pocket\\2009121_953745"},
      {2010, 3, 5, 10, 4, 9, 7, "Pocket\\201035_10497"},
      {2000, 1, 1, 0, 0, 0, 0, "Pocket\\200011_0000"},
      {2026, 11, 30, 23, 59, 59, 999, "Pocket\\20261130_235959999"},
  };
  for (const StampCase& c : cases) {
    const TDateTime when = EncodeDate(c.year, c.month, c.day) + EncodeTime(c.hour, c.minute, c.second, c.msec);
    EXPECT_EQ(AppendDateTimeStamp("Pocket\\", when), QString(c.expected)) << c.expected;
  }
}

TEST(AppendDateTimeStamp, TheClockVersionStampsThePresent) {
  // The clock is read around the stamp: a year that turns meanwhile is either one.
  const auto yearOf = [](TDateTime when) {
    int year = 0, month = 0, day = 0;
    DecodeDate(when, year, month, day);
    return "x" + QString::number(year);
  };
  const TDateTime before = Now();
  const QString stamp = AppendDateTimeStamp("x");
  const TDateTime after = Now();
  EXPECT_TRUE(QRegularExpression(R"(^x\d{4}[1-9]\d?[1-9]\d?_\d{1,2}\d{1,2}\d{1,2}\d{1,3}$)").match(stamp).hasMatch())
      << stamp.toStdString();
  EXPECT_TRUE(stamp.startsWith(yearOf(before)) || stamp.startsWith(yearOf(after))) << stamp.toStdString();
}

// The clock is read once: a stamp taken as the year turns pairs the last moment's date with
// its own time, never the old date with the new time.
TEST(AppendDateTimeStamp, TheClockIsReadOnceForDateAndTime) {
  const TDateTime readings[] = {EncodeDate(2026, 12, 31) + EncodeTime(23, 59, 59, 999), EncodeDate(2027, 1, 1)};
  int reads = 0;
  const QString stamp = AppendDateTimeStamp("x", [&] { return readings[std::min(reads++, 1)]; });
  EXPECT_EQ(stamp, "x20261231_235959999");
  EXPECT_EQ(reads, 1);
}
