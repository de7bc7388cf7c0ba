#pragma once
// A push button that paints itself: a flat or vertically graded face, a one-pixel border
// with an optional raised inner edge, a centred caption with an optional glyph and a focus
// rectangle, in four colour sets (normal, hot, pressed, disabled) that the named schemes
// fill at once. Enter clicks it while focused or Default, Escape while Cancel.
#include <QPixmap>
#include <QPushButton>
#include <functional>

#include "controls/GradientColors.h"
#include "controls/KitButtonGlyph.h"

class TGradientButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TGradientButton(QWidget* parent = nullptr);

  // Index 0-24 as in TGradientColors; a change makes the scheme csCustom.
  quint32 Color(int index) const { return colors_[index]; }
  void SetColor(int index, quint32 color);
  quint32 ColorFace() const { return colors_[0]; }
  void SetColorFace(quint32 c) { SetColor(0, c); }
  quint32 ColorBorder() const { return colors_[4]; }
  void SetColorBorder(quint32 c) { SetColor(4, c); }
  quint32 ColorFocusRect() const { return colors_[TGradientColors::FocusRect]; }
  void SetColorFocusRect(quint32 c) { SetColor(TGradientColors::FocusRect, c); }
  const TGradientColors& Colors() const { return colors_; }

  TColorScheme ColorScheme() const { return scheme_; }
  void SetColorScheme(TColorScheme scheme);
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout value);
  const QPixmap& Glyph() const { return glyph_; }
  void SetGlyph(const QPixmap& glyph);
  int Spacing() const { return spacing_; }
  void SetSpacing(int value);
  bool TransparentGlyph() const { return transparentGlyph_; }
  void SetTransparentGlyph(bool value);
  bool Gradient() const { return gradient_; }
  void SetGradient(bool value);
  bool HotTrack() const { return hotTrack_; }
  void SetHotTrack(bool value) { hotTrack_ = value; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value);
  bool Default() const { return default_; }
  void SetDefault(bool value);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int value) { modalResult_ = value; }
  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }

  TGradientLook Look() const { return look_; }
  // The colour set the button paints with now.
  TGradientColorSet PaintedColors() const;

  // Paints the button as it looks now into an image of its size.
  QImage Render() const;

  std::function<void()> OnClick;
  std::function<void()> OnMouseEnter;
  std::function<void()> OnMouseLeave;

  QSize sizeHint() const override { return QSize(75, 25); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void SetLook(TGradientLook look);
  void Clicked();
  void PaintTo(QPainter& p) const;

  TGradientColors colors_;
  TColorScheme scheme_ = TColorScheme::csNeoDesert;
  bool ctl3D_ = true;
  TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
  QPixmap glyph_;
  int spacing_ = 4;
  bool transparentGlyph_ = true;
  bool gradient_ = false;
  bool hotTrack_ = true;
  bool cancel_ = false;
  bool default_ = false;
  int modalResult_ = 0;
  bool mousePressed_ = false;
  bool mouseInside_ = false;
  TGradientLook look_ = TGradientLook::Normal;
};
