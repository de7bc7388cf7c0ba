/*
 * Maps the controls' cursor ids onto Qt's built-in shapes, so no cursor images are loaded.
 */
#include "controls/KitCursors.h"

namespace kit {

QCursor KitCursor(int id) {
  switch (id) {
    case crHand: return QCursor(Qt::PointingHandCursor);
    case crDragHand: return QCursor(Qt::ClosedHandCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace kit
