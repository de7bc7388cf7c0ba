#pragma once
// A drawing surface in the old framework's terms: a font whose Height is signed (negative
// when set in points: the character height without internal leading), a pen, a brush,
// text placed by the top-left corner of its cell, and window/viewport mapping. The
// printer, the PDF pages and the form viewer draw through it; tests use a recording one.
#include <QColor>
#include <QFlags>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

enum class TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// MulDiv of the platform: a * b / c rounded half away from zero; -1 for c == 0.
int MulDiv(int a, int b, int c);

struct TFont {
  QString Name = QStringLiteral("Arial");
  // Negative: character height in logical units (the em box); positive: cell height.
  int Height = -13;
  // The resolution Size converts with (the device's or the page's y resolution).
  int PixelsPerInch = 96;
  TFontStyles Style;
  QColor Color = Qt::black;

  int Size() const { return -MulDiv(Height, 72, PixelsPerInch); }
  void SetSize(int points) { Height = -MulDiv(points, PixelsPerInch, 72); }
  bool operator==(const TFont&) const = default;
};

struct TPen {
  int Width = 1;  // logical units; 0 draws one device pixel
  QColor Color = Qt::black;
  Qt::PenStyle Style = Qt::SolidLine;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
  QColor Color = Qt::white;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

// The measures of the current font, in logical units.
struct TTextMetric {
  int Height = 0;  // ascent + descent
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;
  int ExternalLeading = 0;
  int AveCharWidth = 0;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  TFont Font;
  TPen Pen;
  TBrush Brush;

  // The text with the top-left corner of its cell at (x, y); a solid brush fills the
  // cell behind it, as the old canvas did.
  virtual void TextOut(int x, int y, const QString& text) = 0;
  virtual int TextWidth(const QString& text) = 0;
  // Ascent + descent of the current font.
  virtual int TextHeight(const QString& text) = 0;
  virtual TTextMetric TextMetrics() = 0;

  virtual void MoveTo(int x, int y) = 0;
  // A line from the pen position to (x, y), which becomes the pen position.
  virtual void LineTo(int x, int y) = 0;
  // Outlined with the pen, filled with the brush; right and bottom exclusive.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  // The rectangle filled with the brush, no outline.
  virtual void FillRect(const QRect& rect) = 0;
  virtual void StretchDraw(const QRect& rect, const QImage& image) = 0;

  // Logical (x, y) maps to viewportOrg + (p - windowOrg) * viewportExt / windowExt.
  virtual void SetMapping(QPoint windowOrg, QSize windowExt, QPoint viewportOrg, QSize viewportExt) = 0;
  // Logical units are device pixels again.
  virtual void ResetMapping() = 0;
};
