// The program's own number text (its formats: "$1,234", "1.15") and the xBase layer's
// numbers under a decimal-comma C locale (a Qt application's on a German desktop): what
// the "C" locale gives, byte for byte.
#include <gtest/gtest.h>

#include <QFile>

#include "CBTestTables.h"
#include "DecimalCommaLocale.h"
#include "QStringPrinter.h"
#include "TempFolder.h"
#include "foundation/FloatPicture.h"
#include "foundation/MoneyFormat.h"
#include "foundation/NumEditText.h"
#include "foundation/NumberText.h"

namespace {

QStringList formatted() {
  QStringList out;
  for (double v : {1234.5678, -0.125, 2.5, -1234.4, 12345678.9, 1.15, 0.001, 1e-7, 1e21, 0.0}) {
    out << FloatToFixed(v, 2) << FloatToFixed(v, 0) << FloatToStrGeneral(v) << EditTextOf(v, 3, true)
        << FormatFloatPicture(QStringLiteral("$,0;-$,0"), v) << FormatFloatPicture(QStringLiteral(",0.0000;-,0.0000"), v)
        << QString::number(TextToFloat(FloatToStrGeneral(v)), 'g', 17);
  }
  out << FormatDollars(1234) << NormalizeNumberText(QStringLiteral("1,234.50"))
      << QString::number(TextToFloat(QStringLiteral("1.15")), 'g', 17);
  return out;
}

// A table's numbers written through the layer into `folder`, read back: the table's bytes
// and the values read.
std::pair<QByteArray, QStringList> tableNumbers(const QString& folder) {
  cbtest::makeTable(folder, QStringLiteral("CUST.DBF"), cbtest::customerFields());
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& t = db->AddTable(QStringLiteral("CUST.DBF"), folder, id, true);
  for (double v : {1234.57, -0.5, 2.5, 0.13, 99999.99}) {
    t.Append();
    t.PutDouble(QStringLiteral("AMOUNT"), v);
    t.PutInteger(QStringLiteral("NUM"), int(v));
  }
  t.Flush();
  QStringList read;
  for (t.First(); !t.Eof(); t.Next())
    read << QString::number(t.GetDouble(QStringLiteral("AMOUNT")), 'g', 17)
         << QString::number(t.GetInteger(QStringLiteral("NUM")));
  t.Close();
  QFile file(folder + QStringLiteral("CUST.DBF"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return {file.readAll(), read};
}

TEST(NumberTextLocale, FormatsAndTableNumbersAreTheSameUnderADecimalCommaLocale) {
  TempFolder c, comma;
  const QStringList formattedUnderC = formatted();
  EXPECT_TRUE(formattedUnderC.contains(QStringLiteral("$1,235")));
  EXPECT_TRUE(formattedUnderC.contains(QStringLiteral("1.15")));
  const auto tableUnderC = tableNumbers(c.path());
  EXPECT_EQ(tableUnderC.second.first(), QStringLiteral("1234.5699999999999"));  // 1234.57 read whole

  decimal_comma::InDecimalCommaLocale locale;
  ASSERT_EQ(locale.problem(), "");
  EXPECT_EQ(formatted(), formattedUnderC);
  EXPECT_EQ(tableNumbers(comma.path()), tableUnderC);
}

}  // namespace
