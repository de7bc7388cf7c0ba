/*
 * Has Qt render the parent and then the lower siblings into the caller's painter, shifted so that
 * the control's top-left becomes the origin. A dynamic property marks the widget being rendered
 * for as long as that takes, and paint code asks for it through IsPaintingCopy.
 */
#include "controls/ParentImage.h"

#include <QPainter>
#include <QVariant>
#include <QWidget>

namespace kit {

namespace {

const char* const kPaintingCopy = "kitPaintingCopy";

// Marks a widget as painted for a copy for the life of the scope.
class PaintingCopyScope {
 public:
  explicit PaintingCopyScope(QWidget* widget) : widget_(widget), was_(IsPaintingCopy(widget)) {
    widget_->setProperty(kPaintingCopy, true);
  }
  // Puts back the state found on entry, so a nested copy of the same widget leaves the outer mark
  // standing; an invalid QVariant removes the dynamic property.
  ~PaintingCopyScope() { widget_->setProperty(kPaintingCopy, was_ ? QVariant(true) : QVariant()); }
  PaintingCopyScope(const PaintingCopyScope&) = delete;
  PaintingCopyScope& operator=(const PaintingCopyScope&) = delete;

 private:
  QWidget* widget_;
  bool was_;
};

}  // namespace

bool IsPaintingCopy(const QWidget* widget) { return widget && widget->property(kPaintingCopy).toBool(); }

void CopyParentImage(QWidget* control, QPainter& dest) {
  if (!control) return;
  QWidget* parent = control->parentWidget();
  if (!parent) return;
  const QRect area = control->geometry();
  // Both are in the parent's coordinates. A control at x = -5 has its visible part start at 0, so
  // the parent is painted from 5 pixels into the control.
  const QRect visible = area & parent->rect();
  if (visible.isEmpty()) return;
  {
    PaintingCopyScope copy(parent);
    // render() places the top-left of the region it paints at the target offset.
    parent->render(&dest, visible.topLeft() - area.topLeft(), QRegion(visible), QWidget::DrawWindowBackground);
  }
  for (QObject* child : parent->children()) {
    if (child == control) break;
    auto* sibling = qobject_cast<QWidget*>(child);
    if (!sibling || sibling->isWindow() || !sibling->isVisible() || !sibling->geometry().intersects(area)) continue;
    PaintingCopyScope copy(sibling);
    sibling->render(&dest, sibling->pos() - area.topLeft(), QRegion(),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
}

}  // namespace kit
