// The rate book's CSV form: what a well-formed file gives, and that every kind of malformed
// file stops the build with the file and line named.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FileBytes.h"
#include "RateBookSource.h"
#include "TempFolder.h"

using namespace ratebook;

namespace {

// The macro has to expand to a string literal, since QStringLiteral accepts nothing else.
QString sourceFolder() { return QStringLiteral(KELVOR_RATEBOOK_SOURCE); }

}  // namespace

TEST(RateBookSource, ReadsHeaderTagsCommentsAndRows) {
  const TableSource t = parseTableSource(
      QStringLiteral("WCDEMO.csv"),
      QStringLiteral("PLAN_ID:C:6:0,RATE:N:10:4,ON:L:1:0,WHEN:D:8:0,NAME:C:12:0\n"
                     "#tag PLANID PLAN_ID+STR(RATE,10,4)\n"
                     "#tag BYNAME UPPER(NAME)\n"
                     "# DEMONSTRATION VALUES\n"
                     "\n"
                     "1, 2.5 ,t,2026-07-01,\"  a, \"\"b\"\"\"\r\n"
                     "13,,,,\n"));
  EXPECT_EQ(t.tableName, QStringLiteral("WCDEMO"));
  EXPECT_EQ(t.dbfFileName(), QStringLiteral("WCDEMO.DBF"));
  ASSERT_EQ(t.columns.size(), 5);
  EXPECT_EQ(t.columns[1].type, 'N');
  EXPECT_EQ(t.columns[1].width, 10);
  EXPECT_EQ(t.columns[1].decimals, 4);
  ASSERT_EQ(t.tags.size(), 2);
  EXPECT_EQ(t.tags[0].name, QStringLiteral("PLANID"));
  EXPECT_EQ(t.tags[0].expression, QStringLiteral("PLAN_ID+STR(RATE,10,4)"));
  ASSERT_EQ(t.rows.size(), 2);
  EXPECT_EQ(t.rows[0].line, 6);
  EXPECT_EQ(t.rows[0].values,
            (QStringList{"1", "2.5000", "T", "20260701", "  a, \"b\""}));
  EXPECT_EQ(t.rows[1].values, (QStringList{"13", "", "", "", ""}));
}

TEST(RateBookSource, LowerCaseTableNamesKeepLowerCaseExtension) {
  // The folder and the extension are stripped before the table name is taken.
  const TableSource t = parseTableSource(QStringLiteral("/x/tierprem.csv"), QStringLiteral("A:C:1:0\n"));
  EXPECT_EQ(t.dbfFileName(), QStringLiteral("tierprem.dbf"));
  EXPECT_TRUE(t.rows.isEmpty());
}

TEST(RateBookSource, NormalizesValuesToTheirColumn) {
  struct Case {
    ColumnSpec column;
    QString in;
    QString out;
  };
  // Numbers are rewritten with exactly the column's decimals, without a plus sign or leading
  // zeros, and a negative zero loses its sign. Logical values become T or F and dates lose their
  // hyphens. Text shorter than its column is not padded: "A" in a width of 3 stays "A".
  const Case cases[] = {
      {{"N", 'N', 8, 2}, "3", "3.00"},
      {{"N", 'N', 8, 2}, "-0.50", "-0.50"},
      {{"N", 'N', 8, 2}, "-0", "0.00"},
      {{"N", 'N', 8, 2}, "007.1", "7.10"},
      {{"N", 'N', 8, 2}, "1.2500", "1.25"},  // trailing zeros beyond the decimals are harmless
      {{"N", 'N', 6, 0}, "+42", "42"},
      {{"N", 'F', 10, 5}, "0.0055", "0.00550"},
      {{"L", 'L', 1, 0}, "y", "T"},
      {{"L", 'L', 1, 0}, "N", "F"},
      {{"D", 'D', 8, 0}, "2024-02-29", "20240229"},
      {{"C", 'C', 3, 0}, "A", "A"},
  };
  for (const Case& c : cases) EXPECT_EQ(normalizeValue(c.column, c.in), c.out) << c.in.toStdString();
}

TEST(RateBookSource, RefusesValuesThatDoNotFit) {
  struct Case {
    ColumnSpec column;
    QString in;
  };
  // The width counts the decimal point: "123.45" takes 6 places and does not fit in 5. Extra
  // decimals are refused when they are not zero, so no value is silently rounded.
  const Case cases[] = {
      {{"N", 'N', 8, 2}, "1.234"},       // more decimals than the column
      {{"N", 'N', 5, 2}, "123.45"},      // too wide
      {{"N", 'N', 8, 2}, "1e5"},         // not plain decimal text
      {{"N", 'N', 8, 2}, "12,5"},
      {{"L", 'L', 1, 0}, "yes"},
      {{"D", 'D', 8, 0}, "2025-02-29"},  // no such day
      {{"D", 'D', 8, 0}, "03/01/2026"},  // dates are written yyyy-mm-dd
      {{"C", 'C', 3, 0}, "ABCD"},
      {{"C", 'C', 3, 0}, QString(QChar(0x4E2D))},  // not in Windows-1252
  };
  for (const Case& c : cases)
    EXPECT_THROW(normalizeValue(c.column, c.in), ERateBookSource) << c.in.toStdString();
}

TEST(RateBookSource, MalformedFilesNameFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  // Blank and comment lines are counted, so the line named is the one an editor shows. Field and
  // tag names are compared without regard to case: "a" repeats "A". A number of width 5 with 4
  // decimals is refused because the point and the decimals already fill it, leaving no place for a
  // digit before the point.
  const Case cases[] = {
      {"", 1, "empty"},
      {"# comment first\nA:C:1:0\n", 1, "field header"},
      {"A:C:1\nB:C:1:0\n", 2, "longer than 1"},  // decimals may be left out in the header
      {"A:X:1:0\n", 1, "type"},
      {"A:C:0:0\n", 1, "width"},
      {"A:N:5:4\n", 1, "decimals"},
      {"A:C:3:1\n", 1, "decimals"},
      {"A:L:2:0\n", 1, "logical"},
      {"TOOLONGNAME1:C:1:0\n", 1, "field name"},
      {"A:C:1:0,a:C:1:0\n", 1, "twice"},
      {"A:C:1:0\n#tag\n", 2, "#tag NAME"},
      {"A:C:1:0\n#tag T B\n", 2, "unknown field B"},
      {"A:C:1:0\n#tag T A\n#tag t A\n", 3, "twice"},
      {"A:C:1:0\nx\n#tag T A\n", 3, "before the first row"},
      {"A:C:1:0,B:C:1:0\n\nx\n", 3, "1 values where the header has 2"},
      {"A:C:1:0\n\"x\n", 2, "not closed"},
      {"A:C:1:0\n\"x\"y\n", 2, "follows a quoted"},
      {"A:C:5:0\nx\"y\n", 2, "double quote"},
      {"A:C:1:0\n# fine\nxy\n", 3, "column A"},
  };
  for (const Case& c : cases) {
    try {
      parseTableSource(QStringLiteral("BAD.csv"), QString::fromUtf8(c.text));
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ERateBookSource& e) {
      // The file and line must open the message exactly; the wording may stand anywhere after
      // them.
      const QString expected = QStringLiteral("BAD.csv, line %1: ").arg(c.line);
      EXPECT_TRUE(e.Message().startsWith(expected)) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.says))) << e.Message().toStdString();
    }
  }
}

TEST(RateBookSource, RefusesBadTableNamesAndEmptyFolders) {
  // The table name comes from the file name, so a name that is too long or starts with a digit is
  // refused although the content is valid.
  EXPECT_THROW(parseTableSource(QStringLiteral("TOOLONGNAME.csv"), QStringLiteral("A:C:1:0\n")), ERateBookSource);
  EXPECT_THROW(parseTableSource(QStringLiteral("9LIVES.csv"), QStringLiteral("A:C:1:0\n")), ERateBookSource);

  TempFolder folder;
  // A folder without any source is an error, as is one that does not exist; neither gives an empty
  // list.
  EXPECT_THROW(readRateBookSources(folder.path()), ERateBookSource);
  EXPECT_THROW(readRateBookSources(folder.path() + QStringLiteral("missing")), ERateBookSource);
  writeBytes(folder.file(QStringLiteral("ONE.csv")), "A:C:1:0\n");
  // Both files are valid on their own; the folder is refused because the two table names differ
  // only in case.
  writeBytes(folder.file(QStringLiteral("one.csv")), "A:C:1:0\n");
  EXPECT_THROW(readRateBookSources(folder.path()), ERateBookSource);
}

TEST(RateBookSource, TheShippedRateBookParses) {
  // A malformed file throws here and fails the test, so getting past this call already shows that
  // the whole folder parses.
  const QList<TableSource> tables = readRateBookSources(sourceFolder());
  QStringList names;
  for (const TableSource& t : tables) names << t.dbfFileName();
  const QStringList expected = {
      "WCPLAN.DBF",   "WCCLASS.DBF",  "WCINPUTS.DBF", "INP_DATA.DBF", "WCPREM.DBF",   "PREMIUMS.DBF",
      "HAZ_CODE.DBF", "OUTPUT.DBF",   "WCDOCS.DBF",   "WCKEYS.DBF",   "WCBROKER.DBF", "WCEXPORT.DBF",
      "MISCFACT.DBF", "CUSTGNRL.DBF", "CUSTWCUI.DBF", "CUSTWCCL.DBF", "CUSTMPR.DBF",  "CUSTDEVS.DBF",
      "CUST_LOB.DBF", "CUSTPLAN.DBF", "CUSTMISC.DBF", "WCDOWN.DBF",   "tierprem.dbf", "PREMDISC.DBF",
      "wccalc.dbf",   "finance.dbf",  "finitems.dbf", "web_link.dbf", "usrClass.dbf"};
  for (const QString& name : expected) EXPECT_TRUE(names.contains(name)) << name.toStdString();
  // The loop above finds missing tables and this count finds surplus ones. Together they fix the
  // set of names, including their case, but not the order.
  EXPECT_EQ(names.size(), expected.size());
  // Each table has to declare at least one tag.
  for (const TableSource& t : tables) EXPECT_FALSE(t.tags.isEmpty()) << t.tableName.toStdString();
}
