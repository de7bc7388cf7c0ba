/*
 * Tests the money field and its plain numeric base by typing, pasting, moving the focus and
 * writing properties from code. The field keeps three things in step: the text being edited, the
 * numeric value and the formatted text shown without focus. Typed text passes a key filter, and
 * leaving the field turns it into a value that is clamped or reported. The number format settings
 * are shared by the whole process, so a test that changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "RecordingInteraction.h"
#include "WidgetTestApp.h"
#include "controls/CurrencyEdit.h"
#include "foundation/Exception.h"

// A window with a currency edit and a second field to move the focus to.
class CurrencyEditTest : public ::testing::Test, WithWidgetTestApp {
 protected:
  CurrencyEditTest() {
    auto* layout = new QVBoxLayout(&window);
    edit = new TCurrencyEdit(&window);
    other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // Showing and activating a window works through events; until they are handled the window may
    // not be active, and setFocus would not give the edit the focus.
    QCoreApplication::processEvents();
  }
  void enter() {
    edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
  // Moving the focus away starts the exit handling of the edit. The event loop then runs once so
  // that work posted by it is done before the test looks at messages or focus.
  void leave() {
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }

  RecordingInteraction shown;
  QWidget window;
  // Both fields are children of window, which deletes them; the fixture must not.
  TCurrencyEdit* edit;
  QLineEdit* other;
};

TEST_F(CurrencyEditTest, NewFieldShowsNoButtonAndTheLocalesMoneyPicture) {
  EXPECT_EQ(edit->ButtonWidth(), 0);
  // The part before the semicolon formats positive values, the part after it negative ones.
  EXPECT_EQ(edit->DisplayFormat(), "$,0.00;-$,0.00");
  EXPECT_FALSE(edit->DisplayFormatStored());
  EXPECT_EQ(edit->DecimalPlaces(), 2u);
  EXPECT_TRUE(edit->ZeroEmpty());
  EXPECT_EQ(edit->Alignment(), TAlignment::taRightJustify);
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(edit->Value(), 0);
  EXPECT_EQ(edit->UnfocusedText(), "$0.00");  // ZeroEmpty touches only the edit text
}

TEST_F(CurrencyEditTest, TypingAndLeavingShowsTheDisplayTextAndTheValue) {
  enter();
  ASSERT_TRUE(edit->hasFocus());
  // Four digits, the point and one decimal leave room for one more: of the "67" typed next, the 6
  // is taken and the 7 is not.
  typeText(edit, "1234.5");
  EXPECT_EQ(edit->text(), "1234.5");
  typeText(edit, "67");  // a third decimal is refused
  EXPECT_EQ(edit->text(), "1234.56");
  int exits = 0;
  edit->OnExit = [&] { ++exits; };
  leave();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(edit->Value(), 1234.56);
  EXPECT_EQ(edit->Text(), "1234.56");
  EXPECT_EQ(edit->UnfocusedText(), "$1,234.56");
  EXPECT_FALSE(edit->grab().isNull());
  EXPECT_TRUE(shown.messages.empty());
}

TEST_F(CurrencyEditTest, MinusIntoAFieldThatTakesNoNegatives) {
  // The minimum stays 0, so the range becomes 0 to 100 and has no room for negative values.
  edit->SetMaxValue(100);
  enter();
  typeText(edit, "-");
  EXPECT_EQ(edit->text(), "-");
  typeText(edit, "5");
  // "-5" would lie below the range, so the 5 is refused while the lone minus stays.
  EXPECT_EQ(edit->text(), "-");
  leave();
  // A lone minus reads as 0, which ZeroEmpty then shows as an empty text.
  EXPECT_EQ(edit->Value(), 0);
  EXPECT_EQ(edit->Text(), "");
}

TEST_F(CurrencyEditTest, WritingTextClampsOrRefuses) {
  edit->SetMaxValue(100);
  edit->SetText("150");
  EXPECT_EQ(edit->Value(), 100);
  EXPECT_EQ(edit->Text(), "100");
  edit->SetText("1,234.50");  // clamped again
  EXPECT_EQ(edit->Text(), "100");
  // A minimum and maximum of both 0 mean no limit. The values 1234.5 and -1234.4 below depend on
  // that.
  edit->SetMaxValue(0);
  edit->SetText("1,234.50");
  EXPECT_EQ(edit->Value(), 1234.5);
  try {
    // Thousands separators are accepted in written text, but the currency sign is not, although
    // the display format shows one.
    edit->SetText("$5");
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'$5' is not a valid floating point value");
  }
  // The refused text left the earlier value and its text in place.
  EXPECT_EQ(edit->Text(), "1234.5");
  edit->SetText("-");
  EXPECT_EQ(edit->Value(), 0);
  edit->SetValue(1234.567);
  // The text is rounded to the two decimal places: 1234.567 gives 1234.57.
  EXPECT_EQ(edit->Text(), "1234.57");
  edit->SetDisplayFormat("$,0;-$,0");
  EXPECT_EQ(edit->UnfocusedText(), "$1,235");
  edit->SetValue(-1234.4);
  EXPECT_EQ(edit->UnfocusedText(), "-$1,234");
  edit->SetMinValue(5);  // re-clamps the value
  // The maximum is still 0, yet the minimum alone lifts -1234.4 to 5.
  EXPECT_EQ(edit->Value(), 5);
}

TEST_F(CurrencyEditTest, ChangeEventForCodeButNotForFocusRewrites) {
  int changes = 0;
  edit->OnChange = [&] { ++changes; };
  edit->SetValue(12);
  EXPECT_EQ(changes, 1);
  edit->SetValue(12);
  // Writing the value already held is no change.
  EXPECT_EQ(changes, 1);
  enter();
  leave();
  EXPECT_EQ(changes, 1);
  edit->SetDecimalPlaces(0);
  edit->SetValue(12.4);
  EXPECT_EQ(edit->Text(), "12");
}

TEST_F(CurrencyEditTest, RangeCheckOnExitKeepsTheFieldAndItsText) {
  edit->SetMaxValue(100);
  edit->SetCheckOnExit(true);
  enter();
  typeText(edit, "99");
  edit->insert("9");  // typed keys would be refused; text can still arrive otherwise
  EXPECT_EQ(edit->text(), "999");
  leave();
  // ASSERT ends the test here if the message did not come; the next line would otherwise index an
  // empty list.
  ASSERT_EQ(shown.messages.size(), 1u);
  EXPECT_EQ(shown.messages[0].text, "Value must be between 0.00 and 100.00");
  EXPECT_EQ(shown.messages[0].type, TMsgDlgType::mtError);
  QCoreApplication::processEvents();
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->text(), "999");
  // A field of its own kind says it in its own words; a value in range passes.
  edit->SetRangeMessage("A percentage can be at most 100.");
  leave();
  ASSERT_EQ(shown.messages.size(), 2u);
  EXPECT_EQ(shown.messages[1].text, "A percentage can be at most 100.");
  QCoreApplication::processEvents();
  EXPECT_TRUE(edit->hasFocus());
  // Back to one message, so the size of 1 checked at the end shows that the silent clamp reported
  // nothing.
  shown.messages.pop_back();
  // Without the check the text is clamped silently.
  edit->SetCheckOnExit(false);
  leave();
  EXPECT_EQ(edit->Value(), 100);
  EXPECT_EQ(edit->Text(), "100");
  EXPECT_EQ(shown.messages.size(), 1u);
}

TEST_F(CurrencyEditTest, TextFromAnInputMethodPassesTheKeyFilter) {
  enter();
  QInputMethodEvent commit;
  commit.setCommitString("12ab.345");  // letters and a third decimal refused
  QCoreApplication::sendEvent(edit, &commit);
  // The committed string is filtered character by character: 12 stays, a and b drop out, .34 stays
  // and the 5 is one decimal too many.
  EXPECT_EQ(edit->text(), "12.34");
  leave();
  EXPECT_EQ(edit->Value(), 12.34);
  EXPECT_TRUE(shown.messages.empty());
}

TEST_F(CurrencyEditTest, EscapeRestoresTheValuesText) {
  edit->SetValue(42);
  enter();
  edit->selectAll();
  typeText(edit, "7");
  EXPECT_EQ(edit->text(), "7");
  sendKey(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->text(), "42");
  // The restored text is selected as a whole, so the next key typed replaces it.
  EXPECT_EQ(edit->selectedText(), "42");
}

TEST_F(CurrencyEditTest, GroupingWhileTyping) {
  edit->SetDecimalPlaces(0);
  edit->SetFormatOnEditing(true);
  enter();
  typeText(edit, "1234567");
  EXPECT_EQ(edit->text(), "1,234,567");
  // Seven digits and two inserted commas put the cursor at 9, still behind the last digit.
  EXPECT_EQ(edit->cursorPosition(), 9);
  leave();
  EXPECT_EQ(edit->Value(), 1234567);
}

TEST_F(CurrencyEditTest, FailedPasteIsUndone) {
  QGuiApplication::clipboard()->setText("abc");
  // With a clipboard that keeps nothing, the paste below would leave "5" as well and the test
  // would pass without testing the undo.
  ASSERT_EQ(QGuiApplication::clipboard()->text(), "abc") << "the clipboard keeps no text";
  edit->SetValue(5);
  enter();
  edit->setCursorPosition(1);
  sendKey(edit, Qt::Key_V, QString(), Qt::ControlModifier);
  // Pasting at position 1 would give "5abc", which is no number, so the old text comes back.
  EXPECT_EQ(edit->text(), "5");
  QGuiApplication::clipboard()->setText("25");
  edit->selectAll();
  sendKey(edit, Qt::Key_V, QString(), Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "25");
  // The value already follows the text here, with the focus still in the field.
  EXPECT_EQ(edit->Value(), 25);
}

TEST_F(CurrencyEditTest, CommaDecimalLocale) {
  FormatSettings saved = formatSettings();
  formatSettings().DecimalSeparator = ',';
  formatSettings().ThousandSeparator = '.';
  enter();
  typeText(edit, "12,5");
  EXPECT_EQ(edit->text(), "12,5");
  leave();
  EXPECT_EQ(edit->Value(), 12.5);
  // The checks above are EXPECTs, which do not leave the test, so this line is reached after a
  // failed one too. An ASSERT before it could skip it and leave the comma to later tests.
  formatSettings() = saved;
}

TEST_F(CurrencyEditTest, MaxLengthLimitsTypingButNeverCutsAValue) {
  edit->SetMaxLength(3);
  enter();
  typeText(edit, "12345");
  EXPECT_EQ(edit->text(), "123");
  leave();
  // The length limit of 3 holds for typing; a value from code keeps its five digits.
  edit->SetValue(12345);
  EXPECT_EQ(edit->Text(), "12345");
  EXPECT_EQ(edit->Value(), 12345);
}

TEST(NumEdit, PlainNumericFieldDefaults) {
  // There is no fixture here, so the application has to be started before the first widget is
  // built.
  widgetTestApp();
  TCustomNumEdit edit;
  EXPECT_EQ(edit.DisplayFormat(), ",0.##");
  EXPECT_EQ(edit.ButtonWidth(), 20);
  EXPECT_EQ(edit.GlyphKind(), TGlyphKind::gkDefault);
  EXPECT_EQ(edit.NumGlyphs(), 2);
  EXPECT_TRUE(edit.ButtonWidthStored());  // 20 is not what the glyph alone gives
  edit.SetValue(1234.5);
  EXPECT_EQ(edit.UnfocusedText(), "1,234.5");
  edit.SetValue(0);
  EXPECT_EQ(edit.Text(), "");
  edit.SetZeroEmpty(false);
  // Switching ZeroEmpty off rewrites the text at once, without a new value.
  EXPECT_EQ(edit.Text(), "0");
  edit.SetDisplayFormat("");
  edit.SetValue(2.5);
  // An empty display format shows the plain number.
  EXPECT_EQ(edit.UnfocusedText(), "2.5");
  edit.Clear();
  EXPECT_EQ(edit.Value(), 0);
  edit.SetMinValue(3);
  // Clear left 0, which the new minimum raises to 3.
  EXPECT_EQ(edit.Value(), 3);
}
