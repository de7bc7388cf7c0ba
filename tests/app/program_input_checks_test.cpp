// The rating inputs' checks in the running program, started as main starts it: a value a
// check refuses, resets or gives its sign leaves the quote rated on the inputs as they
// then stand, so the quote window, the worksheet and Premium Detail show the premium of
// what the fields show (rate-quote's total for them), never one of the value refused.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLayout>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <set>

#include "PdfText.h"
#include "PremiumDetailCheck.h"
#include "RateQuoteTotal.h"
#include "QStringPrinter.h"
#include "RunningProgram.h"
#include "controls/CurrencyEdit.h"
#include "foundation/MoneyFormat.h"
#include "output/print/Printer.h"
#include "rating/ControlInterface.h"
#include "rating/ControlSpec.h"
#include "rating/InputControl.h"
#include "rating/QuoteInputs.h"
#include "rating/TessaronQuote.h"

namespace {

class ProgramInputChecks : public RunningProgram {
 protected:
  // The inputs of the quote, by name, with the text each shows.
  static std::map<QString, QString> texts(TTessaronQuote& quote) {
    std::map<QString, QString> out;
    for (const auto& spec : quote.Inputs().Controls()->Specs)
      if (spec->Control) out[spec->Name] = spec->Control->Text();
    return out;
  }
  // The inputs the agent could type that no longer show what a new quote shows, in the
  // order of the input set: what rate-quote is given.
  static std::vector<std::pair<QString, QString>> changedInputs(TTessaronQuote& quote,
                                                                const std::map<QString, QString>& fresh) {
    std::vector<std::pair<QString, QString>> out;
    for (const auto& spec : quote.Inputs().Controls()->Specs) {
      TInputControl* control = spec->Control.get();
      if (!control || !control->TakesInput() || control->Kind() == TInputKind::CheckBox) continue;
      const auto was = fresh.find(spec->Name);
      if (was == fresh.end() || was->second != control->Text()) out.emplace_back(spec->Name, control->Text());
    }
    return out;
  }
  // As the agent does it: enters the field, types the text and leaves (or chooses the entry).
  static void enter(TTessaronQuote& quote, const QString& name, const QString& text) {
    TInputControl* control = quote.Inputs().ControlByName(name);
    ASSERT_NE(control, nullptr) << name.toStdString();
    control->Enter();
    ASSERT_TRUE(control->Commit(text)) << name.toStdString() << " takes no " << text.toStdString();
  }
  // The window and the quote hold rate-quote's total for the inputs as they stand.
  void expectTotalOfTheInputsShown(TfrmTessaronDetail& w, const std::map<QString, QString>& fresh) {
    const auto inputs = changedInputs(*w.Quote(), fresh);
    QStringList named;
    for (const auto& [name, text] : inputs) named << name + QLatin1Char('=') + text;
    SCOPED_TRACE(named.join(QLatin1Char(' ')).toStdString());
    const std::optional<qint32> expected = RateQuoteTotal(folder.dataFolder(), *w.Quote(), inputs);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(w.Quote()->Amounts().TotalPremium, *expected);
    EXPECT_EQ(ShownTotal(w.txtTotalPremium->text()), expected);
  }
};

// The agent's sequence: an accepted 0.80, then 9 typed over it and Print clicked while the
// field still has the focus. The click leaves the field: the check refuses 9 and puts back
// 1.00, and the worksheet printed and Premium Detail carry the total of 1.00.
TEST_F(ProgramInputChecks, ARefusedExperienceModIsPrintedWithTheTotalOfTheModShown) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  auto* mod = w.findChild<TCurrencyEdit*>(QStringLiteral("txtExpMod"));
  ASSERT_NE(mod, nullptr);
  QApplication::setActiveWindow(&window());
  const auto type = [&](const QString& text) { typeOver(*mod, text); };
  const std::optional<qint32> unmodified = RateQuoteTotal(folder.dataFolder(), *w.Quote());
  type(QStringLiteral("0.80"));
  w.lstClasses->setFocus(Qt::TabFocusReason);
  const std::optional<qint32> at80 = RateQuoteTotal(folder.dataFolder(), *w.Quote(), {{QStringLiteral("txtExpMod"), QStringLiteral("0.80")}});
  ASSERT_TRUE(at80 && unmodified);
  ASSERT_NE(*at80, *unmodified);
  EXPECT_EQ(ShownTotal(w.txtTotalPremium->text()), at80);

  type(QStringLiteral("9"));
  modals.click(QStringLiteral("frmPrintType"), QStringLiteral("Button1"));
  modals.answer(QStringLiteral("PrintDialog1"), [](QDialog& d) {
    auto* buttons = ModalScript::child<QDialogButtonBox>(d, QString());
    ASSERT_NE(buttons, nullptr);
    buttons->button(QDialogButtonBox::Ok)->click();
  });
  const QString pdf = folder.path() + QStringLiteral("worksheet.pdf");
  Printer().SetOutputFileName(pdf);
  w.btnPrint->setFocus(Qt::MouseFocusReason);  // the press of the click
  w.btnPrint->click();
  Printer().SetOutputFileName(QString());

  EXPECT_EQ(interaction->texts(), QStringList{QStringLiteral("Experience Mod must be less than 2.5000")});
  EXPECT_DOUBLE_EQ(mod->Value(), 1.0);
  EXPECT_EQ(mod->window()->focusWidget(), mod);
  EXPECT_EQ(w.Quote()->Amounts().TotalPremium, *unmodified);
  EXPECT_EQ(ShownTotal(w.txtTotalPremium->text()), unmodified);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const QString text = PdfText(pdf, PdfTextLayout::Physical);
  // The worksheet names the modification the field shows.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Experience Mod:\\s+") +
                                               QRegularExpression::escape(mod->Text().trimmed()) + QStringLiteral("\n"))))
      << mod->Text().toStdString() << "\n"
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Your Total Estimated Cost is: ") + FormatDollars(*unmodified)))
      << text.toStdString();

  const TPremiumAmounts amounts = w.Quote()->Amounts();
  modals.answer(QStringLiteral("frmPremiumDetail"), [&](QDialog& d) {
    d.layout()->activate();
    CheckPremiumDetail(d, *w.Quote(), amounts);
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  w.btnViewDetail->click();
  EXPECT_EQ(modals.shown.last(), QStringLiteral("frmPremiumDetail"));
}

// Every check a rating input runs as it is left that puts a value back (a refused value
// reset, a credit or rate given its sign, the other input of a pair cleared), after
// inputs that were accepted: the total is rate-quote's for the inputs as they now stand.
// The table holds every input of each state that has such a check.
TEST_F(ProgramInputChecks, EveryCheckThatPutsAValueBackLeavesTheTotalOfTheInputsShown) {
  struct Case {
    const char* name;
    QString state;
    std::vector<std::pair<QString, QString>> accepted;  // typed and left first
    QString control;
    QString typed;
    QString shows;    // the control the check writes (the typed one when empty) ...
    double value;     // ... and the value it then holds
    QString message;  // the check's message; empty: none
  };
  const QString ppap = QStringLiteral("The PPAP must be between 1.00 and 1.99.  It has been reset to 1.00 (no adjustment)");
  const std::vector<Case> cases = {
      {"MA experience mod above its bound", "MA", {{"txtExpMod", "0.80"}}, "txtExpMod", "9", {}, 1.0,
       "Experience Mod must be less than 2.5000"},
      {"MA experience mod at its lower bound", "MA", {{"txtExpMod", "0.80"}}, "txtExpMod", "0", {}, 1.0,
       "Experience Mod must be greater than 0.3000"},
      {"MA experience mod clears merit", "MA", {{"lstMerit", "-2"}}, "txtExpMod", "0.85", "lstMerit", 0, {}},
      {"MA merit clears the experience mod", "MA", {{"txtExpMod", "0.85"}}, "lstMerit", "-2", "txtExpMod", 1.0, {}},
      {"MA loss management above 100", "MA", {{"txtLossMgmt", "5"}}, "txtLossMgmt", "150", {}, -5,
       "Loss Management must be between 0 and 100 percent"},
      {"MA loss management made a credit", "MA", {}, "txtLossMgmt", "5", {}, -5, {}},
      {"MA construction credit above 100", "MA", {{"txtConstCredit", "10"}}, "txtConstCredit", "150", {}, -10,
       "Construction Credit must be between 0 and 100 percent"},
      {"MA construction credit made a credit", "MA", {}, "txtConstCredit", "10", {}, -10, {}},
      {"MA negative ARAP", "MA", {{"txtARAP", "1.10"}}, "txtARAP", "-1", {}, 1.10,
       "ARAP Factor cannot be negative (0 means none)"},
      {"MA fees made a charge", "MA", {}, "txtFees", "-150", {}, 150, {}},
      {"NJ experience mod above its bound", "NJ", {{"txtExpMod", "0.80"}}, "txtExpMod", "9", {}, 1.0,
       "Experience Mod must be less than 2.5000"},
      {"NJ experience mod refused takes the construction credit", "NJ",
       {{"txtExpMod", "0.80"}, {"txtConstCredit", "10"}}, "txtExpMod", "9", "txtConstCredit", 0,
       "Experience Mod must be less than 2.5000"},
      {"NJ construction credit above 100", "NJ", {{"txtExpMod", "0.80"}, {"txtConstCredit", "10"}}, "txtConstCredit",
       "150", {}, -10, "Construction Credit must be between 0 and 100 percent"},
      {"NJ managed care above 1", "NJ", {{"txtManagedCare", "0.95"}}, "txtManagedCare", "1.5", {}, 1.0,
       "Value cannot be greater than 1.00"},
      {"NJ PPAP above its bound", "NJ", {{"txtPPAPFactor", "1.10"}}, "txtPPAPFactor", "2.00", {}, 1.0, ppap},
      {"NJ PPAP below its bound", "NJ", {{"txtPPAPFactor", "1.10"}}, "txtPPAPFactor", "0.90", {}, 1.0, ppap},
      {"NJ PPAP at its bound", "NJ", {}, "txtPPAPFactor", "1.99", {}, 1.99, {}},
      {"NJ foreign terrorism made a charge", "NJ", {}, "txtTerrorism", "-0.03", {}, 0.03, {}},
      {"NJ domestic terrorism made a charge", "NJ", {}, "txtTerrorismDom", "-0.02", {}, 0.02, {}},
  };
  std::map<QString, std::set<QString>> covered;
  for (const Case& c : cases) covered[c.state].insert(c.control);

  std::set<QString> statesSeen;
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    activeState(c.state);
    window().mnuNewQuote->trigger();
    TfrmTessaronDetail& w = quoteWithClasses();
    TTessaronQuote& quote = *w.Quote();
    const std::map<QString, QString> fresh = texts(quote);
    // Every input of the state that checks what is left in it has its case.
    if (statesSeen.insert(c.state).second) {
      for (const auto& spec : quote.Inputs().Controls()->Specs) {
        if (spec->Control && spec->Control->IsEdit() && spec->Control->OnExit) {
          EXPECT_TRUE(covered[c.state].count(spec->Name)) << "no case for " << spec->Name.toStdString();
        }
      }
    }

    for (const auto& [name, text] : c.accepted) enter(quote, name, text);
    interaction->messages.clear();
    enter(quote, c.control, c.typed);
    EXPECT_EQ(interaction->texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    TInputControl* shows = quote.Inputs().ControlByName(c.shows.isEmpty() ? c.control : c.shows);
    ASSERT_NE(shows, nullptr);
    if (shows->IsList())
      EXPECT_EQ(shows->Text().toDouble(), c.value) << shows->Text().toStdString();
    else
      EXPECT_DOUBLE_EQ(shows->Value(), c.value) << shows->Text().toStdString();
    expectTotalOfTheInputsShown(w, fresh);
  }
  EXPECT_EQ(statesSeen.size(), 2u);
}

}  // namespace
