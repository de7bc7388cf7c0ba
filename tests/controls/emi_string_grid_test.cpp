/*
 * Drives a grid of four columns and three rows through its setters, its cell painting and real key
 * presses, then reads back cell texts, alignment, pixels and the current cell. The fixture builds
 * a new form and grid for each test, so settings and callbacks do not carry over.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include "WidgetTestApp.h"
#include "controls/EmiStringGrid.h"

class EmiStringGrid : public ::testing::Test, WithWidgetTestApp {
 protected:
  EmiStringGrid() {
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.resize(300, 100);
  }
  // The form must be declared before the grid: members are destroyed in reverse order, so the grid
  // leaves its parent before the form deletes its remaining children.
  QWidget form;
  TEmiStringGrid grid{&form};
};

TEST_F(EmiStringGrid, TitlesFillTheFirstColumnAndRow) {
  grid.SetCells(0, 2, QStringLiteral("old"));
  // Two titles for three rows: the third title cell is emptied, so "old" must be gone.
  grid.SetRowTitles({QStringLiteral("Deviation"), QStringLiteral("Filed")});
  grid.Loaded();
  EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Deviation"));
  EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("Filed"));
  EXPECT_EQ(grid.Cells(0, 2), QString());
  // Cells takes column, then row. Column titles also start at (0, 0), so "A" replaces "Deviation"
  // there.
  grid.SetColTitles({QStringLiteral("A"), QStringLiteral("B")});
  EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("B"));
  EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("A"));
  int object = 0;
  grid.SetObjects(2, 2, &object);
  EXPECT_EQ(grid.Objects(2, 2), &object);
  EXPECT_EQ(grid.Objects(1, 1), nullptr);
}

TEST_F(EmiStringGrid, AlignmentAndWrappingSetters) {
  EXPECT_EQ(grid.DefaultCellsAlignment(), TCellAlignment::caTopLeft);
  EXPECT_FALSE(grid.DefaultMultiLineCells());
  // Wrapping and an alignment outside the top row exclude each other, and the later setter wins:
  // centring turns wrapping off, while turning wrapping on moves the alignment to the top and
  // keeps its horizontal part.
  grid.SetDefaultMultiLineCells(true);
  grid.SetDefaultCellsAlignment(TCellAlignment::caCenter);
  EXPECT_FALSE(grid.DefaultMultiLineCells());
  struct Case {
    TCellAlignment before, after;
  };
  const Case cases[] = {{TCellAlignment::caBottomRight, TCellAlignment::caTopRight},
                        {TCellAlignment::caMiddleLeft, TCellAlignment::caTopLeft},
                        {TCellAlignment::caBottomCenter, TCellAlignment::caTopCenter},
                        {TCellAlignment::caTopRight, TCellAlignment::caTopRight}};
  for (const Case& c : cases) {
    grid.SetDefaultMultiLineCells(false);
    grid.SetDefaultCellsAlignment(c.before);
    grid.SetDefaultMultiLineCells(true);
    EXPECT_EQ(grid.DefaultCellsAlignment(), c.after);
  }
  grid.SetDefaultCellsAlignment(TCellAlignment::caTopCenter);
  EXPECT_TRUE(grid.DefaultMultiLineCells());
}

TEST_F(EmiStringGrid, GetCellColorShadesAndCentresOneCell) {
  grid.SetFixedCols(0);
  grid.SetCells(1, 1, QStringLiteral("I"));
  grid.SetCells(2, 1, QStringLiteral("I"));
  // The callback gets row before column, the reverse of SetCells. Its changes must hold for one
  // cell only, so the second paint, of column 2, shows the defaults again.
  grid.OnGetCellColor = [](int row, int col, TGridDrawState, TCellAlignment& a, bool&, QBrush& brush, QFont&, QColor&) {
    if (row == 1 && col == 1) {
      brush = QColor(0xc0, 0xc0, 0xc0);
      a = TCellAlignment::caCenter;
    }
  };
  QImage image(64, 24, QImage::Format_RGB32);
  // Finds the leftmost column with dark text; the shaded background has grey value 192 and is not
  // counted.
  auto darkColumns = [&](const QImage& img) {
    int first = -1;
    for (int x = 0; x < img.width() && first < 0; ++x)
      for (int y = 0; y < img.height(); ++y)
        if (qGray(img.pixel(x, y)) < 100) {
          first = x;
          break;
        }
    return first;
  };
  {
    QPainter p(&image);
    grid.PaintCell(p, image.rect(), 1, 1, {});
  }
  EXPECT_EQ(image.pixel(1, 1), qRgb(0xc0, 0xc0, 0xc0));
  EXPECT_GT(darkColumns(image), 20);  // centred
  {
    QPainter p(&image);
    grid.PaintCell(p, image.rect(), 1, 2, {});
  }
  EXPECT_EQ(QColor(image.pixel(1, 1)), grid.palette().color(QPalette::Base));
  EXPECT_LT(darkColumns(image), 6);  // the default top-left
}

TEST_F(EmiStringGrid, FixedCellsEditingKeyPressSelectCellAndExit) {
  grid.SetEditing(true);
  auto* other = new QLineEdit(&form);
  other->move(0, 150);
  form.resize(400, 300);
  form.show();
  QApplication::setActiveWindow(&form);
  grid.setFocus();
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_FALSE(grid.item(0, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(grid.item(1, 1)->flags() & Qt::ItemIsEditable);
  grid.OnSelectCell = [](int col, int, bool& can) { can = col != 3; };
  EXPECT_FALSE(grid.MoveTo(3, 2));
  EXPECT_TRUE(grid.MoveTo(2, 2));
  EXPECT_EQ(grid.Col(), 2);
  sendKey(&grid, Qt::Key_Right);
  EXPECT_EQ(grid.Col(), 2);
  sendKey(&grid, Qt::Key_Up);
  EXPECT_EQ(grid.Row(), 1);
  sendKey(&grid, Qt::Key_Up);  // the fixed row is no cell to move to
  EXPECT_EQ(grid.Row(), 1);
  // A null character drops the key and a changed one replaces it, so typing "1x,5" leaves "1.5".
  grid.OnKeyPress = [](QChar& key) {
    if (key == QLatin1Char('x')) key = QChar();
    if (key == QLatin1Char(',')) key = QLatin1Char('.');
  };
  grid.edit(grid.currentIndex());
  auto* editor = grid.findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  typeText(editor, QStringLiteral("1x,5"));
  EXPECT_EQ(editor->text(), QStringLiteral("1.5"));
  int exits = 0;
  grid.OnExit = [&] { ++exits; };
  // Leaving the editor for a widget outside the grid stores the text and counts as one exit of the
  // grid.
  other->setFocus();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("1.5"));
}
