// The xBase engine under a decimal-comma C locale (a Qt application's on a German desktop):
// stored numbers and index keys are the bytes the "C" locale gives, and read back whole.
#include <gtest/gtest.h>

#include <QDir>

#include "DecimalCommaLocale.h"
#include "XBaseFixture.h"

using namespace xbase;
using xbase_test::XBaseTest;

namespace {

class XBaseDecimalComma : public XBaseTest {
 protected:
  // A table of numbers, written and indexed in `folder`: its .dbf and .mdx bytes.
  std::pair<QByteArray, QByteArray> write(const QString& folder) {
    QDir().mkpath(folder);
    const QString path = folder + "/CUST.DBF";
    EXPECT_EQ(createTable(path, xbase_test::customerFields()), kSuccess);
    auto t = db.open(path);
    if (!t) return {};
    int n = 0;
    for (const auto& [amount, rate] : kRows) {
      EXPECT_EQ(t->appendBlank(), kSuccess);
      EXPECT_EQ(t->field("ID")->assignInt(++n), kSuccess);
      EXPECT_EQ(t->field("AMOUNT")->assignDouble(amount), kSuccess);
      EXPECT_EQ(t->field("RATE")->assignDouble(rate), kSuccess);
      EXPECT_EQ(t->field("COUNT")->assignDouble(amount / 100), kSuccess);
    }
    EXPECT_EQ(t->createIndex({{"AMOUNT", "STR(AMOUNT,10,2)", "", 0, 0},
                              {"RATE_ID", "STR(RATE,8,3)+ID", "", 0, 0},
                              {"COUNT", "STR(COUNT,7,1)", "", 0, 0}}),
              kSuccess)
        << db.errorMessage().toStdString();
    t.reset();
    // The index's header records the table file's modification time (bytes 44 to 51),
    // which differs from one file to the other.
    QByteArray index = xbase_test::readFile(folder + "/CUST.mdx");
    if (index.size() > 52) index.replace(44, 8, QByteArray(8, '\0'));
    return {xbase_test::readFile(path), index};
  }

  // Every number of the table at `path` as read, and the records its keys find.
  std::vector<double> read(const QString& path) {
    auto t = db.open(path);
    EXPECT_TRUE(t) << db.errorMessage().toStdString();
    std::vector<double> out;
    if (!t) return out;
    for (int rc = t->top(); rc == kSuccess && !t->eof(); rc = t->skip(1))
      for (const char* field : {"AMOUNT", "RATE", "COUNT"}) {
        double value = 0;
        t->field(field)->toDouble(value);
        out.push_back(value);
      }
    t->selectTag(t->tag("AMOUNT"));
    EXPECT_EQ(t->seek("   1234.57"), kSuccess);
    EXPECT_EQ(t->field("ID")->toInt(), 1);
    t->selectTag(t->tag("RATE_ID"));
    EXPECT_EQ(t->seek("   1.050"), kSuccess);
    EXPECT_EQ(t->field("ID")->text().trimmed(), "3");
    return out;
  }

  static constexpr std::pair<double, double> kRows[] = {
      {1234.565, 0.95}, {-0.5, 2.5}, {2.5, 1.05}, {0.125, -0.0005}, {99999.99, 12.3456}, {0.001, 0}, {-1234.45, 1.5}};
};

TEST_F(XBaseDecimalComma, StoredNumbersAndKeysAreTheBytesOfTheCLocale) {
  const auto underC = write(tmp.file("c"));
  const std::vector<double> readUnderC = read(tmp.file("c/CUST.DBF"));
  ASSERT_EQ(readUnderC.size(), 3 * std::size(kRows));
  EXPECT_EQ(readUnderC[0], 1234.57);  // not cut at the point

  decimal_comma::InDecimalCommaLocale comma;
  ASSERT_EQ(comma.problem(), "");
  // What the "C" locale wrote opens (its keys checked) and reads the same.
  EXPECT_EQ(read(tmp.file("c/CUST.DBF")), readUnderC);
  const auto underComma = write(tmp.file("comma"));
  EXPECT_EQ(underComma.first, underC.first);
  EXPECT_EQ(underComma.second, underC.second);
  EXPECT_EQ(read(tmp.file("comma/CUST.DBF")), readUnderC);
}

}  // namespace
