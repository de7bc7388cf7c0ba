#include "foundation/ui/FormUtils.h"

#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "foundation/ui/Frame.h"

namespace {
constexpr int kMargin = 3;

void fitFramesWithin(QWidget* parent) {
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    fitFramesWithin(child);
    if (dynamic_cast<TFrame*>(child)) FitFormToControls(child);
  }
}
}  // namespace

void FitFormToControls(QWidget* form) {
  if (!form) return;
  fitFramesWithin(form);
  if (form->layout()) {
    form->adjustSize();
    return;
  }
  // Without a layout Qt moves no child when the form is resized, so controls that keep
  // to the right edge stay where they are; nothing needs unanchoring.
  int right = 0;
  int bottom = 0;
  for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isHidden() || child->isWindow()) continue;
    const QRect r = child->geometry();
    right = std::max(right, r.x() + r.width());
    bottom = std::max(bottom, r.y() + r.height());
  }
  form->resize(right + kMargin, bottom + kMargin);
}

void AdvancePrinterLines(const QPainter& canvas, int n, int& y) {
  const QFontMetrics metrics(canvas.font(), canvas.device());
  y += n * (metrics.height() + 8);
}
