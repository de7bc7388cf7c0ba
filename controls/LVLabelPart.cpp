/*
 * Paints a cell's text in what is left of rect and then uses the rectangle up. Width() adds 12 for
 * the two insets, so a cell that wide shows its text uncut.
 */
#include "controls/LVLabelPart.h"

#include <QPainter>

#include "controls/PZEllipsis.h"
#include "controls/PZListView.h"

void TLVLabelPart::Draw(QPainter& painter, int row, int column, TPZDrawState state, QRect& rect) {
  const QString text = view_.Items().CellText(row, column).toString();
  if (state.testFlag(TPZDrawStateFlag::diSelected)) {
    painter.fillRect(rect, view_.palette().color(QPalette::Highlight));
    painter.setPen(view_.palette().color(QPalette::HighlightedText));
  }
  const QRect inner = rect.adjusted(6, 0, -6, 0);
  const bool right = view_.Items().Columns().Item(column).Alignment == TPZColumnAlignment::Right;
  painter.drawText(inner, Qt::AlignVCenter | Qt::TextSingleLine | (right ? Qt::AlignRight : Qt::AlignLeft),
                   PZEllipsis(text, painter.fontMetrics(), inner.width()));
  // QRect::right() is the last pixel inside, so one more leaves a width of 0: from 0 to 99, left
  // becomes 100.
  rect.setLeft(rect.right() + 1);
}

int TLVLabelPart::Width(int row, int column) {
  return view_.fontMetrics().horizontalAdvance(view_.Items().CellText(row, column).toString()) + 12;
}
