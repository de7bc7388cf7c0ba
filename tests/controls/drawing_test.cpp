/*
 * Builds small images, pictures and widget trees whose pixels are known in advance, runs a kit
 * function on them and compares chosen pixels, sizes or positions with the expected values. Where
 * a QPainter draws into a test's canvas, it is ended before the pixels are read. The parent-image
 * tests use two helper widgets: an opaque one that notes whether it was painted as a copy, and one
 * that copies its background during its own paint event. Other tests cover text shortening, window
 * placement, queued events, cursors and the active window.
 */
#include <QPainter>
#include <QPicture>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "GuiApplication.h"
#include "controls/BitmapCell.h"
#include "controls/DisabledImage.h"
#include "controls/KillMessage.h"
#include "controls/KitCursors.h"
#include "controls/ParentImage.h"
#include "controls/ScreenPlacement.h"
#include "controls/ShortenString.h"

namespace {

// Each pixel tells where it came from: red = x, green = y.
QImage coordinateImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x, y, 0));
  return image;
}

struct CellCase {
  int columns, rows, index;
  int width, height, left, top;
};

class BitmapCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(BitmapCellTest, CopiesTheCell) {
  const CellCase c = GetParam();
  QImage cell;
  // 96 / 6 gives cells 16 wide and 39 / 3 gives 13 high. Index 7 counts row by row: 7 / 6 is row 1
  // and 7 % 6 is column 1, so that cell starts at (16, 13).
  kit::AssignBitmapCell(coordinateImage(96, 39), cell, c.columns, c.rows, c.index);
  ASSERT_EQ(cell.size(), QSize(c.width, c.height));
  EXPECT_EQ(cell.pixel(0, 0), qRgb(c.left, c.top, 0));
  EXPECT_EQ(cell.pixel(c.width - 1, c.height - 1), qRgb(c.left + c.width - 1, c.top + c.height - 1, 0));
}

// Index -2 gives the first cell. Zero columns and rows count as one each, so the whole image comes
// back. Four columns by one row make cells 24 wide, and index 3 starts at 3 * 24 = 72.
INSTANTIATE_TEST_SUITE_P(Cases, BitmapCellTest,
                         ::testing::Values(CellCase{6, 3, 7, 16, 13, 16, 13},   // second row, second column
                                           CellCase{6, 3, 0, 16, 13, 0, 0},
                                           CellCase{6, 3, 17, 16, 13, 80, 26},  // the last cell
                                           CellCase{6, 3, -2, 16, 13, 0, 0},    // index below 0
                                           CellCase{0, 0, 0, 96, 39, 0, 0},     // one cell
                                           CellCase{4, 1, 3, 24, 39, 72, 0}));

TEST(BitmapCell, KeepsTransparency) {
  QImage strip(8, 4, QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  // Two columns make cells 4 wide, so cell 1 starts at x = 4 and this pixel becomes (1, 1) in the
  // cell.
  strip.setPixel(5, 1, qRgba(255, 0, 0, 255));
  QImage cell;
  kit::AssignBitmapCell(strip, cell, 2, 1, 1);
  EXPECT_EQ(qAlpha(cell.pixel(0, 0)), 0);
  EXPECT_EQ(cell.pixel(1, 1), qRgba(255, 0, 0, 255));
}

TEST(BitmapCell, PictureCellOnSilver) {
  KIT_REQUIRE_WIDGETS();
  QPicture picture;
  {
    // The inner scope ends the painter, which finishes the recording before the picture is
    // replayed.
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, 20, 10), Qt::white);  // sets the picture's bounds
    // With bounds of 20 by 10, cell 1 starts at x = 10, which puts this square at (2, 2) in the
    // cell.
    p.fillRect(QRect(12, 2, 2, 2), Qt::black);
  }
  QImage cell;
  kit::AssignBitmapCell(picture, cell, 2, 1, 1);
  ASSERT_EQ(cell.size(), QSize(10, 10));
  EXPECT_EQ(QColor(cell.pixel(2, 2)), QColor(Qt::black));
  EXPECT_EQ(QColor(cell.pixel(0, 0)), QColor(Qt::white));
}

TEST(DisabledImage, ShapeInShadowWithHighlightBelowRight) {
  QImage glyph(5, 5, QImage::Format_RGB32);
  glyph.fill(Qt::white);
  // Two different dark colours come out as the same shadow: a pixel counts as shape because it
  // differs from the white given as transparent, whatever its own colour.
  glyph.setPixel(1, 1, qRgb(0, 0, 128));
  glyph.setPixel(2, 1, qRgb(10, 20, 30));
  const QColor face(192, 192, 192), light(255, 255, 255), shadow(128, 128, 128);
  const QImage out = kit::CreateDisabledBitmapEx(glyph, Qt::white, face, light, shadow, true);
  ASSERT_EQ(out.size(), glyph.size());
  EXPECT_EQ(QColor(out.pixel(1, 1)), shadow);
  EXPECT_EQ(QColor(out.pixel(2, 1)), shadow);   // the shadow covers the highlight of (1, 1)
  // The highlight is the shape moved one pixel right and down: (1, 1) lights (2, 2), and (2, 1)
  // lights (3, 2).
  EXPECT_EQ(QColor(out.pixel(2, 2)), light);
  EXPECT_EQ(QColor(out.pixel(3, 2)), light);
  EXPECT_EQ(QColor(out.pixel(0, 0)), face);
  EXPECT_EQ(QColor(out.pixel(4, 4)), face);

  const QImage flat = kit::CreateDisabledBitmapEx(glyph, Qt::white, face, light, shadow, false);
  EXPECT_EQ(QColor(flat.pixel(1, 1)), shadow);
  EXPECT_EQ(QColor(flat.pixel(2, 2)), face);
}

TEST(DisabledImage, TransparentPixelsAreNotShape) {
  QImage glyph(3, 3, QImage::Format_ARGB32);
  glyph.fill(Qt::transparent);
  glyph.setPixel(0, 0, qRgba(0, 0, 0, 255));
  // No pixel has the magenta given as the transparent colour, so alpha alone keeps (1, 1) out of
  // the shape.
  const QImage out =
      kit::CreateDisabledBitmapEx(glyph, QColor(255, 0, 255), Qt::transparent, Qt::white, Qt::gray, false);
  EXPECT_EQ(QColor(out.pixel(0, 0)), QColor(Qt::gray));
  EXPECT_EQ(qAlpha(out.pixel(1, 1)), 0);
}

TEST(DisabledImage, ImageListDrawsOnCanvasAndRestoresIt) {
  QImage glyph(2, 2, QImage::Format_ARGB32);
  glyph.fill(Qt::transparent);
  glyph.setPixel(0, 0, qRgba(200, 0, 0, 255));
  QImage canvas(6, 6, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setBrush(QColor(1, 2, 3));
  // Index 1 selects the glyph; its only shape pixel lands at (3, 3) and the highlight at (4, 4).
  // Pixel (4, 3) is neither, so the canvas stays white there.
  kit::ImageListDrawDisabled({QImage(), glyph}, painter, 3, 3, 1, Qt::yellow, Qt::darkGray, true);
  kit::ImageListDrawDisabled({glyph}, painter, 0, 0, 5, Qt::yellow, Qt::darkGray, true);  // no such image
  EXPECT_EQ(painter.brush().color(), QColor(1, 2, 3));
  painter.end();
  EXPECT_EQ(QColor(canvas.pixel(3, 3)), QColor(Qt::darkGray));
  EXPECT_EQ(QColor(canvas.pixel(4, 4)), QColor(Qt::yellow));
  EXPECT_EQ(QColor(canvas.pixel(4, 3)), QColor(Qt::white));
  EXPECT_EQ(QColor(canvas.pixel(0, 0)), QColor(Qt::white));
}

TEST(ShortenString, CutsWithEllipsis) {
  KIT_REQUIRE_WIDGETS();
  const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 10));
  const QString text = QStringLiteral("Workers compensation");
  // The limit is inclusive: text exactly as wide as the room is kept whole, and one pixel less
  // than "Work..." needs costs one more letter.
  EXPECT_EQ(kit::ShortenString(text, fm, fm.horizontalAdvance(text)), text);
  const int room = fm.horizontalAdvance(QStringLiteral("Work..."));
  EXPECT_EQ(kit::ShortenString(text, fm, room), QStringLiteral("Work..."));
  EXPECT_EQ(kit::ShortenString(text, fm, room - 1), QStringLiteral("Wor..."));
  // The ellipsis is the shortest result for text that does not fit, even when it is wider than the
  // room; empty text gets none.
  EXPECT_EQ(kit::ShortenString(QStringLiteral("W"), fm, 1), QStringLiteral("..."));
  EXPECT_EQ(kit::ShortenString(text, fm, 0), QStringLiteral("..."));  // still too wide: nothing left to cut
  EXPECT_EQ(kit::ShortenString(QString(), fm, 0), QString());
}

struct AdjustCase {
  QRect rect;
  QRect expected;
};

class AdjustToScreen : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustToScreen, MovesInsideKeepingSize) {
  QRect r = GetParam().rect;
  // On an 800 by 600 screen, a rect at x = 750 and 100 wide would end at 850, so it moves left by
  // 50 to 700; likewise y = 580 becomes 550. A rect larger than the screen keeps its size and
  // starts at (0, 0), running over on the right and bottom.
  kit::AdjustRectToScreen(r, QRect(0, 0, 800, 600));
  EXPECT_EQ(r, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdjustToScreen,
                         ::testing::Values(AdjustCase{QRect(10, 10, 100, 50), QRect(10, 10, 100, 50)},
                                           AdjustCase{QRect(750, 580, 100, 50), QRect(700, 550, 100, 50)},
                                           // ends exactly on the edge
                                           AdjustCase{QRect(700, 550, 100, 50), QRect(700, 550, 100, 50)},
                                           AdjustCase{QRect(-20, -5, 100, 50), QRect(0, 0, 100, 50)},
                                           AdjustCase{QRect(100, 100, 900, 700), QRect(0, 0, 900, 700)}));

TEST(ScreenPlacement, CenterWindowMovesToScreenCentre) {
  KIT_REQUIRE_WIDGETS();
  QWidget window;
  window.resize(200, 100);
  kit::CenterWindow(&window);
  const QRect screen = window.screen()->geometry();
  EXPECT_EQ(window.size(), QSize(200, 100));
  EXPECT_NEAR(window.frameGeometry().center().x(), screen.center().x(), 1);
  EXPECT_NEAR(window.frameGeometry().center().y(), screen.center().y(), 1);
}

// A receiver that records the custom events it gets.
class Recorder : public QObject {
 public:
  QList<int> types;
  bool event(QEvent* e) override {
    if (e->type() >= QEvent::User) types << int(e->type());
    return QObject::event(e);
  }
};

TEST(KillMessageTest, DropsQueuedEventsOfThatTypeOnly) {
  KIT_REQUIRE_WIDGETS();
  Recorder receiver;
  const auto first = QEvent::Type(QEvent::User + 1);
  const auto second = QEvent::Type(QEvent::User + 2);
  // postEvent takes ownership of the event, and delivery waits for sendPostedEvents below, which
  // lets KillMessage remove the event from the queue first.
  QCoreApplication::postEvent(&receiver, new QEvent(first));
  QCoreApplication::postEvent(&receiver, new QEvent(second));
  kit::KillMessage(&receiver, first);
  kit::KillMessage(&receiver, QEvent::Type(QEvent::User + 3));  // none queued: nothing happens
  QCoreApplication::sendPostedEvents(&receiver);
  EXPECT_EQ(receiver.types, QList<int>{int(second)});
}

TEST(KitCursors, HandCursors) {
  KIT_REQUIRE_WIDGETS();
  EXPECT_EQ(kit::KitCursor(kit::crHand).shape(), Qt::PointingHandCursor);
  EXPECT_EQ(kit::KitCursor(kit::crDragHand).shape(), Qt::ClosedHandCursor);
  EXPECT_EQ(kit::KitCursor(1).shape(), Qt::ArrowCursor);
}

// A plain coloured widget that notes whether it was painted as a copy.
class Swatch : public QWidget {
 public:
  Swatch(QWidget* parent, const QColor& color, const QRect& geometry) : QWidget(parent), color_(color) {
    setGeometry(geometry);
  }
  bool paintedAsCopy = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    paintedAsCopy = kit::IsPaintingCopy(this);
    QPainter(this).fillRect(rect(), color_);
  }

 private:
  QColor color_;
};

// A parent of that size that fills its background red.
static void paintRed(QWidget& parent, int width, int height) {
  parent.resize(width, height);
  parent.setAutoFillBackground(true);
  QPalette pal = parent.palette();
  pal.setColor(QPalette::Window, Qt::red);
  parent.setPalette(pal);
}

TEST(ParentImage, ParentAndSiblingsBeneath) {
  KIT_REQUIRE_WIDGETS();
  QWidget parent;
  paintRed(parent, 60, 60);
  // Siblings created later lie higher, so the order of these lines sets which are beneath the
  // control. The parent deletes them.
  auto* below = new Swatch(&parent, Qt::green, QRect(0, 0, 15, 15));
  auto* control = new Swatch(&parent, Qt::black, QRect(10, 10, 20, 20));
  auto* above = new Swatch(&parent, Qt::blue, QRect(20, 20, 20, 20));
  auto* apart = new Swatch(&parent, Qt::yellow, QRect(40, 0, 10, 10));
  parent.show();

  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The control sits at (10, 10), so image pixel (x, y) shows parent pixel (10 + x, 10 + y). The
  // green sibling ends at parent 14, hence at image pixel 4; the blue one starts at image pixel 10
  // and must not appear, nor may the control's own black.
  kit::CopyParentImage(control, painter);
  painter.end();

  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::green));   // parent (10, 10): the sibling below
  EXPECT_EQ(QColor(image.pixel(4, 4)), QColor(Qt::green));
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::red));     // past the sibling: the parent
  EXPECT_EQ(QColor(image.pixel(15, 15)), QColor(Qt::red));   // the sibling above is left out
  EXPECT_EQ(QColor(image.pixel(19, 19)), QColor(Qt::red));
  EXPECT_TRUE(below->paintedAsCopy);
  EXPECT_FALSE(kit::IsPaintingCopy(below));
  EXPECT_FALSE(kit::IsPaintingCopy(&parent));
  (void)above;
  (void)apart;
}

// A see-through control: what lies behind it, then a black frame.
class SeeThrough : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    kit::CopyParentImage(this, painter);
    painter.setPen(Qt::black);
    // A one pixel pen draws the right and bottom lines just past the rect's size, so the rect is
    // shrunk to keep them inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

TEST(ParentImage, FromTheControlsOwnPaint) {
  KIT_REQUIRE_WIDGETS();
  QWidget parent;
  paintRed(parent, 40, 40);
  new Swatch(&parent, Qt::green, QRect(0, 0, 10, 10));
  auto* control = new SeeThrough(&parent);
  control->setGeometry(5, 5, 20, 20);
  parent.show();
  const QImage shot = control->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(20, 20));
  EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::black));
  EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(Qt::green));
  EXPECT_EQ(QColor(shot.pixel(10, 10)), QColor(Qt::red));
}

TEST(ScreenPlacement, ForegroundFollowsTheActiveWindow) {
  KIT_REQUIRE_WIDGETS();
  {
    QWidget window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the window was never activated";
    EXPECT_TRUE(kit::IsForegroundTask());
  }
  // The inner scope has destroyed the window; pending events are handled before asking again, so
  // that the loss of activation is known.
  QApplication::processEvents();
  EXPECT_FALSE(kit::IsForegroundTask());
}

TEST(ParentImage, ControlPartlyOutsideParent) {
  KIT_REQUIRE_WIDGETS();
  QWidget parent;
  paintRed(parent, 30, 30);
  // Only the first 10 by 10 pixels of the control overlap the 30 by 30 parent.
  auto* control = new Swatch(&parent, Qt::black, QRect(20, 20, 20, 20));
  parent.show();
  QImage image(20, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  kit::CopyParentImage(control, painter);
  painter.end();
  EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(9, 9)), QColor(Qt::red));
  EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::white));  // beyond the parent: untouched
}

}  // namespace
