// Classes a form has no row for, in the program as main starts it: a form filled from a
// quote with one class more than its rows names that class to the agent before the form
// is shown, for every class-row layout (the plan's form types 1, 2 and 3, the pool
// application's rows in Massachusetts and in New Jersey).
#include <gtest/gtest.h>

#include <QMessageBox>

#include "QStringPrinter.h"
#include "RunningProgram.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MoneyFormat.h"
#include "rating/TessaronQuote.h"

namespace {

struct RowsCase {
  const char* name;
  const char* state;
  int mode;       // 1 the plan's form (ACORD), 2 the pool application
  int acordType;  // the plan's form type
  int rows;
};

// The case by its name in failure messages.
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

const RowsCase kCases[] = {{"FormType1", "MA", 1, 1, 8},
                           {"FormType2", "MA", 1, 2, 8},
                           {"FormType3", "NJ", 1, 3, 10},
                           {"MassachusettsPoolApplication", "MA", 2, 1, 4},
                           {"NewJerseyPoolApplication", "NJ", 2, 1, 7}};

// Classes that are none of the plans' own (clerical, outside sales, drivers).
const char* const kCodes[] = {"2003", "2586", "2802", "3179", "3632", "3724", "4130", "4361", "4511", "5022", "5183"};

class ProgramFormClassRows : public RunningProgram, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(ProgramFormClassRows, TheFormWindowNamesTheClassItHasNoRowFor) {
  const RowsCase& c = GetParam();
  std::vector<TClassEntry> classes;
  for (int i = 0; i <= c.rows; ++i) classes.push_back({QString::fromLatin1(kCodes[i]), 100000 + 1000 * i, 2});
  start();
  if (QString::fromLatin1(c.state) != QLatin1String("MA")) {
    activeState(QString::fromLatin1(c.state));
    window().mnuNewQuote->trigger();
  }
  TfrmTessaronDetail& w = quoteWithClasses(classes);
  TTessaronQuote& quote = *w.Quote();
  ASSERT_EQ(quote.ActiveClasses().Count(), c.rows + 1);
  quote.PlanProfile().Acord_Type = c.acordType;
  if (c.mode == 2) {
    quote.PlanProfile().Pool_App = 0;
    quote.PlanProfile().Pool_Name = QStringLiteral("mapool");
  }
  // The rows take the classes in the quote's order: the last has none.
  const TTessaronClass& left = *quote.ActiveClasses()[c.rows];
  const QString told = QStringLiteral("This form has rows for %1 classes.  These classes of the quote are not on it:\n"
                                      "Class %2 %3, premium %4")
                           .arg(c.rows)
                           .arg(left.Code, left.GetDisplayPhrase(), FormatDollars(left.GetPremium()));

  modals.answer(QStringLiteral("frmAcord"), [&](QDialog& d) {
    // Recorded as the program hands it to its message box ("&" doubled).
    EXPECT_EQ(interaction->texts(), QStringList{DialogText(told)}) << "told before the form is shown";
    if (!interaction->messages.empty()) {
      EXPECT_EQ(interaction->messages.front().type, TMsgDlgType::mtInformation);
    }
    modals.answer(QStringLiteral("SaveFormQuestion"),
                  [](QDialog& box) { ModalScript::clickButton(box, QStringLiteral("btnNo")); });
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  if (c.mode == 2) window().mnuPoolApp->trigger();
  else window().btnAcordViewer->trigger();
  EXPECT_EQ(modals.shown.mid(modals.shown.indexOf(QStringLiteral("frmAcord"))),
            (QStringList{QStringLiteral("frmAcord"), QStringLiteral("SaveFormQuestion")}));
  EXPECT_EQ(interaction->texts().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ProgramFormClassRows, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

}  // namespace
