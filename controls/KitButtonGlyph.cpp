/*
 * Computes where a button's glyph and caption go, and cuts a strip bitmap into state images made
 * on demand. StateImage looks up the state's slot in indexes_; on a miss MakeImage builds the
 * picture, which is added to a list taken from the shared glyph cache for that image size. A
 * change of bitmap, count or transparent colour has to release the made images first, since they
 * depend on all three.
 */
#include "controls/KitButtonGlyph.h"

#include <QImage>

#include "controls/DisabledImage.h"
#include "controls/GlyphList.h"

// Only the axis the glyph and caption share is reduced, and -1 for margin or spacing counts as 0.
// A 100 x 25 client with a 16 x 16 glyph at the left, margin 4, spacing 4 and the arrow leaves 100
// - (16 + 4 + 4 + 9) = 67 by 25.
QSize ButtonTextRoom(QSize client, QSize glyph, TButtonLayout layout, int margin, int spacing, bool arrowMark) {
  if (glyph.isEmpty()) glyph = QSize(0, 0);
  int w = client.width();
  int h = client.height();
  const int m = margin != -1 ? margin : 0;
  const int s = spacing != -1 ? spacing : 0;
  if (layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight) {
    w -= glyph.width() + m + s + (arrowMark ? 9 : 0);
  } else {
    h -= glyph.height() + m + s;
  }
  return QSize(qMax(0, w), qMax(0, h));
}

TButtonLayoutResult CalcButtonLayout(const QRect& client, QSize glyph, QSize text, TButtonLayout layout, int margin,
                                     int spacing, bool arrowMark) {
  const bool hasGlyph = !glyph.isEmpty();
  const bool hasText = !text.isEmpty();
  if (!hasGlyph) glyph = QSize(0, 0);
  if (!hasText) text = QSize(0, 0);
  // The arrow's room is added to the caption when the glyph is at the left or absent, otherwise to
  // the glyph, so the centring below takes it into account.
  if (arrowMark) {
    if (layout == TButtonLayout::blGlyphLeft || !hasGlyph)
      text.rwidth() += 9;
    else
      glyph.rwidth() += 6;
  }
  const bool horizontal = layout == TButtonLayout::blGlyphLeft || layout == TButtonLayout::blGlyphRight;
  const int cw = client.width();
  const int ch = client.height();
  QPoint g, t;
  if (horizontal) {
    g.setY(ch / 2 - glyph.height() / 2);
    t.setY(ch / 2 - text.height() / 2);
  } else {
    g.setX(cw / 2 - glyph.width() / 2);
    t.setX(cw / 2 - text.width() / 2);
  }
  // Spacing only separates two things. Zeroing it also removes a -1, so a lone glyph or caption
  // with a free margin is centred instead of being placed at a third.
  if (!hasText || !hasGlyph) spacing = 0;
  const int size = horizontal ? cw : ch;
  const int gs = horizontal ? glyph.width() : glyph.height();
  const int ts = horizontal ? text.width() : text.height();
  // With both free, the leftover is cut in three: size 100, glyph 16 and caption 48 give (100 -
  // 64) / 3 = 12 for margin and spacing, and 12 remain at the far end.
  if (margin == -1 && spacing == -1) {
    margin = (size - gs - ts) / 3;
    spacing = margin;
  } else if (margin == -1) {
    margin = size / 2 - (gs + spacing + ts) / 2;
  } else if (spacing == -1) {
    // Centres the caption in what the glyph leaves: size 100, margin 4, glyph 16 and caption 40
    // give 80 / 2 - 20 = 20.
    spacing = (size - margin - gs) / 2 - ts / 2;
  }
  switch (layout) {
    case TButtonLayout::blGlyphLeft:
      g.setX(margin);
      t.setX(g.x() + glyph.width() + spacing);
      break;
    case TButtonLayout::blGlyphRight:
      g.setX(cw - margin - glyph.width());
      t.setX(g.x() - spacing - text.width());
      break;
    case TButtonLayout::blGlyphTop:
      g.setY(margin);
      t.setY(g.y() + glyph.height() + spacing);
      break;
    case TButtonLayout::blGlyphBottom:
      g.setY(ch - margin - glyph.height());
      t.setY(g.y() - spacing - text.height());
      break;
  }
  TButtonLayoutResult r;
  r.GlyphPos = g + client.topLeft();
  r.TextBounds = QRect(t + client.topLeft(), text);
  return r;
}

TKitButtonGlyph::TKitButtonGlyph() { AcquireGlyphCache(); }

TKitButtonGlyph::~TKitButtonGlyph() {
  ReleaseImages();
  ReleaseGlyphCache();
}

// The images are deleted before the list goes back to the cache. Index -1 marks a slot as not
// made, so the next StateImage builds it again from a newly requested list.
void TKitButtonGlyph::ReleaseImages() {
  if (!list_) return;
  for (int& index : indexes_) {
    if (index >= 0) list_->Delete(index);
    index = -1;
  }
  if (TGlyphCache* cache = GlyphCache()) cache->ReturnList(list_);
  list_ = nullptr;
}

void TKitButtonGlyph::SetGlyph(const QPixmap& glyph) {
  ReleaseImages();
  glyph_ = glyph;
  if (!glyph_.isNull() && glyph_.height() > 0) {
    const QImage image = glyph_.toImage();
    transparentColor_ = QColor::fromRgba(image.pixel(0, image.height() - 1));
    // A 64 x 16 bitmap counts as four images; 96 x 16 would be six, over the limit, and counts as
    // one wide image. A width that is no multiple of the height keeps the previous count.
    if (glyph_.width() % glyph_.height() == 0) {
      int n = glyph_.width() / glyph_.height();
      if (n > 5) n = 1;
      numGlyphs_ = n;
    }
  }
  Changed();
}

void TKitButtonGlyph::SetGlyph(const QPixmap& glyph, const QColor& transparentColor) {
  // This call sets the colour from the bitmap's corner pixel, so the fixed colour has to be
  // applied after it. When the two differ, OnChange runs twice.
  SetGlyph(glyph);
  if (transparentColor_ == transparentColor) return;
  ReleaseImages();
  transparentColor_ = transparentColor;
  Changed();
}

void TKitButtonGlyph::SetNumGlyphs(int value) {
  if (value <= 0) return;
  value = qMin(value, 5);
  if (value == numGlyphs_) return;
  ReleaseImages();
  numGlyphs_ = value;
  Changed();
}

void TKitButtonGlyph::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  Changed();
}

void TKitButtonGlyph::SetWordWrap(bool value) {
  if (value == wordWrap_) return;
  wordWrap_ = value;
  Changed();
}

QSize TKitButtonGlyph::ImageSize() const {
  if (glyph_.isNull()) return QSize();
  return QSize(glyph_.width() / qMax(1, numGlyphs_), glyph_.height());
}

QPixmap TKitButtonGlyph::StateImage(TButtonState state, const QPalette& palette) {
  if (glyph_.isNull() || ImageSize().isEmpty()) return QPixmap();
  // Without a third image, down shares the slot of the up image instead of storing a second copy.
  if (state == TButtonState::bsDown && numGlyphs_ < 3) state = TButtonState::bsUp;
  int& index = indexes_[size_t(state)];
  if (!list_) list_ = GlyphCache()->GetList(ImageSize());
  if (index < 0) index = list_->Add(MakeImage(state, palette));
  return list_->Image(index);
}

namespace {

// The pixels of one colour become see-through.
QImage maskedBy(QImage image, QRgb colour) {
  // The conversion guarantees 32-bit pixels, which the QRgb access to the scan lines relies on.
  // The comparison includes alpha, so only an exact match is cleared.
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == colour) line[x] = qRgba(0, 0, 0, 0);
  }
  return image;
}

}  // namespace

QPixmap TKitButtonGlyph::MakeImage(TButtonState state, const QPalette& palette) const {
  const QSize size = ImageSize();
  const int cells = glyph_.width() / size.width();
  int cell = int(state);
  // A state beyond the end of the strip uses the first image.
  if (cell >= cells) cell = 0;
  const QImage source = glyph_.toImage().convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = transparentColor_.rgba();
  const QRgb face = palette.color(QPalette::Button).rgba();
  auto cellImage = [&](int c) { return source.copy(c * size.width(), 0, size.width(), size.height()); };

  switch (state) {
    case TButtonState::bsUp:
    case TButtonState::bsDown:
    case TButtonState::bsExclusive:
      return QPixmap::fromImage(maskedBy(cellImage(cell), transparent));
    case TButtonState::bsDisabled: {
      if (numGlyphs_ > 1) return QPixmap::fromImage(maskedBy(cellImage(cell), transparent));
      // The see-through ground is no part of the shape that gets greyed.
      const QImage shape = maskedBy(cellImage(0), transparent);
      // The second mask clears the pixels that came out in the palette's button colour.
      return QPixmap::fromImage(maskedBy(kit::CreateDisabledBitmap(shape, Qt::black), face));
    }
    case TButtonState::bsInactive: {
      if (numGlyphs_ > 4) return QPixmap::fromImage(maskedBy(cellImage(4), transparent));
      QImage grey = cellImage(0);
      for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
          const QRgb p = line[x];
          // Transparent pixels stay untouched so that maskedBy can still find them by their exact
          // colour afterwards.
          if (p == transparent || p == face) continue;
          // The weights add up to 256, so white stays 255, while pure red becomes 77 * 255 / 256 =
          // 76.
          const int level = (77 * qRed(p) + 150 * qGreen(p) + 29 * qBlue(p)) / 256;
          line[x] = qRgba(level, level, level, qAlpha(p));
        }
      }
      return QPixmap::fromImage(maskedBy(grey, transparent));
    }
  }
  return QPixmap();
}
