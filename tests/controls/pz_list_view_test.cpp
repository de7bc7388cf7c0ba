/*
 * Exercises a multi-column list on two levels. Most tests drive TPZListModel directly, with rows
 * given as tab-separated text, and check selection, current row, sorting and keys without a
 * widget. The last two send mouse events to the viewport of a real TPZListView and check that
 * clicks reach the same behaviour through the header and the rows. The sorting and ellipsis
 * helpers are also tested by themselves.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QRandomGenerator>

#include <QScrollBar>
#include <QWidget>

#include "WidgetTestApp.h"
#include "controls/PZEllipsis.h"
#include "controls/PZListModel.h"
#include "controls/PZListView.h"
#include "controls/PZQuickSort.h"
#include "controls/WinKeyCode.h"

class PZListView : public ::testing::Test, WithWidgetTestApp {};

namespace {

// Builds a model with two columns that sort both ways. Ten visible rows are more than the short
// lists here hold, so scrolling plays no part unless a test sets a smaller number.
TPZListModel modelWith(std::initializer_list<const char*> rows, bool multi = false) {
  TPZListModel m;
  m.Columns().Add(QStringLiteral("Class:"), TPZColumnAlignment::Left, true, TPZSortKind::Both, 100);
  m.Columns().Add(QStringLiteral("Rate:"), TPZColumnAlignment::Right, true, TPZSortKind::Both, 50);
  for (const char* r : rows) m.Add(QString::fromUtf8(r));
  m.SetMultiSelect(multi);
  m.SetVisibleRows(10);
  return m;
}

// Draws the selection as one character per row, so a failed comparison shows the whole pattern:
// rows 1 to 3 of five give ".xxx.".
QString selection(const TPZListModel& m) {
  QString s;
  for (int i = 0; i < m.Count(); ++i) s += m.Selected(i) ? QLatin1Char('x') : QLatin1Char('.');
  return s;
}

}  // namespace

TEST_F(PZListView, ColumnTextsAndFormColumns) {
  EXPECT_EQ(TPZListModel::ColumnText(u"A\tB", 0), QStringLiteral("A"));
  EXPECT_EQ(TPZListModel::ColumnText(u"A\tB", 1), QStringLiteral("B"));
  EXPECT_TRUE(TPZListModel::ColumnText(u"A", 1).isEmpty());
  // An empty cell between two tabs still counts as a column, so C stays column 2 and is not moved
  // up to 1.
  EXPECT_TRUE(TPZListModel::ColumnText(u"A\t\tC", 1).isEmpty());
  TPZColumns cols;
  // Five values describe a column: caption, alignment, width, sort kind and resizable. In the
  // second group "Centre" reads as Right, the width 4 is raised to 16 and "Sideways" reads as
  // None, so odd values do not stop the reading.
  cols.ReadFormList({"Class:", "Left", "272", "Both", true, "Rate:", "Centre", "4", "Sideways", false});
  ASSERT_EQ(cols.Count(), 2);
  EXPECT_EQ(cols.Item(0).Width, 272);
  EXPECT_EQ(cols.Item(0).SortKind, TPZSortKind::Both);
  EXPECT_EQ(cols.Item(1).Alignment, TPZColumnAlignment::Right);
  EXPECT_EQ(cols.Item(1).Width, 16);
  EXPECT_EQ(cols.Item(1).SortKind, TPZSortKind::None);
  EXPECT_FALSE(cols.Item(1).Resizable);
  EXPECT_EQ(cols.IndexOf(QStringLiteral("rate:")), 1);
  EXPECT_EQ(cols.FormList().at(1).toString(), QStringLiteral("Left"));
}

TEST_F(PZListView, SelectionModesWithAndWithoutMultiSelect) {
  struct Step {
    int row;
    TPZSelectMode mode;
    const char* single;  // selection afterwards without loMultiSelect
    const char* multi;   // and with it
  };
  using M = TPZSelectMode;
  // The steps run in order on one model, each building on the selection before it. With
  // multi-select, row 1 is the anchor, Range to 3 gives ".xxx.", Toggle adds row 0, Focus on 4
  // selects nothing and the next Toggle adds row 4. Without it, Range, Toggle and Focus leave the
  // selection at row 1. A negative row clears both.
  const Step steps[] = {
      {1, M::Single, ".x...", ".x..."}, {3, M::Range, ".x...", ".xxx."}, {0, M::Toggle, ".x...", "xxxx."},
      {4, M::Focus, ".x...", "xxxx."},  {4, M::Toggle, ".x...", "xxxxx"}, {2, M::Collapse, "..x..", "..x.."},
      {-5, M::Single, ".....", "....."},
  };
  for (bool multi : {false, true}) {
    TPZListModel m = modelWith({"a", "b", "c", "d", "e"}, multi);
    for (const Step& s : steps) {
      m.SelectRow(s.row, s.mode);
      EXPECT_EQ(selection(m), QString::fromLatin1(multi ? s.multi : s.single)) << "row " << s.row << " mode " << int(s.mode);
    }
    EXPECT_EQ(m.ItemIndex(), -1);
    EXPECT_EQ(m.SelectedCount(), 0);
  }
  TPZListModel m = modelWith({"a", "b", "c"}, true);
  m.SelectRow(9, TPZSelectMode::Single);
  // SelectRow pulls a row past the end back to the last one, here 9 to 2.
  EXPECT_EQ(m.ItemIndex(), 2);
  m.SelectRow(0, TPZSelectMode::Range);
  EXPECT_EQ(selection(m), QStringLiteral("xxx"));
  // A range moves the current row but keeps its anchor, so a later range would again start from
  // row 2.
  EXPECT_EQ(m.Anchor(), 2);
  EXPECT_EQ(m.SelectedCount(), 3);
}

TEST_F(PZListView, ItemIndexFollowsRowOperations) {
  TPZListModel m = modelWith({"a", "b", "c", "d"});
  // The current row is "c", and the index must follow that text. The rows become a x b c d, then a
  // x b c y d, x b c y d, c b x y d and finally b x y c d, with "c" at 3, 3, 2, 0 and 3.
  m.SetItemIndex(2);
  m.Insert(1, QStringLiteral("x"));
  EXPECT_EQ(m.ItemIndex(), 3);
  m.Insert(4, QStringLiteral("y"));
  EXPECT_EQ(m.ItemIndex(), 3);
  m.Delete(0);
  EXPECT_EQ(m.ItemIndex(), 2);
  m.Exchange(2, 0);
  EXPECT_EQ(m.ItemIndex(), 0);
  m.Move(0, 3);
  EXPECT_EQ(m.ItemIndex(), 3);
  EXPECT_EQ(m.Text(3), QStringLiteral("c"));
  // Unlike SelectRow, SetItemIndex ignores a row past the end: with five rows the index stays 3
  // and does not become 4.
  m.SetItemIndex(99);
  EXPECT_EQ(m.ItemIndex(), 3);
  while (m.Count() > 0) m.Delete(0);
  EXPECT_EQ(m.ItemIndex(), -1);
  EXPECT_EQ(m.Count(), 0);
  m.Add(QStringLiteral("z"));
  m.SetItemIndex(0);
  m.Clear();
  EXPECT_EQ(m.ItemIndex(), -1);
  EXPECT_EQ(m.Anchor(), 0);
}

TEST_F(PZListView, SortKindFitsTheDirectionAndAddingUnsorts) {
  TPZListModel m;
  m.Columns().Add(QStringLiteral("None"), TPZColumnAlignment::Left, true, TPZSortKind::None, 50);
  m.Columns().Add(QStringLiteral("Asc"), TPZColumnAlignment::Left, true, TPZSortKind::Ascending, 50);
  m.Columns().Add(QStringLiteral("Desc"), TPZColumnAlignment::Left, true, TPZSortKind::Descending, 50);
  m.Columns().Add(QStringLiteral("Both"), TPZColumnAlignment::Left, true, TPZSortKind::Both, 50);
  for (const char* r : {"1\tb\tb\tb", "2\tc\tc\tc", "3\ta\ta\ta"}) m.Add(QString::fromUtf8(r));
  using D = TPZListViewSortedDir;
  struct Case {
    int column;
    D asked;
    D result;
    bool sorted;
    const char* order;
  };
  // A one-way column overrides the direction asked for, while a Both column takes it as asked. The
  // order string joins the first cells: descending on c, b, a reads "213", ascending reads "312".
  const Case cases[] = {{2, D::sdAscending, D::sdDescending, true, "213"}, {1, D::sdDescending, D::sdAscending, true, "312"},
                        {3, D::sdDescending, D::sdDescending, true, "213"}, {3, D::sdAscending, D::sdAscending, true, "312"}};
  for (const Case& c : cases) {
    m.SortRequest(true, c.column, c.asked);
    EXPECT_EQ(m.SortedColumn(), c.column);
    EXPECT_EQ(m.SortedDirection(), c.result);
    EXPECT_EQ(m.Sorted(), c.sorted);
    QString order;
    for (int i = 0; i < m.Count(); ++i) order += m.CellText(i, 0).toString();
    EXPECT_EQ(order, QString::fromLatin1(c.order));
  }
  m.SortRequest(true, 0, D::sdAscending);  // a None column is never chosen
  EXPECT_EQ(m.SortedColumn(), 3);
  // Adding appends the row and drops the sorted flag without sorting again. SetSorted then sorts
  // by the remembered column 3, where "0" comes before the letters.
  m.Add(QStringLiteral("0\t0\t0\t0"));
  EXPECT_FALSE(m.Sorted());
  EXPECT_EQ(m.CellText(3, 0), QStringLiteral("0"));
  m.SetSorted(true);
  EXPECT_TRUE(m.Sorted());
  EXPECT_EQ(m.CellText(0, 0), QStringLiteral("0"));
}

TEST_F(PZListView, SeventyThousandRowsSortWithSwapsKeptInStep) {
  TPZListModel m = modelWith({});
  std::vector<int> parallel;
  QRandomGenerator rng(7);
  constexpr int rows = 70000;
  for (int i = 0; i < rows; ++i) {
    const int v = int(rng.bounded(5000));
    // Zero padding to five digits makes text order equal number order. 5000 possible values over
    // 70000 rows force many ties, and the second cell records where each row started.
    m.Add(QStringLiteral("%1\t%2").arg(v, 5, 10, QLatin1Char('0')).arg(i));
    parallel.push_back(i);
  }
  // The hook repeats each swap on the outside array. If one swap were not reported, the second
  // cell and parallel would disagree at some row below.
  m.OnSwapItems = [&](int a, int b) { std::swap(parallel[size_t(a)], parallel[size_t(b)]); };
  m.SetSorted(true);
  ASSERT_EQ(m.Count(), rows);
  for (int i = 0; i < rows; ++i) {
    if (i > 0) {
      ASSERT_LE(m.CellText(i - 1, 0).compare(m.CellText(i, 0)), 0) << i;
    }
    ASSERT_EQ(m.CellText(i, 1).toInt(), parallel[size_t(i)]) << i;
  }
  // The comparer gets row positions, not texts, and looks them up in parallel. It works only
  // because the swap hook keeps that array in step while the sort is running.
  m.OnCompareItems = [&](int a, int b, int) { return parallel[size_t(a)] < parallel[size_t(b)] ? -1 : parallel[size_t(a)] > parallel[size_t(b)]; };
  m.SetSortedDirection(TPZListViewSortedDir::sdDescending);
  EXPECT_EQ(parallel.front(), rows - 1);
  EXPECT_EQ(m.CellText(0, 1).toInt(), rows - 1);
}

TEST_F(PZListView, QuickSortHandlesSmallAndEqualRuns) {
  for (std::vector<int> v : {std::vector<int>{}, {1}, {2, 1}, {3, 1, 2}, {5, 5, 5, 5}, {2, 1, 2, 1, 2, 1, 0, 3}}) {
    std::vector<int> expected = v;
    std::sort(expected.begin(), expected.end());
    // The sort sees no elements, just positions passed to the two callbacks, so the same code can
    // sort whatever the callbacks reach.
    PZQuickSort(
        v.size(), [&](size_t a, size_t b) { return v[a] < v[b] ? -1 : v[a] > v[b]; },
        [&](size_t a, size_t b) { std::swap(v[a], v[b]); });
    EXPECT_EQ(v, expected);
  }
}

TEST_F(PZListView, KeysMoveTheSelection) {
  TPZListModel m = modelWith({"a", "b", "c", "d", "e", "f"}, true);
  m.SetVisibleRows(2);
  EXPECT_TRUE(m.KeyDown(kit::VK_DOWN, Qt::NoModifier));
  EXPECT_EQ(m.ItemIndex(), 0);
  // Page down moves by the two visible rows, from 0 to 2, and scrolls just far enough to show it:
  // 2 - 2 + 1 = 1.
  m.KeyDown(kit::VK_NEXT, Qt::NoModifier);
  EXPECT_EQ(m.ItemIndex(), 2);
  EXPECT_EQ(m.TopRow(), 1);
  m.KeyDown(kit::VK_END, Qt::ShiftModifier);
  EXPECT_EQ(selection(m), QStringLiteral("..xxxx"));
  // Ctrl moves the current row without touching the selection, which lets Space add row 0 to it
  // afterwards.
  m.KeyDown(kit::VK_HOME, Qt::ControlModifier);
  EXPECT_EQ(m.ItemIndex(), 0);
  EXPECT_EQ(m.TopRow(), 0);
  EXPECT_EQ(selection(m), QStringLiteral("..xxxx"));
  EXPECT_TRUE(m.KeyDown(kit::VK_SPACE, Qt::NoModifier));
  EXPECT_EQ(selection(m), QStringLiteral("x.xxxx"));
  // Up on the first row has nowhere to go and is reported as not handled.
  EXPECT_FALSE(m.KeyDown(kit::VK_UP, Qt::NoModifier));
}

TEST_F(PZListView, EllipsisCutsFromTheEnd) {
  const QFontMetrics fm(QFont(QStringLiteral("Liberation Sans"), 10));
  const QString text = QStringLiteral("CLERICAL OFFICE EMPLOYEES");
  EXPECT_EQ(PZEllipsis(text, fm, 1000), text);
  const int width = fm.horizontalAdvance(QStringLiteral("CLERICAL..."));
  EXPECT_EQ(PZEllipsis(text, fm, width), QStringLiteral("CLERICAL..."));
  // At least one character is kept even if it does not fit, and the dots are left out when there
  // is no room for them.
  EXPECT_EQ(PZEllipsis(QStringLiteral("W"), fm, 2), QStringLiteral("W"));
  const QString cut = PZEllipsis(QStringLiteral("WW"), fm, fm.horizontalAdvance(QStringLiteral("W")));
  EXPECT_EQ(cut, QStringLiteral("W"));
}

TEST_F(PZListView, HeaderClicksSortAndDividerDragStopsAt16) {
  TPZListView view;
  view.resize(300, 200);
  view.SetColumns({"Class:", "Left", "100", "Both", true, "Rate:", "Right", "60", "Both", true, "Code:", "Left", "60", "None", true});
  for (const char* r : {"b\t2\tx", "c\t1\ty", "a\t3\tz"}) view.Items().Add(QString::fromUtf8(r));
  view.show();
  int headerClicks = 0;
  view.OnHeaderClick = [&] { ++headerClicks; };
  QWidget* vp = view.viewport();
  const int y = 3;
  auto firsts = [&] {
    QString s;
    for (int i = 0; i < view.Items().Count(); ++i) s += view.Items().CellText(i, 0).toString();
    return s;
  };
  clickWidget(vp, QPoint(20, y));
  EXPECT_TRUE(view.Sorted());
  EXPECT_EQ(firsts(), QStringLiteral("abc"));
  clickWidget(vp, QPoint(20, y));
  EXPECT_EQ(firsts(), QStringLiteral("cba"));
  // Rate is now sorted descending, 3, 2, 1, and those rows start with a, b, c.
  clickWidget(vp, QPoint(130, y));  // another Both column keeps the direction
  EXPECT_EQ(view.SortedColumn(), 1);
  EXPECT_EQ(firsts(), QStringLiteral("abc"));
  clickWidget(vp, QPoint(190, y));  // a None column does nothing
  EXPECT_EQ(view.SortedColumn(), 1);
  EXPECT_EQ(headerClicks, 3);
  // Drag the first divider (x = 100) far to the left.
  sendMouse(vp, QEvent::MouseButtonPress, QPoint(99, y));
  QMouseEvent move(QEvent::MouseMove, QPointF(-50, y), QPointF(-50, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(vp, &move);
  // The press was one pixel left of the divider, and the line keeps that offset. The column can
  // lose 100 - 16 = 84, so the line stops at 99 - 84 = 15.
  EXPECT_EQ(view.ResizeLineX(), 99 - (100 - 16));
  sendMouse(vp, QEvent::MouseButtonRelease, QPoint(-50, y));
  EXPECT_EQ(view.Columns().Item(0).Width, 16);
}

TEST_F(PZListView, RowClicksSelectAndPaintHighlight) {
  TPZListView view;
  view.resize(300, 200);
  view.SetColumns({"Class:", "Left", "100", "Both", true});
  for (int i = 0; i < 50; ++i) view.Items().Add(QStringLiteral("row %1").arg(i));
  view.show();
  int clicks = 0;
  view.OnClick = [&] { ++clicks; };
  // Two pixels into the third row, counted below the header with the list unscrolled.
  const int row2 = view.HeaderHeight() + 2 * view.ItemHeight() + 2;
  clickWidget(view.viewport(), QPoint(20, row2));
  EXPECT_EQ(view.ItemIndex(), 2);
  EXPECT_EQ(clicks, 1);
  const QImage shot = view.viewport()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(50, row2), view.palette().color(QPalette::Highlight));
  // The highlight ends with the columns: x = 50 is inside the 100 wide column, x = 250 is beyond
  // it.
  EXPECT_EQ(shot.pixelColor(250, row2), view.palette().color(QPalette::Base));
  view.SetItemIndex(40);
  // Scrolling down puts the chosen row last in view, so the top row is the visible count less one
  // above it.
  EXPECT_EQ(view.TopRow(), 40 - view.VisibleRows() + 1);
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 50 - view.VisibleRows());
}
