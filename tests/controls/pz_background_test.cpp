/*
 * Checks how a background control takes in BMP bytes, shades them and paints them. The pictures
 * are built in memory and then damaged by patching header fields, so a rejected header differs
 * from a good one in a known place. The painting tests draw into a QImage and read single pixels
 * back. Equal pictures share one entry, so that test keeps two controls alive at once and destroys
 * one early.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtEndian>

#include "WidgetTestApp.h"
#include "controls/EInvalidGraphic.h"
#include "controls/EOutOfResources.h"
#include "controls/PZBackground.h"
#include "controls/PZBackgroundBitmap.h"

class PZBackground : public ::testing::Test, WithWidgetTestApp {};

namespace {

// A 4 x 2 picture as a BMP file: left half red, right half (and the transparent
// bottom-left pixel's colour elsewhere) as given.
QByteArray bmpOf(QRgb left = qRgb(200, 100, 50), QRgb right = qRgb(10, 20, 30)) {
  QImage image(4, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, x < 2 ? left : right);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes;
}

// b.data() detaches the implicitly shared QByteArray, so patching a copy leaves the array it was
// copied from unchanged.
void patch32(QByteArray& b, int offset, quint32 v) { qToLittleEndian(v, b.data() + offset); }
void patch16(QByteArray& b, int offset, quint16 v) { qToLittleEndian(v, b.data() + offset); }

QString errorOf(const QByteArray& bmp) {
  try {
    TPZBackgroundBitmap::CheckHeader(bmp);
    return QStringLiteral("ok");
  } catch (const Exception& e) {
    return e.Message();
  }
}

}  // namespace

TEST_F(PZBackground, BitmapHeaders) {
  const QByteArray good = bmpOf();
  ASSERT_EQ(qFromLittleEndian<quint32>(good.constData() + 14), 40u);
  // In a BMP file the info header starts at byte 14 with its own size, followed by the width at
  // 18, the planes at 26 and the compression at 30. One field is changed per copy, so a rejection
  // points to that field.
  QByteArray core = good, v5 = good, planes = good, rle = good;
  patch32(core, 14, 12);
  patch32(v5, 14, 124);
  patch16(planes, 26, 2);
  patch32(rle, 30, 1);
  EXPECT_EQ(errorOf(good), QStringLiteral("ok"));
  EXPECT_EQ(errorOf(v5), QStringLiteral("ok"));
  EXPECT_EQ(errorOf(core), QStringLiteral("Invalid bitmap image"));
  EXPECT_EQ(errorOf(planes), QStringLiteral("Invalid bitmap image"));
  EXPECT_EQ(errorOf(rle), QStringLiteral("Unsupported bitmap image"));
  EXPECT_EQ(errorOf(good.left(20)), QStringLiteral("Invalid bitmap image"));
  QWidget w;
  ::TPZBackground bg(&w);
  bg.SetBitmap(good);
  EXPECT_THROW(bg.SetBitmap(rle), EInvalidGraphic);
  EXPECT_TRUE(bg.HasBitmap());  // the old picture stays
  QByteArray noWidth = good;
  patch32(noWidth, 18, 0);
  // A zero width is reported as EOutOfResources, unlike the EInvalidGraphic for the compression
  // above.
  EXPECT_THROW(bg.SetBitmap(noWidth), EOutOfResources);
}

TEST_F(PZBackground, ShadingHalvesAndDoublesCappedAt255) {
  QImage image(1, 1, QImage::Format_RGB32);
  image.setPixel(0, 0, qRgb(200, 100, 51));
  // Fractions are dropped: 51 * 50 / 100 = 25.5 gives 25. At 200 percent the red 200 would be 400
  // and is held at 255.
  EXPECT_EQ(TPZBackgroundBitmap::Shade(image, 50).pixel(0, 0), qRgb(100, 50, 25));
  EXPECT_EQ(TPZBackgroundBitmap::Shade(image, 200).pixel(0, 0), qRgb(255, 200, 102));
  EXPECT_EQ(TPZBackgroundBitmap::Shade(image, 100).pixel(0, 0), qRgb(200, 100, 51));
}

TEST_F(PZBackground, PlainColourWithoutPictureAndSharedEntries) {
  QWidget w;
  w.resize(20, 20);
  QImage canvas(20, 20, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    ::TPZBackground bg(&w);
    bg.SetStyle(TPZBackgroundStyle::bsCentered);
    bg.SetTransparent(true);
    QPainter p(&canvas);
    bg.Paint(p, canvas.rect(), QRect(2, 2, 5, 5), QColor(Qt::green));
  }
  EXPECT_EQ(canvas.pixel(2, 2), QColor(Qt::green).rgb());
  EXPECT_EQ(canvas.pixel(7, 7), QColor(Qt::black).rgb());

  // The count is static and may not start at zero, so the test measures the change.
  const int before = TPZBackgroundBitmap::SharedCount();
  auto a = std::make_unique<::TPZBackground>(&w);
  ::TPZBackground b(&w);
  a->SetBitmap(bmpOf());
  b.SetBitmap(bmpOf());
  EXPECT_EQ(a->Entry(), b.Entry());
  EXPECT_EQ(TPZBackgroundBitmap::SharedCount(), before + 1);
  EXPECT_NE(a->RegistrationNumber(), b.RegistrationNumber());
  // b still uses the shared entry, so the count must hold and b must still paint below.
  a.reset();
  EXPECT_EQ(TPZBackgroundBitmap::SharedCount(), before + 1);
  QPainter p(&canvas);
  b.Paint(p, canvas.rect(), QRect(0, 0, 8, 2), QColor(Qt::white));
  p.end();
  EXPECT_EQ(canvas.pixel(0, 0), qRgb(200, 100, 50));
  EXPECT_EQ(canvas.pixel(4, 0), qRgb(200, 100, 50));  // tiled
  EXPECT_EQ(canvas.pixel(3, 1), qRgb(10, 20, 30));
}

TEST_F(PZBackground, TransparentTilesShowTheColourThroughTheMask) {
  QWidget w;
  ::TPZBackground bg(&w);
  bg.SetBitmap(bmpOf(qRgb(10, 20, 30), qRgb(250, 0, 0)));  // bottom-left colour is transparent
  bg.SetTransparent(true);
  QImage canvas(8, 2, QImage::Format_RGB32);
  QPainter p(&canvas);
  bg.Paint(p, canvas.rect(), canvas.rect(), QColor(Qt::blue));
  p.end();
  EXPECT_EQ(canvas.pixel(0, 0), QColor(Qt::blue).rgb());
  EXPECT_EQ(canvas.pixel(2, 0), qRgb(250, 0, 0));
  // x = 6 falls in the second tile at 6 - 4 = 2, the first opaque column.
  EXPECT_EQ(canvas.pixel(6, 1), qRgb(250, 0, 0));
}
