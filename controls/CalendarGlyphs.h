#pragma once
// The calendar's navigation glyphs, drawn at run time: "PREV2" (previous year), "PREV1"
// (previous month), "NEXT1" (next month), "NEXT2" (next year) as one or two small
// triangles on a see-through ground.
#include <QPixmap>

namespace kit {

// steps -2, -1, 1 or 2.
QPixmap CalendarNavGlyph(int steps);

}  // namespace kit
