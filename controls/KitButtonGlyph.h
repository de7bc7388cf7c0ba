#pragma once
// The glyph of a speed button: the bitmap cut into up to five state images (up,
// disabled, down, exclusive, inactive), made on first need and kept in the shared glyph
// cache, plus the placement of glyph and caption inside the button.
#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <array>
#include <functional>

#include "controls/Alignment.h"

class TGlyphList;

// The numbering indexes the glyph's images.
enum class TButtonState { bsUp = 0, bsDisabled = 1, bsDown = 2, bsExclusive = 3, bsInactive = 4 };
enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Where glyph and caption go inside a client rectangle.
struct TButtonLayoutResult {
  QPoint GlyphPos;
  QRect TextBounds;
};

// Room the caption may take (before measuring it).
QSize ButtonTextRoom(QSize client, QSize glyph, TButtonLayout layout, int margin, int spacing, bool arrowMark);
// Places a glyph and a measured caption; margin and spacing -1 mean "spread evenly".
TButtonLayoutResult CalcButtonLayout(const QRect& client, QSize glyph, QSize text, TButtonLayout layout, int margin,
                                     int spacing, bool arrowMark);

class TKitButtonGlyph {
 public:
  TKitButtonGlyph();
  ~TKitButtonGlyph();
  TKitButtonGlyph(const TKitButtonGlyph&) = delete;
  TKitButtonGlyph& operator=(const TKitButtonGlyph&) = delete;

  const QPixmap& Glyph() const { return glyph_; }
  // Re-cuts the images: the transparent colour comes from the bitmap (its bottom-left
  // pixel) and a width that is a whole multiple of the height up to five sets the count.
  void SetGlyph(const QPixmap& glyph);
  // The same with a fixed see-through colour (a glyph drawn on a known ground).
  void SetGlyph(const QPixmap& glyph, const QColor& transparentColor);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int value);
  QColor TransparentColor() const { return transparentColor_; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value);

  // Size of one image; empty without a glyph.
  QSize ImageSize() const;
  // The image of a state, made now when not made yet; null without a glyph.
  QPixmap StateImage(TButtonState state, const QPalette& palette);
  // Whether the image of a state is already made (for the shared slots).
  bool HasImage(TButtonState state) const { return indexes_[size_t(state)] >= 0; }
  // Gives every made image back to the cache.
  void ReleaseImages();

  // Raised when the glyph changes in a way that needs a repaint.
  std::function<void()> OnChange;

 private:
  QPixmap MakeImage(TButtonState state, const QPalette& palette) const;
  void Changed() {
    if (OnChange) OnChange();
  }

  QPixmap glyph_;
  int numGlyphs_ = 1;
  std::array<int, 5> indexes_{-1, -1, -1, -1, -1};
  QColor transparentColor_{255, 0, 255};
  TAlignment alignment_ = TAlignment::taCenter;
  bool wordWrap_ = false;
  TGlyphList* list_ = nullptr;
};
