/*
 * Checks conversions between stored colours, whose low byte is red, and QColor, and between
 * rectangles whose right and bottom edges lie outside and QRect. ColorSwap runs one test body over
 * a table of values in both directions. The stored colour tests at the end give each palette role
 * they use its own colour, so a result shows which role was read.
 */
#include "controls/ColorConvert.h"
#include "controls/WinRect.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
  quint32 bgr;
  int red, green, blue;
};

class ColorSwap : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorSwap, SwapsBothWays) {
  const ColorCase c = GetParam();
  const QColor color = kit::colorFromBGR(c.bgr);
  EXPECT_EQ(color.red(), c.red);
  EXPECT_EQ(color.green(), c.green);
  EXPECT_EQ(color.blue(), c.blue);
  EXPECT_EQ(color.alpha(), 255);
  // Only the low three bytes take part: 0x00123456 splits into red 0x56, green 0x34 and blue 0x12,
  // and comes back as the same number.
  EXPECT_EQ(kit::colorToBGR(color), c.bgr & 0x00FFFFFFu);
  EXPECT_EQ(kit::bgrFromRGB(c.red, c.green, c.blue), c.bgr & 0x00FFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Colors, ColorSwap,
                         ::testing::Values(ColorCase{0x000000FF, 255, 0, 0},      // red
                                           ColorCase{0x00FF0000, 0, 0, 255},      // blue
                                           ColorCase{0x0000FF00, 0, 255, 0},      // green
                                           ColorCase{0x00C0C0C0, 192, 192, 192},  // silver
                                           ColorCase{0x00123456, 0x56, 0x34, 0x12},
                                           ColorCase{0x00000000, 0, 0, 0}));

TEST(ColorSwap, TopByteIgnored) {
  // The 0xFF on top becomes neither alpha nor blue; the low byte alone gives red 255.
  EXPECT_EQ(kit::colorFromBGR(0xFF0000FFu), QColor(255, 0, 0));
}

TEST(WinRectConversion, RightAndBottomAreOutside) {
  const QRect r = kit::toQRect(10, 20, 30, 60);
  EXPECT_EQ(r.left(), 10);
  EXPECT_EQ(r.top(), 20);
  EXPECT_EQ(r.width(), 20);
  EXPECT_EQ(r.height(), 40);
  // QRect's right() is left + width - 1, so 10 + 20 - 1 = 29, one less than the edge passed in.
  EXPECT_EQ(r.right(), 29);
  EXPECT_EQ(r.bottom(), 59);
  EXPECT_FALSE(r.contains(30, 20));
  EXPECT_TRUE(r.contains(29, 59));
}

TEST(WinRectConversion, RoundTrip) {
  const kit::WinRect w{-5, 3, 95, 42};
  // Taken from right() without adding one, Right would come back as 94 and the width as 99.
  const kit::WinRect back = kit::toWinRect(kit::toQRect(w));
  EXPECT_EQ(back.Left, -5);
  EXPECT_EQ(back.Top, 3);
  EXPECT_EQ(back.Right, 95);
  EXPECT_EQ(back.Bottom, 42);
  EXPECT_EQ(kit::WidthOf(w), 100);
  EXPECT_EQ(kit::HeightOf(w), 39);
}

TEST(WinRectConversion, EmptyRectangle) {
  const QRect r = kit::toQRect(7, 7, 7, 7);
  EXPECT_TRUE(r.isEmpty());
  const kit::WinRect w = kit::toWinRect(r);
  EXPECT_EQ(kit::WidthOf(w), 0);
  EXPECT_EQ(kit::HeightOf(w), 0);
}

}  // namespace

#include "controls/SystemColor.h"

namespace {

TEST(StoredColor, SystemColorsComeFromThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Button, QColor(1, 2, 3));
  palette.setColor(QPalette::Base, QColor(4, 5, 6));
  palette.setColor(QPalette::Highlight, QColor(7, 8, 9));
  palette.setColor(QPalette::Dark, QColor(10, 11, 12));
  palette.setColor(QPalette::Light, QColor(13, 14, 15));
  EXPECT_EQ(kit::colorFromStored(kit::clBtnFace, palette), QColor(1, 2, 3));
  EXPECT_EQ(kit::colorFromStored(kit::clWindow, palette), QColor(4, 5, 6));
  EXPECT_EQ(kit::colorFromStored(kit::clHighlight, palette), QColor(7, 8, 9));
  EXPECT_EQ(kit::colorFromStored(kit::clBtnShadow, palette), QColor(10, 11, 12));
  EXPECT_EQ(kit::colorFromStored(kit::clBtnHighlight, palette), QColor(13, 14, 15));
  // Not the near-black a plain byte swap of 0x8000000F would give.
  EXPECT_NE(kit::colorFromStored(kit::clBtnFace, palette), QColor(15, 0, 0));
}

TEST(StoredColor, PlainValuesAndNone) {
  const QPalette palette;
  // Low byte first: 0xFF is red 255, 0x80 is green 128, and blue is 0.
  EXPECT_EQ(kit::colorFromStored(0x000080FFu, palette), QColor(255, 128, 0));
  // No colour comes out as a transparent one, told apart from black by its alpha of 0.
  EXPECT_EQ(kit::colorFromStored(kit::clNone, palette).alpha(), 0);
  EXPECT_FALSE(kit::isSystemColor(0x00FFFFFFu));
  EXPECT_TRUE(kit::isSystemColor(kit::clBtnFace));
}

}  // namespace
