// The quote-detail window over real quotes of the demonstration rate book: its layout per
// state and plan, the premium texts, the class list and its commands, the dates, the
// customer, the down payment, the premium detail, the submission and closing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "QuoteWindowFixture.h"
#include "controls/ListViewSorted.h"
#include "foundation/MoneyFormat.h"
#include "rating/InputControl.h"
#include "workspace/ClassList.h"

namespace {

class QuoteWindow : public QuoteWindowFixture {};

TEST_F(QuoteWindow, ButtonsFollowTheStateAndThePlan) {
  TfrmTessaronDetail& ma = open(QStringLiteral("MA"));
  EXPECT_TRUE(ma.btnSubmit->isVisible());
  EXPECT_EQ(ma.btnSubmit->width(), 96);
  EXPECT_EQ(ma.btnViewDetail->width(), 96);
  EXPECT_EQ(ma.windowTitle(), QStringLiteral("New Quote (MA)"));
  EXPECT_EQ(ma.pnlEffective->text(), QStringLiteral("08/01/2026"));
  EXPECT_EQ(ma.pnlRateFileEffectiveDate->text(), QStringLiteral("07/01/2026"));
  EXPECT_FALSE(ma.btnDelete->isEnabled());  // no class yet
  EXPECT_FALSE(ma.mnuClassInfo->isEnabled());

  TfrmTessaronDetail& nj = open(QStringLiteral("NJ"));
  EXPECT_FALSE(nj.btnSubmit->isVisible());
  EXPECT_EQ(nj.btnViewDetail->width(), 193);
  EXPECT_EQ(nj.windowTitle(), QStringLiteral("New Quote (NJ)"));

  // The rating inputs of the plan lie on the adjustment panel.
  EXPECT_NE(ma.pnlAdjustment->findChild<QWidget*>(QStringLiteral("txtExpMod")), nullptr);
  EXPECT_EQ(ma.Quote()->txtExpMod, ma.Quote()->ControlByName(QStringLiteral("txtExpMod")));
}

TEST_F(QuoteWindow, APlanWithoutUserDeviationsHidesDeviationsAndClosesTheGap) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  ASSERT_TRUE(window.Quote()->PlanProfile.User_Dev);
  EXPECT_TRUE(window.btnDeviate->isVisible());

  prepare = [](TTessaronQuote& quote) { quote.PlanProfile.User_Dev = false; };
  TfrmTessaronDetail& plain = open(QStringLiteral("MA"));
  EXPECT_FALSE(plain.btnDeviate->isVisible());
  EXPECT_EQ(plain.btnDelete->geometry(), window.btnDeviate->geometry());
  EXPECT_EQ(plain.btnAdd->geometry(), window.btnDelete->geometry());
}

TEST_F(QuoteWindow, ShowsThePremiumOrNotAvailable) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  EXPECT_EQ(window.txtTotalPremium->text(), QStringLiteral("N/A"));
  EXPECT_EQ(window.txtDownPay->text(), QStringLiteral("N/A"));
  add(window, QStringLiteral("8810"), 120000);
  add(window, QStringLiteral("5403"), 250000);
  TTessaronQuote& quote = *window.Quote();
  const qint32 total = quote.Amounts().TotalPremium;
  ASSERT_GT(total, 0);
  EXPECT_EQ(window.txtTotalPremium->text(), FormatDollars(total));
  ASSERT_FALSE(quote.IsPaidInFull());
  EXPECT_EQ(window.txtDownPay->text(), FormatDollars(quote.GetDownPaymentText().toLongLong()) + QStringLiteral("  (25%)"));

  // Rows in the quote's order with the amounts as shown.
  ASSERT_EQ(window.lstClasses->topLevelItemCount(), 2);
  for (int row = 0; row < 2; ++row) {
    const TTessaronClass* item = quote.GetActiveClasses()[row];
    const QTreeWidgetItem* shown = window.lstClasses->topLevelItem(row);
    EXPECT_EQ(shown->text(0), item->GetDisplayPhrase());
    EXPECT_EQ(shown->text(1), item->Code.trimmed());
    EXPECT_EQ(TListViewSorted::ColumnText(shown, 2), FormatDollars(item->GetPayroll()));
    EXPECT_EQ(TListViewSorted::ColumnText(shown, 3), QString::number(item->CarrierRate, 'f', 2));
    EXPECT_EQ(TListViewSorted::ColumnText(shown, 4), FormatDollars(item->GetPremium()));
  }
  EXPECT_TRUE(window.btnDelete->isEnabled());

  // A small premium is paid in full: the down payment's own text beside the total.
  TfrmTessaronDetail& small = open(QStringLiteral("MA"));
  add(small, QStringLiteral("8810"), 3000);
  ASSERT_TRUE(small.Quote()->IsPaidInFull()) << small.Quote()->Amounts().TotalPremium;
  EXPECT_EQ(small.txtTotalPremium->text(), FormatDollars(small.Quote()->Amounts().TotalPremium));
  EXPECT_EQ(small.txtDownPay->text(), QStringLiteral("N/A"));
}

TEST_F(QuoteWindow, ClosesThroughTheQuotesSavePrompt) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  ASSERT_EQ(window.Quote()->Modified, 1);
  const int updates = host.menuUpdates;

  interaction.yesNoCancelAnswers = {TQuestionAnswer::Cancel, TQuestionAnswer::No};
  EXPECT_FALSE(window.close());
  EXPECT_NE(window.Quote(), nullptr);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.Quote(), nullptr);
  EXPECT_EQ(host.menuUpdates, updates + 1);
  EXPECT_EQ(interaction.questions, QStringList(2, QStringLiteral("Do you wish to save this quote?")));
  EXPECT_TRUE(window.close());  // without a quote it always may
}

TEST_F(QuoteWindow, AsksBeforeRemovingAClass) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  TTessaronClass& item = add(window, QStringLiteral("8810"), 120000);
  window.lstClasses->setCurrentItem(window.lstClasses->topLevelItem(0));
  interaction.answers = {false, true};
  window.DeleteClass();  // No
  EXPECT_TRUE(window.Quote()->HasClass(item));
  window.DeleteClass();  // Yes
  EXPECT_EQ(interaction.questions,
            QStringList(2, QStringLiteral("Are you sure you want to remove this class?\n\n") + item.GetDisplayPhrase()));
  EXPECT_TRUE(window.Quote()->GetActiveClasses().IsEmpty());
  EXPECT_EQ(window.lstClasses->topLevelItemCount(), 0);
  EXPECT_EQ(window.txtTotalPremium->text(), QStringLiteral("N/A"));
  EXPECT_EQ(window.txtDownPay->text(), QStringLiteral("N/A"));
  EXPECT_FALSE(window.btnDelete->isEnabled());
  EXPECT_FALSE(window.btnDeviate->isEnabled());
  EXPECT_FALSE(window.mnuEditClass->isEnabled());
}

TEST_F(QuoteWindow, ACancelledClassWindowLeavesTheClassesAndShowsThePremiumAgain) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  // Ticks a class with its payroll and employees, as the class window's entry does.
  const auto tick = [](TfrmClassList& list, const QString& code) {
    TTessaronQuote& quote = *list.Quote();
    TTessaronClass* item = quote.FindAvailableClass(code, QString());
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(quote.AddClass(*item));
    item->SetPayroll(250000);
    item->SetEmployees(5);
    list.RefreshLists(false);
  };
  modals.answer(QStringLiteral("frmClassList"), [&](QDialog& d) {
    tick(static_cast<TfrmClassList&>(d), QStringLiteral("8810"));
    ModalScript::clickButton(d, QStringLiteral("btnCalculate"));
  });
  EXPECT_TRUE(window.AddClasses());
  EXPECT_EQ(host.web.pages, QStringList{QStringLiteral("NewQuoteDiagnostic.htm?lob=WC")});  // the first class only
  ASSERT_EQ(window.Quote()->GetActiveClasses().Count(), 1);
  const QString oneClass = window.txtTotalPremium->text();
  EXPECT_NE(oneClass, QStringLiteral("N/A"));

  modals.answer(QStringLiteral("frmClassList"), [&](QDialog& d) {
    auto& list = static_cast<TfrmClassList&>(d);
    tick(list, QStringLiteral("5403"));
    list.Recalculate(false);  // rated with the ticked class before the agent cancels
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  EXPECT_FALSE(window.AddClasses());
  EXPECT_EQ(window.Quote()->GetActiveClasses().Count(), 1);
  EXPECT_EQ(window.lstClasses->topLevelItemCount(), 1);
  EXPECT_EQ(window.txtTotalPremium->text(), oneClass);
  EXPECT_EQ(host.web.pages.size(), 1);
}

TEST_F(QuoteWindow, ADateOfTheSameClassSetIsTakenWithItsLogLines) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  answerDate(EncodeDate(2026, 9, 15));
  window.btnChangeDate->click();
  TTessaronQuote& quote = *window.Quote();
  EXPECT_EQ(quote.EffectiveDate, EncodeDate(2026, 9, 15));
  EXPECT_EQ(quote.LOBInfo->Expiration(), EncodeDate(2027, 9, 15));
  EXPECT_EQ(window.pnlEffective->text(), QStringLiteral("09/15/2026"));
  EXPECT_EQ(window.dtEffective->GetDate(), EncodeDate(2026, 9, 15));
  EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(detailLog(), (QStringList{
                             QStringLiteral("WCDetail - btnChangeDate - Start"),
                             QStringLiteral("WCDetail - PromptForEffectiveDate Begin - Quote Date = 08/01/2026"),
                             QStringLiteral("WCDetail - PromptForEffectiveDate Accepted - Form Date = 09/15/2026"),
                             QStringLiteral("WCDetail - PromptForEffectiveDate Accepted - Result = 09/15/2026"),
                             QStringLiteral("WCDetail - btnChangeDate - After Prompt - Date = 09/15/2026"),
                             QStringLiteral("WCDetail - btnChangeDate - Quote Date = 08/01/2026"),
                             QStringLiteral("WCDetail - btnChangeDate - Dates not equal"),
                             QStringLiteral("WCDetail - btnChangeDate - Verify Date"),
                             QStringLiteral("WCDetail - CheckDate - Start"),
                             QStringLiteral("WCDetail - CheckDate - Has Valid Class File"),
                             QStringLiteral("WCDetail - CheckDate - Finish"),
                             QStringLiteral("WCDetail - VerifyDateInformation - No New Classes Required"),
                             QStringLiteral("WCDetail - btnChangeDate - Resolved Quote Date = 09/15/2026"),
                             QStringLiteral("WCDetail - btnChangeDate - Do Quote"),
                             QStringLiteral("WCDetail - btnChangeDate - Finish"),
                         }));
}

TEST_F(QuoteWindow, RefusesADateBeforeTheEarliestRatingDate) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  answerDate(EncodeDate(2024, 12, 31));
  window.btnChangeDate->click();
  EXPECT_EQ(window.Quote()->EffectiveDate, kToday);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("The earliest date available for rating is 01/01/2025")});
  EXPECT_TRUE(detailLog().contains(QStringLiteral("WCDetail - btnChangeDate - Date too early")));
  EXPECT_EQ(window.pnlEffective->text(), QStringLiteral("08/01/2026"));

  // Picked in the date field: refused the same way, and the field goes back.
  interaction.messages.clear();
  bool accept = true;
  TDateTime early = EncodeDate(2024, 6, 1);
  window.dtEffective->OnAcceptDate(early, accept);
  EXPECT_FALSE(accept);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("The earliest date available for rating is 01/01/2025")});
  EXPECT_EQ(window.dtEffective->GetDate(), kToday);
}

TEST_F(QuoteWindow, ADateWithoutClassesTriesTheAnsweredDateOnce) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  // Beyond the plan's classes: the prompt opens again and its answer is tried.
  answerDate(EncodeDate(2031, 1, 5));
  answerDate(EncodeDate(2026, 10, 1));
  window.btnChangeDate->click();
  EXPECT_EQ(window.Quote()->EffectiveDate, EncodeDate(2026, 10, 1));
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("This Date has no valid classifications available")});
  EXPECT_TRUE(detailLog().contains(QStringLiteral("WCDetail - CheckDate - No Valid Class File, Prompt Needed")));

  // An answer that has no classes either ends it: no third prompt.
  interaction.messages.clear();
  answerDate(EncodeDate(2031, 1, 5));
  answerDate(EncodeDate(2031, 2, 5));
  window.btnChangeDate->click();
  EXPECT_EQ(window.Quote()->EffectiveDate, EncodeDate(2026, 10, 1));
  EXPECT_EQ(interaction.texts(), QStringList(2, QStringLiteral("This Date has no valid classifications available")));
  EXPECT_EQ(window.pnlEffective->text(), QStringLiteral("10/01/2026"));
}

TEST_F(QuoteWindow, ADateOfAnotherClassSetOpensAModifiedSecondQuote) {
  TfrmTessaronDetail& first = open(QStringLiteral("MA"));
  add(first, QStringLiteral("8810"), 120000);
  add(first, QStringLiteral("5403"), 250000, 10);
  ASSERT_TRUE(first.Quote()->txtExpMod->Commit(QStringLiteral("0.90")));
  answerDate(EncodeDate(2026, 3, 5));
  interaction.answers = {true};
  first.btnChangeDate->click();

  EXPECT_EQ(interaction.questions,
            QStringList{QStringLiteral("The date you have chosen has a different Class List than current quote, "
                                       "therefore requiring a seperate quote.  Do you wish to continue?")});
  ASSERT_EQ(windows.size(), 2u);
  ASSERT_EQ(host.handedOver.size(), 1u);
  EXPECT_EQ(host.handedOver[0].effective, EncodeDate(2026, 3, 5));
  EXPECT_EQ(host.handedOver[0].expiration, EncodeDate(2027, 3, 5));
  EXPECT_EQ(host.handedOver[0].quoteID, 0);
  // The first keeps its date.
  EXPECT_EQ(first.Quote()->EffectiveDate, kToday);
  EXPECT_EQ(first.pnlEffective->text(), QStringLiteral("08/01/2026"));

  TfrmTessaronDetail& second = *windows[1];
  TTessaronQuote& quote = *second.Quote();
  EXPECT_EQ(quote.EffectiveDate, EncodeDate(2026, 3, 5));
  EXPECT_EQ(quote.Modified, 1);
  EXPECT_EQ(quote.CarryOver, nullptr);  // nothing of the first quote is kept
  ASSERT_EQ(quote.GetActiveClasses().Count(), 2);
  EXPECT_EQ(quote.txtExpMod->Value(), 0.9);
  EXPECT_EQ(second.lstClasses->topLevelItemCount(), 2);

  // Closing the first at once leaves the second rating.
  interaction.yesNoCancelAnswers = {TQuestionAnswer::No};
  EXPECT_TRUE(first.close());
  second.ShowPremium();
  EXPECT_GT(quote.Amounts().TotalPremium, 0);
  EXPECT_EQ(second.txtTotalPremium->text(), FormatDollars(quote.Amounts().TotalPremium));

  // No keeps this quote alone, with the focus back on the date.
  answerDate(EncodeDate(2026, 8, 20));
  interaction.answers = {false};
  second.btnChangeDate->click();
  EXPECT_EQ(windows.size(), 2u);
  EXPECT_EQ(quote.EffectiveDate, EncodeDate(2026, 3, 5));
}

TEST_F(QuoteWindow, ShowsThePremiumDetail) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  window.btnViewDetail->click();
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Quote is invalid.  There is no premium detail to show.")});

  add(window, QStringLiteral("8810"), 120000);
  const QString total = window.Quote()->GetDataItemText(16, 0);
  modals.answer(QStringLiteral("frmPremiumDetail"), [&](QDialog& d) {
    const auto edits = d.findChildren<QLineEdit*>();
    QStringList texts;
    for (const QLineEdit* edit : edits) texts << edit->text();
    EXPECT_TRUE(texts.contains(total)) << texts.join(QLatin1Char('|')).toStdString();
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  window.btnViewDetail->click();
  EXPECT_EQ(modals.shown, QStringList{QStringLiteral("frmPremiumDetail")});
}

TEST_F(QuoteWindow, APlainLetterPressesNoButton) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  for (const QChar letter : QStringLiteral("ADCVSP"))
    sendKey(&window, letter.unicode(), QString(letter.toLower()));
  EXPECT_TRUE(modals.shown.isEmpty());
  EXPECT_TRUE(host.printed.empty());
}

}  // namespace
