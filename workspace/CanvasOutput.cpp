/*
 * Forwards text drawing and measuring to the bound canvas and remembers the chosen font. Each font
 * setter and each new binding applies the whole remembered font again; without a canvas, drawing
 * does nothing and measuring gives 0.
 */
#include "workspace/CanvasOutput.h"

void TCanvasOutput::Bind(TCanvas* canvas) {
  canvas_ = canvas;
  ApplyFont();
}

void TCanvasOutput::ApplyFont() {
  if (!canvas_) return;
  if (!name_.isEmpty()) canvas_->Font.Name = name_;
  if (size_ > 0) canvas_->Font.SetSize(size_);
  // Until a style is chosen the canvas keeps its own; afterwards neither bold nor italic clears
  // it.
  if (styled_) {
    TFontStyles style;
    if (bold_) style |= TFontStyle::fsBold;
    if (italic_) style |= TFontStyle::fsItalic;
    canvas_->Font.Style = style;
  }
}

void TCanvasOutput::TextOut(int x, int y, const QString& text) {
  if (canvas_) canvas_->TextOut(x, y, text);
}

int TCanvasOutput::TextWidth(const QString& text) const { return canvas_ ? canvas_->TextWidth(text) : 0; }

int TCanvasOutput::TextHeight(const QString& text) const { return canvas_ ? canvas_->TextHeight(text) : 0; }

void TCanvasOutput::SetFontName(const QString& name) {
  name_ = name;
  ApplyFont();
}

void TCanvasOutput::SetFontSize(int points) {
  size_ = points;
  ApplyFont();
}

void TCanvasOutput::SetFontStyle(bool bold, bool italic) {
  styled_ = true;
  bold_ = bold;
  italic_ = italic;
  ApplyFont();
}
