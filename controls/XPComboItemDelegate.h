#pragma once
// Draws the items of the XP-style combo box's list: the prepared list background (or the
// control's colour), a gradient bar behind the selected item, its image and its text.
#include <QStyledItemDelegate>

class TxpComboBox;

class TxpComboItemDelegate : public QStyledItemDelegate {
 public:
  explicit TxpComboItemDelegate(TxpComboBox& combo);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TxpComboBox& combo_;
};
