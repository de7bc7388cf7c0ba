/*
 * Draws one row of the dropped list in layers: background, selection bar, picture, text. Colours,
 * pictures and background are read from the combo box at each paint, so nothing has to be kept in
 * step here. Painting also reports the row under the mouse to the combo box.
 */
#include "controls/XPComboItemDelegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include "controls/ColorConvert.h"
#include "controls/XPComboBox.h"
#include "controls/XPGraphUtil.h"

TxpComboItemDelegate::TxpComboItemDelegate(TxpComboBox& combo) : QStyledItemDelegate(&combo), combo_(combo) {}

void TxpComboItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  TxpComboStyle& s = combo_.XPStyle();
  const QRect r = option.rect;
  if (!combo_.ListBackground().isNull())
    p->drawPixmap(r, combo_.ListBackground(), r);
  else
    p->fillRect(r, combo_.Resolved(combo_.Color()));
  const bool selected = option.state & QStyle::State_Selected;
  if (selected)
    XPGraphUtil::GradientFill(*p, r.adjusted(0, 0, 0, -1), combo_.Resolved(s.SelStartColor()), r.width() / 2,
                              s.SelGradientFillDir(), combo_.Resolved(s.SelEndColor()));
  int left = r.left() + 4;
  if (!s.Images().isEmpty()) {
    // Rows beyond the pictures share the default one; with -1 none is drawn and the text stays 4
    // pixels from the edge.
    int image = index.row() < s.Images().size() ? index.row() : s.DefaultListImageIndex();
    if (image >= 0 && image < s.Images().size()) {
      p->drawPixmap(r.left() + 2, r.top() + 2, s.Images()[image]);
      left = r.left() + 2 + s.Images()[image].width() + 4;
    }
  }
  p->setFont(combo_.font());
  p->setPen(combo_.palette().color(QPalette::Text));
  const QRect text(left, r.top(), r.right() - left, r.height());
  p->drawText(text, Qt::AlignVCenter | Qt::TextSingleLine,
              p->fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, text.width()));
  if (s.HotTrack() && (option.state & QStyle::State_MouseOver)) combo_.SetHotItem(index.row());
}

// Keeps the base width and replaces the height. With AutoHeight, an item height of 16 and a
// 24-pixel picture give 26.
QSize TxpComboItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  int height = combo_.ItemHeight();
  const TxpComboStyle& s = combo_.XPStyle();
  if (s.AutoHeight() && !s.Images().isEmpty()) height = std::max(height, s.Images().first().height() + 2);
  size.setHeight(height);
  return size;
}
