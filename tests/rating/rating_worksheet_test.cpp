// The rating worksheet drawn on the recording canvas (every character 10 wide, lines 20
// high, so a line advance is 28) for a quote of each state.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "RecordingServices.h"
#include "StateQuoteFixture.h"
#include "rating/MultiEntryTessaronClass.h"
#include "rating/QuoteError.h"
#include "rating/RatingWorksheet.h"
#include "rating/TessaronQuote.h"

namespace {

// Rates a quote through a session and reads the worksheet back as the list of calls recorded by
// the canvas, so the tests can check both the text and the place where it was drawn.
class RatingWorksheetTest : public StateQuoteFixture {
 protected:
  // The quote with the classes and inputs (name, value) as the agent enters them.
  std::unique_ptr<TQuoteSession> Rated(const char* state, qint32 plan, std::vector<TClassAmount> payrolls,
                                       const std::vector<std::pair<const char*, const char*>>& inputs = {}) {
    TQuoteRequest r = request(QLatin1String(state), plan);
    r.Payrolls = std::move(payrolls);
    auto session = std::make_unique<TQuoteSession>(r);
    // Inputs go in before Rate, so the premium printed later includes them.
    for (const auto& [name, value] : inputs) session->ApplyInput(QLatin1String(name), QLatin1String(value));
    EXPECT_TRUE(session->Rate());
    // The blanks around the name are deliberate: the worksheet is expected to print it trimmed.
    session->Quote().Customer().SetCompany(QStringLiteral("  Harbor Tool & Die Co. "));
    return session;
  }
  // The texts drawn, in order, without their positions.
  static QStringList Texts(const QStringList& calls) {
    QStringList texts;
    // A call reads "TextOut x,y text". Taking everything from the third field on keeps the spaces
    // inside a text and its leading ones, which the indented territory lines depend on.
    for (const QString& call : calls)
      if (call.startsWith(QStringLiteral("TextOut "))) texts << call.section(QLatin1Char(' '), 2);
    return texts;
  }
};

TEST_F(RatingWorksheetTest, DepositsAreWorkedInWholeNumbers) {
  // A deposit with a fraction goes up to the next whole dollar: 1,001 at 25% is 250.25 and gives
  // 251, while 110 at 50% is exactly 55 and stays there.
  const std::tuple<qint64, double, qint64> cases[] = {
      {110, 50, 55}, {1001, 25, 251}, {12332, 10, 1234}, {100, 33.33, 34}, {16148, 20, 3230}, {0, 25, 0}};
  for (const auto& [total, percent, deposit] : cases)
    EXPECT_EQ(TRatingWorksheet::Deposit(total, percent), deposit) << total << " at " << percent;
}

// The class without payroll adds nothing to the premium, so the total stays 12,332 and the 10%
// deposit is 1,233.2, taken up to 1,234.
TEST_F(RatingWorksheetTest, MassachusettsOnAPageOfItsOwn) {
  // The golden Massachusetts quote (total 12,332) and a class without payroll.
  auto session = Rated("MA", 1, {cls("5403", 250000), cls("8810", 120000), cls("7600", 0)},
                       {{"lstPartTwo", "500/500/500"}, {"txtExpMod", "0.90"}, {"txtConstCredit", "5"},
                        {"lstMedical", "1000"}, {"txtARAP", "1.05"}, {"txtLossMgmt", "3"}, {"txtFees", "150"}});
  TTessaronQuote& quote = session->Quote();
  RecordingCanvas canvas;
  quote.PrintWorksheet(canvas, 800, true);
  const QStringList texts = Texts(canvas.calls);

  // The sections in their order, the amounts aligned in the width of the total + 3.
  const QStringList order = {QStringLiteral("[b]Kelvor Demonstration Mutual"), QStringLiteral("[b]Policyholder's Name:"),
                             QStringLiteral("Harbor Tool & Die Co."), QStringLiteral("Factors and Rating Criteria:"),
                             QStringLiteral("Classifications and Related Information:"),
                             QStringLiteral("[b]Class Code and Description:"),
                             QStringLiteral("Estimated Premiums and Adjustments:"),
                             QStringLiteral("[b]Total Manual Premium:"), QStringLiteral("[b]Your Total Estimated Cost is: $12,332"),
                             QStringLiteral("10.00% Deposit ($1,234) required plus $5.00 installment fee - "
                                            "Monthly Installments (9 Installments)")};
  qsizetype at = -1;
  for (const QString& text : order) {
    // Each search starts after the previous hit, which proves the order and not just the presence.
    // A missing text gives -1: it fails here, and the next search starts from the top again.
    const qsizetype next = texts.indexOf(text, at + 1);
    EXPECT_GT(next, at) << text.toStdString();
    at = next;
  }
  // 252 is nine line advances of 28.
  EXPECT_TRUE(canvas.calls.contains(QStringLiteral("TextOut 24,252 [b]Policyholder's Name:")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Effective: 08/01/2026  Quoted: 08/01/2026")));
  // A class without payroll; a description cut before the payroll column (416 wide).
  const qsizetype telephone = texts.indexOf(QRegularExpression(QStringLiteral("7600 - .*")));
  ASSERT_GE(telephone, 0);
  // At 10 per character, 41 characters take 410 and fit in 416; one more would need 420.
  EXPECT_EQ(texts[telephone].size(), 41);
  EXPECT_EQ(texts[telephone + 1], QStringLiteral("$ If Any"));
  EXPECT_EQ(texts[texts.indexOf(QStringLiteral("5403 - CARPENTRY NOC")) + 1], QStringLiteral("$250,000"));
  // The rate printed is the carrier rate of the second pass, not the state rate of 5.40: 250,000 x
  // 5.13% = 12,825, the amount two texts further on.
  EXPECT_EQ(texts[texts.indexOf(QStringLiteral("5403 - CARPENTRY NOC")) + 2], QStringLiteral("5.13"));
  EXPECT_EQ(texts[texts.indexOf(QStringLiteral("5403 - CARPENTRY NOC")) + 3], QStringLiteral("   0"));
  EXPECT_EQ(texts[texts.indexOf(QStringLiteral("5403 - CARPENTRY NOC")) + 4], QStringLiteral("$12,825"));
  // "$" at the sixth column (608), the number ending where "$" and 8 nines end.
  EXPECT_TRUE(canvas.calls.filter(QStringLiteral(" 12,332")).first().startsWith(QStringLiteral("TextOut 638,")));
  EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("WAIVER")));
}

// The total is that of the golden New Jersey plan 6 case; 20% of 16,148 is 3,229.6, so the deposit
// is 3,230.
TEST_F(RatingWorksheetTest, NewJerseyOnThePrinterEndsWithTheWaiver) {
  auto session = Rated("NJ", 6, {cls("5403", 150000), cls("8810", 80000)},
                       {{"lstPartTwo", "500/500/500"}, {"txtExpMod", "0.95"}, {"txtConstCredit", "10"},
                        {"chkManagedCare", "1"}, {"txtPPAPFactor", "1.10"}});
  TTessaronQuote& quote = session->Quote();
  const QString docs = programFolder() + QStringLiteral("docs/");
  ASSERT_TRUE(QDir().mkpath(docs));
  QFile waiver(docs + QStringLiteral("Waiver of Our Right to Recover.txt"));
  ASSERT_TRUE(waiver.open(QIODevice::WriteOnly));
  waiver.write("WAIVER\nline two\n");
  // The waiver is closed before printing so that its text is on disk when the worksheet asks for
  // the document.
  waiver.close();
  RecordingPrinterOutput printer;
  printer.PageHeight = 60000;
  TWorksheetOutput output;
  output.Printer = &printer;
  quote.PrintWorksheet(printer.Canvas(), printer.PageWidth, false, output);
  const QStringList texts = Texts(printer.canvas.calls);
  EXPECT_TRUE(texts.contains(QStringLiteral("[b]Your Total Estimated Cost is: $16,148")));
  EXPECT_TRUE(texts.contains(QStringLiteral("20.00% Deposit ($3,230) required plus $7.50 installment fee - "
                                            "Monthly Installments (Quarterly Available) (8 Installments)")));
  // The waiver goes to the printer as a document of its own, not as canvas text. The size is
  // asserted because the first call is read next.
  ASSERT_EQ(printer.calls.size(), 1);
  EXPECT_TRUE(printer.calls[0].startsWith(QStringLiteral("PrintTextDocument ") + waiver.fileName() + QStringLiteral(" 1 ")));
  EXPECT_TRUE(printer.calls[0].endsWith(QStringLiteral(" 0")));
  EXPECT_TRUE(printer.canvas.italic);  // the waiver prints in italic
  EXPECT_THROW(quote.PrintWorksheet(printer.Canvas(), 4800, false), EQuoteError);  // no printer given
}

TEST_F(RatingWorksheetTest, PagesBreakBeforeTheFootAndLoseNoClass) {
  auto session = Rated("MA", 1, {cls("5403", 1000), cls("8810", 1000), cls("7600", 1000), cls("5645", 1000),
                                 cls("5437", 1000), cls("2802", 1000), cls("9101", 1000), cls("8868", 1000)});
  TTessaronQuote& quote = session->Quote();
  RecordingCanvas canvas;
  int pages = 1;
  int lowest = 0;
  TWorksheetOutput output;
  output.PageHeight = 700;  // 25 lines of 28
  // The break is recorded in the same list as the drawing, so its position shows which texts fall
  // before and after it.
  output.NewPage = [&] {
    ++pages;
    canvas.calls << QStringLiteral("NewPage");
  };
  quote.PrintWorksheet(canvas, 800, true, output);
  for (const QString& call : canvas.calls)
    if (call.startsWith(QStringLiteral("TextOut ")))
      lowest = std::max(lowest, call.section(QLatin1Char(' '), 1, 1).section(QLatin1Char(','), 1).toInt());
  EXPECT_GE(pages, 2);
  // A recorded y is the top of a line, so a full line must still fit below the lowest one: the
  // last y allowed is 700 - 28 = 672.
  EXPECT_LE(lowest + 28, 700);
  const QStringList texts = Texts(canvas.calls);
  // One line for each of the eight classes: a lower count means a class was lost at a break, a
  // higher one that it was printed twice.
  EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^\\d{4} - "))).size(), 8);
  // The first break falls among the classes: their headings open the new page.
  const qsizetype firstBreak = canvas.calls.indexOf(QStringLiteral("NewPage"));
  ASSERT_GE(firstBreak, 0);
  EXPECT_EQ(canvas.calls[firstBreak + 1], QStringLiteral("TextOut 24,28 [b]Class Code and Description:"));
  // The five calls after the break belong to the headings; the sixth opens the next line, at 28 +
  // 28 = 56.
  EXPECT_TRUE(canvas.calls[firstBreak + 6].startsWith(QStringLiteral("TextOut 24,56 ")));
}

TEST_F(RatingWorksheetTest, FactorValuesByTypeAndIndex) {
  auto session = Rated("MA", 1, {cls("8810", 1000)});
  TTessaronQuote& quote = session->Quote();
  ASSERT_TRUE(quote.MiscFactors());
  // A type and index that match no factor give 1.0, which leaves a multiplied amount unchanged.
  EXPECT_DOUBLE_EQ(quote.FindFactorValue(250, 999), 1.0);
  for (const TTessaronMiscFactor& factor : *quote.MiscFactors()) {
    // The expected value comes from the first factor with the same type and index, so where a pair
    // occurs twice the earlier one must win.
    EXPECT_DOUBLE_EQ(quote.FindFactorValue(factor.Type, factor.Index), [&] {
      for (const TTessaronMiscFactor& first : *quote.MiscFactors())
        if (first.Type == factor.Type && first.Index == factor.Index) return first.Value;
      return 1.0;
    }());
  }
}

}  // namespace

namespace {

// A Massachusetts plan that enters its per-capita classes by territory.
class RatingWorksheetMultiEntryTest : public RatingWorksheetTest {
 protected:
  // The plan table is changed here, before a test body creates its session, so the quote is built
  // from the changed plan.
  void SetUp() override {
    RatingWorksheetTest::SetUp();
    QStringList lines = sourceTable(QStringLiteral("WCPLAN")).split(QLatin1Char('\n'));
    // The column is found by the name before the colon in the heading, so the test does not depend
    // on its position. Lines are split at bare commas, which holds as long as no value before this
    // column contains one.
    const int constMulti = int(lines[0].split(QLatin1Char(',')).indexOf(QRegularExpression(QStringLiteral("ConstMulti:.*"))));
    ASSERT_GE(constMulti, 0);
    for (QString& line : lines)
      if (line.startsWith(QStringLiteral("1,13,"))) {
        QStringList values = line.split(QLatin1Char(','));
        values[constMulti] = QStringLiteral("T");
        line = values.join(QLatin1Char(','));
      }
    replaceTable(QStringLiteral("WCPLAN"), lines.join(QLatin1Char('\n')));
  }
};

TEST_F(RatingWorksheetMultiEntryTest, EntriesWithPayrollFollowTheirClass) {
  auto session = Rated("MA", 1, {cls("8810", 50000)});
  TTessaronQuote& quote = session->Quote();
  // The cast gives null unless the plan offers 0908 as a multi-entry class, so it also checks that
  // the table change took effect.
  auto* multi = dynamic_cast<TMultiEntryTessaronClass*>(quote.FindAvailableClass(QStringLiteral("0908"), QString()));
  ASSERT_NE(multi, nullptr);
  multi->SetEntryPayroll(1, 1000);
  multi->SetEntryPayroll(2, 2000);
  multi->SetPayroll(multi->GetPayroll());
  multi->SetEmployees(2);
  ASSERT_TRUE(quote.AddClass(*multi));
  // Rated has already worked out the premium with 8810 alone; the class added since then needs a
  // new calculation.
  ASSERT_TRUE(quote.CalculatePremium());
  RecordingCanvas canvas;
  quote.PrintWorksheet(canvas, 800, true);
  const QStringList texts = Texts(canvas.calls);
  const qsizetype at = texts.indexOf(QRegularExpression(QStringLiteral("0908 - .*")));
  ASSERT_GE(at, 0);
  // The rate expected for an entry is the factor of type 1 whose index is the entry's number,
  // printed with four decimals.
  const QString rate1 = QString::number(quote.FindFactorValue(1, 1), 'f', 4);
  const QString rate2 = QString::number(quote.FindFactorValue(1, 2), 'f', 4);
  // The class's own row takes five texts, so its entries start at the sixth. Each entry has five
  // as well, and the eleventh text is the rest of the second territory's name, wrapped and drawn
  // after that row's amounts.
  EXPECT_EQ(texts.mid(at + 5, 11),
            (QStringList{QStringLiteral("  Territory 1 - The Bronx, Kings, New York, Queens and Richmond"),
                         QStringLiteral("$1,000"), rate1, QStringLiteral("  ---"), QStringLiteral("$0"),
                         QStringLiteral("  Territory 2 - Duchess, Nassau, Orange, Putnam, Rockland, Suffolk"),
                         QStringLiteral("$2,000"), rate2, QStringLiteral("  ---"), QStringLiteral("$0"),
                         QStringLiteral("        and Westchester")}));
  // No payroll was entered for a third territory, so it gets no line.
  EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Territory 3")));
}

}  // namespace
