#pragma once
// What lies behind a control: its parent's background and the siblings beneath it, painted
// into the control's own coordinates. Transparent controls draw this first, and image
// captures of a control use it to show the control over its real background.
class QPainter;
class QWidget;

namespace kit {

// Paints, with the painter's origin at the control's top-left, the parent's background and
// the parent itself (clipped to the parent), then every visible sibling that lies beneath
// the control (earlier in the parent's children) and overlaps it. Nothing for a control
// without a parent.
void CopyParentImage(QWidget* control, QPainter& dest);
// True while a widget is being painted as such a copy (a control can leave out its focus
// frame and other live-only marks then).
bool IsPaintingCopy(const QWidget* widget);

}  // namespace kit
