/*
 * Sends key presses to the focused widget of a small form and checks who gets them. A key passes
 * the Enter-as-Tab object first, then the form's key-down handler, then the control; a stage that
 * consumes it hides it from the later ones. The fixture's key log and its two counters show how
 * far a key came. Keys reach the handler as Windows virtual key codes, such as 13 for Enter.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "WidgetTestApp.h"
#include "controls/EnterAsTab.h"
#include "controls/FormKeyPreview.h"
#include "controls/GradientButton.h"

// A form of three edits and a button, with its own key-down handler that logs each key.
class KeyForm : public ::testing::Test, WithWidgetTestApp {
 protected:
  KeyForm() {
    auto* layout = new QVBoxLayout(&form);
    for (auto*& e : edits) {
      e = new QLineEdit(&form);
      layout->addWidget(e);
    }
    button = new QPushButton(QStringLiteral("OK"), &form);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    for (QLineEdit* e : edits)
      QObject::connect(e, &QLineEdit::returnPressed, [this] { ++editEnters; });
    // The key comes by reference, so a handler can change it as well as read it; this one leaves
    // it alone and the control still gets it.
    TFormKeyPreview::For(&form)->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
      formKeys.push_back(key);
    };
    form.show();
    QApplication::setActiveWindow(&form);
    edits[0]->setFocus();
  }
  void press(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // The target is looked up at each press, so a run of presses follows the focus as it moves.
    QWidget* target = form.focusWidget();
    sendKey(target, key, text, mods);
  }

  QWidget form;
  QLineEdit* edits[3] = {};
  QPushButton* button = nullptr;
  std::vector<int> formKeys;
  int clicks = 0;
  int editEnters = 0;
};

class FormKeyPreview : public KeyForm {};
class EnterAsTab : public KeyForm {};

TEST_F(FormKeyPreview, SeesKeysBeforeTheControlAndZeroStopsThem) {
  press(Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(formKeys, std::vector<int>{65});
  EXPECT_EQ(edits[0]->text(), QStringLiteral("a"));
  // For returns the form's existing preview object, so this replaces the logging handler instead
  // of adding a second one.
  TFormKeyPreview::For(&form)->OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) { key = 0; };
  press(Qt::Key_B, QStringLiteral("b"));
  EXPECT_EQ(edits[0]->text(), QStringLiteral("a"));
  EXPECT_EQ(TFormKeyPreview::For(&form), TFormKeyPreview::Find(&form));
}

TEST_F(FormKeyPreview, GivesKeypadEnterAs13) {
  press(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
  EXPECT_EQ(formKeys, std::vector<int>{13});
}

TEST_F(EnterAsTab, MovesThroughEditsUnseenAndClicksAFocusedButton) {
  TEnterAsTab tab(&form);
  tab.Enabled = true;
  press(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(form.focusWidget(), edits[1]);
  press(Qt::Key_Enter, QStringLiteral("\r"), Qt::KeypadModifier);
  EXPECT_EQ(form.focusWidget(), edits[2]);
  press(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(form.focusWidget(), button);
  EXPECT_TRUE(formKeys.empty());
  EXPECT_EQ(editEnters, 0);
  EXPECT_EQ(clicks, 0);
  // Three Enters went from edit 0 to the button without a click; only this fourth one, sent while
  // the button has the focus, clicks it.
  press(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.focusWidget(), button);
}

TEST_F(EnterAsTab, PassesOtherKeysAndEnterWhenDisabled) {
  TEnterAsTab tab(&form);
  // The object exists but is not enabled yet, so Enter reaches both the log and the edit, and the
  // focus stays.
  press(Qt::Key_Return, QStringLiteral("\r"));
  press(Qt::Key_X, QStringLiteral("x"));
  tab.Enabled = true;
  press(Qt::Key_Tab);
  press(Qt::Key_Left);
  EXPECT_EQ(formKeys, (std::vector<int>{13, 88, 9, 37}));
  EXPECT_EQ(editEnters, 1);
}

TEST_F(EnterAsTab, DeactivateActivateAndDestructionRestoreTheFormHandler) {
  {
    TEnterAsTab tab(&form);
    tab.Activate();
    EXPECT_TRUE(tab.Installed());
    tab.Deactivate();
    EXPECT_FALSE(tab.Enabled);
    press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(formKeys, std::vector<int>{13});
    tab.Activate();
    // Active again, the object takes this Enter, so the log still holds the single 13 from before;
    // Q then passes and adds 81.
    press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(formKeys, std::vector<int>{13});
    press(Qt::Key_Q, QStringLiteral("q"));
    EXPECT_EQ(formKeys, (std::vector<int>{13, 81}));
  }
  formKeys.clear();
  // The inner scope has destroyed the object, and Enter reaches the form's handler again.
  press(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(formKeys, std::vector<int>{13});
}

TEST_F(EnterAsTab, WithoutAFormHandlerSwallowsNothingElse) {
  TFormKeyPreview::For(&form)->OnKeyDown = nullptr;
  TEnterAsTab tab(&form);
  tab.Enabled = true;
  press(Qt::Key_Z, QStringLiteral("z"));
  EXPECT_EQ(edits[0]->text(), QStringLiteral("z"));
}

TEST_F(EnterAsTab, LeavesEnterToAFocusedOrDefaultGradientButton) {
  auto* grad = new TGradientButton(&form);
  grad->show();
  int gradClicks = 0;
  grad->OnClick = [&] { ++gradClicks; };
  TEnterAsTab tab(&form);
  tab.Enabled = true;
  grad->setFocus();
  press(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(gradClicks, 1);
  edits[0]->setFocus();
  // As default button it is clicked by Enter from an edit, and the focus stays in that edit.
  grad->SetDefault(true);
  press(Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(gradClicks, 2);
  EXPECT_EQ(form.focusWidget(), edits[0]);
  grad->SetDefault(false);
  grad->SetCancel(true);
  press(Qt::Key_Escape);
  EXPECT_EQ(gradClicks, 3);
  // Escape clicks the cancel button only without Shift, so the count stays at 3.
  press(Qt::Key_Escape, {}, Qt::ShiftModifier);
  EXPECT_EQ(gradClicks, 3);
}

TEST_F(EnterAsTab, LetsEnterThroughInAnOpenComboList) {
  auto* combo = new QComboBox(&form);
  combo->addItems({QStringLiteral("one"), QStringLiteral("two")});
  combo->show();
  TEnterAsTab tab(&form);
  tab.Enabled = true;
  combo->setFocus();
  combo->showPopup();
  QWidget* popup = combo->view();
  ASSERT_NE(popup->window(), form.window());
  combo->view()->setCurrentIndex(combo->model()->index(1, 0));
  // The open list is a window of its own, so the key is sent to it directly; press would aim at
  // the form's focused widget. Enter must choose row 1 and leave the focus on the combo box.
  sendKey(popup, Qt::Key_Return, QStringLiteral("\r"));
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(form.focusWidget(), combo);
}
