/*
 * Checks sorting by header click in TListViewSorted and the text comparison beneath it,
 * CompareListTexts. The fixture adds four rows in unsorted order, and column reads one column from
 * top to bottom, so a test compares whole orders. Numbers, with or without a dollar sign and
 * commas, are ordered by value and come before other texts.
 */
#include <gtest/gtest.h>

#include <QHeaderView>

#include "WidgetTestApp.h"
#include "controls/ListSortKey.h"
#include "controls/ListViewSorted.h"

class ListViewSorted : public ::testing::Test, WithWidgetTestApp {
 protected:
  ListViewSorted() {
    view.SetColumns({QStringLiteral("Class:"), QStringLiteral("Payroll:")});
    view.AddRow({QStringLiteral("b"), QStringLiteral("$9,000")});
    view.AddRow({QStringLiteral("C"), QStringLiteral("$10,000")});
    view.AddRow({QStringLiteral("a"), QStringLiteral("$-1,234")});
    // Has no second cell; its Payroll text reads as empty.
    view.AddRow({QStringLiteral("d")});
  }
  QStringList column(int c) const {
    QStringList out;
    for (int i = 0; i < view.topLevelItemCount(); ++i) out << TListViewSorted::ColumnText(view.topLevelItem(i), c);
    return out;
  }
  TListViewSorted view;
};

TEST_F(ListViewSorted, HeaderClicksSortAscendingDescendingAscending) {
  view.ColumnClick(0);
  EXPECT_EQ(column(0), QStringList({"a", "b", "C", "d"}));
  EXPECT_TRUE(view.SortAscending());
  view.ColumnClick(0);
  EXPECT_EQ(column(0), QStringList({"d", "C", "b", "a"}));
  EXPECT_FALSE(view.SortAscending());
  view.ColumnClick(0);
  EXPECT_EQ(column(0), QStringList({"a", "b", "C", "d"}));
  view.AddRow({QStringLiteral("0")});
  EXPECT_EQ(column(0).last(), QStringLiteral("0"));  // added rows stay where they are
}

TEST_F(ListViewSorted, MoneyColumnSortsByValueBeforeTexts) {
  view.ColumnClick(1);
  EXPECT_EQ(column(1), QStringList({"$-1,234", "$9,000", "$10,000", ""}));
  view.ColumnClick(1);
  // Descending reverses the whole order, so the blank that came last now comes first.
  EXPECT_EQ(column(1), QStringList({"", "$10,000", "$9,000", "$-1,234"}));
}

TEST_F(ListViewSorted, ComparisonTable) {
  struct Case {
    const char *a, *b;
    int result;
  };
  // "12.5" equals "$12.50" because values are compared. A lone "$" and "1,2x" do not read as
  // numbers, so they sort as texts, after "1".
  const Case cases[] = {{"abc", "ABC", 0}, {"abc", "abd", -1}, {"$10,000", "$9,000", 1}, {"12.5", "$12.50", 0},
                        {"$-1,234", "0", -1}, {"100", "apple", -1}, {"apple", "100", 1}, {"", "a", -1},
                        {"$", "1", 1}, {"1,2x", "1", 1}};
  for (const Case& c : cases)
    EXPECT_EQ(CompareListTexts(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.result) << c.a << " " << c.b;
}

TEST_F(ListViewSorted, SettersSortAsWrittenAndIgnoreBadColumns) {
  view.SetSortedColumn(0);
  // Setting the direction does not toggle it, unlike a second click on the same header.
  view.SetSortAscending(true);  // as the class-code window's form writes it
  EXPECT_TRUE(view.SortAscending());
  EXPECT_EQ(column(0), QStringList({"a", "b", "C", "d"}));
  view.SetSortAscending(false);
  EXPECT_FALSE(view.SortAscending());
  EXPECT_EQ(column(0), QStringList({"d", "C", "b", "a"}));
  // With two columns only 0 and 1 are valid; other values leave both the column and the direction
  // untouched.
  view.SetSortedColumn(-1);
  view.SetSortedColumn(2);
  EXPECT_EQ(view.SortedColumn(), 0);
  EXPECT_FALSE(view.SortAscending());
}

TEST_F(ListViewSorted, NothingSortsOutsideReportStyle) {
  view.SetViewStyle(TViewStyle::vsList);
  view.ColumnClick(0);
  EXPECT_EQ(view.SortedColumn(), -1);
  EXPECT_TRUE(view.SortAscending());
  EXPECT_EQ(column(0), QStringList({"b", "C", "a", "d"}));
}

TEST_F(ListViewSorted, EqualTextsKeepTheirOrderAndHeaderClickReachesTheEvent) {
  view.clear();
  // The second cell records the insertion number, so equal first cells can be told apart after
  // sorting.
  for (const char* t : {"x", "X", "y", "x"}) view.AddRow({QString::fromUtf8(t), QString::number(view.topLevelItemCount())});
  int clicked = -1;
  view.OnColumnClick = [&](int c) { clicked = c; };
  // Goes through the header's signal instead of ColumnClick, so the connection between them is
  // tested too.
  emit view.header()->sectionClicked(0);
  EXPECT_EQ(clicked, 0);
  EXPECT_EQ(column(1), QStringList({"0", "1", "3", "2"}));
}
