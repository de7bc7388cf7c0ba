/*
 * Checks the colour schemes, glyph placement, painting and mouse handling of TGradientButton.
 * Colours are written with blue in the high byte and red in the low one, and pass through rgbOf
 * before they are compared with image pixels. Painting is judged on the image that Render returns,
 * so those tests never show a window. Mouse states are driven by events sent straight to the
 * button and read back through Look. The layout arithmetic is tested apart, through
 * PlaceGradientButton, with fixed sizes in place of real fonts.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPainter>

#include "WidgetTestApp.h"
#include "controls/ColorConvert.h"
#include "controls/GradientButton.h"
#include "controls/GradientButtonLayout.h"
#include "controls/GradientColors.h"

class GradientButton : public ::testing::Test, WithWidgetTestApp {
 protected:
  // Parent of buttons that live on the test's stack. They are destroyed before the fixture and
  // detach themselves, so the form never tries to delete them.
  QWidget form;
};

namespace {

// Swaps the byte order for comparison with QImage pixels: 0x005680 is red 0x80, green 0x56, blue
// 0x00.
QRgb rgbOf(quint32 bgr) { return kit::colorFromBGR(bgr).rgb(); }

// The scheme table, one row of 25 colours (-1 kept) per scheme.
struct SchemeRow {
  TColorScheme scheme;
  bool gradient;
  // The position in the row is the index given to SetColor and Color. The type is wider than a
  // colour, so -1 cannot collide with a real one.
  std::array<qint64, 25> colors;
};

}  // namespace

// The seven gradient schemes write the whole row of 25. The six flat ones leave indexes 1, 7, 13
// and 19 as they were, which is what the K entries check.
TEST_F(GradientButton, SchemesWriteTheirColoursAndKeepTheUnlisted) {
  constexpr qint64 K = -1;
  const SchemeRow rows[] = {
      {TColorScheme::csNeoDesert, true, {0xC6ECFF, 0x37BEFF, 0x009CE8, 0xB9E7FF, 0x005680, 0, 0xB3E7FF, 0x00A3F0, 0x008ED2, 0x95DAFF, 0x005680, 0, 0x2BBAFF, 0x77D2FF, 0x8AD9FF, 0x0077B7, 0x0070A6, 0, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x4080FF}},
      {TColorScheme::csNeoSky, true, {0xFFEEDD, 0xFFB66C, 0xFFA851, 0xFFECD9, 0xB35900, 0, 0xFFEBD7, 0xFFA346, 0xFF9E3E, 0xFFE4CA, 0xB35900, 0, 0xFFB366, 0xFFCE9D, 0xFFD3A8, 0xFF9E3E, 0xB35900, 0, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0xFFA953}},
      {TColorScheme::csNeoGrass, true, {0xDDF9E8, 0x5EDF8E, 0x24B95C, 0xCBF5DB, 0x156F37, 0, 0xBFF2D2, 0x3DD877, 0x23B459, 0xB5F0CB, 0x17793D, 0, 0x4EDC83, 0x80E6A6, 0x89E7AC, 0x177D3E, 0x167439, 0, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x24B95C}},
      {TColorScheme::csNeoSilver, true, {0xF3F3F3, 0xBCBCBC, 0xA7A7A7, 0xF7F7F7, 0x626262, 0, 0xF0F0F0, 0xA6A6A6, 0xA2A2A2, 0xEEEEEE, 0x757575, 0, 0xCACACA, 0xDADADA, 0xE9E9E9, 0x7C7C7C, 0x4E4E4E, 0, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0xADADAD}},
      {TColorScheme::csNeoRose, true, {0xE8E8FF, 0x9595FF, 0x8282FF, 0xDDDDFF, 0x00009D, 0, 0xDFDFFF, 0x7777FF, 0x6A6AFF, 0xD7D7FF, 0x00009D, 0, 0xA6A6FF, 0xB9B9FF, 0xCECEFF, 0x5E5EFF, 0x00009D, 0, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x5E5EFF}},
      {TColorScheme::csNeoSun, true, {0xF0FFFF, 0x20D8F9, 0x00BBBB, 0xF2FFFF, 0x006464, 0, 0xD5FCFF, 0x05BCDC, 0x00A6A6, 0xCCFFFF, 0x006464, 0, 0x05D1F5, 0x66F0FB, 0x66F3FF, 0x008484, 0x006464, 0, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x00BBBB}},
      {TColorScheme::csNeoLilac, true, {0xFFFFFF, 0xF0C4B3, 0xA8864D, 0xE9E9D1, 0xC9B189, 0, 0xC1FFFF, 0xA34521, 0xF3D0C2, 0xF3D0C2, 0x8A3A1C, 0xFFFFFF, 0xEAAC95, 0xC1FFFF, 0xF3D0C2, 0xB94E24, 0xB94E24, 0, 0xEEEEEE, 0xFFFFFF, 0xD2D2D2, 0xFFFFFF, 0x808080, 0x808080, 0x808080}},
      {TColorScheme::csDesert, false, {0x95DDFF, K, 0x009CE8, 0xB9E7FF, 0x005680, 0, 0x6FD0FF, K, 0x008ED2, 0x95DAFF, 0x005680, 0, 0x6FD0FF, K, 0x8AD9FF, 0x0077B7, 0x0070A6, 0, 0xE2E2E2, K, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x4080FF}},
      {TColorScheme::csGrass, false, {0x98EBB7, K, 0x24B95C, 0xCBF5DB, 0x156F37, 0, 0x68E196, K, 0x23B459, 0xB5F0CB, 0x17793D, 0, 0x4EDC83, K, 0x89E7AC, 0x177D3E, 0x167439, 0, 0xE2E2E2, K, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x00A421}},
      {TColorScheme::csSky, false, {0xFFE0C1, K, 0xFFA953, 0xFFECD9, 0xB35900, 0, 0xFFCD9B, K, 0xFFB164, 0xFFE4CA, 0xB35900, 0, 0xFFC082, K, 0xFFD3A8, 0xFF9122, 0xB35900, 0, 0xE2E2E2, K, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0xDC9B14}},
      {TColorScheme::csSun, false, {0xA8FFFF, K, 0x00BBBB, 0xF2FFFF, 0x006464, 0, 0x66F3FF, K, 0x00A6A6, 0xCCFFFF, 0x006464, 0, 0x22EEFF, K, 0x66F3FF, 0x008484, 0x006464, 0, 0xE2E2E2, K, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x008CF4}},
      {TColorScheme::csRose, false, {0xC6C6FF, K, 0x8282FF, 0xDDDDFF, 0x00009D, 0, 0xB0B0FF, K, 0x6A6AFF, 0xD7D7FF, 0x00009D, 0, 0x9F9FFF, K, 0x8888FF, 0x5E5EFF, 0x00009D, 0, 0xE2E2E2, K, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x5E5EFF}},
      {TColorScheme::csSilver, false, {0xE0E0E0, K, 0xAEAEAE, 0xF7F7F7, 0x626262, 0, 0xCFCFCF, K, 0x797979, 0xEEEEEE, 0x757575, 0, 0xD3D3D3, K, 0xE9E9E9, 0x7C7C7C, 0x4E4E4E, 0, 0xE2E2E2, K, 0xD8D8D8, 0xEAEAEA, 0xC4C4C4, 0x808080, 0x8A8A8A}},
  };
  for (const SchemeRow& row : rows) {
    SCOPED_TRACE(TGradientColors::SchemeName(row.scheme).toStdString());
    TGradientButton b(&form);
    // Fills every slot with a colour found in no row, so a slot the scheme fails to write, or
    // wrongly writes, shows up.
    for (int i = 0; i < 25; ++i) b.SetColor(i, 0x123456);
    // Starts from the opposite setting, so the expected value can only come from the scheme.
    b.SetGradient(!row.gradient);
    b.SetColorScheme(row.scheme);
    EXPECT_EQ(b.ColorScheme(), row.scheme);
    EXPECT_EQ(b.Gradient(), row.gradient);
    for (int i = 0; i < 25; ++i)
      EXPECT_EQ(b.Color(i), row.colors[size_t(i)] == K ? 0x123456u : quint32(row.colors[size_t(i)])) << "index " << i;
  }
}

TEST_F(GradientButton, NewButtonIsNeoDesertWithWhiteGradColoursAndCustomAfterAColour) {
  TGradientButton b(&form);
  EXPECT_EQ(b.size(), QSize(75, 25));
  EXPECT_EQ(b.ColorScheme(), TColorScheme::csNeoDesert);
  EXPECT_TRUE(b.Gradient());
  EXPECT_TRUE(b.Ctl3D());
  EXPECT_EQ(b.Spacing(), 4);
  EXPECT_TRUE(b.HotTrack());
  EXPECT_EQ(b.Color(1), 0x37BEFFu);
  // A new button differs from one on which csNeoDesert has been set: that call would put 0x00A3F0
  // at index 7 and 0x77D2FF at index 13, where a new button has white.
  EXPECT_EQ(b.Color(7), 0xFFFFFFu);
  EXPECT_EQ(b.Color(13), 0xFFFFFFu);
  EXPECT_EQ(b.Color(19), 0xFFFFFFu);
  b.SetColorScheme(TColorScheme::csNeoSky);
  // Changing a single colour is enough to turn the scheme into csCustom.
  b.SetColorFace(0x010203);
  EXPECT_EQ(b.ColorScheme(), TColorScheme::csCustom);
  b.SetColorScheme(TColorScheme::csSky);
  EXPECT_EQ(b.ColorScheme(), TColorScheme::csSky);
  // Still the value written by csNeoSky, which has survived both the custom step and csSky.
  EXPECT_EQ(b.Color(1), 0xFFB66Cu);  // csSky lists no Grad
  EXPECT_FALSE(b.Gradient());
  // Choosing csCustom writes no colours, so the face stays at the first entry of csSky.
  b.SetColorScheme(TColorScheme::csCustom);
  EXPECT_EQ(b.ColorFace(), 0xFFE0C1u);
}

// Glyph, gap and caption are centred as one block. Left: 16 + 4 + 30 = 50, so the glyph starts at
// (75 - 50) / 2 = 12 and the caption at 12 + 16 + 4 = 32. Top: 16 + 4 + 13 = 33 is taller than the
// button, so the block starts at (25 - 33) / 2 = -4 and the caption at 16. Across the other axis
// each part is centred by itself.
TEST_F(GradientButton, GlyphLayoutsWithAndWithoutCaption) {
  struct Case {
    TButtonLayout layout;
    // Without a caption the gap is dropped as well: the glyph sits at (75 - 16) / 2 = 29 and the
    // empty text directly behind it at 29 + 16 = 45.
    bool caption;
    // A pressed button moves both parts one pixel right and down.
    bool down;
    QPoint glyph, text;
  };
  // A 75 x 25 button, caption 30 x 13, glyph 16 x 16, spacing 4.
  const Case cases[] = {
      {TButtonLayout::blGlyphLeft, true, false, {12, 4}, {32, 6}},
      {TButtonLayout::blGlyphRight, true, false, {46, 4}, {12, 6}},
      {TButtonLayout::blGlyphTop, true, false, {29, -4}, {22, 16}},
      {TButtonLayout::blGlyphBottom, true, false, {29, 13}, {22, -4}},
      {TButtonLayout::blGlyphLeft, false, false, {29, 4}, {45, 12}},
      {TButtonLayout::blGlyphTop, false, false, {29, 4}, {37, 20}},
      {TButtonLayout::blGlyphLeft, true, true, {13, 5}, {33, 7}},
  };
  for (const Case& c : cases) {
    const QSize text = c.caption ? QSize(30, 13) : QSize(0, 0);
    const TGradientButtonPlacement p = PlaceGradientButton(QSize(75, 25), text, QSize(16, 16), c.layout, 4, c.caption, c.down);
    EXPECT_EQ(p.Glyph, c.glyph) << int(c.layout) << c.caption;
    EXPECT_EQ(p.Caption, c.text) << int(c.layout) << c.caption;
  }
}

TEST_F(GradientButton, PaintsBorderGradientRowsAndDisabledColoursWhileHovered) {
  TGradientButton b(&form);
  // No caption, so the sampled pixels hold nothing but border and background.
  b.setText(QString());
  b.SetCtl3D(false);
  const QImage normal = b.Render();
  EXPECT_EQ(normal.pixel(0, 0), rgbOf(0x005680));
  const int y = 12, H = 25;
  // Rows are counted from the top of the button, border included, so row 12 of 25 is blended with
  // 12 and 25 as they stand.
  EXPECT_EQ(normal.pixel(10, y), rgbOf(GradientRowColor(0xC6ECFF, 0x37BEFF, y, H)));
  EXPECT_EQ(GradientRowColor(0x000000, 0x0000FF, 1, 2), 0x000080u);  // 127.5 rounds up
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(&b, &enter);
  EXPECT_EQ(b.Look(), TGradientLook::Hot);
  EXPECT_EQ(b.Render().pixel(0, 0), rgbOf(0x005680));
  EXPECT_EQ(b.Render().pixel(10, 0), rgbOf(0x005680));
  // Disabled while the pointer is still inside: the disabled colours must win over the hover
  // state.
  b.setEnabled(false);
  const QImage disabled = b.Render();
  EXPECT_EQ(disabled.pixel(0, 0), rgbOf(0x808080));
  // Row 1 is sampled because row 0 belongs to the border.
  EXPECT_EQ(disabled.pixel(10, 1), rgbOf(GradientRowColor(0xEEEEEE, 0xFFFFFF, 1, H)));
}

TEST_F(GradientButton, PressDragOutAndBackShowsPressedAgainAndClickSetsModalResult) {
  // Declared before the button, so the button is destroyed first and the dialog does not delete a
  // stack object.
  QDialog dialog;
  TGradientButton b(&dialog);
  b.SetModalResult(1);
  int clicks = 0;
  b.OnClick = [&] { ++clicks; };
  dialog.show();
  sendMouse(&b, QEvent::MouseButtonPress, QPoint(5, 5));
  EXPECT_EQ(b.Look(), TGradientLook::Down);
  // hasFocus is false when the dialog is not the active window, so the dialog's own record of the
  // focus is accepted too.
  EXPECT_TRUE(b.hasFocus() || dialog.focusWidget() == &b);
  // A move event has no causing button; the left button in the held set is what makes it a drag.
  // At x = 200 it lies outside the 75 pixel width.
  QMouseEvent out(QEvent::MouseMove, QPointF(200, 5), QPointF(200, 5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&b, &out);
  EXPECT_EQ(b.Look(), TGradientLook::Normal);
  QMouseEvent in(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&b, &in);
  EXPECT_EQ(b.Look(), TGradientLook::Down);
  // Releasing inside the button fires the click, and the nonzero modal result then closes the
  // dialog with that result.
  sendMouse(&b, QEvent::MouseButtonRelease, QPoint(6, 6));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(GradientButton, GlyphIsDrawnTransparentlyByItsTopLeftColour) {
  // This format has no alpha channel, so transparency can only come from matching the corner
  // colour.
  QImage glyph(10, 10, QImage::Format_RGB32);
  glyph.fill(qRgb(255, 0, 255));
  for (int y = 3; y < 7; ++y)
    for (int x = 3; x < 7; ++x) glyph.setPixel(x, y, qRgb(200, 0, 0));
  TGradientButton b(&form);
  // A flat face gives one known background colour wherever the glyph lets it through.
  b.SetGradient(false);
  b.SetGlyph(QPixmap::fromImage(glyph));
  // No caption: the glyph is centred, (75 - 10) / 2 = 32 and (25 - 10) / 2 = 7.
  QImage shot = b.Render();
  EXPECT_EQ(shot.pixel(32, 7), rgbOf(0xC6ECFF));
  // Glyph pixel (4, 4), inside the red block that covers 3 to 6 both ways.
  EXPECT_EQ(shot.pixel(36, 11), qRgb(200, 0, 0));
  b.SetTransparentGlyph(false);
  shot = b.Render();
  EXPECT_EQ(shot.pixel(32, 7), qRgb(255, 0, 255));
}
