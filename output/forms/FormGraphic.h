#pragma once
// One drawable element of a form page, in page units (1/1000 inch, y downwards on a
// letter page of 8500 x 11000).
#include <QRect>

class TCanvas;
class TFormDrawContext;

class TFormGraphic {
 public:
  virtual ~TFormGraphic() = default;
  // Draws on the canvas, whose mapping is set to page units. Never throws.
  virtual void Draw(TCanvas& canvas, const TFormDrawContext& context) const = 0;

  QRect Bounds;
  bool Printing = false;       // drawn for print
  bool OutsideOutput = false;  // the print goes to a host's outside output
};
