#pragma once
// The two extra screen cursors of the controls: a pointing hand (over links and
// clickable headers) and a closed hand (while dragging).
#include <QCursor>

namespace kit {

inline constexpr int crHand = 14000;
inline constexpr int crDragHand = 14001;

// The cursor of an id of the controls; the arrow for any other id.
QCursor KitCursor(int id);

}  // namespace kit
