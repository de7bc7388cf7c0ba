// The quote window's dialogs in the running program, started as main starts it: Premium
// Detail opens showing every line whole and its lines add up to the total, a cancelled
// class window leaves a saved quote unmodified, a wrong date typed in the effective-date
// dialog is refused once, keeping the focus, while the clicked OK does not act, and the
// date there steps from today and takes a day picked in its calendar as a change.
#include <gtest/gtest.h>

#include <QLayout>
#include <QLineEdit>
#include <QTest>

#include "PremiumDetailCheck.h"
#include "QStringPrinter.h"
#include "RunningProgram.h"
#include "WholeText.h"
#include "WrongDateAnswer.h"
#include "controls/CurrencyEdit.h"
#include "controls/DateEdit.h"
#include "foundation/DateTime.h"
#include "rating/InputControl.h"
#include "rating/PremiumAmounts.h"
#include "rating/PremiumTerm.h"
#include "rating/QuoteInputs.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/ClassList.h"
#include "workspace/ui/frmEffectiveDate.h"

namespace {

using ProgramQuoteWindow = RunningProgram;

TEST_F(ProgramQuoteWindow, PremiumDetailShowsEveryLineWholeAndTheLinesAddUp) {
  start();
  ASSERT_NE(window().ActiveQuoteWindow(), nullptr);
  window().ActiveQuoteWindow()->btnViewDetail->click();
  EXPECT_EQ(interaction->texts(), QStringList{QStringLiteral("Quote is invalid.  There is no premium detail to show.")});
  interaction->messages.clear();

  for (const QString& state : {QStringLiteral("MA"), QStringLiteral("NJ")}) {
    SCOPED_TRACE(state.toStdString());
    TfrmTessaronDetail& w = quoteWithClassesIn(state);
    if (state == QLatin1String("MA")) {
      w.Quote()->Inputs().ControlByName(QStringLiteral("txtFees"))->SetText(QStringLiteral("150"));
      w.ShowPremium();
      EXPECT_EQ(w.Quote()->Amounts().Fees, 150);
    }
    const TPremiumAmounts amounts = w.Quote()->Amounts();
    const QString total = w.Quote()->GetDataItemText(16, 0);
    modals.answer(QStringLiteral("frmPremiumDetail"), [&](QDialog& d) {
      d.layout()->activate();
      EXPECT_EQ(whole_text::cutTexts(d), QStringList());
      QStringList texts;
      for (const QLineEdit* edit : d.findChildren<QLineEdit*>()) texts << edit->text();
      EXPECT_TRUE(texts.contains(total)) << texts.join(QLatin1Char('|')).toStdString();
      CheckPremiumDetail(d, *w.Quote(), amounts);
      // The assessment and terrorism lines are among those that add up.
      EXPECT_NE(amounts.Assessment + amounts.TerrorismForeign, 0);
      ModalScript::clickButton(d, QStringLiteral("btnClose"));
    });
    w.btnViewDetail->click();
    EXPECT_EQ(modals.shown.last(), QStringLiteral("frmPremiumDetail"));
  }
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

// The rating inputs as the agent enters them, each term of the total alone and all at
// once in each state, and a quote at the minimum premium: for each set every term that
// changes the total has its line in the premium detail, and the lines add up to the
// standard premium and to the total.
TEST_F(ProgramQuoteWindow, PremiumDetailLinesAddUpToTheTotalForEveryInputSet) {
  struct InputSet {
    const char* name;
    QString state;
    std::vector<std::pair<QString, QString>> inputs;  // control, text as typed or chosen
    QStringList terms;                                 // premium terms the set makes non-zero
    std::vector<TClassEntry> classes = {{QStringLiteral("5403"), 250000, 10}, {QStringLiteral("8810"), 120000, 4}};
  };
  const std::vector<InputSet> sets = {
      {"MA experience mod and medical deductible", "MA", {{"txtExpMod", "0.85"}, {"lstMedical", "1000"}}, {"ExpModAmount", "MedicalDeductible"}},
      {"MA ARAP", "MA", {{"txtARAP", "1.25"}}, {"ARAPAmount"}},
      {"MA loss management", "MA", {{"txtLossMgmt", "5"}}, {"LossManagement"}},
      {"MA experience mod, ARAP and loss management",
       "MA",
       {{"txtExpMod", "0.85"}, {"txtARAP", "1.10"}, {"txtLossMgmt", "5"}},
       {"ExpModAmount", "ARAPAmount", "LossManagement"}},
      {"MA merit, construction credit and fees",
       "MA",
       {{"lstMerit", "-2"}, {"txtConstCredit", "10"}, {"txtFees", "150"}},
       {"MeritAdjustment", "ConstructionCreditAmount", "Fees"}},
      {"MA everything at once",
       "MA",
       {{"lstPartTwo", "1000/1000/1000"},
        {"txtExpMod", "1.20"},
        {"lstMedical", "5000"},
        {"txtARAP", "1.10"},
        {"txtLossMgmt", "3"},
        {"txtFees", "75"}},
       {"PartTwoPremium", "ExpModAmount", "MedicalDeductible", "ARAPAmount", "LossManagement", "Fees"}},
      {"MA at the minimum premium",
       "MA",
       {{"lstPartTwo", "500/500/500"}},
       {"BalanceToMinimum", "PartTwoBalance"},
       {{QStringLiteral("8810"), 2000, 1}}},
      {"NJ experience mod", "NJ", {{"txtExpMod", "0.85"}}, {"ExpModAmount"}},
      {"NJ managed care", "NJ", {{"txtManagedCare", "0.98"}}, {"ManagedCareCredit"}},
      {"NJ PPAP", "NJ", {{"txtPPAPFactor", "1.150"}}, {"PPAPAdjustment"}},
      {"NJ the uninsured employers fund alone", "NJ", {}, {"UninsuredEmployersFund"}},
      {"NJ terrorism and premium discount",
       "NJ",
       {{"txtTerrorism", "0.03"}, {"txtTerrorismDom", "0.02"}, {"lstPremiumDiscount", "Table X"}},
       {"TerrorismForeign", "TerrorismDomestic"}},
      {"NJ experience mod, managed care and PPAP at once",
       "NJ",
       {{"txtExpMod", "1.15"}, {"txtManagedCare", "0.98"}, {"txtPPAPFactor", "1.05"}},
       {"ExpModAmount", "ManagedCareCredit", "PPAPAdjustment", "UninsuredEmployersFund"}},
      {"NJ at the minimum premium", "NJ", {}, {"BalanceToMinimum"}, {{QStringLiteral("8810"), 2000, 1}}},
  };
  start();
  for (const InputSet& set : sets) {
    SCOPED_TRACE(set.name);
    // Each set on a new quote of its own.
    activeState(set.state);
    window().mnuNewQuote->trigger();
    TfrmTessaronDetail& w = quoteWithClasses(set.classes);
    for (const auto& [name, text] : set.inputs) {
      TInputControl* control = w.Quote()->Inputs().ControlByName(name);
      ASSERT_NE(control, nullptr) << name.toStdString();
      EXPECT_TRUE(control->Commit(text)) << name.toStdString();
    }
    w.ShowPremium();
    for (const QString& name : set.terms) EXPECT_NE(w.Quote()->PremiumTermAmount(name), 0) << name.toStdString();
    const TPremiumAmounts amounts = w.Quote()->Amounts();
    modals.answer(QStringLiteral("frmPremiumDetail"), [&](QDialog& d) {
      d.layout()->activate();
      EXPECT_EQ(whole_text::cutTexts(d), QStringList());
      CheckPremiumDetail(d, *w.Quote(), amounts);
      ModalScript::clickButton(d, QStringLiteral("btnClose"));
    });
    w.btnViewDetail->click();
    EXPECT_EQ(modals.shown.last(), QStringLiteral("frmPremiumDetail"));
  }
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgramQuoteWindow, ACancelledClassWindowLeavesASavedQuoteUnmodified) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  window().mnuSaveQuote->trigger();
  ASSERT_GT(w.Quote()->QuoteID(), 0);
  ASSERT_EQ(w.Quote()->Modified(), 0);
  const QString premium = w.txtTotalPremium->text();

  // The agent ticks a class, has it rated, then presses Escape.
  modals.answer(QStringLiteral("frmClassList"), [](QDialog& d) {
    auto& list = static_cast<TfrmClassList&>(d);
    TTessaronQuote& quote = *list.Quote();
    TTessaronClass* item = quote.FindAvailableClass(QStringLiteral("7380"), QString());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(quote.AddClass(*item));
    item->SetPayroll(80000);
    list.RefreshLists(false);
    list.Recalculate(false);
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  w.btnAdd->click();
  EXPECT_EQ(w.Quote()->GetActiveClasses().Count(), 2);
  EXPECT_EQ(w.txtTotalPremium->text(), premium);
  EXPECT_EQ(w.Quote()->Modified(), 0);

  // Close asks nothing and the window goes.
  w.btnClose->click();
  EXPECT_TRUE(interaction->questions.isEmpty()) << interaction->questions.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(quoteWindows(), 0);
}

TEST_F(ProgramQuoteWindow, AWrongDateIsRefusedOnceAndOkDoesNotAct) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  const TDateTime effective = w.Quote()->EffectiveDate();
  modals.answer(QStringLiteral("frmEffectiveDate"), ClickOkAfterAWrongDate);
  w.btnChangeDate->click();
  EXPECT_EQ(modals.shown.last(), QStringLiteral("frmEffectiveDate"));
  EXPECT_EQ(interaction->texts(), QStringList{QStringLiteral("''13/45/1234'' is not a valid date")});
  EXPECT_EQ(w.Quote()->EffectiveDate(), effective);
}

// The effective-date dialog's date field: a text that holds no date steps from today on the
// keypad (not from 1899, which OK then refused as too early), and a day picked in the
// calendar pop-up is a change of the field. The quote takes each date.
TEST_F(ProgramQuoteWindow, TheEffectiveDateStepsFromTodayAndAPickedDayIsAChange) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  const TDateTime today = Date();
  modals.answer(QStringLiteral("frmEffectiveDate"), [&](QDialog& d) {
    auto& form = static_cast<TfrmEffectiveDate&>(d);
    form.txtDate->setFocus(Qt::TabFocusReason);
    form.txtDate->clear();
    QTest::keyClicks(form.txtDate, QStringLiteral("1"));
    QTest::keyClick(form.txtDate, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(form.txtDate->GetDate(), today + 1);
    form.txtDate->setText(QStringLiteral("13/45/2026"));
    QTest::keyClick(form.txtDate, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(form.txtDate->GetDate(), today - 1);
    QTest::keyClick(form.txtDate, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(form.txtDate, Qt::Key_Plus, Qt::KeypadModifier);
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  w.btnChangeDate->click();
  EXPECT_EQ(w.Quote()->EffectiveDate(), today + 1);
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();

  QStringList changes;
  modals.answer(QStringLiteral("frmEffectiveDate"), [&](QDialog& d) {
    auto& form = static_cast<TfrmEffectiveDate&>(d);
    form.txtDate->OnChange = [&] { changes << form.txtDate->displayText(); };
    form.txtDate->setFocus(Qt::TabFocusReason);
    form.txtDate->ButtonClick();
    QTest::keyClick(form.txtDate, Qt::Key_Right);
    QTest::keyClick(form.txtDate, Qt::Key_Return);
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  w.btnChangeDate->click();
  EXPECT_EQ(changes, QStringList{FormatDateTime(QStringLiteral("mm/dd/yyyy"), today + 2)});
  EXPECT_EQ(w.Quote()->EffectiveDate(), today + 2);
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
