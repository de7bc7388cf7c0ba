/*
 * Exercises an edit field with a button and a drop-down window: opening, accepting, cancelling,
 * placing and sizing. Opening hands the field's text to the pop-up by SetValue and blocks typing;
 * an accepting close takes GetValue as the new text, and a cancelling one leaves the text alone.
 * Tests plant a value in the pop-up between these two steps, so the text afterwards tells which
 * kind of close took place. The field keeps the keyboard focus while the pop-up is open, so keys
 * are sent to the field. The fixture's second edit gives the focus somewhere to go.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "RecordingInteraction.h"
#include "WidgetTestApp.h"
#include "controls/CustomComboEdit.h"
#include "controls/EditButton.h"
#include "controls/PopupWindow.h"

// Named, not anonymous: the tests derive from the fixture at file scope.
namespace combo_edit_test {

// Plays the part of a real drop-down: value holds what the field passed in, and a test overwrites
// it to make the user's choice.
class TestPopup : public TPopupWindow {
 public:
  explicit TestPopup(QWidget* editor) : TPopupWindow(editor) { resize(60, 40); }
  QVariant GetValue() const override { return value; }
  void SetValue(const QVariant& v) override { value = v; }
  QVariant value;
};

// An edit whose open pop-up takes the arrow keys, as a calendar does.
class ArrowTakingEdit : public TCustomComboEdit {
 public:
  using TCustomComboEdit::TCustomComboEdit;
  int arrowsTaken = 0;

 protected:
  bool PopupKeyDown(QKeyEvent* e) override {
    // Only bare arrows are taken. Alt+Down is left to the field, where it is the shortcut that
    // closes the pop-up.
    if (e->modifiers() != Qt::NoModifier || (e->key() != Qt::Key_Down && e->key() != Qt::Key_Up)) return false;
    ++arrowsTaken;
    return true;
  }
};

class ComboEditTest : public ::testing::Test, WithWidgetTestApp {
 protected:
  ComboEditTest() {
    window.resize(300, 120);
    auto* layout = new QVBoxLayout(&window);
    edit = new ArrowTakingEdit(&window);
    other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    popup = new TestPopup(edit);
    edit->SetPopup(popup);
    window.show();
    // Focus events come only to a window that is active, and several tests depend on the field
    // gaining or losing focus.
    window.activateWindow();
    QCoreApplication::processEvents();
    edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
  // Runs before window and its children are destroyed, so the pop-up goes while its field still
  // exists.
  ~ComboEditTest() override { delete popup; }

  void altDown() { sendKey(edit, Qt::Key_Down, QString(), Qt::AltModifier); }

  RecordingInteraction shown;
  QWidget window;
  ArrowTakingEdit* edit;
  QLineEdit* other;
  TestPopup* popup;
};

}  // namespace combo_edit_test
using combo_edit_test::ComboEditTest;

TEST_F(ComboEditTest, ButtonOpensThePopupAndClosesItAccepting) {
  edit->setText("abc");
  int buttonClicks = 0;
  edit->OnButtonClick = [&] { ++buttonClicks; };
  edit->ButtonClick();
  EXPECT_TRUE(edit->PopupVisible());
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->value.toString(), "abc");
  EXPECT_TRUE(edit->isReadOnly());  // no typing while it is open
  EXPECT_TRUE(edit->hasFocus());
  popup->value = "picked";
  edit->ButtonClick();
  EXPECT_FALSE(edit->PopupVisible());
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(edit->text(), "picked");
  EXPECT_TRUE(edit->isModified());
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_EQ(buttonClicks, 2);
}

TEST_F(ComboEditTest, EmptyTextGivesThePopupANullValue) {
  edit->ButtonClick();
  EXPECT_FALSE(popup->value.isValid());
}

TEST_F(ComboEditTest, PressOnTheButtonWhileOpenClosesWithoutReopening) {
  clickWidget(edit->Button());
  EXPECT_TRUE(edit->PopupVisible());
  popup->value = "x";
  // This press and release together close it once: if both acted, the pop-up would be open again.
  clickWidget(edit->Button());
  EXPECT_FALSE(edit->PopupVisible());
  EXPECT_EQ(edit->text(), "x");
  clickWidget(edit->Button());
  EXPECT_TRUE(edit->PopupVisible());
}

TEST_F(ComboEditTest, ClickKeyOpensAndEnterOrEscapeClose) {
  edit->setText("a");
  altDown();
  EXPECT_TRUE(edit->PopupVisible());
  popup->value = "b";
  // Escape cancels, so "b" is dropped; Enter below accepts "c".
  sendKey(edit, Qt::Key_Escape);
  EXPECT_FALSE(edit->PopupVisible());
  EXPECT_EQ(edit->text(), "a");
  altDown();
  popup->value = "c";
  sendKey(edit, Qt::Key_Return);
  EXPECT_FALSE(edit->PopupVisible());
  EXPECT_EQ(edit->text(), "c");
  altDown();
  popup->value = "d";
  altDown();  // the shortcut closes it as the button does, accepting
  EXPECT_EQ(edit->text(), "d");
}

TEST_F(ComboEditTest, NoShortcutWithClickKeyZeroOrNoButton) {
  edit->SetClickKey(0);
  altDown();
  EXPECT_FALSE(edit->PopupVisible());
  sendKey(edit, Qt::Key_Down);
  EXPECT_FALSE(edit->PopupVisible());
  edit->SetClickKey(TCustomComboEdit::kDefaultClickKey);
  // The default key is back, but a width of 0 means no button, and the shortcut goes with it.
  edit->SetButtonWidth(0);
  altDown();
  EXPECT_FALSE(edit->PopupVisible());
}

TEST_F(ComboEditTest, KeyTakenByTheOpenPopupNeverClicksTheButton) {
  edit->setText("old");
  edit->SetClickKey(0);
  edit->ButtonClick();
  popup->value = "new";
  sendKey(edit, Qt::Key_Down);
  EXPECT_EQ(edit->arrowsTaken, 1);
  EXPECT_TRUE(edit->PopupVisible());
  EXPECT_EQ(edit->text(), "old");
  // Even a click key equal to the arrow goes to the pop-up first.
  edit->SetClickKey(Qt::Key_Down);
  sendKey(edit, Qt::Key_Down);
  EXPECT_TRUE(edit->PopupVisible());
  // If the click key were tried first, this press would close the pop-up and the text would be
  // "new".
  EXPECT_EQ(edit->text(), "old");
}

TEST_F(ComboEditTest, ReadOnlyAndDirectInput) {
  edit->SetReadOnly(true);
  EXPECT_TRUE(edit->isReadOnly());
  edit->ButtonClick();
  altDown();
  EXPECT_FALSE(edit->PopupVisible());
  // This lets the button's event through on a read-only field, but not the drop-down.
  edit->SetButtonAlwaysEnabled(true);
  int clicks = 0;
  edit->OnButtonClick = [&] { ++clicks; };
  edit->ButtonClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(edit->PopupVisible());  // a read-only field never drops down
  edit->SetReadOnly(false);
  // Unlike SetReadOnly, this stops only typing: isReadOnly() is true in both cases, yet here the
  // pop-up opens and its value is accepted.
  edit->SetDirectInput(false);
  EXPECT_TRUE(edit->isReadOnly());
  typeText(edit, "z");
  EXPECT_EQ(edit->text(), "");
  altDown();
  EXPECT_TRUE(edit->PopupVisible());
  popup->value = "chosen";
  sendKey(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "chosen");
  EXPECT_TRUE(edit->isReadOnly());  // still no typing
}

TEST_F(ComboEditTest, LeavingOrClickingElsewhereClosesWithoutAccepting) {
  edit->ButtonClick();
  popup->value = "lost";
  other->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_FALSE(edit->PopupVisible());
  EXPECT_EQ(edit->text(), "");

  edit->setFocus(Qt::TabFocusReason);
  edit->ButtonClick();
  sendMouse(&window, QEvent::MouseButtonPress, QPoint(1, 1));
  EXPECT_FALSE(edit->PopupVisible());
  // A click inside the pop-up, released there, accepts.
  edit->ButtonClick();
  popup->value = "inside";
  sendMouse(popup, QEvent::MouseButtonPress, QPoint(5, 5));
  // The press alone must not close it, as the choice is made on release.
  EXPECT_TRUE(edit->PopupVisible());
  sendMouse(popup, QEvent::MouseButtonRelease, QPoint(5, 5));
  EXPECT_FALSE(edit->PopupVisible());
  EXPECT_EQ(edit->text(), "inside");
}

TEST_F(ComboEditTest, PopupPlacement) {
  const QRect screen = edit->screen()->geometry();
  // The pop-up is 200 pixels wider than the field, so right alignment would start it 200 pixels
  // left of the field's own left edge.
  popup->resize(edit->width() + 200, 50);
  window.move(screen.left(), screen.top());
  QCoreApplication::processEvents();
  QPoint topLeft = edit->mapToGlobal(QPoint(0, 0));
  edit->ButtonClick();
  // Right-aligned would start left of the screen: it lines up with the left edge instead.
  EXPECT_EQ(popup->pos(), QPoint(topLeft.x(), topLeft.y() + edit->height()));
  // Closed between placements, because the next ButtonClick would otherwise close it instead of
  // opening it at the new place.
  edit->PopupCloseUp(false);

  popup->resize(40, 50);
  edit->ButtonClick();
  EXPECT_EQ(popup->pos().x(), topLeft.x() + edit->width() - 40);  // right edges line up
  edit->PopupCloseUp(false);
  edit->SetPopupAlign(TPopupAlign::epaLeft);
  edit->ButtonClick();
  EXPECT_EQ(popup->pos().x(), topLeft.x());
  edit->PopupCloseUp(false);

  // No room below: it opens above.
  window.move(screen.left(), screen.bottom() - 60);
  QCoreApplication::processEvents();
  topLeft = edit->mapToGlobal(QPoint(0, 0));
  // bottom() is the last row on the screen, so + 1 gives the first one outside; 50 is the pop-up's
  // height. The check is skipped where the window ended up higher than asked, with room left
  // below.
  if (topLeft.y() + edit->height() + 50 > screen.bottom() + 1) {
    edit->ButtonClick();
    EXPECT_EQ(popup->pos().y(), topLeft.y() - 50);
  }
}

TEST_F(ComboEditTest, ButtonWidthAndGlyphKinds) {
  QWidget* holder = edit->Button()->parentWidget();
  EXPECT_TRUE(holder->isVisibleTo(edit));
  EXPECT_EQ(edit->ButtonWidth(), 21);
  // The text stops 2 pixels before the button: 21 + 2 = 23.
  EXPECT_EQ(edit->textMargins().right(), 23);
  // A width of 1 counts as no button: it is hidden and the margin goes back to 0.
  edit->SetButtonWidth(1);
  EXPECT_FALSE(holder->isVisibleTo(edit));
  EXPECT_EQ(edit->textMargins().right(), 0);
  edit->SetButtonWidth(0);
  EXPECT_FALSE(holder->isVisibleTo(edit));
  edit->SetButtonWidth(edit->width() + 5);  // not below the control's width: refused
  EXPECT_EQ(edit->ButtonWidth(), 0);
  edit->SetButtonWidth(18);
  edit->SetGlyphKind(TGlyphKind::gkEllipsis);
  EXPECT_EQ(edit->Glyph().size(), QSize(12, 4));
  EXPECT_EQ(edit->NumGlyphs(), 1);
  edit->SetGlyphKind(TGlyphKind::gkDropDown);
  // Choosing this kind sets the width too, replacing the 18 given above.
  EXPECT_EQ(edit->ButtonWidth(), edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, edit));
  edit->SetNumGlyphs(3);
  EXPECT_EQ(edit->NumGlyphs(), 1);
  QPixmap custom(32, 16);
  custom.fill(Qt::red);
  edit->SetGlyph(custom);
  EXPECT_EQ(edit->GlyphKind(), TGlyphKind::gkCustom);
  // The count comes from the picture: 32 wide and 16 high makes two squares.
  EXPECT_EQ(edit->NumGlyphs(), 2);
}

TEST(ComboEditInDialog, EnterAndEscapeReachTheDialogsButtonsWhenClosed) {
  widgetTestApp();
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new TCustomComboEdit(&dialog);
  auto* ok = new QPushButton("OK", &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  layout->addWidget(edit);
  layout->addWidget(ok);
  dialog.show();
  edit->setFocus();
  QCoreApplication::processEvents();
  // -1 is neither Accepted nor Rejected, so the result checked below can only come from the key.
  dialog.setResult(-1);
  sendKey(edit, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  dialog.show();
  dialog.setResult(-1);
  sendKey(edit, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ComboEditTest, PopupGoneWhileOpenLeavesTheFieldWritable) {
  edit->ButtonClick();
  ASSERT_TRUE(edit->PopupVisible());
  ASSERT_TRUE(edit->isReadOnly());
  delete popup;
  // Keeps the fixture's destructor from deleting it twice.
  popup = nullptr;
  edit->ButtonClick();  // no pop-up any more: nothing to close, nothing to open
  other->setFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(edit->PopupVisible());
  // Opening had blocked typing, so losing the pop-up has to end that state, or the field would
  // stay locked.
  EXPECT_FALSE(edit->isReadOnly());
}

TEST(ComboEditSize, NewFieldIs21HighAndNeverLowerThanALineOfText) {
  widgetTestApp();
  TCustomComboEdit edit;
  EXPECT_EQ(edit.height(), qMax(21, edit.MinimumHeight()));
  // The smaller of the two font heights counts, plus 5: a big font in the field doesn't raise the
  // minimum above what the application's font gives.
  const int lowest = qMin(QFontMetrics(QApplication::font()).height(), edit.fontMetrics().height()) + 5;
  EXPECT_EQ(edit.MinimumHeight(), lowest);
  edit.show();  // a hidden widget gets its resize events when shown
  edit.resize(120, lowest - 4);
  EXPECT_EQ(edit.height(), lowest);
  edit.resize(120, lowest + 10);
  EXPECT_EQ(edit.height(), lowest + 10);
  EXPECT_FALSE(edit.acceptDrops());  // only typed and pasted text gets in
  EXPECT_TRUE(edit.GlyphStored());
  edit.SetGlyphKind(TGlyphKind::gkEllipsis);
  EXPECT_FALSE(edit.GlyphStored());
}

TEST_F(ComboEditTest, InputMethodTextKeepsToMaxLengthAndReadOnly) {
  edit->SetMaxLength(3);
  QInputMethodEvent commit;
  commit.setCommitString("abcde");
  QCoreApplication::sendEvent(edit, &commit);
  EXPECT_EQ(edit->text(), "abc");
  edit->SetMaxLength(0);
  edit->SetDirectInput(false);
  QCoreApplication::sendEvent(edit, &commit);
  QInputMethodEvent replace;
  // Asks to replace the three characters before the cursor; were it let through, the text would be
  // "z".
  replace.setCommitString("z", -3, 3);
  QCoreApplication::sendEvent(edit, &replace);
  EXPECT_EQ(edit->text(), "abc");
}

TEST_F(ComboEditTest, EnteringSelectsOnlyWithAutoSelectAndDirectInput) {
  auto enter = [&] {
    // Moves the focus away first, since setting it on a field that already has it brings no
    // focus-in event.
    other->setFocus(Qt::TabFocusReason);
    edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    return edit->selectedText();
  };
  edit->setText("abc");
  EXPECT_EQ(enter(), "abc");
  edit->SetAutoSelect(false);
  EXPECT_EQ(enter(), "");
  edit->SetAutoSelect(true);
  edit->SetDirectInput(false);
  EXPECT_EQ(enter(), "");
}
