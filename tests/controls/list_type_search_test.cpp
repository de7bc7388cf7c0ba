/*
 * Checks type-ahead selection in a list: typed keys build a prefix, and the first row that starts
 * with it is selected. TTypeAheadPrefix is tested alone first, then through the view's key events.
 * Both read time from a function, so the tests simulate pauses by changing a number instead of
 * waiting.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>

#include "WidgetTestApp.h"
#include "controls/TVKListViewTypeSearch.h"
#include "controls/TypeAheadPrefix.h"
#include "controls/WinKeyCode.h"

class ListTypeSearch : public ::testing::Test, WithWidgetTestApp {
 protected:
  ListTypeSearch() : view(nullptr, [this] { return now; }) {
    view.SetColumns({"Class:", "Left", "200", "Both", true});
    for (const char* r : {"8810\tClerical", "Abacus", "aBle", "Brick", "88 Keys", "bz"}) view.Items().Add(QString::fromUtf8(r));
    view.show();
    view.setFocus();
    view.OnClick = [this] { ++clicks; };
  }
  void type(int qtKey, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Keys go to the viewport, the inner widget of the scroll area, and not to the view itself.
    sendKey(view.viewport(), qtKey, text, mods);
  }
  // Declared before view, so it already has its value when view is constructed with the clock that
  // reads it.
  qint64 now = 100000;
  int clicks = 0;
  TTVKListViewTypeSearch view;
};

TEST_F(ListTypeSearch, PrefixRules) {
  qint64 t = 0;
  TTypeAheadPrefix p([&] { return t; });
  struct Step {
    qint64 at;
    int key;
    const char* text;
    Qt::KeyboardModifiers mods;
    bool handled;
    const char* prefix;
  };
  const Step steps[] = {
      {0, 'A', "a", Qt::NoModifier, true, "a"},
      {500, 'B', "b", Qt::NoModifier, true, "ab"},
      {600, kit::VK_BACK, "\b", Qt::NoModifier, true, "a"},
      {700, kit::VK_BACK, "\b", Qt::NoModifier, false, ""},
      {800, kit::VK_NUMPAD0 + 1, "1", Qt::KeypadModifier, true, "1"},
      {900, 112, "", Qt::NoModifier, false, ""},  // F1 types nothing
      {1000, 'A', "A", Qt::ShiftModifier, false, ""},
      {1100, kit::VK_SPACE, " ", Qt::NoModifier, false, ""},
      {1200, 'C', "c", Qt::NoModifier, true, "c"},
      {3200, 'D', "d", Qt::NoModifier, true, "cd"},   // exactly 2 s still counts
      {6300, 'E', "e", Qt::NoModifier, true, "e"},    // a 3 s pause starts afresh
  };
  for (const Step& s : steps) {
    t = s.at;
    EXPECT_EQ(p.Key(s.key, kit::ShiftState(s.mods), QString::fromUtf8(s.text)), s.handled) << s.at;
    EXPECT_EQ(p.Prefix(), QString::fromUtf8(s.prefix)) << s.at;
  }
}

// Rows count from 0 and case is ignored: "ab" fits Abacus (1) before aBle (2), "abl" only aBle,
// and Backspace returns to Abacus.
TEST_F(ListTypeSearch, TypingSelectsTheFirstMatchingRow) {
  type(Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(view.ItemIndex(), 1);
  type(Qt::Key_B, QStringLiteral("b"));
  EXPECT_EQ(view.ItemIndex(), 1);
  type(Qt::Key_L, QStringLiteral("l"));
  EXPECT_EQ(view.ItemIndex(), 2);
  type(Qt::Key_Backspace, QStringLiteral("\b"));
  EXPECT_EQ(view.ItemIndex(), 1);
  // One click per matching key, including the "b" that left the selection on the same row.
  EXPECT_EQ(clicks, 4);
  now += 3000;
  type(Qt::Key_B, QStringLiteral("b"));
  EXPECT_EQ(view.ItemIndex(), 3);
  type(Qt::Key_Q, QStringLiteral("q"));  // no row starts "bq": nothing changes
  EXPECT_EQ(view.ItemIndex(), 3);
  now += 3000;
  type(Qt::Key_8, QStringLiteral("8"), Qt::KeypadModifier);
  type(Qt::Key_8, QStringLiteral("8"), Qt::KeypadModifier);
  EXPECT_EQ(view.Prefix(), QStringLiteral("88"));
  // Row 4, "88 Keys", matches as well, but row 0 comes first.
  EXPECT_EQ(view.ItemIndex(), 0);
  // Space ends the prefix even though "88 Keys" has one in that place.
  type(Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(view.Prefix(), QString());
  // Arrow keys still move the selection, from row 0 to row 1.
  type(Qt::Key_Down, QString());
  EXPECT_EQ(view.ItemIndex(), 1);
}

TEST_F(ListTypeSearch, EmptyListTypesWithoutError) {
  view.Items().Clear();
  type(Qt::Key_A, QStringLiteral("a"));
  EXPECT_EQ(view.ItemIndex(), -1);
  EXPECT_EQ(clicks, 0);
}
