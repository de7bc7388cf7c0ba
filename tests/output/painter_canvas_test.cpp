// The canvas over QPainter: the old fonts through their Liberation stand-ins, signed
// heights, text placed by its cell's top-left corner, and the window/viewport mapping.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>

#include "GuiApp.h"
#include "output/print/PainterCanvas.h"
#include "QStringPrinter.h"

namespace {

// The first row (from the top) and column holding a dark pixel; -1 when none.
QPoint FirstInk(const QImage& image) {
  int top = -1, left = -1;
  for (int y = 0; y < image.height() && top < 0; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        top = y;
        break;
      }
  for (int x = 0; x < image.width() && left < 0; ++x)
    for (int y = 0; y < image.height(); ++y)
      if (qGray(image.pixel(x, y)) < 128) {
        left = x;
        break;
      }
  return {left, top};
}

class PainterCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
};

TEST_F(PainterCanvasTest, OldFontNamesReachTheirMetricTwins) {
  TPainterCanvas canvas;
  const std::pair<const char*, const char*> faces[] = {
      {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}};
  for (const auto& [name, twin] : faces) {
    canvas.Font.Name = QString::fromLatin1(name);
    EXPECT_EQ(QFontInfo(canvas.QtFont()).family(), QString::fromLatin1(twin)) << name;
  }
}

TEST_F(PainterCanvasTest, PointSizesGiveNegativeHeightsAndMetricsScale) {
  TPainterCanvas canvas;
  canvas.Font.Name = QStringLiteral("Times New Roman");
  canvas.Font.PixelsPerInch = 600;
  canvas.Font.SetSize(10);
  EXPECT_EQ(canvas.Font.Height, -83);
  EXPECT_EQ(canvas.Font.Size(), 10);
  const TTextMetric tm = canvas.TextMetrics();
  EXPECT_EQ(canvas.TextHeight(QStringLiteral("M")), tm.Ascent + tm.Descent);
  EXPECT_NEAR(tm.Height, 83 * 1.107, 2);  // Liberation Serif's cell is 1.107 em
  EXPECT_GT(tm.InternalLeading, 0);
  // A positive height is the whole cell.
  canvas.Font.Height = tm.Height;
  EXPECT_NEAR(canvas.TextHeight(QStringLiteral("M")), tm.Height, 2);
  // Widths grow with the size (each glyph's advance is whole pixels).
  canvas.Font.SetSize(20);
  const int wide = canvas.TextWidth(QStringLiteral("Harbor Tool & Die Co."));
  canvas.Font.SetSize(10);
  EXPECT_NEAR(wide, 2 * canvas.TextWidth(QStringLiteral("Harbor Tool & Die Co.")), wide / 100);
}

TEST_F(PainterCanvasTest, TextStandsBelowAndRightOfItsPoint) {
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TPainterCanvas canvas(&painter);
  canvas.Font.Name = QStringLiteral("Arial");
  canvas.Font.PixelsPerInch = 96;
  canvas.Font.SetSize(36);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.TextOut(50, 40, QStringLiteral("H"));
  painter.end();
  const QPoint ink = FirstInk(image);
  const TTextMetric tm = canvas.TextMetrics();
  // The cap of "H" starts below the internal leading; its stem at the point's x.
  EXPECT_NEAR(ink.y(), 40 + tm.Ascent - 0.716 * (-canvas.Font.Height), 3);
  EXPECT_NEAR(ink.x(), 50 + 4, 4);
}

TEST_F(PainterCanvasTest, MappingScalesLogicalUnits) {
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TPainterCanvas canvas(&painter);
  canvas.SetMapping(QPoint(0, 0), QSize(1000, 1000), QPoint(0, 0), QSize(100, 100));
  canvas.Pen.Width = 10;
  canvas.Brush.Color = Qt::black;
  canvas.Rectangle(500, 500, 1000, 1000);  // 50..100 device pixels
  canvas.ResetMapping();
  canvas.FillRect(QRect(150, 150, 10, 10));  // white on white: nothing
  painter.end();
  EXPECT_EQ(FirstInk(image), QPoint(50, 50));
  EXPECT_EQ(qGray(image.pixel(75, 75)), 0);
  EXPECT_EQ(qGray(image.pixel(120, 120)), 255);
}

}  // namespace
