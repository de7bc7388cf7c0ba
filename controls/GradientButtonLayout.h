#pragma once
// Where a gradient button puts its glyph and caption: the caption centred, the glyph
// beside it by the layout, the spacing only between a glyph and a caption, and both one
// pixel right and down while pressed.
#include <QPoint>
#include <QSize>

#include "controls/KitButtonGlyph.h"

struct TGradientButtonPlacement {
  QPoint Glyph;    // top-left of the glyph (meaningless without one)
  QPoint Caption;  // top-left of the caption
};

TGradientButtonPlacement PlaceGradientButton(QSize button, QSize caption, QSize glyph, TButtonLayout layout,
                                             int spacing, bool hasCaption, bool down);
