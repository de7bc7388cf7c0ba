// The small dialogs around one quote: down payment, deviations, effective date, finance
// options, printing options, the agency profile and the About box.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "WorkspaceFolder.h"
#include "WrongDateAnswer.h"
#include "controls/CurrencyEdit.h"
#include "controls/DateEdit.h"
#include "controls/EmiStringGrid.h"
#include "controls/GradientButton.h"
#include "controls/KitCheckListBox.h"
#include "controls/KitSpinEdit.h"
#include "foundation/AgencyInformationStorage.h"
#include "foundation/DateTime.h"
#include "foundation/Shell.h"
#include "platform/IniFile.h"
#include "rating/TessaronClass.h"
#include "workspace/AboutTexts.h"
#include "workspace/DeviationRow.h"
#include "workspace/DownPayment.h"
#include "workspace/ui/FinanceDialog.h"
#include "workspace/ModalDialog.h"
#include "workspace/PrintOptions.h"
#include "workspace/ui/frmAbout.h"
#include "workspace/ui/frmAgencyProfile.h"
#include "workspace/ui/frmDeviate.h"
#include "workspace/ui/frmDownPay.h"
#include "workspace/ui/frmEffectiveDate.h"
#include "workspace/ui/frmFinance.h"
#include "workspace/ui/frmPremiumDetail.h"
#include "workspace/ui/frmPrintType.h"
#include "workspace/ui/frmStateList.h"

namespace {

// Drives each small quote dialog through its real widgets and checks both what the dialog shows
// and what it leaves behind in the classes, the settings files or its result. A test queues a
// script under the dialog's object name, then calls ShowModal, which blocks while the script
// types, clicks and closes the dialog; the script must therefore be queued first. Messages the
// dialogs raise land in the shared interaction recorder and are compared afterwards, in order. The
// calculation rules behind the dialogs, such as down payment, deviation rows and document locking,
// are checked directly before the widgets that use them. The temporary workspace folder holds the
// ini files that the profile and About tests write and read.
class QuoteDialogs : public ::testing::Test, WithWidgetTestApp {
 protected:
  // The code is cut from the first four characters of the phrase, so "8810 Clerical" gives code
  // "8810". A phrase must therefore begin with a four-character class code.
  std::unique_ptr<TTessaronClass> makeClass(const QString& phrase, double stateRate, double deviation = 1.0) {
    auto item = TTessaronClass::Create(TTessaronClass::PayrollRated);
    item->Phrase = phrase;
    item->Code = phrase.left(4);
    item->StateRate = stateRate;
    item->SetDeviation(deviation);
    return item;
  }

  // Types into a grid cell as the user does: the cell's editor, keys, then Enter (whose
  // commit the view posts, so it is delivered before the test goes on).
  static void typeInCell(TEmiStringGrid& grid, int col, int row, const QString& text, int backspaces = 0) {
    grid.setFocus();
    grid.MoveTo(col, row);
    // MoveTo can refuse a cell, as it does for a column the current mode locks, so the position is
    // checked before typing. A fatal assertion here leaves this helper but not the calling test,
    // which goes on with its next line.
    ASSERT_EQ(grid.Col(), col);
    ASSERT_EQ(grid.Row(), row);
    grid.editItem(grid.item(row, col));
    QLineEdit* editor = nullptr;
    // An editor of an earlier cell can still be a child of the viewport while it waits for
    // deletion, so the visible one is taken rather than the first one found.
    for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    // Selecting the old text first makes the typed text replace the cell's content instead of
    // being added to it.
    editor->selectAll();
    typeText(editor, text);
    // Backspaces come after the text and before Enter: "1.15" with one backspace commits "1.1".
    for (int i = 0; i < backspaces; ++i) sendKey(editor, Qt::Key_Backspace);
    sendKey(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
  }

  void writeAbout(const QString& text) {
    // Truncate drops whatever an earlier call wrote, so each call defines the whole file. The file
    // object closes at the end of the function, which flushes the text before a test reads it
    // back.
    QFile file(folder.dataFolder() + QStringLiteral("About.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toLatin1());
  }

  // Members are destroyed in reverse order, so the scripts and the recorder go before the folder.
  // The application base class is built before these members and outlives them.
  WorkspaceFolder folder;
  RecordingInteraction interaction;
  ModalScript modals;
};

TEST_F(QuoteDialogs, DownPaymentFollowsThePercent) {
  // 33% of 1001 is 330.33, rounded to 330. The balance is the rest of the total, 1001 - 330 = 671,
  // and not a rounded 67%, so the two parts add up to the premium.
  const TDownPayment third = DownPaymentOf(1001, 33);
  EXPECT_EQ(third.Down, 330);
  EXPECT_EQ(third.Balance, 671);
  // 2000000000 times 100 is 200000000000, far past the 32-bit range, before the division by 100
  // brings it back.
  EXPECT_EQ(DownPaymentOf(2000000000, 100).Balance, 0);  // the product needs 64 bits
  EXPECT_EQ(DownPaymentOf(5, 50).Down, 3);               // halves away from zero
  EXPECT_EQ(ClampDownPercent(150), 100);
  EXPECT_EQ(ClampDownPercent(100), 100);

  modals.answer(QStringLiteral("frmDownPay"), [](QDialog& d) {
    auto& form = static_cast<TfrmDownPay&>(d);
    EXPECT_EQ(form.txtTotalPremium->text(), QStringLiteral("$1,001"));
    EXPECT_EQ(form.txtDownPay->text(), QStringLiteral("$330"));
    EXPECT_EQ(form.txtBalance->text(), QStringLiteral("$671"));
    // Pressed before the percent changes, so the default is taken at 33. The check after the
    // dialog closes relies on this order.
    ModalScript::clickButton(d, QStringLiteral("Button1"));
    form.txtDownPercent->setFocus();
    form.txtDownPercent->selectAll();
    // The typed 150 is cut to 100 while typing, without leaving the field, and both amounts
    // follow: the down payment becomes the whole 1001 and the balance 0.
    typeText(form.txtDownPercent, QStringLiteral("150"));
    EXPECT_EQ(form.txtDownPercent->Value(), 100);
    EXPECT_EQ(form.txtDownPay->text(), QStringLiteral("$1,001"));
    EXPECT_EQ(form.txtBalance->text(), QStringLiteral("$0"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  TfrmDownPay form(nullptr, 1001, 33);
  ASSERT_EQ(ShowModal(form), QDialog::Accepted);
  EXPECT_EQ(form.Percent(), 100);
  // The default keeps the percent of the moment Button1 was pressed, 33, although the dialog was
  // finished at 100.
  EXPECT_EQ(form.DefaultPercent(), 33);

  TfrmDownPay untouched(nullptr, 1001, 30);
  // -1 means that no default was chosen, which a caller can tell apart from a real percent because
  // percents run from 0 to 100.
  EXPECT_EQ(untouched.DefaultPercent(), -1);
}

TEST_F(QuoteDialogs, DeviationRowRules) {
  EXPECT_TRUE(IsDeviationNumber(QStringLiteral("1.1")));
  EXPECT_TRUE(IsDeviationNumber(QStringLiteral(".9")));
  // A deviation needs at least one digit and at most one point. Signs, exponents and blanks are
  // refused, even in texts such as "1e3" that an ordinary number parser would take.
  for (const char* bad : {"", ".", "1..2", "1.2.3", "-1", "1e3", " 1"})
    EXPECT_FALSE(IsDeviationNumber(QString::fromLatin1(bad))) << bad;
  double value = 0;
  // A cell whose text still equals what it was filled with is read as a number even in a form the
  // typing rule refuses. "1e-05" passes here only because both texts match; "1..2" against a
  // filled "1" does not.
  EXPECT_TRUE(ReadDeviationCell(QStringLiteral("1e-05"), QStringLiteral("1e-05"), value));  // as filled
  EXPECT_DOUBLE_EQ(value, 1e-05);
  EXPECT_FALSE(ReadDeviationCell(QStringLiteral("1..2"), QStringLiteral("1"), value));

  // Column 2 is the deviation and column 3 the manual rate; editing one derives the other from the
  // state rate. 1.1 on 2.5 gives 2.75, and 3 on 2.5 gives 3 / 2.5 = 1.20. 4 on 3.33 gives 1.2012,
  // shown as 1.20 while the rate stays 4.00. With a state rate of 0 there is no ratio, so the
  // deviation keeps its text. An unreadable number or another column changes neither text.
  struct Case { int column; const char* text; double stateRate; const char* deviation; const char* rate; } cases[] = {
      {2, "1.1", 2.5, "1.10", "2.75"},  {3, "3", 2.5, "1.20", "3.00"},    {3, "4", 3.33, "1.20", "4.00"},
      {2, "0.9", 3.33, "0.90", "3.00"}, {3, "4", 0, "1.000", "4.00"},     {2, "1..2", 2.5, "1.000", "2.5"},
      {1, "9", 2.5, "1.000", "2.5"},
  };
  for (const auto& c : cases) {
    // The last argument is the row as it stood before the edit. Its odd formats, "1.000" and
    // "2.5", show which cells were rewritten, since recalculated cells carry two decimals.
    const TDeviationRowTexts row =
        RecalcRow(c.column, QString::fromLatin1(c.text), c.stateRate, {QStringLiteral("1.000"), QStringLiteral("2.5")});
    EXPECT_EQ(row.Deviation, QString::fromLatin1(c.deviation)) << c.text << " on " << c.stateRate;
    EXPECT_EQ(row.ManualRate, QString::fromLatin1(c.rate)) << c.text << " on " << c.stateRate;
  }
}

TEST_F(QuoteDialogs, DeviationsByFactorAndByRate) {
  auto clerical = makeClass(QStringLiteral("8810 Clerical"), 2.5);
  auto carpentry = makeClass(QStringLiteral("5403 Carpentry"), 3.33, 1.125);
  modals.answer(QStringLiteral("frmDeviate"), [](QDialog& d) {
    auto& form = static_cast<TfrmDeviate&>(d);
    TEmiStringGrid& grid = *form.grdDeviations;
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Classifications"));
    // The rate columns are as wide as the default or their titles; the first takes the rest.
    for (int col = 1; col < 4; ++col) EXPECT_GE(grid.ColWidths(col), grid.DefaultColWidth());
    EXPECT_GT(grid.ColWidths(3), grid.fontMetrics().horizontalAdvance(QStringLiteral("Manual Rate")));
    EXPECT_EQ(grid.ColWidths(0), grid.width() - grid.ColWidths(1) - grid.ColWidths(2) - grid.ColWidths(3) - 26);
    EXPECT_EQ(grid.Cells(3, 0), QStringLiteral("Manual Rate"));
    // Filling the grid does not round: 1.125 keeps its third decimal, and would lose it only when
    // the row is recalculated.
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("1.125"));  // as stored, before any edit
    EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("3.33"));
    EXPECT_EQ(grid.Col(), 2);
    typeInCell(grid, 2, 1, QStringLiteral("1.1"));
    grid.MoveTo(2, 2);  // leaving the cell recomputes its row
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("1.10"));
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("2.75"));
    // Rate mode: only the manual rate column is editable, and Deviate All is off.
    form.optRate->click();
    // Switching to rate mode moves the current cell from the deviation column to the manual rate
    // column, because the deviation column can no longer be entered.
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_FALSE(form.btnDeviateAll->isEnabled());
    // Column 2 is locked in this mode, so the move itself is refused and not just the typing.
    EXPECT_FALSE(grid.MoveTo(2, 1));
    // 3 on the state rate 2.5 makes the deviation 3 / 2.5 = 1.20, replacing the 1.10 typed in
    // deviation mode.
    typeInCell(grid, 3, 1, QStringLiteral("3"));
    grid.MoveTo(3, 2);
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("3.00"));
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("1.20"));
    // Letters never reach a rate cell.
    typeInCell(grid, 3, 2, QStringLiteral("4x"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  // The form gets plain pointers; the test owns the classes and keeps them alive until after the
  // form is gone.
  TfrmDeviate form(nullptr, {clerical.get(), carpentry.get()});
  ASSERT_EQ(ShowModal(form), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(clerical->Deviation, 1.2);
  EXPECT_DOUBLE_EQ(clerical->CarrierRate, 3.0);
  // 4 on 3.33 is kept only as its ratio to 2 decimals.
  EXPECT_DOUBLE_EQ(carpentry->Deviation, 1.2);
  // 4 / 3.33 = 1.2012 is stored as 1.2, and the carrier rate comes from that rounded deviation:
  // 3.33 x 1.2 = 3.996 rather than the 4 that was typed.
  EXPECT_NEAR(carpentry->CarrierRate, 3.996, 1e-9);
}

TEST_F(QuoteDialogs, DeviateAllAndCancel) {
  auto clerical = makeClass(QStringLiteral("8810 Clerical"), 2.5);
  auto carpentry = makeClass(QStringLiteral("5403 Carpentry"), 3.33, 1.125);
  modals.answer(QStringLiteral("frmDeviate"), [](QDialog& d) {
    auto& form = static_cast<TfrmDeviate&>(d);
    ModalScript::setText(d, QStringLiteral("txtDeviateAll"), QStringLiteral("0.9"));
    form.txtDeviateAll->setFocus();
    // Enter in the field applies the value to the whole grid, as the Deviate All button does. Row
    // 1 gets 2.5 x 0.9 = 2.25, and row 2 gets 3.33 x 0.9 = 2.997, shown as 3.00; its own 1.125 is
    // replaced.
    sendKey(form.txtDeviateAll, Qt::Key_Return);
    EXPECT_EQ(form.txtDeviateAll->text(), QStringLiteral("0.90"));
    TEmiStringGrid& grid = *form.grdDeviations;
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("0.90"));
    EXPECT_EQ(grid.Cells(3, 1), QStringLiteral("2.25"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("0.90"));
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("3.00"));
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  TfrmDeviate cancelled(nullptr, {clerical.get(), carpentry.get()});
  EXPECT_EQ(ShowModal(cancelled), QDialog::Rejected);
  // The new figures lived in the grid alone. Cancel leaves both classes as they were, including
  // the 1.125 that the grid no longer showed.
  EXPECT_DOUBLE_EQ(clerical->Deviation, 1.0);
  EXPECT_DOUBLE_EQ(carpentry->Deviation, 1.125);

  modals.answer(QStringLiteral("frmDeviate"), [](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtDeviateAll"), QStringLiteral("0.9"));
    ModalScript::clickButton(d, QStringLiteral("btnDeviateAll"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  // A second form is built because the first has already been shown and closed; it starts from the
  // unchanged classes.
  TfrmDeviate all(nullptr, {clerical.get(), carpentry.get()});
  ASSERT_EQ(ShowModal(all), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(clerical->Deviation, 0.9);
  EXPECT_DOUBLE_EQ(carpentry->Deviation, 0.9);
}

TEST_F(QuoteDialogs, DeviationCellsAreCheckedBeforeAnyClassChanges) {
  auto clerical = makeClass(QStringLiteral("8810 Clerical"), 2.5);
  // A state rate of 0 sets up the case where a manual rate cannot be turned into a deviation.
  auto survey = makeClass(QStringLiteral("0042 Survey"), 0, 1.0);
  modals.answer(QStringLiteral("frmDeviate"), [](QDialog& d) {
    auto& form = static_cast<TfrmDeviate&>(d);
    TEmiStringGrid& grid = *form.grdDeviations;
    typeInCell(grid, 2, 1, QStringLiteral("1.15"), 1);  // Backspace edits the cell
    // Moving to row 2 leaves row 1, which is how "1.1" becomes "1.10" below. The malformed text
    // stays in its cell as typed, so the agent can correct it.
    typeInCell(grid, 2, 2, QStringLiteral("1..2"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
    // Done refused and put the cursor on the offending cell. The script goes on in the same open
    // dialog because the message was recorded instead of shown.
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("1.10"));
    // A manual rate on a state rate of 0 leaves the deviation.
    form.optRate->click();
    // The rate 4 is a valid number, but dividing by a state rate of 0 is not possible, so the bad
    // deviation "1..2" survives and the second Done is refused as well.
    typeInCell(grid, 3, 2, QStringLiteral("4"));
    grid.MoveTo(3, 1);
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("1..2"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
    EXPECT_TRUE(d.isVisible());
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  TfrmDeviate form(nullptr, {clerical.get(), survey.get()});
  EXPECT_EQ(ShowModal(form), QDialog::Rejected);
  EXPECT_DOUBLE_EQ(clerical->Deviation, 1.0);  // nothing applied though row 1 was good
  // The same row is refused twice with different wording: the message speaks of a deviation in
  // deviation mode and of a rate in rate mode.
  EXPECT_EQ(interaction.texts(), (QStringList{QStringLiteral("Please provide a valid deviation for 0042 Survey"),
                                              QStringLiteral("Please provide a valid rate for 0042 Survey")}));
}

TEST_F(QuoteDialogs, EffectiveDateTakesATypedDateAndRefusesNone) {
  modals.answer(QStringLiteral("frmEffectiveDate"), [](QDialog& d) {
    auto& form = static_cast<TfrmEffectiveDate&>(d);
    // Month 13 and day 45 do not exist. Both this text and an empty field keep the dialog open
    // with the same message; the third text is a real date and closes it.
    ModalScript::setText(d, QStringLiteral("txtDate"), QStringLiteral("13/45/2026"));
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
    EXPECT_TRUE(form.txtDate->hasFocus());
    ModalScript::setText(d, QStringLiteral("txtDate"), QString());
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
    ModalScript::setText(d, QStringLiteral("txtDate"), QStringLiteral("09/15/2026"));
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  TfrmEffectiveDate form(nullptr, nullptr, EncodeDate(2026, 8, 1));
  // Before it is shown, the form already answers with the date it was given, so a caller that
  // reads it early gets the starting date.
  EXPECT_EQ(form.ResultDate(), EncodeDate(2026, 8, 1));
  ASSERT_EQ(ShowModal(form), QDialog::Accepted);
  EXPECT_EQ(form.ResultDate(), EncodeDate(2026, 9, 15));
  EXPECT_EQ(interaction.texts(),
            (QStringList{QStringLiteral("Please provide a valid date"), QStringLiteral("Please provide a valid date")}));

  // A mouse click on Ok after an invalid date: the date's own check speaks, once, and the
  // click presses nothing.
  interaction.messages.clear();
  modals.answer(QStringLiteral("frmEffectiveDate"), ClickOkAfterAWrongDate);
  TfrmEffectiveDate clicked(nullptr, nullptr, EncodeDate(2026, 8, 1));
  EXPECT_EQ(ShowModal(clicked), QDialog::Rejected);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("''13/45/1234'' is not a valid date")});

  // A calendar pick is taken too.
  TfrmEffectiveDate picked(nullptr, nullptr, EncodeDate(2026, 8, 1));
  TDateTime date = EncodeDate(2026, 10, 1);
  // Starts as false, so the true checked below must have been set by AcceptDate. The form is not
  // shown here; the handler is called directly, as a calendar pick would call it.
  bool accept = false;
  picked.AcceptDate(date, accept);
  EXPECT_TRUE(accept);
  EXPECT_EQ(picked.ResultDate(), EncodeDate(2026, 10, 1));
}

TEST_F(QuoteDialogs, FinanceDownPaymentIsRaisedToTheMinimum) {
  // The arguments are down payment, surcharge and minimum. 100 is below the minimum of 500, so it
  // is raised to 500, and the cash is 500 + 25 = 525. 800 is above the minimum and stays as
  // entered.
  const TFinanceAmounts low = FinanceAmountsOf(100, 25, 500);
  EXPECT_TRUE(low.Raised);
  EXPECT_DOUBLE_EQ(low.Down, 500);
  EXPECT_DOUBLE_EQ(low.Cash, 525);
  EXPECT_FALSE(FinanceAmountsOf(800, 25, 500).Raised);

  TfrmFinance form(nullptr);
  form.Setup(25, 1500);
  EXPECT_DOUBLE_EQ(form.txtDown->Value(), 1500);
  EXPECT_DOUBLE_EQ(form.txtCash->Value(), 1525);
  // Formatted text ("1,800.00") reads as its value.
  form.txtDown->SetValue(1800);
  // Qt sends editingFinished for user input and not for a value set in code, so the test sends it
  // to make the form recalculate.
  emit form.txtDown->editingFinished();
  EXPECT_DOUBLE_EQ(form.txtCash->Value(), 1825);
  // 100 is below the minimum of 1500: leaving the field puts 1500 back, and the cash returns to
  // 1525.
  form.txtDown->setText(QStringLiteral("100"));
  emit form.txtDown->editingFinished();
  EXPECT_DOUBLE_EQ(form.txtDown->Value(), 1500);
  EXPECT_DOUBLE_EQ(form.txtCash->Value(), 1525);

  // As the finance agreement asks: the minimum in, the cash and surcharge out.
  modals.answer(QStringLiteral("frmFinance"), [](QDialog& d) {
    auto& shown = static_cast<TfrmFinance&>(d);
    EXPECT_EQ(shown.lblDown->text(), QStringLiteral("Down Payment  (25% Minimum)"));
    shown.txtDown->SetValue(2000);
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  modals.click(QStringLiteral("frmFinance"), QStringLiteral("btnCancel"));
  TFinanceDialog dialog;
  // down carries two meanings: it goes in as the minimum and comes back as the cash, 2000 + 35 =
  // 2035, so a caller must not reuse it as a minimum afterwards.
  double down = 1500, charge = 35;
  ASSERT_TRUE(dialog.Run(QStringLiteral("Down Payment  (25% Minimum)"), down, charge));
  EXPECT_DOUBLE_EQ(down, 2035);
  EXPECT_DOUBLE_EQ(charge, 35);
  // This second run meets the queued Cancel, and a cancelled dialog is reported as false.
  EXPECT_FALSE(dialog.Run(QStringLiteral("Down Payment"), down, charge));
}

TEST_F(QuoteDialogs, PrintOptionsCheckAndLockDocumentsByKind) {
  // Kind 0 is left to the agent: never ticked by the rule and open to change. Kind 1 is locked and
  // ticked with the Acord option. Kind 2 is locked too and needs both Acord and the construction
  // credit, so {2, true, false} stays unticked.
  struct Case { int kind; bool acord; bool credit; bool checked; bool enabled; } cases[] = {
      {0, false, false, false, true}, {1, false, false, false, false}, {2, false, true, false, false},
      {0, true, false, false, true},  {1, true, false, true, false},   {2, true, false, false, false},
      {2, true, true, true, false},   {1, true, true, true, false},    {0, true, true, false, true},
  };
  for (const auto& c : cases) {
    const TDocumentRowState state = VerifyOptions(c.kind, c.acord, c.credit);
    EXPECT_EQ(state.Checked, c.checked) << c.kind << c.acord << c.credit;
    EXPECT_EQ(state.Enabled, c.enabled) << c.kind << c.acord << c.credit;
  }

  TPrintTypeSetup setup;
  // The last value of each entry is its kind, so the three rows cover the free, the Acord and the
  // Acord-with-credit case in that order.
  setup.Documents = {{QStringLiteral("Notice"), {}, 1, 0}, {QStringLiteral("Waiver"), {}, 2, 1},
                     {QStringLiteral("Credit form"), {}, 3, 2}};
  setup.HasConstructionCredit = true;
  modals.answer(QStringLiteral("frmPrintType"), [](QDialog& d) {
    auto& form = static_cast<TfrmPrintType&>(d);
    EXPECT_TRUE(form.lstDocuments->isVisible());
    EXPECT_FALSE(form.optFinance->isVisible());
    EXPECT_FALSE(form.optPoolApp->isVisible());
    EXPECT_FALSE(form.lstDocuments->GetChecked(1));
    form.optAcord->click();
    EXPECT_FALSE(form.lstDocuments->GetChecked(0));
    EXPECT_TRUE(form.lstDocuments->GetChecked(1));
    EXPECT_TRUE(form.lstDocuments->GetChecked(2));
    // Leaving Acord takes the locked ticks away again, so the result holds just the row the script
    // ticks by hand.
    form.optWorksheet->click();
    EXPECT_FALSE(form.lstDocuments->GetChecked(1));
    form.lstDocuments->SetChecked(0, true);
    ModalScript::clickButton(d, QStringLiteral("Button1"));
  });
  TfrmPrintType form(nullptr, setup);
  ASSERT_EQ(ShowModal(form), QDialog::Accepted);
  // Fatal, because the next line reads the first element and an empty list would be read out of
  // bounds.
  ASSERT_EQ(form.CheckedDocuments().size(), 1);
  EXPECT_EQ(form.CheckedDocuments()[0].Name, QStringLiteral("Notice"));

  // With no documents the list is hidden. The finance and pool options, hidden in the setup above,
  // now appear, and the pool name goes in front of the caption.
  TPrintTypeSetup bare;
  bare.PoolApp = true;
  bare.PoolName = QStringLiteral("MA");
  bare.HasFinance = true;
  modals.answer(QStringLiteral("frmPrintType"), [](QDialog& d) {
    auto& form = static_cast<TfrmPrintType&>(d);
    EXPECT_FALSE(form.lstDocuments->isVisible());
    EXPECT_TRUE(form.optFinance->isVisible());
    EXPECT_EQ(form.optPoolApp->text(), QStringLiteral("MA Pool Application"));
    ModalScript::clickButton(d, QStringLiteral("Button2"));
  });
  TfrmPrintType without(nullptr, bare);
  EXPECT_EQ(ShowModal(without), QDialog::Rejected);
}

TEST_F(QuoteDialogs, PremiumDetailAndStateListShowWhatTheirOpenerGives) {
  modals.click(QStringLiteral("frmPremiumDetail"), QStringLiteral("btnClose"));
  TfrmPremiumDetail detail(nullptr);
  // The dialog brings no rows of its own: its contents panel has no layout until an opener builds
  // one, and it can be shown empty.
  EXPECT_EQ(detail.Contents->layout(), nullptr);
  EXPECT_EQ(ShowModal(detail), QDialog::Accepted);

  modals.answer(QStringLiteral("frmStateList"), [](QDialog& d) {
    auto& form = static_cast<TfrmStateList&>(d);
    EXPECT_EQ(form.lstPlans->currentRow(), 0);
    form.lstPlans->item(2)->setSelected(true);
    ModalScript::clickButton(d, QStringLiteral("btnSelect"));
  });
  TfrmStateList states(nullptr);
  states.lstPlans->setSelectionMode(QAbstractItemView::MultiSelection);  // "all companies"
  states.lstPlans->addItems({QStringLiteral("Massachusetts"), QStringLiteral("New Jersey"), QStringLiteral("Both")});
  ASSERT_EQ(ShowModal(states), QDialog::Accepted);
  // Row 0 was preselected when the dialog opened, and in multi-selection mode picking row 2 adds
  // to it, hence two.
  EXPECT_EQ(states.lstPlans->selectedItems().size(), 2);
}

TEST_F(QuoteDialogs, AgencyProfileCloseSaves) {
  const QString ini = folder.path() + QStringLiteral("kelvorwc.ini");
  TAgencyInformationStorage profile(ini);
  profile.SetName(QStringLiteral(" Harbour Agency "));
  profile.SetCity(QStringLiteral("Salem"));
  profile.Save();
  modals.answer(QStringLiteral("frmAgencyProfile"), [](QDialog& d) {
    auto& form = static_cast<TfrmAgencyProfile&>(d);
    // The blanks around the stored name are gone by the time the field shows it.
    EXPECT_EQ(form.txtCompany->text(), QStringLiteral("Harbour Agency"));
    EXPECT_EQ(form.txtCity->text(), QStringLiteral("Salem"));
    EXPECT_TRUE(form.pnlInfo->isEnabled());
    EXPECT_FALSE(form.lblNoEdit->isVisible());
    ModalScript::setText(d, QStringLiteral("txtCompany"), QStringLiteral("Harbor Insurance Agency  "));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  TfrmAgencyProfile form(nullptr, profile, false);
  ASSERT_EQ(ShowModal(form), QDialog::Accepted);
  // A new storage object reads the file again, so these checks prove that Close wrote to disk and
  // did not just change the profile object in memory.
  TAgencyInformationStorage stored(ini);
  stored.Load();
  EXPECT_EQ(stored.GetName(), QStringLiteral("Harbor Insurance Agency"));
  EXPECT_EQ(stored.GetCity(), QStringLiteral("Salem"));
  // The untouched phone and fax are stored empty, not as the mask's "()-".
  EXPECT_EQ(stored.GetPhone(), QString());
  // Both fields are input-masked, and their empty text still holds the mask's punctuation, which
  // must not reach the file.
  EXPECT_EQ(stored.GetFax(), QString());
}

TEST_F(QuoteDialogs, AgencyProfileCancelStoresNothingAndNoProfileOnlyShows) {
  const QString ini = folder.path() + QStringLiteral("kelvorwc.ini");
  TAgencyInformationStorage profile(ini);
  profile.SetName(QStringLiteral("Harbour Agency"));
  profile.Save();
  modals.answer(QStringLiteral("frmAgencyProfile"), [](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtCompany"), QStringLiteral("Other"));
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  TfrmAgencyProfile form(nullptr, profile, false);
  EXPECT_EQ(ShowModal(form), QDialog::Rejected);
  // Read back from the file through a separate object: the typed "Other" was never written.
  TAgencyInformationStorage stored(ini);
  stored.Load();
  EXPECT_EQ(stored.GetName(), QStringLiteral("Harbour Agency"));

  modals.answer(QStringLiteral("frmAgencyProfile"), [](QDialog& d) {
    auto& form = static_cast<TfrmAgencyProfile&>(d);
    EXPECT_FALSE(form.pnlInfo->isEnabled());
    EXPECT_TRUE(form.lblNoEdit->isVisible());
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  // True marks that there is no profile to edit: the panel is disabled and the notice appears. The
  // dialog still opens and can be closed.
  TfrmAgencyProfile locked(nullptr, profile, true);
  ShowModal(locked);
}

TEST_F(QuoteDialogs, AboutTextsComeFromAboutIni) {
  // With no file every text falls back to its built-in default, which the next checks pin down.
  QFile::remove(folder.dataFolder() + QStringLiteral("About.ini"));
  const TAboutTexts defaults = ReadAboutTexts(folder.dataFolder(), 7);
  EXPECT_EQ(defaults.Title1, QStringLiteral("Dalvenor Workers Compensation"));
  EXPECT_EQ(defaults.Title2, QStringLiteral("Rating Application"));
  EXPECT_EQ(defaults.Administrator1, QStringLiteral("One member of the Dalvenor"));
  EXPECT_EQ(defaults.Administrator2, QStringLiteral("Family of Rating Products"));
  EXPECT_EQ(defaults.Administrator3, QStringLiteral("for Microsoft Windows"));
  EXPECT_FALSE(defaults.ShowSM);
  EXPECT_EQ(defaults.Version, QStringLiteral("Rating Engine Version 1.0 (64 bit)"));
  EXPECT_EQ(defaults.RateVersion, QStringLiteral(")"));

  // Values are trimmed, as " 4.2 " shows. The rate versions are gathered from index 0 to 60 in
  // order, gaps are skipped, and index 61 is already past the end of the scan.
  writeAbout(QStringLiteral("[Detail]\nVersion= 4.2 \n[Broker_7]\nAbout_T1= Kelvor WC \nShow_SM=1\n"
                            "Rate_Version_0=base\nRate_Version_13=MA 2026.1\nRate_Version_15= NJ 2026.2 \n"
                            "Rate_Version_60=last\nRate_Version_61=beyond\n"));
  const TAboutTexts listed = ReadAboutTexts(folder.dataFolder(), 7);
  EXPECT_EQ(listed.Title1, QStringLiteral("Kelvor WC"));
  EXPECT_TRUE(listed.ShowSM);
  EXPECT_EQ(listed.Version, QStringLiteral("Rating Engine Version 4.2 (64 bit)"));
  EXPECT_EQ(listed.RateVersion, QStringLiteral("(base, MA 2026.1, NJ 2026.2, last)"));

  // With an active state, a single rate version is shown instead of the list. " nj " is trimmed
  // and matched regardless of case, and picks the text under Rate_Version_15.
  writeAbout(QStringLiteral("[Detail]\nActive_State= nj \n[Broker_7]\nRate_Version_13=MA 2026.1\n"
                            "Rate_Version_15= NJ 2026.2 \n"));
  EXPECT_EQ(ReadAboutTexts(folder.dataFolder(), 7).RateVersion, QStringLiteral("Version - NJ 2026.2"));
  // There is no section for broker 8, so the prefix stands without a version after it.
  EXPECT_EQ(ReadAboutTexts(folder.dataFolder(), 8).RateVersion, QStringLiteral("Version - "));
}

TEST_F(QuoteDialogs, AboutShowsWhereTheProgramIsAndClosesOnEnterOrEscape) {
  writeAbout(QStringLiteral("[Broker_7]\nWeb_Site=https://example.com/wc\nPhone=800-555-0100\n"));
  QStringList opened;
  // Replaces the system call that opens folders and web pages, so the test records the targets and
  // starts no program.
  SetShellOpener([&](const QString& file, const QString&, const QString&, int) {
    opened << file;
    return 42;
  });
  for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
    // The key is captured by value because it belongs to one pass of the loop, while the list of
    // opened targets is shared by both passes.
    modals.answer(QStringLiteral("frmAbout"), [&, key](QDialog& d) {
      auto& about = static_cast<TfrmAbout&>(d);
      EXPECT_EQ(about.lblInstalledIn->text(), QStringLiteral("Installed in:  ") + folder.path() + QStringLiteral(" "));
      EXPECT_FALSE(about.Timer1->isActive());
      about.lblInstalledInClick();
      about.ShowWebClick();
      sendKey(&d, key);
    });
    TfrmAbout about(nullptr, folder.dataFolder(), 7, folder.path());
    EXPECT_EQ(ShowModal(about), QDialog::Accepted);
  }
  // The opener is global and refers to a local list, so it must be cleared before the test
  // returns; a later call would otherwise write into a destroyed object.
  SetShellOpener({});
  // Two passes, each opening the folder and then the site, give four entries.
  EXPECT_EQ(opened, (QStringList{folder.path(), QStringLiteral("https://example.com/wc"), folder.path(),
                                 QStringLiteral("https://example.com/wc")}));

  // Without a site in the settings nothing opens.
  writeAbout(QStringLiteral("[Broker_7]\n"));
  opened.clear();
  SetShellOpener([&](const QString& file, const QString&, const QString&, int) {
    opened << file;
    return 42;
  });
  TfrmAbout bare(nullptr, folder.dataFolder(), 7, folder.path());
  bare.ShowWebClick();
  SetShellOpener({});
  EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
