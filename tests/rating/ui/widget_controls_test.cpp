// The rating inputs on a window: both states' input sets as real controls, matching the
// window-free set value for value, and the agent's actions running the handlers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMouseEvent>
#include <QWidget>

#include "controls/TextFit.h"
#include "../InputSets.h"
#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "WidgetApp.h"
#include "controls/CurrencyEdit.h"
#include "rating/ModelInputControl.h"
#include "rating/ui/WidgetControlOwner.h"
#include "rating/ui/WidgetInputControl.h"

using namespace inputsets;

namespace {

// Loads the rating inputs of Massachusetts and New Jersey as Qt widgets and checks them from two
// sides: through the TInputControl interface and on the widgets themselves. A test calls open(),
// loads a set through owner so that its widgets land on panel, and can go from a name to its
// widget with widgetOf. The agent is imitated by events sent straight to a widget. The members
// build on each other, panel first, then owner, then the loaded controls, and teardown runs the
// other way.
class WindowControls : public RateBookFixture {
 protected:
  // The application comes first because Qt cannot create a QWidget without a QApplication.
  void SetUp() override {
    ratingUiApp();
    RateBookFixture::SetUp();
    panel = std::make_unique<QWidget>();
    panel->resize(400, 300);
    owner = std::make_unique<TWidgetControlOwner>(panel.get());
  }
  // Undoes SetUp in reverse, so that the controls go while the owner and panel they were loaded
  // with still exist. A test that has already closed the panel leaves a null pointer here, and
  // resetting that does nothing.
  void TearDown() override {
    controls.Clear();
    owner.reset();
    panel.reset();
    RateBookFixture::TearDown();
  }
  // Gives null both for a name that is not found and for a control that is not a
  // TWidgetInputControl, as dynamic_cast passes a null pointer through.
  QWidget* widgetOf(const QString& name) {
    auto* control = dynamic_cast<TWidgetInputControl*>(controls.FindControlByName(name));
    return control ? control->Widget() : nullptr;
  }

  std::unique_ptr<QWidget> panel;
  std::unique_ptr<TWidgetControlOwner> owner;
  TControlInterface controls;
};

// A press and release in the middle of the widget.
void click(QWidget* w) {
  const QPointF pos(w->width() / 2.0, w->height() / 2.0);
  // The last two button arguments are the button that caused the event and those held after it,
  // which is why the release below passes NoButton. sendEvent delivers at once, so any handler has
  // run when click returns.
  QMouseEvent press(QEvent::MouseButtonPress, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

// Delivers only the event and does not move the real focus, so the tests need no active window. A
// FocusIn and its FocusOut must therefore each be sent by hand.
void focus(QWidget* w, QEvent::Type type) {
  QFocusEvent e(type, Qt::TabFocusReason);
  QCoreApplication::sendEvent(w, &e);
}

// Edit accepts any QLineEdit, while MaskEdit also demands a mask. CurrencyEdit and MoneyEdit share
// one widget class, so this check cannot tell them apart.
bool isWidgetOfKind(QWidget* w, TInputKind kind) {
  switch (kind) {
    case TInputKind::Label: return qobject_cast<QLabel*>(w) != nullptr;
    case TInputKind::ComboBox: {
      auto* combo = qobject_cast<QComboBox*>(w);
      return combo && !combo->isEditable();
    }
    case TInputKind::MaskEdit: {
      auto* edit = qobject_cast<QLineEdit*>(w);
      return edit && !edit->inputMask().isEmpty();
    }
    case TInputKind::ListBox: return qobject_cast<QListWidget*>(w) != nullptr;
    case TInputKind::Edit: return qobject_cast<QLineEdit*>(w) != nullptr;
    case TInputKind::CurrencyEdit:
    case TInputKind::MoneyEdit: return qobject_cast<TCurrencyEdit*>(w) != nullptr;
    case TInputKind::CheckBox: return qobject_cast<QCheckBox*>(w) != nullptr;
    case TInputKind::Button: return qobject_cast<QPushButton*>(w) != nullptr;
  }
  return false;
}

TEST_F(WindowControls, BothStatesInputSetsOnAWindowMatchTheWindowFreeOnes) {
  open();
  struct Case {
    int state;
    QStringList names;
    std::vector<DefaultChoice> defaults;
  };
  for (const Case& c : {Case{MA, kMassachusettsNames, kMassachusettsDefaults},
                        Case{NJ, kNewJerseyNames, kNewJerseyDefaults}}) {
    SCOPED_TRACE(c.state);
    loadSet(controls, *database, owner.get(), c.state, 1);
    ASSERT_EQ(namesOf(controls), c.names);
    // On the second pass this also proves that the Massachusetts widgets are gone: New Jersey is
    // loaded into the same controls, and a leftover child of the panel would raise the count.
    EXPECT_EQ(panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), c.names.size());

    // The reference set comes from the same database and state. Its owner is declared before the
    // controls, so it is destroyed after them.
    TModelControlOwner modelOwner;
    TControlInterface model;
    loadSet(model, *database, &modelOwner, c.state, 1);
    for (const auto& spec : controls.Specs) {
      const std::string name = spec->Name.toStdString();
      QWidget* w = widgetOf(spec->Name);
      ASSERT_NE(w, nullptr) << name;
      EXPECT_EQ(w->parentWidget(), panel.get()) << name;
      EXPECT_EQ(w->objectName(), spec->Name);
      EXPECT_TRUE(isWidgetOfKind(w, spec->Kind())) << name;
      // The table's place and height; the width grows only where the whole text needs it.
      EXPECT_EQ(w->geometry().topLeft(), QPoint(spec->Left, spec->Top)) << name;
      EXPECT_EQ(w->height(), spec->Height) << name;
      EXPECT_EQ(w->width(), std::max(spec->Width, WidthForWholeText(*w))) << name;
      EXPECT_FALSE(w->isHidden()) << name;
      EXPECT_TRUE(w->isEnabled()) << name;

      const TInputControl& a = *spec->Control;
      const TInputControl& b = *model.FindControlByName(spec->Name);
      EXPECT_DOUBLE_EQ(a.Value(), b.Value()) << name;
      EXPECT_EQ(a.Checked(), b.Checked()) << name;
      EXPECT_EQ(a.ItemCount(), b.ItemCount()) << name;
      EXPECT_EQ(a.ItemIndex(), b.ItemIndex()) << name;
      // With a mask, QLineEdit returns the mask's separators as part of its text even when nothing
      // is typed, so mask edits are not compared by text.
      if (a.Kind() != TInputKind::MaskEdit) {
        EXPECT_EQ(a.Text(), b.Text()) << name;
      }
      for (int i = 0; i < a.ItemCount(); ++i) {
        EXPECT_EQ(a.ItemText(i), b.ItemText(i));
        ASSERT_NE(a.ItemData(i), nullptr);
        EXPECT_DOUBLE_EQ(a.ItemData(i)->Data1, b.ItemData(i)->Data1);
      }
    }
    for (const DefaultChoice& d : c.defaults)
      EXPECT_EQ(qobject_cast<QComboBox*>(widgetOf(QString::fromLatin1(d.name)))->currentText(),
                QString::fromLatin1(d.text));
  }
}

TEST_F(WindowControls, EditsAreSetUpFromTheirRows) {
  open();
  loadSet(controls, *database, owner.get(), NJ, 1);
  auto* ppap = qobject_cast<TCurrencyEdit*>(widgetOf(QStringLiteral("txtPPAPFactor")));
  ASSERT_NE(ppap, nullptr);
  EXPECT_EQ(ppap->DecimalPlaces(), 3u);
  EXPECT_EQ(ppap->DisplayFormat(), QStringLiteral("0.000"));
  EXPECT_DOUBLE_EQ(ppap->Value(), 1.0);
  auto* ern = qobject_cast<QLineEdit*>(widgetOf(QStringLiteral("txtNJERN")));
  ASSERT_NE(ern, nullptr);
  // In a Qt mask a 0 takes an optional digit and the character after the semicolon marks a blank,
  // so the empty field shows ___-___-___/___ and holds up to twelve digits.
  EXPECT_EQ(ern->inputMask(), QStringLiteral("000-000-000/000;_"));
  auto* care = qobject_cast<QCheckBox*>(widgetOf(QStringLiteral("chkManagedCare")));
  EXPECT_EQ(care->text(), QStringLiteral("Managed Care Credit"));
  EXPECT_EQ(qobject_cast<QLabel*>(widgetOf(QStringLiteral("lblNJERN")))->text(), QStringLiteral("NJ Employer Reg. #:"));

  // The fees edit of Massachusetts is a money edit, never read-only.
  loadSet(controls, *database, owner.get(), MA, 1);
  auto* fees = qobject_cast<TCurrencyEdit*>(widgetOf(QStringLiteral("txtFees")));
  ASSERT_NE(fees, nullptr);
  EXPECT_EQ(fees->DisplayFormat(), QStringLiteral(",0.00;-,0.00"));
  EXPECT_FALSE(fees->ReadOnly());
}

TEST_F(WindowControls, ReadOnlyCurrencyEditLeavesTheTabOrder) {
  // The rows place txtA at 12 and txtB at 40. The -40 of txtC is no position but a distance down
  // from the control before it, so it lands at 40 + 40 = 80.
  replaceTable(QStringLiteral("WCINPUTS"), kInputsHeader + QStringLiteral(
      "13,1,1,1,T,1.00,txtA,6,8,12,21,80,2,6,0.00,2,T,T,T,F,0,1\n"
      "13,1,1,2,T,0.00,txtB,7,8,40,21,80,1,6,,2,T,T,T,F,0,2\n"
      "13,1,1,3,T,,txtC,5,8,-40,21,80,0,6,,0,T,T,F,F,0,3\n"));
  open();
  controls.LoadControls(*database->WCINPUTS, *database->INP_DATA, owner.get(), false, 1, 1, 1, 13);
  EXPECT_TRUE(controls.FindControlByName(QStringLiteral("txtA"))->ReadOnly());
  // ClickFocus still lets the mouse select the field, but Tab passes over it.
  EXPECT_EQ(widgetOf(QStringLiteral("txtA"))->focusPolicy(), Qt::ClickFocus);
  EXPECT_FALSE(controls.FindControlByName(QStringLiteral("txtB"))->ReadOnly());  // a money edit is never read-only
  EXPECT_EQ(widgetOf(QStringLiteral("txtC"))->geometry().top(), 80);           // 40 below txtB
  // txtB's row comes before txtC's, yet the chain leads from txtC to txtB, so the tab order does
  // not follow the order of the rows.
  EXPECT_EQ(widgetOf(QStringLiteral("txtC"))->nextInFocusChain(), widgetOf(QStringLiteral("txtB")));
}

TEST_F(WindowControls, ValueRulesReadTheWindowsControls) {
  open();
  loadSet(controls, *database, owner.get(), MA, 1);
  TInputControl* exp = controls.GetEditByName(QStringLiteral("txtExpMod"));
  struct Case {
    const char* text;
    qint32 expected;
  };
  // A factor yields only its difference from 1: 1.25 on 10,000 gives 10,000 x 0.25 = 2,500, and
  // 0.85 gives -1,500.
  for (const Case& c : {Case{"1.00", 0}, Case{"1.25", 2500}, Case{"0.85", -1500}}) {
    exp->SetText(QString::fromLatin1(c.text));
    EXPECT_EQ(TControlInterface::ApplyFactor(exp, 10000, false, 1), c.expected) << c.text;
  }
  TInputControl* credit = controls.GetEditByName(QStringLiteral("txtConstCredit"));
  credit->SetText(QStringLiteral("-10"));
  // Here the text is a percentage instead: -10 percent of 5,000 is -500.
  EXPECT_EQ(TControlInterface::ApplyFactor(credit, 5000, true, 0), -500);
  TInputControl* partTwo = controls.GetComboByName(QStringLiteral("lstPartTwo"));
  partTwo->SetText(QStringLiteral("1000/1000/1000"));  // 3% with a least charge of 75
  // 3% of 2,000 is 60, which the least charge lifts to 75; 3% of 10,000 is 300 and stands.
  EXPECT_EQ(TControlInterface::ApplyListFactor(partTwo, 2000), 75);
  EXPECT_EQ(TControlInterface::ApplyListFactor(partTwo, 10000), 300);
  TInputControl* merit = controls.GetComboByName(QStringLiteral("lstMerit"));
  merit->SetText(QStringLiteral("-2"));
  EXPECT_EQ(TControlInterface::ApplyListFactor(merit, 10000), -200);
}

TEST_F(WindowControls, AStoredChoiceNoLongerOfferedOnTheWindow) {
  open();
  loadSet(controls, *database, owner.get(), NJ, 2);
  TControlSpec& part2 = *controls.FindSpecByName(QStringLiteral("lstPartTwo"));
  RecordingInteraction interaction;
  TControlInterface::SetStoredValue(part2, QStringLiteral("500/500/500"), 0);
  EXPECT_EQ(qobject_cast<QComboBox*>(widgetOf(QStringLiteral("lstPartTwo")))->currentText(), QStringLiteral("500/500/500"));
  TControlInterface::SetStoredValue(part2, QStringLiteral("250/250/250"), 0);
  EXPECT_EQ(qobject_cast<QComboBox*>(widgetOf(QStringLiteral("lstPartTwo")))->currentIndex(), 0);
  // Exactly one message is expected, so restoring the choice that is still offered must have been
  // silent.
  EXPECT_EQ(interaction.texts(),
            QStringList{QStringLiteral("The stored value of 250/250/250 is no longer available.  Coverage has been "
                                       "set to the first item in the list")});
  TControlSpec& care = *controls.FindSpecByName(QStringLiteral("chkManagedCare"));
  TControlInterface::SetStoredValue(care, QString(), 1);
  EXPECT_TRUE(qobject_cast<QCheckBox*>(widgetOf(QStringLiteral("chkManagedCare")))->isChecked());
  EXPECT_DOUBLE_EQ(TControlInterface::GetStoredValue(care).Number, 1);
}

TEST_F(WindowControls, TheAgentsActionsRunTheHandlersAndCodeDoesNot) {
  open();
  loadSet(controls, *database, owner.get(), NJ, 1);
  panel->show();
  int changes = 0, clicks = 0, exits = 0, enters = 0;
  TInputControl* discount = controls.GetComboByName(QStringLiteral("lstPremiumDiscount"));
  TInputControl* care = controls.GetCheckBoxByName(QStringLiteral("chkManagedCare"));
  TInputControl* ern = controls.GetMaskEditByName(QStringLiteral("txtNJERN"));
  TInputControl* exp = controls.GetEditByName(QStringLiteral("txtExpMod"));
  discount->OnChange = [&] { ++changes; };
  care->OnClick = [&] { ++clicks; };
  ern->OnExit = [&] { ++exits; };
  ern->OnEnter = [&] { ++enters; };
  exp->OnExit = [&] { ++exits; };

  discount->SetItemIndex(1);
  care->SetChecked(true);
  discount->RemoveItem(QStringLiteral("Table X"));
  EXPECT_EQ(changes + clicks, 0);
  // QComboBox by itself moves to a neighbouring entry when the current one is removed, so the
  // control has to clear the selection.
  EXPECT_EQ(discount->ItemIndex(), -1);  // the chosen entry was the one removed
  EXPECT_EQ(discount->ItemCount(), 2);

  auto* combo = qobject_cast<QComboBox*>(widgetOf(QStringLiteral("lstPremiumDiscount")));
  combo->setCurrentIndex(1);  // the agent picks an entry
  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal is
  // emitted by hand.
  emit combo->activated(1);
  EXPECT_EQ(changes, 1);
  ASSERT_NE(discount->SelectedItemData(), nullptr);
  EXPECT_EQ(discount->SelectedItemData()->Data1, 2.0);
  click(widgetOf(QStringLiteral("chkManagedCare")));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(care->Checked());

  // The agent tabs into the registration number, then on into the experience mod.
  focus(widgetOf(QStringLiteral("txtNJERN")), QEvent::FocusIn);
  focus(widgetOf(QStringLiteral("txtNJERN")), QEvent::FocusOut);
  focus(widgetOf(QStringLiteral("txtExpMod")), QEvent::FocusIn);
  focus(widgetOf(QStringLiteral("txtExpMod")), QEvent::FocusOut);
  EXPECT_EQ(enters, 1);
  // Both edits count into exits, one each. txtExpMod has no OnEnter, so its FocusIn must pass
  // without a handler and enters stays at 1.
  EXPECT_EQ(exits, 2);

  // A commit through the seam behaves the same on the window.
  EXPECT_TRUE(exp->Commit(QStringLiteral("1.10")));
  EXPECT_DOUBLE_EQ(exp->Value(), 1.1);
  EXPECT_EQ(exits, 3);

  // A failing handler is shown, not thrown through Qt.
  RecordingInteraction interaction;
  care->OnClick = [] { throw Exception(QStringLiteral("handler failed")); };
  click(widgetOf(QStringLiteral("chkManagedCare")));
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("handler failed")});
}

TEST_F(WindowControls, ControlsGoWithTheirSpecsAndOutliveNoWindow) {
  open();
  loadSet(controls, *database, owner.get(), MA, 1);
  QPointer<QWidget> fees = widgetOf(QStringLiteral("txtFees"));
  controls.RemoveControl(QStringLiteral("txtFees"));
  // QPointer turns null once its object is destroyed, so the widget must be deleted within
  // RemoveControl and not at some later turn of the event loop.
  EXPECT_TRUE(fees.isNull());
  TInputControl* exp = controls.GetEditByName(QStringLiteral("txtExpMod"));
  panel.reset();  // the window closes first
  // Closing the panel deletes its child widgets, but the control object lives on in controls. It
  // has to notice the loss and read as empty.
  EXPECT_EQ(exp->Text(), QString());
  // Taking the missing text as a factor of 0 would give 1,000 x (0 - 1) = -1,000 and wipe out the
  // premium.
  EXPECT_EQ(TControlInterface::ApplyFactor(exp, 1000, false, 1), 0);  // read as a cleared factor
  // Clearing must also work when the widgets are already gone, without deleting them a second
  // time.
  controls.Clear();
}

}  // namespace
