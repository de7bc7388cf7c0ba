/*
 * Tests the date field with key, mouse and focus events: its mask, its stepping keys, the check on
 * leaving it, and picking a day from the pop-up or the dialog. A pick starts from the field's
 * date, or from today in an empty field, then passes OnAcceptDate, which may refuse or change it
 * before it reaches the text. The four-digit-year default and the modal runner are shared by the
 * whole process, so the fixture resets both after a test.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "RecordingInteraction.h"
#include "WidgetTestApp.h"
#include "controls/CalendarRules.h"
#include "controls/CurrencyEdit.h"
#include "controls/DateEdit.h"
#include "controls/LocCalendar.h"
#include "controls/ModalRunner.h"
#include "controls/PopupCalendar.h"
#include "controls/SelectDateDlg.h"

class DateEdit : public ::testing::Test, WithWidgetTestApp {
 protected:
  DateEdit() {
    savedFour = kit::DefaultFourDigitYear;
    // Set before the edit is built, so the field starts with a four-digit year whatever value the
    // flag had.
    kit::DefaultFourDigitYear = true;
    window.resize(300, 120);
    auto* layout = new QVBoxLayout(&window);
    edit = new TDateEdit(&window);
    other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    edit->setFocus(Qt::TabFocusReason);
  }
  // Done in the destructor because that also runs when an ASSERT ends a test early. The runner is
  // cleared so that no later dialog calls a lambda set by a finished test.
  ~DateEdit() override {
    kit::SetModalRunner(nullptr);
    kit::DefaultFourDigitYear = savedFour;
  }

  // The keypad modifier is what makes plus and minus step the date; the same characters without it
  // are ordinary typing.
  void keypad(int key) { sendKey(edit, key, key == Qt::Key_Plus ? "+" : "-", Qt::KeypadModifier); }

  bool savedFour;
  QWidget window;
  TDateEdit* edit;
  QLineEdit* other;
};

TEST_F(DateEdit, AnEmptyFieldShowsTheMaskAndReadsNoDate) {
  EXPECT_EQ(edit->displayText(), "  /  /    ");
  // The mask's slashes are part of the displayed text, so an empty field is recognised by
  // TextIsEmpty and not by an empty string.
  EXPECT_TRUE(edit->TextIsEmpty());
  EXPECT_EQ(edit->GetDate(), NullDate);
  edit->SetDefaultToday(true);
  // DefaultToday changes what an empty field reads as, not its text.
  EXPECT_EQ(edit->GetDate(), Date());
  edit->SetDefaultToday(false);
  edit->SetDate(NullDate);
  EXPECT_FALSE(edit->isModified());  // it was empty already
  edit->SetDate(-1e9);               // no date at all: emptied, never raised
  EXPECT_TRUE(edit->TextIsEmpty());
}

TEST_F(DateEdit, KeypadStepsAndTodayShortcut) {
  edit->SetDate(EncodeDate(2026, 7, 4));
  EXPECT_EQ(edit->displayText(), "07/04/2026");
  EXPECT_TRUE(edit->isModified());
  keypad(Qt::Key_Plus);
  EXPECT_EQ(edit->displayText(), "07/05/2026");
  keypad(Qt::Key_Minus);
  keypad(Qt::Key_Minus);
  EXPECT_EQ(edit->displayText(), "07/03/2026");
  sendKey(edit, Qt::Key_Plus, "+");  // a typed "+" changes nothing
  EXPECT_EQ(edit->displayText(), "07/03/2026");
  sendKey(edit, Qt::Key_T, "t");
  EXPECT_EQ(edit->GetDate(), Date());
  // The shortcut leaves the whole date selected, ready to be typed over.
  EXPECT_EQ(edit->selectedText(), edit->displayText());
  edit->SetDate(NullDate);
  keypad(Qt::Key_Plus);  // an empty field steps from today
  EXPECT_EQ(edit->GetDate(), Date() + 1);
}

// A text that holds no date steps from today, as an empty field does, never from the null
// date (which gave 12/31/1899 and 12/29/1899).
TEST_F(DateEdit, KeypadStepsFromTodayWhenTheTextHoldsNoDate) {
  // An unfinished entry, a month 13, a 30 February and a blank year: the field is not empty, yet
  // it holds no date.
  for (const char* text : {"1", "13/45/2026", "02/30/2026", "07/04/    "}) {
    SCOPED_TRACE(text);
    for (const int key : {int(Qt::Key_Plus), int(Qt::Key_Minus)}) {
      edit->clear();
      // Texts with slashes fill the mask at once. The lone digit is typed so that it lands in the
      // first place of the mask, as a user's would.
      if (QLatin1String(text).contains(QLatin1Char('/')))
        edit->setText(QLatin1String(text));
      else
        QTest::keyClicks(edit, QLatin1String(text));  // typed into the emptied field
      // These two checks make sure the case is the intended one: some text, but no date. Otherwise
      // the step below could pass by the path for empty fields.
      ASSERT_FALSE(edit->TextIsEmpty());
      ASSERT_EQ(edit->GetDate(), NullDate);
      keypad(key);
      EXPECT_EQ(edit->GetDate(), Date() + (key == Qt::Key_Plus ? 1 : -1)) << edit->displayText().toStdString();
    }
  }
  // This day has the same value as NullDate, so the value alone cannot tell "no date" from a date.
  // The step has to depend on whether the text could be read.
  edit->setText("12/30/1899");  // a date, even the null date's day: stepped from itself
  keypad(Qt::Key_Plus);
  EXPECT_EQ(edit->displayText(), "12/31/1899");
}

TEST_F(DateEdit, WithoutDirectInputNoShortcutActs) {
  edit->SetDirectInput(false);
  // Switching direct input off stops the keys, but code may still set the date.
  edit->SetDate(EncodeDate(2026, 7, 4));
  keypad(Qt::Key_Plus);
  sendKey(edit, Qt::Key_T, "t");
  sendKey(edit, Qt::Key_1, "1");
  EXPECT_EQ(edit->displayText(), "07/04/2026");
}

TEST_F(DateEdit, InvalidTextIsReportedOnExitAndTheFieldKeepsTheFocus) {
  RecordingInteraction shown;
  edit->SetCheckOnExit(true);
  edit->setText("13/45/2026");
  other->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  // The doubled quote marks are part of the message text as the user sees it.
  EXPECT_EQ(shown.texts(), QStringList({"''13/45/2026'' is not a valid date"}));
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->displayText(), "13/45/2026");

  edit->setText("7/4/2026");  // a date: rewritten in the format without a change event
  int changes = 0;
  // Attached after setText, so it counts just the changes caused by leaving the field.
  edit->OnChange = [&] { ++changes; };
  other->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown.messages.size(), 1u);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2026, 7, 4));
  EXPECT_EQ(changes, 0);
}

// A click on a button leaves the field: the failed check keeps the focus in the field and
// the click presses nothing, so the button's own check never adds a second message.
TEST_F(DateEdit, AFailedCheckOnExitKeepsTheClickedButtonFromActing) {
  RecordingInteraction shown;
  auto* money = new TCurrencyEdit(&window);
  auto* ok = new QPushButton(QStringLiteral("OK"), &window);
  window.layout()->addWidget(money);
  window.layout()->addWidget(ok);
  QCoreApplication::processEvents();
  int clicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
  edit->SetCheckOnExit(true);
  money->SetMaxValue(100);
  money->SetCheckOnExit(true);

  struct Case {
    // Declared as QWidget to hold both kinds of field. The casts below rely on each being a
    // QLineEdit, so a field of another kind must not be added here.
    QWidget* field;
    QString text;
    QString message;
  };
  // The money field's minimum is 0 and its maximum 100, so 999 is out of range.
  const Case cases[] = {{edit, QStringLiteral("13/45/1234"), QStringLiteral("''13/45/1234'' is not a valid date")},
                        {money, QStringLiteral("999"), QStringLiteral("Value must be between 0.00 and 100.00")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    shown.messages.clear();
    c.field->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Without the focus in the field there would be no exit, and so no check for the click to set
    // off.
    ASSERT_TRUE(c.field->hasFocus());
    static_cast<QLineEdit*>(c.field)->setText(c.text);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(c.field->hasFocus());  // at once, not only once the message is shown
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.texts(), QStringList{c.message});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(c.field->hasFocus());
    EXPECT_EQ(static_cast<QLineEdit*>(c.field)->text(), c.text);
    // Moving to the next field would otherwise run this check again and add its message to the
    // next round's list, which is cleared before the focus moves.
    static_cast<QLineEdit*>(c.field)->clear();  // an empty field may be left
  }
  // A valid entry lets the click through.
  edit->setFocus(Qt::TabFocusReason);
  edit->setText("07/04/2026");
  QTest::mouseClick(ok, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(edit->GetDate(), EncodeDate(2026, 7, 4));
}

TEST_F(DateEdit, ThePopupOpensAtTheDateAndTakesThePickedDay) {
  edit->SetDate(EncodeDate(2026, 7, 4));
  // The same pop-up object serves both openings below, so the pointer is fetched once.
  TPopupCalendar* popup = edit->PopupCalendar();
  ASSERT_NE(popup, nullptr);
  edit->ButtonClick();
  ASSERT_TRUE(edit->PopupVisible());
  EXPECT_EQ(popup->Title()->text(), "July, 2026");
  sendKey(edit, Qt::Key_PageDown);  // keys go to the calendar while it is open
  sendKey(edit, Qt::Key_Right);
  EXPECT_EQ(popup->Title()->text(), "August, 2026");
  // Page Down went from 4 July to 4 August and Right to 5 August, but just inside the calendar.
  // The field takes the day on Return.
  EXPECT_EQ(edit->displayText(), "07/04/2026");
  sendKey(edit, Qt::Key_Return);
  EXPECT_FALSE(edit->PopupVisible());
  EXPECT_EQ(edit->displayText(), "08/05/2026");

  edit->SetDate(NullDate);  // an empty field opens at today
  edit->ButtonClick();
  EXPECT_EQ(popup->Calendar()->CalendarDate(), Date());
  sendKey(edit, Qt::Key_Escape);
  // The calendar stood on today, but Escape takes nothing over, so the empty field stays empty.
  EXPECT_TRUE(edit->TextIsEmpty());
}

// A day picked in the pop-up is a change of the field: OnChange runs once, with the new
// date in the field and the pop-up closed; the same day picked again, or the pop-up
// cancelled, changes nothing and runs nothing.
TEST_F(DateEdit, APickedDayRunsTheChangeHandlingOnce) {
  edit->SetDate(EncodeDate(2026, 7, 4));
  QStringList changes;
  // Marks the entry with " open" if the pop-up is still showing, so one comparison covers the
  // number of calls, the date and the order of closing and notifying.
  edit->OnChange = [&] { changes << edit->displayText() + (edit->PopupVisible() ? " open" : ""); };
  edit->ButtonClick();
  sendKey(edit, Qt::Key_Right);
  sendKey(edit, Qt::Key_Return);
  EXPECT_EQ(changes, QStringList{"07/05/2026"});
  edit->ButtonClick();
  sendKey(edit, Qt::Key_Return);
  edit->ButtonClick();
  sendKey(edit, Qt::Key_Right);
  sendKey(edit, Qt::Key_Escape);
  EXPECT_EQ(changes, QStringList{"07/05/2026"});
  EXPECT_EQ(edit->displayText(), "07/05/2026");
}

TEST_F(DateEdit, AReleaseOnADayOfThePopupTakesItAndTheTitleGoesToToday) {
  edit->SetDate(EncodeDate(2026, 7, 4));
  edit->ButtonClick();
  TLocCalendar* calendar = edit->PopupCalendar()->Calendar();
  int column = 0, row = 0;
  // Finds the cell of day 20 from the offset of the month being shown, so the test does not depend
  // on which weekday the month starts with. The pop-up has to be open at July before the offset is
  // read.
  kit::DayCell(20, calendar->MonthOffset(), column, row);
  const QPoint day = calendar->CellRect(column, row).center();
  sendMouse(calendar, QEvent::MouseButtonPress, day);
  sendMouse(calendar, QEvent::MouseButtonRelease, day);
  EXPECT_FALSE(edit->PopupVisible());
  EXPECT_EQ(edit->displayText(), "07/20/2026");

  edit->ButtonClick();  // a release on the day names keeps it open
  // Row 0 holds the day names, so a release there picks no day.
  sendMouse(calendar, QEvent::MouseButtonRelease, calendar->CellRect(0, 0).center());
  EXPECT_TRUE(edit->PopupVisible());
  sendMouse(edit->PopupCalendar()->Title(), QEvent::MouseButtonDblClick, QPoint(5, 5));
  EXPECT_EQ(calendar->CalendarDate(), Date());
  sendKey(edit, Qt::Key_Escape);
  // The double click moved just the calendar to today; Escape drops that, and the field keeps the
  // 20th.
  EXPECT_EQ(edit->displayText(), "07/20/2026");
}

TEST_F(DateEdit, WeekendColumnsIncludingTheirDayNamesUseTheWeekendColour) {
  TKitCalendar calendar;
  calendar.resize(210, 140);
  calendar.SetCalendarDate(EncodeDate(2026, 7, 1));
  calendar.SetWeekendColor(QColor(0, 160, 0));
  const QImage image = calendar.grab().toImage();
  // Looks for one pixel of the weekend colour in a cell. The limits accept 0,160,0 and turn down
  // white, which has too much red, and black, which has too little green.
  auto hasWeekendInk = [&](int column, int row) {
    const QRect r = calendar.CellRect(column, row);
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (QColor(image.pixel(x, y)).green() > 100 && QColor(image.pixel(x, y)).red() < 60) return true;
    return false;
  };
  EXPECT_TRUE(hasWeekendInk(6, 0));   // "Sun"
  // Weeks start on Monday here: 1 July 2026 is a Wednesday in column 2, which puts the 5th in
  // column 6 of the first week.
  EXPECT_TRUE(hasWeekendInk(6, 1));   // 5 July
  EXPECT_FALSE(hasWeekendInk(5, 0));  // "Sat" is no weekend by default
}

TEST_F(DateEdit, AcceptDateMayRefuseOrChangeAPickFromPopupOrDialog) {
  edit->SetDate(EncodeDate(2026, 7, 4));
  bool accept = false;
  // The date is moved even when the pick is refused, so a refusal that still used the handler's
  // date would show up in the field.
  edit->OnAcceptDate = [&](TDateTime& date, bool& ok) {
    ok = accept;
    date += 10;
  };
  edit->ButtonClick();
  sendKey(edit, Qt::Key_Right);
  sendKey(edit, Qt::Key_Return);
  EXPECT_EQ(edit->displayText(), "07/04/2026");  // refused
  accept = true;
  edit->ButtonClick();
  sendKey(edit, Qt::Key_Right);
  sendKey(edit, Qt::Key_Return);
  // 4 July, one day right in the calendar, plus the handler's 10 days.
  EXPECT_EQ(edit->displayText(), "07/15/2026");  // the handler's date

  edit->SetCalendarStyle(TCalendarStyle::csDialog);
  // In dialog style the field has no pop-up, so callers must expect null here.
  EXPECT_EQ(edit->PopupCalendar(), nullptr);
  // Stands in for running the dialog, which would wait for a user. It moves one day back and
  // reports the dialog as accepted.
  kit::SetModalRunner([](QDialog& d) {
    auto& dialog = static_cast<TSelectDateDlg&>(d);
    // Holds in both runs because the first pick is refused and leaves the field at the 15th.
    EXPECT_EQ(dialog.Calendar()->CalendarDate(), EncodeDate(2026, 7, 15));
    sendKey(dialog.Calendar(), Qt::Key_Left);
    return int(QDialog::Accepted);
  });
  accept = false;
  edit->ButtonClick();
  // The handler's refusal counts even though the dialog itself was accepted.
  EXPECT_EQ(edit->displayText(), "07/15/2026");
  accept = true;
  edit->ButtonClick();
  // 15 July, one day back in the dialog, plus 10.
  EXPECT_EQ(edit->displayText(), "07/24/2026");
}

TEST_F(DateEdit, SettingsAndTheirLimits) {
  edit->SetCalendarHints({"a", "b", "c", "d", "e", "f"});
  // Six hints go in and the first four are kept.
  EXPECT_EQ(edit->CalendarHints(), QStringList({"a", "b", "c", "d"}));
  edit->SetBlanksChar(QChar(7));
  // A control character cannot serve as the blank, so a space is used.
  EXPECT_EQ(edit->BlanksChar(), QLatin1Char(' '));
  edit->SetDate(EncodeDate(2026, 7, 4));
  edit->SetYearDigits(TYearDigits::dyTwo);
  EXPECT_EQ(edit->displayText(), "07/04/26");
  // The shorter year changes the text but not the date: 26 is read back as 2026.
  EXPECT_EQ(edit->GetDate(), EncodeDate(2026, 7, 4));
  edit->SetBlanksChar('_');
  edit->SetDate(NullDate);
  // Four-digit places are gone, so the empty mask has three pairs of blanks.
  EXPECT_EQ(edit->displayText(), "__/__/__");
  EXPECT_TRUE(edit->TextIsEmpty());
}
