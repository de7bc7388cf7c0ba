#pragma once
// Draws the titled grid's cells through the grid and makes its cell editor, whose typed
// characters pass the grid's OnKeyPress first.
#include <QStyledItemDelegate>

class TEmiStringGrid;

class TEmiGridDelegate : public QStyledItemDelegate {
 public:
  explicit TEmiGridDelegate(TEmiStringGrid& grid);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TEmiStringGrid& grid_;
};
