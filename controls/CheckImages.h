#pragma once
// The check list box's "CHECK_IMAGES" bitmap, drawn at run time: 6 x 3 cells of 16 x 13
// pixels (96 x 39), cell n at column n mod 6, row n div 6. Row 0 check boxes, row 1 radio
// buttons, row 2 check marks; columns unchecked, checked, grayed, then the same disabled.
// Its see-through colour is fuchsia.
#include <QImage>

namespace kit {

const QImage& CheckImages();
// The cell for a state (0 unchecked, 1 checked, 2 grayed), kind (0 boxes, 1 radio, 2 marks)
// and enabled flag.
int CheckImageCell(int state, int kind, bool enabled);

}  // namespace kit
