/*
 * Checks how a quote's classes and premium items become ACORD form fields, either as "name,value"
 * lines in a list or directly in an open form, and as "name=value" entries for a data file. The
 * tests build a quote, set its plan profile or amounts directly, call the fill methods and compare
 * the field names, counts and order. Class field numbers run on from row to row, so the expected
 * numbers follow from the columns in a row. While a form is attached to the form session the
 * values go to it and the list stays empty; attaching null brings the list back into use.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <algorithm>
#include <string>

#include "QStringPrinter.h"
#include "QuoteFixture.h"
#include "QuoteTestAccess.h"
#include "RecordingServices.h"
#include "foundation/MoneyFormat.h"
#include "rating/QuoteAcordFields.h"
#include "rating/QuoteFormSession.h"

namespace {

const TDateTime kFieldsDate = EncodeDate(2026, 12, 12);

// A form with the class fields C1 to C80 and the expense fields of form type 1.
QStringList formFieldNames() {
  // These are the only fields a form built from this list has, so other names the expense rows
  // offer are not found and are dropped.
  QStringList names;
  for (int i = 1; i <= 80; ++i) names << QStringLiteral("C%1").arg(i);
  names << QStringLiteral("Premium1") << QStringLiteral("G1") << QStringLiteral("OtherCov3")
        << QStringLiteral("ManualPremium");
  return names;
}

class AcordFields : public QuoteFixture {
 protected:
  // A quote of the state with the clerical, sales and drivers classes on it.
  std::unique_ptr<TTestQuote> threeClassQuote(const QString& state) {
    // Payroll and employees are set before each class is added. Only the clerical class gets an
    // employee count here. Tests read the order from ActiveClasses instead of assuming it.
    auto quote = loadedQuote(state, 1, kFieldsDate);
    quote->GetClericalClass()->SetPayroll(100000);
    quote->GetClericalClass()->SetEmployees(3);
    quote->GetSalesClass()->SetPayroll(50000);
    quote->GetDriversClass()->SetPayroll(20000);
    EXPECT_TRUE(quote->AddClass(*quote->GetClericalClass()));
    EXPECT_TRUE(quote->AddClass(*quote->GetSalesClass()));
    EXPECT_TRUE(quote->AddClass(*quote->GetDriversClass()));
    return quote;
  }
};

TEST_F(AcordFields, ClassRowsOfAFormTypeOneFillEveryRow) {
  auto quote = threeClassQuote(QStringLiteral("MA"));
  QStringList lines;
  ASSERT_TRUE(quote->AcordFields().FillAcordClasses(&lines, 1, false));
  // Eight rows of ten columns make 80 lines, with line i holding field C(i + 1).
  ASSERT_EQ(lines.size(), 80);
  const TTessaronClass& first = *quote->ActiveClasses()[0];
  EXPECT_EQ(lines[0], QStringLiteral("C1,MA"));
  EXPECT_EQ(lines[1], QStringLiteral("C2,1"));
  EXPECT_EQ(lines[2], QStringLiteral("C3,") + first.Code);
  EXPECT_EQ(lines[3], QStringLiteral("C4, "));
  EXPECT_EQ(lines[4], QStringLiteral("C5,") + first.GetPhrase());
  EXPECT_EQ(lines[5], QStringLiteral("C6,") + QString::number(first.Employees));
  EXPECT_EQ(lines[6], QStringLiteral("C7,0"));
  EXPECT_EQ(lines[7], QStringLiteral("C8,") + QString::number(first.GetPayroll()));
  EXPECT_EQ(lines[8], QStringLiteral("C9,") + QString::number(first.CarrierRate, 'f', 2));
  EXPECT_EQ(lines[9], QStringLiteral("C10,") + QString::number(first.GetPremium()));
  // The second row starts at C11, ten after C1.
  EXPECT_EQ(lines[10], QStringLiteral("C11,MA"));
  // Three classes use 3 * 10 = 30 lines; the other five rows are still written, with empty values,
  // so that old contents of the form would be cleared.
  for (int i = 30; i < 80; ++i) EXPECT_EQ(lines[i], QStringLiteral("C%1,").arg(i + 1));
}

TEST_F(AcordFields, CurrentOnlyWritesCodeAndDescription) {
  auto quote = threeClassQuote(QStringLiteral("MA"));
  QStringList lines;
  ASSERT_TRUE(quote->AcordFields().FillAcordClasses(&lines, 1, true));
  // Two fields for each of the eight rows give 16 lines: C3 and C5 for the first row, then C13 and
  // C15 for the second, ten further on.
  ASSERT_EQ(lines.size(), 16);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("C3,")));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("C5,")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("C13,")));
}

TEST_F(AcordFields, FormTypeThreeAndUnknownTypes) {
  auto quote = threeClassQuote(QStringLiteral("MA"));
  quote->PlanProfile().Acord_Type = 3;
  QStringList lines;
  ASSERT_TRUE(quote->AcordFields().FillAcordClasses(&lines, 1, false));
  // This type has ten rows of nine columns, 90 lines, so row 2 begins at 1 + 9 = 10.
  ASSERT_EQ(lines.size(), 90);
  EXPECT_EQ(lines[0], QStringLiteral("C1,1"));
  EXPECT_EQ(lines[5], QStringLiteral("C6,"));  // the empty column
  EXPECT_TRUE(lines[8].startsWith(QStringLiteral("C9,")));
  EXPECT_TRUE(lines[9].startsWith(QStringLiteral("C10,1")));  // row 2 begins at 10
  // Type 4 has no class rows: the method returns false and adds nothing to the list.
  quote->PlanProfile().Acord_Type = 4;
  lines.clear();
  EXPECT_FALSE(quote->AcordFields().FillAcordClasses(&lines, 1, false));
  EXPECT_TRUE(lines.isEmpty());
}

TEST_F(AcordFields, DataFileRowsOfNewJerseyLeaveOutThePlanClasses) {
  auto quote = threeClassQuote(QStringLiteral("NJ"));
  TTessaronClass* other = nullptr;
  // Looks for the first available class that is neither one of the plan's three nor a user
  // sub-class, since the plan's three would not be written to this data file.
  for (const auto& item : *quote->AvailableClasses())
    if (item.get() != quote->GetClericalClass() && item.get() != quote->GetSalesClass() &&
        item.get() != quote->GetDriversClass() && !item->IsUserSubClass()) {
      other = item.get();
      break;
    }
  ASSERT_NE(other, nullptr);
  other->SetPayroll(12345);
  ASSERT_TRUE(quote->AddClass(*other));
  // The row is the class's place among all active classes, so skipped plan classes still use up
  // their row numbers.
  const int row = quote->ActiveClasses().IndexOf(other) + 1;
  // Six columns to a row: column 3 of row 4 is 3 + 3 * 6 = field 21.
  const auto field = [row](int column) { return QString::number(column + (row - 1) * 6); };
  QStringList lines;
  ASSERT_TRUE(quote->AcordFields().FillAcordClasses(&lines, 0, false));
  // Seven rows less three skipped leaves 4 * 6 = 24 lines.
  ASSERT_EQ(lines.size(), (7 - 3) * 6);  // the plan's three classes leave their rows unwritten
  // indexOf gives -1 when the code line is absent, and the check below then stops the test before
  // that is used as a position.
  const int first = int(lines.indexOf(QStringLiteral("C") + field(3) + QStringLiteral(",") + other->Code));
  ASSERT_GE(first, 0);
  // Written column by column: code, description, employees, payroll, rate, premium.
  EXPECT_EQ(lines[first + 1], QStringLiteral("C") + field(1) + QStringLiteral(",") + other->GetPhrase());
  EXPECT_EQ(lines[first + 2], QStringLiteral("C") + field(2) + QStringLiteral(",") + QString::number(other->Employees));
  EXPECT_EQ(lines[first + 3], QStringLiteral("C") + field(5) + QStringLiteral(",12345"));
  EXPECT_EQ(lines[first + 4],
            QStringLiteral("C") + field(4) + QStringLiteral(",") + QString::number(other->CarrierRate, 'f', 2));
  EXPECT_EQ(lines[first + 5], QStringLiteral("C") + field(6) + QStringLiteral(",") + QString::number(other->GetPremium()));
  // The numbering still runs to the end of the seventh row, 7 * 6 = 42, although only 24 lines are
  // written.
  EXPECT_EQ(lines.last(), QStringLiteral("C42,"));
  lines.clear();
  ASSERT_TRUE(quote->AcordFields().FillAcordClasses(&lines, 0, true));
  // Code and description for the four rows that are not skipped make 8 lines, under names with the
  // CCurrent prefix.
  EXPECT_EQ(lines.size(), 8);
  EXPECT_TRUE(lines.contains(QStringLiteral("CCurrent") + field(3) + QStringLiteral(",") + other->Code));
  EXPECT_TRUE(lines.contains(QStringLiteral("CCurrent") + field(1) + QStringLiteral(",") + other->GetPhrase()));
  quote->RemoveClass(*other);

  auto ma = threeClassQuote(QStringLiteral("MA"));
  lines.clear();
  ASSERT_TRUE(ma->AcordFields().FillAcordClasses(&lines, 0, false));
  // The Massachusetts data file has four rows and leaves no class out, so the clerical, sales and
  // drivers classes are written and the last row stays empty.
  ASSERT_EQ(lines.size(), 4 * 6);
  EXPECT_EQ(lines[0], QStringLiteral("C3,") + ma->ActiveClasses()[0]->Code);
}

// Every class-row layout, with as many classes as it has rows, one more, and three more
// that are the plan's own (clerical, sales, drivers): each class is either written on a
// row or named as left off, never both and never neither; only the rows a New Jersey data
// file leaves out on purpose (the plan's own classes) are neither.
TEST_F(AcordFields, EveryClassIsOnARowOrNamedAsLeftOff) {
  // In these rows layoutMode 1 is the form, whose row count depends on acordType, and layoutMode 2
  // is the data file, whose row count depends on the state.
  const struct {
    const char* name;
    const char* state;
    int layoutMode;
    int acordType;
    int rows;
    bool skipsPlanClasses;
  } layouts[] = {{"form type 1", "MA", 1, 1, 8, false},   {"form type 2", "NJ", 1, 2, 8, false},
                 {"form type 3", "MA", 1, 3, 10, false},  {"no class rows (form type 4)", "MA", 1, 4, 0, false},
                 {"data file", "MA", 2, 1, 4, false},     {"New Jersey data file", "NJ", 2, 1, 7, true}};
  for (const auto& layout : layouts) {
    for (const int extra : {0, 1, 3}) {
      SCOPED_TRACE(std::string(layout.name) + " with " + std::to_string(extra) + " more");
      auto quote = loadedQuote(QString::fromLatin1(layout.state), 1, kFieldsDate);
      quote->PlanProfile().Acord_Type = layout.acordType;
      std::vector<TTessaronClass*> plan;
      // The plan's own classes are chosen first and count towards the total. For the New Jersey
      // data file that makes 7 + 3 = 10 classes: three skipped and seven that fill the rows
      // exactly.
      if (extra == 3) plan = {quote->GetClericalClass(), quote->GetSalesClass(), quote->GetDriversClass()};
      std::vector<TTessaronClass*> chosen = plan;
      for (const auto& item : *quote->AvailableClasses()) {
        // The max with 1 makes sure that a layout without rows still gets a class to leave off.
        // Form type 1 with three more takes 8 + 3 = 11 classes.
        if (int(chosen.size()) >= std::max(layout.rows, 1) + extra) break;
        if (item.get() == quote->GetClericalClass() || item.get() == quote->GetSalesClass() ||
            item.get() == quote->GetDriversClass() || item->IsUserSubClass() || item->IsSurvey)
          continue;
        chosen.push_back(item.get());
      }
      for (size_t i = 0; i < chosen.size(); ++i) {
        // Payrolls step by 1000 (100000, 101000, 102000), so no two chosen classes share one.
        chosen[i]->SetPayroll(qint32(100000 + 1000 * i));
        ASSERT_TRUE(quote->AddClass(*chosen[i]));
      }
      QStringList lines;
      // The fill reports success exactly when the layout has class rows.
      EXPECT_EQ(quote->AcordFields().FillAcordClasses(&lines, layout.layoutMode, false), layout.rows > 0);
      QSet<QString> written;
      // Keeps what follows the first comma: "C3,0908" gives "0908". A class counts as written when
      // its code is the whole value of some line.
      for (const QString& line : lines) written.insert(line.section(QLatin1Char(','), 1));
      const std::vector<const TTessaronClass*> left = quote->AcordFields().ClassesWithoutRow(layout.layoutMode);
      EXPECT_EQ(quote->AcordFields().ClassRows(layout.layoutMode), layout.rows);
      const QString message = quote->AcordFields().ClassesWithoutRowMessage(layout.layoutMode);
      for (const TTessaronClass* item : chosen) {
        const bool onRow = written.contains(item->Code);
        const bool named = std::find(left.begin(), left.end(), item) != left.end();
        const bool skipped = layout.skipsPlanClasses && std::find(plan.begin(), plan.end(), item) != plan.end();
        // Requires exactly one of the two to hold: on a row, or accounted for as left off or
        // skipped. Both true or both false fails.
        EXPECT_NE(onRow, named || skipped) << item->Code.toStdString();
        // A plan class the New Jersey file skips on purpose must not also be reported as left off.
        EXPECT_FALSE(named && skipped) << item->Code.toStdString();
        // The line break before and the space after make the whole code match, so a code that is
        // only the beginning of another is not mistaken for it.
        EXPECT_EQ(message.contains(QStringLiteral("\nClass ") + item->Code + QLatin1Char(' ')), named)
            << message.toStdString();
      }
      EXPECT_EQ(message.isEmpty(), left.empty());
      // With exactly as many classes as rows nothing may be left off.
      if (extra == 0 && layout.rows > 0) {
        EXPECT_TRUE(left.empty());
      }
      if (extra == 1) {
        // One class too many leaves one off. Without rows all the chosen classes are left off,
        // here max(0, 1) + 1 = 2.
        EXPECT_EQ(left.size(), layout.rows > 0 ? 1u : chosen.size());
      }
    }
  }
}

TEST_F(AcordFields, TheClassesLeftOffAreNamedWithTheirPremium) {
  auto quote = threeClassQuote(QStringLiteral("MA"));
  quote->PlanProfile().Acord_Type = 4;
  const TActiveClassList& classes = quote->ActiveClasses();
  // The message is a heading followed by one line for each class, in the order of the active
  // classes.
  QStringList expected{QStringLiteral("This form has no rows for classes.  These classes of the quote are not on it:")};
  for (int i = 0; i < classes.Count(); ++i)
    expected << QStringLiteral("Class %1 %2, premium %3")
                    .arg(classes[i]->Code, classes[i]->Phrase.trimmed(), FormatDollars(classes[i]->GetPremium()));
  EXPECT_EQ(quote->AcordFields().ClassesWithoutRowMessage(1), expected.join(QLatin1Char('\n')));

  // Four rows: the last of the three classes goes on the fourth row, and nothing is told.
  EXPECT_EQ(quote->AcordFields().ClassesWithoutRowMessage(2), QString());
}

TEST_F(AcordFields, FieldsGoIntoAnOpenFormWithTheirReadOnlyFlag) {
  auto quote = threeClassQuote(QStringLiteral("MA"));
  RecordingAcordForm form(formFieldNames());
  quote->FormSession().SetAcordForm(&form);
  QStringList lines;
  ASSERT_TRUE(quote->AcordFields().FillAcordClasses(&lines, 1, false));
  // The list stays empty because the values went into the attached form.
  EXPECT_TRUE(lines.isEmpty());
  EXPECT_EQ(form.fields[QStringLiteral("C1")], QStringLiteral("MA"));
  EXPECT_EQ(form.fields[QStringLiteral("C3")], quote->ActiveClasses()[0]->Code);
  EXPECT_TRUE(form.readOnlyFields.contains(QStringLiteral("C1")));
  // A field the form does not have is dropped; it neither falls back to the list nor gets added to
  // the form.
  quote->AcordFields().SetAcordField(QStringLiteral("Missing"), QStringLiteral("x"), &lines, false);
  EXPECT_TRUE(lines.isEmpty());
  // The text DO_NOT_ADD suppresses a field. It is tried with a form attached and again below
  // without one, where other text would go to the list.
  quote->AcordFields().SetAcordField(QStringLiteral("Skipped"), QStringLiteral("DO_NOT_ADD"), &lines, false);
  EXPECT_FALSE(form.fields.contains(QStringLiteral("Skipped")));
  EXPECT_FALSE(form.fields.contains(QStringLiteral("Missing")));
  quote->FormSession().SetAcordForm(nullptr);
  quote->AcordFields().SetAcordField(QStringLiteral("Skipped"), QStringLiteral("DO_NOT_ADD"), &lines, false);
  EXPECT_TRUE(lines.isEmpty());

  TQuoteTestAccess::PlanID(*quote) = 5;  // the one plan whose class fields stay editable
  // The form still has C1 marked read-only from the first fill, so the check below passes only if
  // this fill takes the mark away.
  quote->FormSession().SetAcordForm(&form);
  ASSERT_TRUE(quote->AcordFields().FillAcordClasses(&lines, 1, false));
  EXPECT_FALSE(form.readOnlyFields.contains(QStringLiteral("C1")));
}

TEST_F(AcordFields, ExpenseRowsSkipTheAssessmentWhenThereIsNone) {
  auto quote = threeClassQuote(QStringLiteral("MA"));
  QStringList lines;
  quote->AcordFields().FillAcordExpenses(&lines, true, 1, 1, 0);
  // The expected texts have the form item number, slash, last argument of the call, so "item1/0"
  // shows which premium item was asked for and with what argument.
  EXPECT_EQ(lines.first(), QStringLiteral("Premium1,item1/0"));
  EXPECT_FALSE(lines.contains(QStringLiteral("Premium10,item15/0")));
  for (const QString& line : lines) EXPECT_FALSE(line.startsWith(QStringLiteral("OtherCov3"))) << line.toStdString();
  // Without an assessment there are 20 lines. Setting one adds two, the amount in Premium10 and
  // its label in OtherCov3, which makes 22.
  EXPECT_EQ(lines.size(), 20);

  TQuoteTestAccess::Amounts(*quote).Assessment = 392;
  lines.clear();
  quote->AcordFields().FillAcordExpenses(&lines, true, 1, 1, 0);
  EXPECT_EQ(lines.size(), 22);
  EXPECT_TRUE(lines.contains(QStringLiteral("Premium10,item15/0")));
  EXPECT_EQ(lines.last(), QStringLiteral("OtherCov3,DIA Assessment"));
  // A name of spaces alone counts as no name, so the label falls back to "ASSESSMENT". Passing
  // false as the second argument uses names such as ManualPremium in place of numbered ones.
  quote->PlanProfile().ASSESS_NAM = QStringLiteral("  ");
  lines.clear();
  quote->AcordFields().FillAcordExpenses(&lines, false, 1, 1, 0);
  EXPECT_EQ(lines.first(), QStringLiteral("ManualPremium,item1/0"));
  EXPECT_EQ(lines.last(), QStringLiteral("AssessLabel,ASSESSMENT"));
}

TEST_F(AcordFields, ExpenseReadOnlyFlags) {
  auto quote = threeClassQuote(QStringLiteral("MA"));
  RecordingAcordForm form(formFieldNames());
  quote->FormSession().SetAcordForm(&form);
  // A nonzero assessment is needed for OtherCov3 to be filled at all, as its read-only state is
  // what is checked.
  TQuoteTestAccess::Amounts(*quote).Assessment = 1;
  // No list is needed here because the attached form receives the values.
  quote->AcordFields().FillAcordExpenses(nullptr, true, 1, 1, 0);
  EXPECT_FALSE(form.readOnlyFields.contains(QStringLiteral("OtherCov3")));  // read-only only with RdOnlyACRD
  EXPECT_TRUE(form.readOnlyFields.contains(QStringLiteral("G1"))); // items 25 to 29 always
  // The rows are filled again after the flag changes, because the read-only marks are set during
  // the fill.
  quote->PlanProfile().RdOnlyACRD = true;
  quote->AcordFields().FillAcordExpenses(nullptr, true, 1, 1, 0);
  EXPECT_TRUE(form.readOnlyFields.contains(QStringLiteral("OtherCov3")));
  EXPECT_FALSE(form.readOnlyFields.contains(QStringLiteral("Premium1")));  // an editable row
  quote->AcordFields().FillAcordExpenses(nullptr, false, 1, 1, 0);
  EXPECT_TRUE(form.readOnlyFields.contains(QStringLiteral("ManualPremium")));  // by field name: never editable
}

TEST_F(AcordFields, DataFileExpenseRowsAreNameValueEntries) {
  auto quote = threeClassQuote(QStringLiteral("MA"));
  // The list starts with an old entry of the same name. The fill must replace it where it stands,
  // so it remains first and appears once.
  QStringList lines{QStringLiteral("ManualPremium=old")};
  quote->AcordFields().FillAcordExpenseRows(&lines, 1, 4);
  EXPECT_EQ(lines.first(), QStringLiteral("ManualPremium=item1/4"));
  EXPECT_TRUE(lines.contains(QStringLiteral("TotalPremium=item16/4")));
  EXPECT_FALSE(lines.contains(QStringLiteral("Assessment=item15/4")));
  EXPECT_EQ(lines.count(QStringLiteral("ManualPremium=item1/4")), 1);
  TQuoteTestAccess::Amounts(*quote).Assessment = 10;
  // Filling the same list a second time adds the assessment, now nonzero, without duplicating the
  // entries already there.
  quote->AcordFields().FillAcordExpenseRows(&lines, 1, 4);
  EXPECT_TRUE(lines.contains(QStringLiteral("Assessment=item15/4")));
  EXPECT_EQ(lines.count(QStringLiteral("ManualPremium=item1/4")), 1);
  // An item with no text removes its entry instead of leaving "ManualPremium=".
  quote->emptyItem = 1;
  quote->AcordFields().FillAcordExpenseRows(&lines, 1, 4);
  for (const QString& line : lines) EXPECT_FALSE(line.startsWith(QStringLiteral("ManualPremium"))) << line.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("TotalPremium=item16/4")));
}

}  // namespace
