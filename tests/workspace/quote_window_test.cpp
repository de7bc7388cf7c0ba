// The quote-detail window over real quotes of the demonstration rate book: its layout per
// state and plan, the premium texts, the class list and its commands, the dates, the
// customer, the down payment, the premium detail, the submission and closing.
#include <gtest/gtest.h>

#include <QLabel>
#include <deque>
#include <map>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "PremiumDetailCheck.h"
#include "QuoteWindowFixture.h"
#include "SampleCustomer.h"
#include "WholeText.h"
#include "controls/CurrencyEdit.h"
#include "controls/KitSpinEdit.h"
#include "controls/ListViewSorted.h"
#include "foundation/MoneyFormat.h"
#include "foundation/NameValueLines.h"
#include "platform/IniFile.h"
#include "rating/InputControl.h"
#include "rating/PremiumAmounts.h"
#include "rating/PremiumTerm.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteRunner.h"
#include "workspace/ui/ClassList.h"
#include "workspace/DownPaySetting.h"
#include "workspace/PremiumDisplay.h"
#include "workspace/QuoteDateFlow.h"
#include "workspace/ui/frmCustInfo.h"
#include "workspace/ui/frmDownPay.h"

namespace {

// Exercises the quote-detail window against real quotes, with the dialogs scripted and the
// surrounding program replaced by a recording host. The inherited fixture opens windows, adds
// classes and keeps the queued answers, the log and the list of opened windows. A typical test
// opens a window, changes the quote through a button or dialog, then compares the window's texts
// with the quote's own amounts, so neither side can drift unnoticed. Answers to dialogs and
// questions are used up in the order they were queued and must be in place before the click that
// needs them. Submissions and date changes are followed further, into the host's gates, web runs
// and handed-over quotes.
class QuoteWindow : public QuoteWindowFixture {
 protected:
  // An MA quote dated after today, with two classes and a named customer.
  TfrmTessaronDetail& readyToSubmit() {
    TfrmTessaronDetail& window = open(QStringLiteral("MA"));
    TTessaronQuote& quote = *window.Quote();
    // A date after today keeps the submission from asking to move it, so the tests built on this
    // helper reach the gate directly.
    quote.SetEffectiveDate(EncodeDate(2026, 9, 1));
    add(window, QStringLiteral("8810"), 120000);
    add(window, QStringLiteral("5403"), 250000, 10);
    FillSampleCustomer(quote.Customer());
    return window;
  }
  // Every field differs from a default-built set of entries, so comparing the two shows whether
  // the dialog's entries were kept or dropped.
  static TWCRIBEntries entries() {
    TWCRIBEntries e;
    e.UserID = QStringLiteral("agent7");
    e.Password = QStringLiteral("s3cret");
    e.TaxID = QStringLiteral("04-1234567");
    e.LocationCount = 3;
    e.BusinessType = QStringLiteral("Corporation");
    return e;
  }
};

TEST_F(QuoteWindow, ButtonsFollowTheStateAndThePlan) {
  TfrmTessaronDetail& ma = open(QStringLiteral("MA"));
  EXPECT_TRUE(ma.btnSubmit->isVisible());
  // 96 pixels each, or wider where the captions need it (Submit to WCRIB).
  const int width = ma.btnSubmit->width();
  EXPECT_GE(width, 96);
  // The second bound keeps the longest caption from being cut off when the font makes it wider
  // than the minimum.
  EXPECT_GE(width, ma.btnSubmit->sizeHint().width());
  EXPECT_EQ(ma.btnViewDetail->width(), width);
  EXPECT_EQ(ma.windowTitle(), QStringLiteral("New Quote (MA)"));
  EXPECT_EQ(ma.pnlEffective->text(), QStringLiteral("08/01/2026"));
  // The rate file dates from 07/01, a month before the quote's own 08/01: the window shows the
  // date of the rates in force, not a copy of the effective date.
  EXPECT_EQ(ma.pnlRateFileEffectiveDate->text(), QStringLiteral("07/01/2026"));
  EXPECT_FALSE(ma.btnDelete->isEnabled());  // no class yet
  EXPECT_FALSE(ma.mnuClassInfo->isEnabled());

  TfrmTessaronDetail& nj = open(QStringLiteral("NJ"));
  EXPECT_FALSE(nj.btnSubmit->isVisible());
  // Without Submit, View Detail covers both button widths and the 1 pixel between them; at 96
  // pixels that is 193.
  EXPECT_EQ(nj.btnViewDetail->width(), 2 * width + 1);  // in Submit's place too
  EXPECT_EQ(nj.windowTitle(), QStringLiteral("New Quote (NJ)"));

  // The rating inputs of the plan lie on the adjustment panel.
  EXPECT_NE(ma.pnlAdjustment->findChild<QWidget*>(QStringLiteral("txtExpMod")), nullptr);
  // The named member and the lookup by name must lead to the same control object, or a value
  // entered through one would not be seen through the other.
  EXPECT_EQ(ma.Quote()->Inputs().Bound().txtExpMod, ma.Quote()->Inputs().ControlByName(QStringLiteral("txtExpMod")));
}

TEST_F(QuoteWindow, APlanWithoutUserDeviationsHidesDeviationsAndClosesTheGap) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  ASSERT_TRUE(window.Quote()->PlanProfile().User_Dev);
  EXPECT_TRUE(window.btnDeviate->isVisible());

  // The hook changes the quote's plan before the window lays itself out, so it has to be set
  // before open. The first window stays open as the reference for the button positions.
  prepare = [](TTessaronQuote& quote) { quote.PlanProfile().User_Dev = false; };
  TfrmTessaronDetail& plain = open(QStringLiteral("MA"));
  EXPECT_FALSE(plain.btnDeviate->isVisible());
  // The remaining buttons each move one place up the row: Delete takes the place of Deviate, and
  // Add takes the old place of Delete.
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
  // A total of 0 would let the text comparison below pass without proving that the quote was
  // rated.
  ASSERT_GT(total, 0);
  EXPECT_EQ(window.txtTotalPremium->text(), FormatDollars(total));
  ASSERT_FALSE(quote.IsPaidInFull());
  // The field joins the amount and the percent in one text, with two blanks and the percent in
  // brackets.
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
  // The small payroll keeps the premium low enough to be due in one sum. The total is then shown
  // as usual, but the down payment reads N/A although the quote is rated.
  add(small, QStringLiteral("8810"), 3000);
  ASSERT_TRUE(small.Quote()->IsPaidInFull()) << small.Quote()->Amounts().TotalPremium;
  EXPECT_EQ(small.txtTotalPremium->text(), FormatDollars(small.Quote()->Amounts().TotalPremium));
  EXPECT_EQ(small.txtDownPay->text(), QStringLiteral("N/A"));
}

TEST_F(QuoteWindow, ClosesThroughTheQuotesSavePrompt) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  ASSERT_EQ(window.Quote()->Modified(), 1);
  // The count is taken before closing, so the later check measures what the closing itself adds.
  const int updates = host.menuUpdates;

  // Used in order: Cancel keeps the window and its quote, then No closes without saving.
  interaction.yesNoCancelAnswers = {TQuestionAnswer::Cancel, TQuestionAnswer::No};
  EXPECT_FALSE(window.close());
  EXPECT_NE(window.Quote(), nullptr);
  EXPECT_TRUE(window.close());
  // Closing lets go of the quote, so a pointer taken from the window earlier must not be used
  // after this.
  EXPECT_EQ(window.Quote(), nullptr);
  // One more update for two attempts: the cancelled close leaves the menus alone.
  EXPECT_EQ(host.menuUpdates, updates + 1);
  EXPECT_EQ(interaction.questions, QStringList(2, QStringLiteral("Do you wish to save this quote?")));
  EXPECT_TRUE(window.close());  // without a quote it always may
}

TEST_F(QuoteWindow, AsksBeforeRemovingAClass) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  TTessaronClass& item = add(window, QStringLiteral("8810"), 120000);
  // The command works on the list's current row, so one has to be set first.
  window.lstClasses->setCurrentItem(window.lstClasses->topLevelItem(0));
  interaction.answers = {false, true};
  window.DeleteClass();  // No
  EXPECT_TRUE(window.Quote()->HasClass(item));
  window.DeleteClass();  // Yes
  // The class is still read after its removal: taking it off the quote ends its active state but
  // does not destroy the object.
  EXPECT_EQ(interaction.questions,
            QStringList(2, QStringLiteral("Are you sure you want to remove this class?\n\n") + item.GetDisplayPhrase()));
  EXPECT_TRUE(window.Quote()->GetActiveClasses().IsEmpty());
  EXPECT_EQ(window.lstClasses->topLevelItemCount(), 0);
  // With the last class gone the window is back to its empty state: no amounts, and the commands
  // that need a class are disabled.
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
    // The class was added behind the dialog's back, directly on the quote, so its lists have to be
    // told to show it.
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
    // The premium on the quote now includes class 5403. Cancel therefore has to rate again as well
    // as take the class off, or the window would show the larger total.
    list.Recalculate(false);  // rated with the ticked class before the agent cancels
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  EXPECT_FALSE(window.AddClasses());
  EXPECT_EQ(window.Quote()->GetActiveClasses().Count(), 1);
  EXPECT_EQ(window.lstClasses->topLevelItemCount(), 1);
  EXPECT_EQ(window.txtTotalPremium->text(), oneClass);
  // Still the one page from the first class: a cancelled window reports nothing.
  EXPECT_EQ(host.web.pages.size(), 1);

  // A quote as it was loaded or saved stays unmodified through a cancelled class window:
  // Close then asks nothing.
  window.Quote()->SetModified(0);
  modals.answer(QStringLiteral("frmClassList"), [&](QDialog& d) {
    auto& list = static_cast<TfrmClassList&>(d);
    tick(list, QStringLiteral("5403"));
    list.Recalculate(false);
    // Escape has to undo as thoroughly as the Cancel button does.
    sendKey(&d, Qt::Key_Escape);
  });
  EXPECT_FALSE(window.AddClasses());
  EXPECT_EQ(window.Quote()->Modified(), 0);
  EXPECT_TRUE(window.close());
  // No question was asked in the whole test, so the close above went through without the save
  // prompt.
  EXPECT_TRUE(interaction.questions.isEmpty());
}

TEST_F(QuoteWindow, ADateOfTheSameClassSetIsTakenWithItsLogLines) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  answerDate(EncodeDate(2026, 9, 15));
  window.btnChangeDate->click();
  TTessaronQuote& quote = *window.Quote();
  EXPECT_EQ(quote.EffectiveDate(), EncodeDate(2026, 9, 15));
  // The expiration moves along with the effective date and stays one year after it.
  EXPECT_EQ(quote.LOBInfo()->Expiration(), EncodeDate(2027, 9, 15));
  EXPECT_EQ(window.pnlEffective->text(), QStringLiteral("09/15/2026"));
  EXPECT_EQ(window.dtEffective->GetDate(), EncodeDate(2026, 9, 15));
  EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join(QLatin1Char('|')).toStdString();
  // The exact sequence is compared, so a new or moved log line breaks the test. It also shows the
  // order of work: the answered date is checked for a class file first, and until it is resolved
  // the log still gives 08/01/2026 as the quote date.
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
  // One day before the earliest rating date of 01/01/2025, so the test sits right at the limit.
  answerDate(EncodeDate(2024, 12, 31));
  window.btnChangeDate->click();
  EXPECT_EQ(window.Quote()->EffectiveDate(), kToday);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("The earliest date available for rating is 01/01/2025")});
  EXPECT_TRUE(detailLog().contains(QStringLiteral("WCDetail - btnChangeDate - Date too early")));
  EXPECT_EQ(window.pnlEffective->text(), QStringLiteral("08/01/2026"));

  // Picked in the date field: refused the same way, and the field goes back.
  interaction.messages.clear();
  // Starts as true, so the false checked below must come from the handler's refusal.
  bool accept = true;
  TDateTime early = EncodeDate(2024, 6, 1);
  // Calls the field's hook directly, as a pick in its calendar does. The date is refused before
  // the quote sees it.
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
  EXPECT_EQ(window.Quote()->EffectiveDate(), EncodeDate(2026, 10, 1));
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("This Date has no valid classifications available")});
  EXPECT_TRUE(detailLog().contains(QStringLiteral("WCDetail - CheckDate - No Valid Class File, Prompt Needed")));

  // An answer that has no classes either ends it: no third prompt.
  interaction.messages.clear();
  answerDate(EncodeDate(2031, 1, 5));
  answerDate(EncodeDate(2031, 2, 5));
  window.btnChangeDate->click();
  EXPECT_EQ(window.Quote()->EffectiveDate(), EncodeDate(2026, 10, 1));
  // One message for each of the two refused dates. The quote keeps 10/01/2026 from the first half
  // of the test, not its opening date.
  EXPECT_EQ(interaction.texts(), QStringList(2, QStringLiteral("This Date has no valid classifications available")));
  EXPECT_EQ(window.pnlEffective->text(), QStringLiteral("10/01/2026"));
}

TEST_F(QuoteWindow, ADateOfAnotherClassSetOpensAModifiedSecondQuote) {
  TfrmTessaronDetail& first = open(QStringLiteral("MA"));
  add(first, QStringLiteral("8810"), 120000);
  add(first, QStringLiteral("5403"), 250000, 10);
  // An input away from its default, so that the second quote can be shown to take over inputs as
  // well as classes.
  ASSERT_TRUE(first.Quote()->Inputs().Bound().txtExpMod->Commit(QStringLiteral("0.90")));
  // The class set of this quote starts on 07/01/2026, so a date in March falls into the earlier
  // set.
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
  // An ID of 0 marks a quote that was never stored. The hand-over must not carry the first quote's
  // ID, or saving the second would replace the first.
  EXPECT_EQ(host.handedOver[0].quoteID, 0);
  // The first keeps its date.
  EXPECT_EQ(first.Quote()->EffectiveDate(), kToday);
  EXPECT_EQ(first.pnlEffective->text(), QStringLiteral("08/01/2026"));

  TfrmTessaronDetail& second = *windows[1];
  TTessaronQuote& quote = *second.Quote();
  EXPECT_EQ(quote.EffectiveDate(), EncodeDate(2026, 3, 5));
  // The new quote counts as modified from the start, so closing it asks about saving although the
  // agent has not touched it.
  EXPECT_EQ(quote.Modified(), 1);
  EXPECT_EQ(quote.GetCarryOver(), nullptr);  // nothing of the first quote is kept
  ASSERT_EQ(quote.GetActiveClasses().Count(), 2);
  EXPECT_EQ(quote.Inputs().Bound().txtExpMod->Value(), 0.9);
  EXPECT_EQ(second.lstClasses->topLevelItemCount(), 2);

  // Closing the first at once leaves the second rating.
  interaction.yesNoCancelAnswers = {TQuestionAnswer::No};
  EXPECT_TRUE(first.close());
  // The first quote is gone by now. Rating the second again proves that it holds no reference into
  // the first.
  second.ShowPremium();
  EXPECT_GT(quote.Amounts().TotalPremium, 0);
  EXPECT_EQ(second.txtTotalPremium->text(), FormatDollars(quote.Amounts().TotalPremium));

  // No keeps this quote alone, with the focus back on the date.
  answerDate(EncodeDate(2026, 8, 20));
  interaction.answers = {false};
  second.btnChangeDate->click();
  EXPECT_EQ(windows.size(), 2u);
  EXPECT_EQ(quote.EffectiveDate(), EncodeDate(2026, 3, 5));
}

TEST_F(QuoteWindow, ShowsThePremiumDetail) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  // Without a class there is nothing rated, so the button answers with a message and opens no
  // dialog.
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
  // One dialog for two clicks: the refused click before the class was added did not open it.
  EXPECT_EQ(modals.shown, QStringList{QStringLiteral("frmPremiumDetail")});

  // Opened as it is, every label and amount lies whole inside it, and below the standard
  // premium its lines add up to the total: the assessment, terrorism and fee lines too.
  for (const QString& state : {QStringLiteral("MA"), QStringLiteral("NJ")}) {
    SCOPED_TRACE(state.toStdString());
    TfrmTessaronDetail& rated = open(state);
    add(rated, QStringLiteral("8810"), 120000);
    add(rated, QStringLiteral("5403"), 250000);
    // The fee is entered for Massachusetts alone, and the last check of the test looks for it
    // there.
    if (state == QLatin1String("MA")) rated.Quote()->Inputs().ControlByName(QStringLiteral("txtFees"))->SetText(QStringLiteral("150"));
    rated.ShowPremium();
    // A copy taken before the dialog opens, so the check compares the dialog with fixed figures.
    const TPremiumAmounts amounts = rated.Quote()->Amounts();
    modals.answer(QStringLiteral("frmPremiumDetail"), [&](QDialog& d) {
      // Qt applies a layout lazily. Forcing it here gives the labels their final sizes before they
      // are measured for cut-off text.
      d.layout()->activate();
      EXPECT_EQ(whole_text::cutTexts(d), QStringList());
      CheckPremiumDetail(d, *rated.Quote(), amounts);
      // If these amounts were 0, the lines could be left out of the sum and the total would still
      // agree.
      EXPECT_NE(amounts.Assessment + amounts.TerrorismForeign, 0);
      ModalScript::clickButton(d, QStringLiteral("btnClose"));
    });
    rated.btnViewDetail->click();
  }
  // New Jersey was opened last, so the window before it is the Massachusetts one that got the fee
  // of 150.
  EXPECT_EQ(windows[windows.size() - 2]->Quote()->Amounts().Fees, 150);
}

TEST_F(QuoteWindow, APlainLetterPressesNoButton) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  // Each letter is sent as a plain key, without Alt, to the window itself. Any command set off by
  // it would show up as an opened dialog or a print.
  for (const QChar letter : QStringLiteral("ADCVSP"))
    sendKey(&window, letter.unicode(), QString(letter.toLower()));
  EXPECT_TRUE(modals.shown.isEmpty());
  EXPECT_TRUE(host.printed.empty());
}

// The data item of a kind-100 export name.
int RowItemOf(const char* name) {
  // Built once, on the first call. A name that is not listed makes the lookup throw, so a
  // misspelled name fails the test instead of reading some other data item.
  static const std::map<QString, int> items{{QStringLiteral("CONTACT_LAST"), 134}, {QStringLiteral("MAIL_STREET"), 46},
                                            {QStringLiteral("MAIL_CITY"), 110},    {QStringLiteral("MAIL_STATE"), 111},
                                            {QStringLiteral("MAIL_ZIP"), 112},     {QStringLiteral("WORK_PHONE"), 50}};
  return items.at(QString::fromLatin1(name));
}

// The row of the class in the window's list (the quote's order).
int quote_index(TfrmTessaronDetail& window, TTessaronClass& item) {
  // The list shows the classes in the quote's order, so the position in the active classes doubles
  // as the row number.
  return window.Quote()->GetActiveClasses().IndexOf(&item);
}

// Fills the customer dialog as an agent would and presses Done.
void FillCustomer(QDialog& d, const QString& company) {
  // The home phone and fax are left alone on purpose, so that a test can check how untouched
  // masked fields are stored. The work phone is given as bare digits and comes back as
  // (978)555-0101.
  for (const auto& [name, text] : std::initializer_list<std::pair<const char*, QString>>{
           {"txtCompany", company},
           {"txtFirst", QStringLiteral("Dana")},
           {"txtLast", QStringLiteral("Reyes")},
           {"txtStreet", QStringLiteral("9 Wharf St")},
           {"txtCity", QStringLiteral("Salem")},
           {"txtState", QStringLiteral("MA")},
           {"txtZip", QStringLiteral("01970")},
           {"txtWork", QStringLiteral("9785550101")}})
    ModalScript::setText(d, QString::fromLatin1(name), text);
  // Ticked once the address is in, so the quote's own address matches the customer's; a test later
  // finds "9 Wharf St" on the quote without having typed it there.
  ModalScript::setChecked(d, QStringLiteral("chkSame"), true);
  ModalScript::clickButton(d, QStringLiteral("btnDone"));
}

TEST_F(QuoteWindow, TheCustomerGoesRoundTheStoreAndNamesTheWindow) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  add(window, QStringLiteral("5403"), 250000, 10);
  TTessaronQuote& quote = *window.Quote();

  // Cancel leaves the customer as it was, even after typing.
  modals.answer(QStringLiteral("frmCustInfo"), [](QDialog& d) {
    EXPECT_TRUE(ModalScript::child(d, QStringLiteral("grpLOB"))->isVisibleTo(&d));
    ModalScript::setText(d, QStringLiteral("txtCompany"), QStringLiteral("Typed Then Cancelled"));
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  window.btnCustomer->click();
  EXPECT_TRUE(quote.Customer().Company().isEmpty());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("New Quote (MA)"));

  // Saving a quote without a name asks for it through the window.
  modals.answer(QStringLiteral("frmCustInfo"), [](QDialog& d) { FillCustomer(d, QStringLiteral("Pier Cafe")); });
  // The store asks for the missing customer by itself, through the window, which is why the
  // dialog's answer is queued before a plain save.
  ASSERT_TRUE(store->SaveQuote(quote));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Pier Cafe (MA)"));
  EXPECT_EQ(quote.LOBInfo()->Description(), QStringLiteral("Pier Cafe"));
  EXPECT_EQ(quote.LOBInfo()->Street, QStringLiteral("9 Wharf St"));
  const qint32 total = quote.Amounts().TotalPremium;

  // Reopened: the customer, its classes and the same total.
  ASSERT_GE(quote.QuoteID(), 1);
  TCustLOBInfo saved;  // as "Load Quotation" hands it over
  store->GetCustDBO().LoadQuoteRecord(quote.QuoteID(), saved);
  // The window is opened from the stored record while the first one still exists, so the values
  // below come from the store and not from the quote in memory.
  TfrmTessaronDetail& reopened = open(QStringLiteral("MA"), &saved);
  EXPECT_EQ(reopened.windowTitle(), QStringLiteral("Pier Cafe (MA)"));
  EXPECT_EQ(reopened.Quote()->Customer().LastName(), QStringLiteral("Reyes"));
  // Phones left empty are stored empty, never as the mask's "()-".
  EXPECT_EQ(reopened.Quote()->Customer().WorkPhone().trimmed(), QStringLiteral("(978)555-0101"));
  EXPECT_EQ(reopened.Quote()->Customer().Phone().trimmed(), QString());
  EXPECT_EQ(reopened.Quote()->Customer().Fax().trimmed(), QString());
  EXPECT_EQ(reopened.lstClasses->topLevelItemCount(), 2);
  EXPECT_EQ(reopened.txtTotalPremium->text(), FormatDollars(total));
  // Loading and rating leave the quote unmodified, so closing it straight away would ask nothing.
  EXPECT_EQ(reopened.Quote()->Modified(), 0);

  // The dialog shows what is stored, "same" included.
  modals.answer(QStringLiteral("frmCustInfo"), [](QDialog& d) {
    auto& info = static_cast<TfrmCustInfo&>(d);
    EXPECT_EQ(info.txtCompany->text(), QStringLiteral("Pier Cafe"));
    EXPECT_EQ(info.txtLOBStreet->text(), QStringLiteral("9 Wharf St"));
    EXPECT_TRUE(info.chkSame->isChecked());
    EXPECT_EQ(info.txtEffective->GetDate(), kToday);
    // With "same" unticked, the quote part is no longer tied to the customer part before the
    // company changes.
    ModalScript::setChecked(d, QStringLiteral("chkSame"), false);
    ModalScript::setText(d, QStringLiteral("txtCompany"), QStringLiteral("Pier Cafe & Grill"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  reopened.btnCustomer->click();
  EXPECT_EQ(reopened.windowTitle(), QStringLiteral("Pier Cafe & Grill (MA)"));
  // The title follows the new company, but the description of the quote stays as it was saved. The
  // two agree after the first save and may differ later.
  EXPECT_EQ(reopened.Quote()->LOBInfo()->Description(), QStringLiteral("Pier Cafe"));
}

TEST_F(QuoteWindow, APlanThatCannotSaveHidesTheQuotePartOfTheCustomer) {
  prepare = [](TTessaronQuote& quote) { quote.PlanProfile().Can_Save = false; };
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  modals.answer(QStringLiteral("frmCustInfo"), [](QDialog& d) {
    for (const char* name : {"grpLOB", "chkSame", "btnSelectCustomer"})
      EXPECT_FALSE(ModalScript::child(d, QString::fromLatin1(name))->isVisibleTo(&d)) << name;
    FillCustomer(d, QStringLiteral("Harbor Foods"));
  });
  // The function takes the quote and the window as arguments instead of going through the button,
  // and still brings the window's title up to date.
  EXPECT_TRUE(TfrmTessaronDetail::EditCustomerInfo(*window.Quote(), &window, true));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Harbor Foods (MA)"));
}

TEST_F(QuoteWindow, TheDownPaymentDialogKeepsItsDefaultAndSetsThePercent) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  ASSERT_TRUE(window.btnDownPay->isVisible());
  add(window, QStringLiteral("8810"), 120000);
  add(window, QStringLiteral("5403"), 250000, 10);
  modals.answer(QStringLiteral("frmDownPay"), [](QDialog& d) {
    auto& dialog = static_cast<TfrmDownPay&>(d);
    EXPECT_EQ(dialog.txtDownPercent->Value(), 25);
    dialog.txtDownPercent->SetValue(40);
    // The value is set in code, so the recalculation is asked for explicitly, before the default
    // is taken at 40.
    dialog.Recalculate();
    ModalScript::clickButton(d, QStringLiteral("Button1"));  // "Set as default"
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  window.btnDownPay->click();
  EXPECT_EQ(ReadDownPaySetting(folder.path()), 40);
  // Read once more straight from the file, to pin the file name, section and key that hold the
  // setting.
  EXPECT_EQ(platform::IniFile(folder.path() + QStringLiteral("UserSets.ini"))
                .ReadString(QStringLiteral("Settings"), QStringLiteral("DownPay"), QString()),
            QStringLiteral("40"));
  // Done also sets the percent of this quote's plan. That is separate from the stored default
  // written above.
  EXPECT_EQ(window.Quote()->PlanProfile().Down, 40);
  EXPECT_TRUE(window.txtDownPay->text().endsWith(QStringLiteral("  (40%)"))) << window.txtDownPay->text().toStdString();

  // Cancel keeps the percent; without a default nothing is written.
  modals.click(QStringLiteral("frmDownPay"), QStringLiteral("btnCancel"));
  window.btnDownPay->click();
  EXPECT_EQ(window.Quote()->PlanProfile().Down, 40);

  // A quote paid in full opens the dialog at the plan's percent, not below 0.
  TfrmTessaronDetail& small = open(QStringLiteral("MA"));
  add(small, QStringLiteral("8810"), 3000);
  ASSERT_TRUE(small.Quote()->IsPaidInFull());
  // A quote opened now still starts at its plan's 25 percent, even though 40 was stored as the
  // default a moment ago.
  EXPECT_EQ(DownPayDialogPercent(*small.Quote()), 25);
  modals.answer(QStringLiteral("frmDownPay"), [](QDialog& d) {
    EXPECT_EQ(static_cast<TfrmDownPay&>(d).txtDownPercent->Value(), 25);
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  small.btnDownPay->click();
}

TEST_F(QuoteWindow, DownPaymentPercentOfTheDialogStaysWithinItsRange) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  TTessaronQuote& quote = *window.Quote();
  // The percent is rounded to a whole number and then kept between 0 and 100: 30.4 gives 30, 30.5
  // gives 31, -5 gives 0 and 150 gives 100.
  for (const auto& [down, expected] : {std::pair{30.4, 30}, {30.5, 31}, {-5.0, 0}, {150.0, 100}}) {
    quote.PlanProfile().Down = down;
    EXPECT_EQ(DownPayDialogPercent(quote), expected) << down;
  }
  // The stored default: 30 without the key.
  EXPECT_EQ(ReadDownPaySetting(folder.path() + QStringLiteral("nowhere/")), 30);
}

TEST_F(QuoteWindow, DeviationsAndAClassEditShowTheNewAmounts) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  TTessaronClass& item = add(window, QStringLiteral("5403"), 250000, 10);
  const QString before = window.txtTotalPremium->text();
  modals.answer(QStringLiteral("frmDeviate"), [](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtDeviateAll"), QStringLiteral("0.9"));
    ModalScript::clickButton(d, QStringLiteral("btnDeviateAll"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  window.btnDeviate->click();
  EXPECT_NEAR(item.Deviation, 0.9, 1e-9);
  EXPECT_NE(window.txtTotalPremium->text(), before);
  // The total alone could change while the list stays stale, so the premium column of the edited
  // class is checked as well.
  EXPECT_EQ(TListViewSorted::ColumnText(window.lstClasses->topLevelItem(quote_index(window, item)), 4),
            FormatDollars(item.GetPremium()));

  // A double click edits the class under it.
  modals.answer(QStringLiteral("frmEditClass"), [](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtPayroll"), QStringLiteral("240000"));
    ModalScript::setText(d, QStringLiteral("txtEmployees"), QStringLiteral("6"));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  const int shownAt = quote_index(window, item);
  QTreeWidgetItem* row = window.lstClasses->topLevelItem(shownAt);
  // The row is made current before the signal is sent, as a real double click would do.
  window.lstClasses->setCurrentItem(row);
  emit window.lstClasses->itemDoubleClicked(row, 0);
  EXPECT_EQ(item.GetPayroll(), 240000);
  // The row is fetched again by its index. The item from before the edit is not reused, so the
  // check does not depend on it surviving the refresh.
  EXPECT_EQ(TListViewSorted::ColumnText(window.lstClasses->topLevelItem(shownAt), 2), QStringLiteral("$240,000"));
  EXPECT_EQ(window.txtTotalPremium->text(), FormatDollars(window.Quote()->Amounts().TotalPremium));
}

TEST_F(QuoteWindow, RebuiltInputsKeepTheirValues) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  TTessaronQuote& quote = *window.Quote();
  ASSERT_TRUE(quote.Inputs().Bound().txtExpMod->Commit(QStringLiteral("0.90")));
  const qint32 total = quote.Amounts().TotalPremium;
  window.RebuildInputs();
  // The pointer is read anew after the rebuild; one kept from before could refer to a control that
  // no longer exists.
  ASSERT_NE(quote.Inputs().Bound().txtExpMod, nullptr);
  EXPECT_EQ(quote.Inputs().Bound().txtExpMod->Value(), 0.9);
  // Exactly one control of this name directly on the panel: the old one was removed and does not
  // lie underneath the new one.
  EXPECT_EQ(window.pnlAdjustment->findChildren<QWidget*>(QStringLiteral("txtExpMod"), Qt::FindDirectChildrenOnly).size(), 1);
  window.ShowPremium();
  EXPECT_EQ(quote.Amounts().TotalPremium, total);
}

TEST_F(QuoteWindow, SubmissionHandsTheQuoteAndTheEntriesToTheBureauScript) {
  TfrmTessaronDetail& window = readyToSubmit();
  TTessaronQuote& quote = *window.Quote();
  host.web.submitEntries = entries();
  host.web.completeCloses = true;
  // The commands the recorded browser sends back, in order. The class requests carry their own
  // index, the fourth is unknown to the window, and the last reports completion.
  host.web.script = {{QStringLiteral("TESSARON_GET_CLASS_COUNT"), {}},
                     {QStringLiteral("TESSARON_GET_CLASS"), {QStringLiteral("WC_CLASS_INDEX=1")}},
                     {QStringLiteral("TESSARON_GET_CLASS"), {QStringLiteral("WC_CLASS_INDEX=2")}},
                     {QStringLiteral("SOMETHING_ELSE"), {}},
                     {QStringLiteral("SHOW_COMPLETE"), {}}};
  window.btnSubmit->click();

  ASSERT_EQ(host.gates.size(), 1u);
  EXPECT_EQ(host.gates[0].action, QStringLiteral("Export to WCRIB"));
  EXPECT_TRUE(host.gates[0].requireAddress);
  ASSERT_EQ(host.web.submitShown.size(), 1u);
  // The dialog was offered a default-built set of entries, since nothing had been submitted before
  // from this window.
  EXPECT_EQ(host.web.submitShown[0], TWCRIBEntries{});  // empty at first, one location
  EXPECT_EQ(host.web.submitShown[0].LocationCount, 1);
  EXPECT_EQ(window.WCRIBEntries, entries());  // kept for the next submission

  ASSERT_EQ(host.web.runs.size(), 1u);
  const TMacroBrowserRun& run = host.web.runs[0];
  EXPECT_EQ(run.ScriptID, QStringLiteral("MA_WCRIB"));
  EXPECT_EQ(run.ScriptsFolder, folder.dataFolder() + QStringLiteral("Scripts/"));
  EXPECT_EQ(run.Caption, QStringLiteral("MA WCRIB Applicatin Prefill"));
  // The data goes out as name=value lines; this looks up a value by its name.
  const auto in = [&](const char* name) { return RecordingWebServices::ValueOf(run.DataIn, QString::fromLatin1(name)); };
  EXPECT_EQ(in("APPLICANT_NAME"), QStringLiteral("Pier Cafe"));
  EXPECT_EQ(in("CONTACT_FIRST"), QStringLiteral("Dana"));
  EXPECT_EQ(in("TOTAL_PREMIUM"), quote.GetDataItemText(16, 0));
  EXPECT_EQ(in("EFFECTIVE_DATE"), quote.GetDataItemText(145, 0));
  // Each exported name is compared with the quote's data item behind it, using the same table of
  // item numbers as the helper above.
  for (const char* name : {"CONTACT_LAST", "MAIL_STREET", "MAIL_CITY", "MAIL_STATE", "MAIL_ZIP", "WORK_PHONE"})
    EXPECT_EQ(in(name), quote.GetDataItemText(RowItemOf(name), 0)) << name;
  EXPECT_EQ(in("MAIL_CITY"), QStringLiteral("Salem"));
  EXPECT_EQ(in("WCRIB_USER_ID"), QStringLiteral("agent7"));
  EXPECT_EQ(in("WCRIB_PASSWORD"), QStringLiteral("s3cret"));
  EXPECT_EQ(in("WC_LOCATION_COUNT"), QStringLiteral("3"));
  EXPECT_EQ(in("BUSINESS_TYPE"), QStringLiteral("Corporation"));
  EXPECT_EQ(in("WC_TAX_ID"), QStringLiteral("04-1234567"));
  // The line wrapper wants a list it may change, hence the cast; the lookup only reads. A tax ID
  // was entered, so no reason for lacking one may be sent.
  EXPECT_FALSE(TNameValueLines(const_cast<QStringList&>(run.DataIn)).Contains(QStringLiteral("NO_TAX_ID_REASON")));

  // One answer for each command of the script. Fatal, because the checks below index into this
  // list.
  ASSERT_EQ(host.web.answers.size(), 5u);
  EXPECT_EQ(RecordingWebServices::ValueOf(host.web.answers[0].dataOut, QStringLiteral("WC_CLASS_COUNT")),
            QStringLiteral("2"));
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    // Class indexes in the script count from 1 and the class list from 0. Answer 0 belongs to the
    // class count, so answers 1 and 2 line up with the two classes.
    const TTessaronClass* item = quote.GetActiveClasses()[index - 1];
    const QStringList& out = host.web.answers[size_t(index)].dataOut;
    EXPECT_EQ(RecordingWebServices::ValueOf(out, QStringLiteral("WC_CLASS_CODE")), quote.GetDataItemText(135, index));
    EXPECT_TRUE(quote.GetDataItemText(135, index).contains(item->Code.trimmed()));
    EXPECT_EQ(RecordingWebServices::ValueOf(out, QStringLiteral("WC_PAYROLL")), quote.GetDataItemText(137, index));
    EXPECT_EQ(RecordingWebServices::ValueOf(out, QStringLiteral("WC_EMPLOYEES")), quote.GetDataItemText(138, index));
  }
  // The outgoing data is carried from one command to the next, so after the unknown command it
  // still holds the reply for class 2.
  EXPECT_EQ(host.web.answers[3].dataOut, host.web.answers[2].dataOut);  // an unknown request changes nothing
  EXPECT_EQ(host.web.completeShown, 1);
  // The close request is put into both the reply and the request data, and each is checked.
  EXPECT_EQ(RecordingWebServices::ValueOf(host.web.answers[4].dataOut, QStringLiteral("CLOSE_UI")), QStringLiteral("1"));
  EXPECT_EQ(RecordingWebServices::ValueOf(host.web.answers[4].dataIn, QStringLiteral("CLOSE_UI")), QStringLiteral("1"));
  EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(QuoteWindow, SubmissionReadsTheClassIndexFromTheRequestWhenTheReplyHasNone) {
  TfrmTessaronDetail& window = readyToSubmit();
  TTessaronQuote& quote = *window.Quote();
  // The index stands in the request alone and the reply starts empty, so the lookup has to fall
  // back to the request.
  QStringList dataIn{QStringLiteral("WC_CLASS_INDEX=2")}, dataOut;
  window.AnswerMacroCommand(QStringLiteral("TESSARON_GET_CLASS"), dataIn, dataOut);
  EXPECT_EQ(RecordingWebServices::ValueOf(dataOut, QStringLiteral("WC_CLASS_CODE")), quote.GetDataItemText(135, 2));
  // The reply's own index goes first.
  dataOut = QStringList{QStringLiteral("WC_CLASS_INDEX=1")};
  // The request still says 2 while the reply says 1, and class 1 is returned.
  window.AnswerMacroCommand(QStringLiteral("TESSARON_GET_CLASS"), dataIn, dataOut);
  EXPECT_EQ(RecordingWebServices::ValueOf(dataOut, QStringLiteral("WC_CLASS_CODE")), quote.GetDataItemText(135, 1));
  // A completion dialog closed with OK leaves the browser open.
  host.web.completeCloses = false;
  window.AnswerMacroCommand(QStringLiteral("SHOW_COMPLETE"), dataIn, dataOut);
  EXPECT_FALSE(dataIn.join(QLatin1Char('|')).contains(QStringLiteral("CLOSE_UI")));
  EXPECT_FALSE(dataOut.join(QLatin1Char('|')).contains(QStringLiteral("CLOSE_UI")));
}

TEST_F(QuoteWindow, SubmissionStopsWhereTheAgentOrTheGateStops) {
  // New Jersey has no bureau submission.
  TfrmTessaronDetail& nj = open(QStringLiteral("NJ"));
  // Called directly because the button is hidden for this state. The command has to guard itself,
  // and it stops before the gate is asked.
  nj.Submit();
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("This feature is only available in Massachusetts")});
  EXPECT_TRUE(host.gates.empty());

  TfrmTessaronDetail& window = readyToSubmit();
  host.refuseActions = true;
  window.btnSubmit->click();
  // The gate was asked, but its refusal ends the submission before the entries dialog appears.
  EXPECT_EQ(host.gates.size(), 1u);
  EXPECT_TRUE(host.web.submitShown.empty());

  host.refuseActions = false;
  // No entries were prepared for the host, which stands for a cancelled dialog: nothing runs and
  // the window keeps no entries.
  window.btnSubmit->click();  // the submission dialog cancelled
  EXPECT_EQ(host.web.submitShown.size(), 1u);
  EXPECT_TRUE(host.web.runs.empty());
  EXPECT_EQ(window.WCRIBEntries, TWCRIBEntries{});
}

TEST_F(QuoteWindow, SubmissionMovesTheDateToTomorrowThroughTheDateRules) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));  // dated today
  add(window, QStringLiteral("8810"), 120000);
  add(window, QStringLiteral("5403"), 250000, 10);
  TTessaronQuote& quote = *window.Quote();
  const QString question = QStringLiteral(
      "The WCRIB requires the Effective Date to be greater than today.  Click Yes to bump the Effective Date to "
      "tomorrow and continue with the Submission");

  interaction.answers = {false};
  window.btnSubmit->click();
  EXPECT_EQ(interaction.questions, QStringList{question});
  // The answer No leaves the date alone and ends the submission ahead of the gate.
  EXPECT_EQ(quote.EffectiveDate(), kToday);
  EXPECT_TRUE(host.gates.empty());

  interaction.answers = {true};
  window.btnSubmit->click();
  // Dates count in days, so adding 1 is tomorrow, 08/02/2026. The expiration moves along to
  // 08/02/2027.
  EXPECT_EQ(quote.EffectiveDate(), kToday + 1);
  EXPECT_EQ(quote.LOBInfo()->Expiration(), EncodeDate(2027, 8, 2));
  EXPECT_EQ(window.pnlEffective->text(), QStringLiteral("08/02/2026"));
  // The move goes through the same date check as the Change Date button, which this log line comes
  // from.
  EXPECT_TRUE(log.contains(QStringLiteral("WCDetail - VerifyDateInformation - No New Classes Required")));
  EXPECT_EQ(window.txtTotalPremium->text(), FormatDollars(quote.Amounts().TotalPremium));
  EXPECT_EQ(host.gates.size(), 1u);
}

TEST_F(QuoteWindow, SubmissionEndsWhenTomorrowNeedsASeparateQuote) {
  // Set before the window opens, because the new quote takes its date from today. Tomorrow is then
  // 07/01, the first day of the next class set.
  today = EncodeDate(2026, 6, 30);  // the last day of the first class set
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  add(window, QStringLiteral("8810"), 120000);
  interaction.answers = {true, false};  // move: yes; a separate quote: no
  window.btnSubmit->click();
  // Both questions were asked, but refusing the separate quote undoes the agreed move: the date
  // stays at 06/30 and nothing is submitted.
  EXPECT_EQ(interaction.questions.size(), 2);
  EXPECT_EQ(window.Quote()->EffectiveDate(), EncodeDate(2026, 6, 30));
  EXPECT_EQ(window.pnlEffective->text(), QStringLiteral("06/30/2026"));
  EXPECT_TRUE(host.gates.empty());
  EXPECT_TRUE(host.web.runs.empty());

  // Handed over: the submission ends here too; the new quote window has the date.
  interaction.answers = {true, true};
  window.btnSubmit->click();
  EXPECT_TRUE(host.gates.empty());
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[1]->Quote()->EffectiveDate(), EncodeDate(2026, 7, 1));
  EXPECT_EQ(window.Quote()->EffectiveDate(), EncodeDate(2026, 6, 30));
}

TEST_F(QuoteWindow, ThePopUpAndTheListFollowTheSelection) {
  TfrmTessaronDetail& window = open(QStringLiteral("MA"));
  TTessaronClass& item = add(window, QStringLiteral("8810"), 120000);
  window.lstClasses->clearSelection();
  // Clearing the selection does not clear the current row, so both are reset to start with nothing
  // chosen.
  window.lstClasses->setCurrentItem(nullptr);
  // The pop-up on a list of one row selects it; its class items follow the selection.
  emit window.lstClasses->customContextMenuRequested(QPoint(4, 4));
  // Closes the menu again so that it does not stay open over the rest of the test; its actions are
  // triggered directly instead.
  window.popClasses->hide();
  EXPECT_TRUE(window.lstClasses->topLevelItem(0)->isSelected());
  EXPECT_TRUE(window.mnuClassInfo->isEnabled());
  modals.answer(QStringLiteral("frmClassInfo"), [&](QDialog& d) {
    EXPECT_TRUE(d.findChildren<QLineEdit*>().size() > 0);
    d.reject();
  });
  window.mnuClassInfo->trigger();

  interaction.answers = {true};
  window.mnuDeleteClass->trigger();
  EXPECT_FALSE(window.Quote()->HasClass(item));
  EXPECT_FALSE(window.mnuEditClass->isEnabled());

  // A double click on the total opens the premium detail, or says why it cannot.
  interaction.messages.clear();
  // The event is built by hand and sent straight to the field, which handles it before the next
  // line runs. The last class was just deleted, so the message is expected instead of the dialog.
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(window.txtTotalPremium, &click);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Quote is invalid.  There is no premium detail to show.")});
}

// The date rules over a quote without any window: the view answers the prompts.
TEST_F(QuoteWindow, DateRulesNeedNoWindow) {
  struct View : IQuoteDateView {
    std::deque<TDateTime> answers;
    QList<TDateTime> shown;
    int premiums = 0;
    TDateTime PromptForEffectiveDate() override {
      // Taking from an empty queue is undefined, so a test has to queue one date for each prompt
      // it causes.
      const TDateTime date = answers.front();
      answers.pop_front();
      return date;
    }
    void ShowEffectiveDate(TDateTime date) override { shown << date; }
    void FocusEffectiveDate() override {}
    void ShowPremium() override { ++premiums; }
    void RebuildInputs() override {}
  } view;
  TQuoteRequest request;
  request.DataFolder = folder.dataFolder();
  request.State = QStringLiteral("MA");
  request.EffectiveDate = kToday;
  request.Payrolls = {{QStringLiteral("8810"), QString(), 120000}};
  TQuoteSession session(request);
  TTessaronQuote& quote = session.Quote();
  // The date rules work on references to the quote, the view and the host, so those are created
  // first and outlive them.
  TQuoteDateFlow dates(quote, view, host);

  TDateTime date = EncodeDate(2031, 3, 1);
  view.answers = {EncodeDate(2026, 11, 2)};
  // The date is passed by reference: the date in 2031 has no classes, so the view is asked and its
  // answer is written back into the variable.
  EXPECT_TRUE(dates.CheckDate(date));
  EXPECT_EQ(date, EncodeDate(2026, 11, 2));  // the answer replaced the date without classes
  EXPECT_EQ(view.shown, QList<TDateTime>{kToday});

  // A cancelled prompt returns the quote's present date, so the rules have to read an unchanged
  // date as a refusal rather than as a valid answer.
  view.answers = {quote.EffectiveDate()};  // the prompt cancelled
  date = EncodeDate(2031, 3, 1);
  EXPECT_FALSE(dates.VerifyDateInformation(date));
  EXPECT_EQ(quote.EffectiveDate(), kToday);
  // December 2026 belongs to the same class set as today, so the date is taken on this quote and
  // nothing is handed over.
  EXPECT_TRUE(dates.AcceptDate(EncodeDate(2026, 12, 1)));
  EXPECT_EQ(quote.EffectiveDate(), EncodeDate(2026, 12, 1));
  EXPECT_TRUE(host.handedOver.empty());
}

}  // namespace
