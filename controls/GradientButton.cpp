/*
 * Mouse, focus and key events set look_, which selects the colour set that PaintTo draws with.
 * Painting goes through Render, so the screen and a rendered image show the same picture. Clicks
 * from the mouse, the keyboard or click() arrive through the clicked signal at Clicked, which
 * closes a dialog if a modal result is set and then calls OnClick. Default and Cancel buttons also
 * need a TFormKeyPreview on their window, since Enter and Escape go to the focused widget and not
 * to them.
 */
#include "controls/GradientButton.h"

#include <QBitmap>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ColorConvert.h"
#include "foundation/EventGuard.h"
#include "controls/FormKeyPreview.h"
#include "controls/GradientButtonLayout.h"

using kit::colorFromBGR;

TGradientButton::TGradientButton(QWidget* parent) : QPushButton(parent) {
  resize(75, 25);
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
  setAttribute(Qt::WA_Hover);
  setMouseTracking(true);
  SetColorScheme(TColorScheme::csNeoDesert);
  // The scheme fills the colours first, then the gradient ends of the sets starting at 6, 12 and
  // 18 become white. Going through colors_ and not SetColor keeps the scheme from turning into
  // csCustom.
  colors_.Set(6 + TGradientColors::Grad, 0xFFFFFF);
  colors_.Set(12 + TGradientColors::Grad, 0xFFFFFF);
  colors_.Set(18 + TGradientColors::Grad, 0xFFFFFF);
  connect(this, &QPushButton::clicked, this, [this] { GuardEvent([this] { Clicked(); }); });
}

void TGradientButton::SetColor(int index, quint32 color) {
  colors_.Set(index, color);
  scheme_ = TColorScheme::csCustom;
  update();
}

void TGradientButton::SetColorScheme(TColorScheme scheme) {
  // A scheme may decide whether the face is graded: the present setting goes in and the answer
  // replaces it.
  gradient_ = colors_.ApplyScheme(scheme, gradient_);
  update();
  scheme_ = scheme;
}

void TGradientButton::SetCtl3D(bool value) {
  ctl3D_ = value;
  update();
}

void TGradientButton::SetLayout(TButtonLayout value) {
  layout_ = value;
  update();
}

void TGradientButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  update();
}

void TGradientButton::SetSpacing(int value) {
  spacing_ = value;
  update();
}

void TGradientButton::SetTransparentGlyph(bool value) {
  transparentGlyph_ = value;
  update();
}

void TGradientButton::SetGradient(bool value) {
  gradient_ = value;
  update();
}

void TGradientButton::SetCancel(bool value) {
  cancel_ = value;
  // The button may still be moved to another window after this; showEvent asks again for the
  // window it is finally shown in, and For returns a preview that already exists.
  if (value && window()) TFormKeyPreview::For(window());
}

void TGradientButton::SetDefault(bool value) {
  default_ = value;
  if (value && window()) TFormKeyPreview::For(window());
  update();
}

void TGradientButton::showEvent(QShowEvent* e) {
  // Enter and Escape reach Default and Cancel buttons through the form's key preview.
  if (default_ || cancel_) TFormKeyPreview::For(window());
  QPushButton::showEvent(e);
}

TGradientColorSet TGradientButton::PaintedColors() const {
  // A disabled button ignores look_, which keeps its value meanwhile.
  return colors_.ColorSet(isEnabled() ? look_ : TGradientLook::Disabled);
}

void TGradientButton::SetLook(TGradientLook look) {
  if (look_ == look) return;
  look_ = look;
  // Painted at once and not queued, so that a short press is still seen.
  repaint();
}

void TGradientButton::PaintTo(QPainter& p) const {
  const int W = width(), H = height();
  const TGradientColorSet c = PaintedColors();
  p.fillRect(rect(), colorFromBGR(c.Face));
  if (gradient_) {
    for (int y = 0; y <= H; ++y) {
      p.setPen(colorFromBGR(GradientRowColor(c.Face, c.Grad, y, H)));
      p.drawLine(0, y, W - 1, y);
    }
  }
  p.setFont(font());
  p.setPen(colorFromBGR(c.Text));
  const QString caption = text();
  const QFontMetrics fm(font());
  QSize textSize(0, 0);
  if (!caption.isEmpty()) {
    const QRect r = fm.boundingRect(QRect(), Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
    // The font's height is used, not that of the letters, so captions with and without descenders
    // sit on the same line.
    textSize = QSize(r.width(), fm.height());
  }
  const bool down = look_ == TGradientLook::Down;
  // Layout works in logical pixels: a 32-pixel glyph with a device ratio of 2 counts as 16.
  const QSize glyphSize = glyph_.isNull() ? QSize(0, 0) : glyph_.size() / glyph_.devicePixelRatio();
  const TGradientButtonPlacement place =
      PlaceGradientButton(size(), textSize, glyphSize, layout_, spacing_, !caption.isEmpty(), down);
  if (!glyph_.isNull()) {
    if (transparentGlyph_) {
      // A copy of its own: the mask must not stick to the stored glyph.
      const QImage image = glyph_.toImage();
      QPixmap g = QPixmap::fromImage(image);
      // The colour of the top left pixel is taken as the background, and every pixel of that
      // colour becomes transparent.
      g.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor)));
      p.drawPixmap(place.Glyph, g);
    } else {
      p.drawPixmap(place.Glyph, glyph_);
    }
  }
  if (!caption.isEmpty())
    p.drawText(QRect(place.Caption, textSize), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip,
               caption);
  p.setBrush(Qt::NoBrush);
  p.setPen(colorFromBGR(c.Border));
  // A one-pixel outline covers one pixel more than the size given, so a button of 75 by 25 passes
  // 74 and 24 to stay inside.
  p.drawRect(0, 0, W - 1, H - 1);
  if (ctl3D_) {
    p.setPen(colorFromBGR(c.Light));
    // Light runs up the left side and along the top, dark down the right side and along the
    // bottom. The dark line ends at x = 2, which leaves the bottom left corner light.
    p.drawLine(1, H - 2, 1, 1);
    p.drawLine(1, 1, W - 2, 1);
    p.setPen(colorFromBGR(c.Dark));
    p.drawLine(W - 2, 1, W - 2, H - 2);
    p.drawLine(W - 2, H - 2, 2, H - 2);
  }
  if (hasFocus()) {
    p.setPen(colorFromBGR(colors_[TGradientColors::FocusRect]));
    // At a width of 75 the outline runs from x = 3 to x = 71, three pixels clear of either side.
    p.drawRect(3, 3, W - 7, H - 7);
  }
}

QImage TGradientButton::Render() const {
  // The new image holds undefined pixels; PaintTo begins by filling the whole area.
  QImage image(size(), QImage::Format_RGB32);
  QPainter p(&image);
  PaintTo(p);
  return image;
}

void TGradientButton::paintEvent(QPaintEvent*) {
  GuardEvent([this] {
    const QImage image = Render();
    QPainter p(this);
    p.drawImage(0, 0, image);
  });
}

void TGradientButton::enterEvent(QEnterEvent* e) {
  mouseInside_ = true;
  if (hotTrack_) SetLook(mousePressed_ ? TGradientLook::Down : TGradientLook::Hot);
  if (OnMouseEnter) GuardEvent(OnMouseEnter);
  QPushButton::enterEvent(e);
}

void TGradientButton::leaveEvent(QEvent* e) {
  mouseInside_ = false;
  SetLook(TGradientLook::Normal);
  if (OnMouseLeave) GuardEvent(OnMouseLeave);
  QPushButton::leaveEvent(e);
}

void TGradientButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    mousePressed_ = true;
    mouseInside_ = true;
    SetLook(TGradientLook::Down);
    if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
  }
  QPushButton::mousePressEvent(e);
}

void TGradientButton::mouseMoveEvent(QMouseEvent* e) {
  // While held, the look follows the pointer out of the button and back in.
  const bool inside = rect().contains(e->position().toPoint());
  if (inside != mouseInside_) {
    mouseInside_ = inside;
    if (!inside)
      SetLook(TGradientLook::Normal);
    else if (hotTrack_)
      SetLook(mousePressed_ ? TGradientLook::Down : TGradientLook::Hot);
  }
  QPushButton::mouseMoveEvent(e);
}

void TGradientButton::mouseReleaseEvent(QMouseEvent* e) {
  mousePressed_ = false;
  // The look is reset before the base class runs, because that emits clicked, and a handler that
  // opens a dialog would otherwise leave the button drawn as pressed.
  SetLook(TGradientLook::Normal);
  QPushButton::mouseReleaseEvent(e);
}

void TGradientButton::focusInEvent(QFocusEvent* e) {
  QPushButton::focusInEvent(e);
  update();
}

void TGradientButton::focusOutEvent(QFocusEvent* e) {
  QPushButton::focusOutEvent(e);
  // Set directly, since the update below is needed anyway to remove the focus rectangle.
  look_ = TGradientLook::Normal;
  update();
}

void TGradientButton::keyPressEvent(QKeyEvent* e) {
  // A form with a key preview spends plain Enter in DialogKey before it gets here; this serves
  // windows without one, and Enter with a modifier that no Default button took. Repeats from a
  // held key do not click again.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
    click();
    e->accept();
    return;
  }
  // Only the look changes here; the base class makes the click when Space is released.
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) SetLook(TGradientLook::Down);
  QPushButton::keyPressEvent(e);
  update();
}

void TGradientButton::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) SetLook(TGradientLook::Normal);
  QPushButton::keyReleaseEvent(e);
}

void TGradientButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
  QPushButton::changeEvent(e);
}

void TGradientButton::Clicked() {
  if (modalResult_ != 0)
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(modalResult_);
  look_ = TGradientLook::Normal;
  update();
  if (OnClick) OnClick();
}
