/*
 * Drives a four-item check list through keys, mouse clicks and setters, and compares the states it
 * then reports. The fixture records two events apart: OnClickCheck, which Space, plus, minus and
 * clicks on the check strip raise, and OnStateChange, which collects the index of a changed item.
 * Radio mode has its own rules and its own test. Later tests check that states follow their items
 * when these are exchanged or moved, and that they survive a trip through an ini file.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "controls/IniObject.h"
#include "controls/KitCheckListBox.h"
#include "controls/StringListError.h"

class CheckListBox : public ::testing::Test, WithWidgetTestApp {
 protected:
  CheckListBox() {
    window.resize(200, 200);
    list = new TKitCheckListBox(&window);
    list->setGeometry(0, 0, 200, 200);
    for (const char* text : {"Application", "Worksheet", "Schedule", "Notice"}) list->AddItem(text);
    list->OnClickCheck = [this] { ++clickChecks; };
    list->OnStateChange = [this](int index) { changes << index; };
    window.show();
    // Lets the pending show and layout events run before a test asks for item positions.
    QCoreApplication::processEvents();
  }

  QList<int> states() const {
    QList<int> out;
    for (int i = 0; i < list->Count(); ++i) out << list->State(i);
    return out;
  }

  // A click x pixels from the item's left edge.
  void clickAt(int index, int x) {
    const QRect r = list->visualItemRect(list->item(index));
    clickWidget(list->viewport(), QPoint(r.left() + x, r.center().y()));
  }

  QWidget window;
  TKitCheckListBox* list;
  int clickChecks = 0;
  QList<int> changes;
};

TEST_F(CheckListBox, UntouchedItemsAreUncheckedAndEnabled) {
  EXPECT_FALSE(list->GetChecked(2));
  EXPECT_TRUE(list->EnabledItem(2));
  EXPECT_EQ(list->CheckedIndex(), -1);
  EXPECT_THROW(list->State(4), EStringListError);
  // The check strip adds 18 pixels to the plain list's item width; the click test uses its edge,
  // with x = 17 inside and 18 outside.
  EXPECT_EQ(list->GetItemWidth(0), list->TKitCustomListBox::GetItemWidth(0) + 18);
}

TEST_F(CheckListBox, ToggleCycle) {
  const struct {
    bool allowGrayed;
    TCheckBoxState from, to;
  } cases[] = {{false, cbUnchecked, cbChecked}, {true, cbUnchecked, cbGrayed}, {true, cbGrayed, cbChecked},
               {true, cbChecked, cbUnchecked}, {false, cbChecked, cbUnchecked}};
  for (const auto& c : cases) {
    list->SetAllowGrayed(c.allowGrayed);
    // Each row sets its own start state, so the cycle is checked one step at a time; with grayed
    // allowed it runs unchecked, grayed, checked, unchecked.
    list->SetState(1, c.from);
    list->setCurrentRow(1);
    sendKey(list, Qt::Key_Space, " ");
    EXPECT_EQ(list->State(1), c.to) << c.allowGrayed << " " << c.from;
  }
  // One event for each Space; the SetState calls above raise none.
  EXPECT_EQ(clickChecks, 5);
  list->SetItemEnabled(1, false);
  sendKey(list, Qt::Key_Space, " ");  // a disabled item stays
  EXPECT_EQ(list->State(1), cbUnchecked);
  EXPECT_EQ(clickChecks, 5);
}

TEST_F(CheckListBox, PlusAndMinusSetEveryEnabledItem) {
  list->SetItemEnabled(2, false);
  sendKey(list, Qt::Key_Plus, "+");
  EXPECT_EQ(states(), QList<int>({1, 1, 0, 1}));
  sendKey(list, Qt::Key_Minus, "-");
  EXPECT_EQ(states(), QList<int>({0, 0, 0, 0}));
  // One event for each key, not one for each item it changed.
  EXPECT_EQ(clickChecks, 2);
  list->SetCheckKind(TCheckKind::ckRadioButtons);
  const QList<int> radio = states();
  sendKey(list, Qt::Key_Plus, "+");  // no states change, the event still fires
  EXPECT_EQ(states(), radio);
  EXPECT_EQ(clickChecks, 3);
}

TEST_F(CheckListBox, RadioButtonsKeepExactlyOneChecked) {
  list->SetCheckKind(TCheckKind::ckRadioButtons);
  EXPECT_EQ(states(), QList<int>({1, 0, 0, 0}));  // the first when none was
  list->SetChecked(0, false);                      // clearing the checked one is refused
  EXPECT_EQ(list->CheckedIndex(), 0);
  list->SetChecked(2, true);
  EXPECT_EQ(states(), QList<int>({0, 0, 1, 0}));
  // An index below the list is brought up to the first item.
  list->SetCheckedIndex(-3);
  EXPECT_EQ(list->CheckedIndex(), 0);
  list->SetCheckedIndex(9);  // past the list: the last item
  EXPECT_EQ(list->CheckedIndex(), 3);
  list->SetState(3, cbGrayed);  // anything but checked reads unchecked
  EXPECT_EQ(list->State(3), cbUnchecked);
  list->SetAllowGrayed(true);
  EXPECT_FALSE(list->AllowGrayed());
}

TEST_F(CheckListBox, OnlyAClickOnTheCheckStripToggles) {
  clickAt(1, 17);
  EXPECT_TRUE(list->GetChecked(1));
  clickAt(2, 18);  // one pixel past the strip: selects only
  EXPECT_FALSE(list->GetChecked(2));
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(clickChecks, 1);
}

TEST_F(CheckListBox, StateChangesAreReportedOnceAndRepeatsAreIgnored) {
  list->SetChecked(1, true);
  list->SetChecked(1, true);
  list->SetItemEnabled(1, true);  // unchanged: nothing to do
  // The list holds item indexes: a single entry for item 1 means only the first SetChecked was
  // reported.
  EXPECT_EQ(changes, QList<int>({1}));
}

TEST_F(CheckListBox, StatesRoundTripThroughAnIniSectionAndBadItemsAreIgnored) {
  TempFolder dir;
  list->SetState(0, cbGrayed);
  list->SetChecked(2, true);
  auto ini = TIniObject::OpenIniFile(dir.file("s.ini"));
  list->SaveStatesTo(ini.get(), "TfrmPrintTypelstDocuments");
  EXPECT_EQ(ini->ReadInteger("TfrmPrintTypelstDocuments", "Count", -1), 4);
  EXPECT_EQ(ini->ReadInteger("TfrmPrintTypelstDocuments", "Item0", -1), 2);
  ini->WriteInteger("TfrmPrintTypelstDocuments", "Item1", 7);  // no state: ignored
  ini->WriteInteger("TfrmPrintTypelstDocuments", "Item3", -1);
  // Checking everything first shows what the restore leaves alone: item 0 becomes 2 (grayed)
  // again, while items 1 and 3 keep the 1 set here because 7 and -1 are no states.
  list->ApplyState(cbChecked, false);
  list->RestoreStatesFrom(ini.get(), "TfrmPrintTypelstDocuments");
  EXPECT_EQ(states(), QList<int>({2, 1, 1, 1}));
}

TEST_F(CheckListBox, ItemsOutsideTheListRaise) {
  EXPECT_THROW(list->Item(-1), EStringListError);
  EXPECT_THROW(list->DeleteItem(9), EStringListError);
  list->InsertItem(4, "Last");
  EXPECT_EQ(list->Item(4), "Last");
  list->DeleteItem(0);
  EXPECT_EQ(list->Item(0), "Worksheet");
}

TEST_F(CheckListBox, ExchangedAndMovedItemsCarryTheirStates) {
  list->SetState(0, cbGrayed);
  list->SetItemEnabled(3, false);
  list->ExchangeItems(0, 3);
  EXPECT_EQ(list->Item(0), "Notice");
  EXPECT_FALSE(list->EnabledItem(0));
  EXPECT_EQ(list->State(3), cbGrayed);
  // The order goes from Notice, Worksheet, Schedule, Application to Notice, Application,
  // Worksheet, Schedule, so index 3 now reads Schedule's untouched state.
  list->MoveItem(3, 1);
  EXPECT_EQ(list->Item(1), "Application");
  EXPECT_EQ(list->State(1), cbGrayed);
  EXPECT_EQ(list->State(3), cbUnchecked);
}
