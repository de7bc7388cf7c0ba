#pragma once
// The quote's drawing surface over a canvas of the printed output. It keeps the font the
// quote chose, so that it can move on to the next page's canvas with it.
#include "output/print/Canvas.h"
#include "rating/PrintServices.h"

class TCanvasOutput final : public IOutputCanvas {
 public:
  explicit TCanvasOutput(TCanvas* canvas = nullptr) : canvas_(canvas) {}
  // Draws on another canvas from now on, in the font chosen so far.
  void Bind(TCanvas* canvas);
  TCanvas* Canvas() const { return canvas_; }

  void TextOut(int x, int y, const QString& text) override;
  int TextWidth(const QString& text) const override;
  int TextHeight(const QString& text) const override;
  void SetFontName(const QString& name) override;
  void SetFontSize(int points) override;
  void SetFontStyle(bool bold, bool italic) override;

 private:
  void ApplyFont();

  TCanvas* canvas_;
  QString name_;
  int size_ = 0;  // 0: not chosen
  bool styled_ = false;
  bool bold_ = false;
  bool italic_ = false;
};
