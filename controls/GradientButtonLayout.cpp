/*
 * The caption is centred first, then glyph and caption are pushed apart by half the glyph's size
 * and half the spacing each, which keeps the pair centred as a whole. A button of 75 by 25 with a
 * caption 30 wide, a 16-pixel glyph on the left and spacing 4 puts the glyph at x = 12 and the
 * caption at x = 32.
 */
#include "controls/GradientButtonLayout.h"

TGradientButtonPlacement PlaceGradientButton(QSize button, QSize caption, QSize glyph, TButtonLayout layout,
                                             int spacing, bool hasCaption, bool down) {
  const int W = button.width(), H = button.height();
  const int tw = caption.width(), th = caption.height();
  const int gw = glyph.width(), gh = glyph.height();
  const int s = spacing;
  int tx = (W - tw) / 2, ty = (H - th) / 2;
  int gx = 0, gy = 0;
  if (!glyph.isEmpty()) {
    switch (layout) {
      case TButtonLayout::blGlyphLeft:
        gx = tx - gw / 2;
        gy = (H - gh) / 2;
        tx += gw / 2;
        if (hasCaption) {
          // The glyph takes the odd pixel: spacing 5 moves it by 3 and the caption by 2.
          gx -= s / 2 + s % 2;
          tx += s / 2;
        }
        break;
      case TButtonLayout::blGlyphRight:
        gx = tx + tw - gw / 2;
        gy = (H - gh) / 2;
        tx -= gw / 2;
        if (hasCaption) {
          gx += s / 2 + s % 2;
          tx -= s / 2;
        }
        break;
      case TButtonLayout::blGlyphTop:
        gx = (W - gw) / 2;
        gy = ty - gh / 2 - gh % 2;
        ty += gh / 2;
        if (hasCaption) {
          gy -= s / 2 + s % 2;
          ty += s / 2;
        }
        break;
      case TButtonLayout::blGlyphBottom:
        gx = (W - gw) / 2;
        gy = ty + th - gh / 2;
        ty -= gh / 2;
        if (hasCaption) {
          gy += s / 2 + s % 2;
          ty -= s / 2;
        }
        break;
    }
    if (down) {
      ++gx;
      ++gy;
    }
  }
  if (down) {
    ++tx;
    ++ty;
  }
  return {QPoint(gx, gy), QPoint(tx, ty)};
}
