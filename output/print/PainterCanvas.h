#pragma once
// The canvas over a QPainter: the printer's page, a PDF page's picture or a widget.
// Fonts are sized in pixels of the logical units (Font.PixelsPerInch converts points),
// so metrics do not depend on the paint device.
#include <QFont>
#include <QPainter>

#include "output/print/Canvas.h"

class TPainterCanvas : public TCanvas {
 public:
  // The painter is not owned and must be active while the canvas draws.
  explicit TPainterCanvas(QPainter* painter = nullptr) : painter_(painter) {}
  void SetPainter(QPainter* painter) { painter_ = painter; }
  QPainter* Painter() const { return painter_; }

  void TextOut(int x, int y, const QString& text) override;
  int TextWidth(const QString& text) override;
  int TextHeight(const QString& text) override;
  TTextMetric TextMetrics() override;
  void MoveTo(int x, int y) override { penPos_ = QPoint(x, y); }
  void LineTo(int x, int y) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void FillRect(const QRect& rect) override;
  void StretchDraw(const QRect& rect, const QImage& image) override;
  void SetMapping(QPoint windowOrg, QSize windowExt, QPoint viewportOrg, QSize viewportExt) override;
  void ResetMapping() override;

  // The Qt font the current Font stands for (families reach Liberation through
  // fontconfig's metric aliases).
  const QFont& QtFont();

 private:
  void ApplyPen();
  void ApplyBrush();

  QPainter* painter_;
  QPoint penPos_;
  TFont fontKey_;
  bool fontValid_ = false;
  QFont qfont_;
};
