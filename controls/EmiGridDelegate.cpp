/*
 * Hands cell painting back to the grid and filters the keys typed into a cell editor. The filter
 * is attached when the editor is created and sees a key before the line edit does.
 */
#include "controls/EmiGridDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "controls/EmiStringGrid.h"
#include "foundation/EventGuard.h"

TEmiGridDelegate::TEmiGridDelegate(TEmiStringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

void TEmiGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  TGridDrawState state;
  if (grid_.IsFixed(index.column(), index.row())) state |= TGridDrawStateFlag::gdFixed;
  if (option.state & QStyle::State_Selected) state |= TGridDrawStateFlag::gdSelected;
  if (index == grid_.currentIndex() && grid_.hasFocus()) state |= TGridDrawStateFlag::gdFocused;
  GuardEvent([&] { grid_.PaintCell(*painter, option.rect, index.row(), index.column(), state); });
}

QWidget* TEmiGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  // createEditor is const, but an event filter has to be a non-const object, hence the cast.
  if (editor) editor->installEventFilter(const_cast<TEmiGridDelegate*>(this));
  return editor;
}

bool TEmiGridDelegate::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && event->type() == QEvent::KeyPress && grid_.OnKeyPress) {
    auto* e = static_cast<QKeyEvent*>(event);
    // Keys without one printable character, such as Backspace or the arrows, skip OnKeyPress and
    // go to the base class.
    if (e->text().size() == 1 && e->text()[0].isPrint()) {
      const QChar typed = e->text()[0];
      QChar key = typed;
      GuardEvent([&] { grid_.OnKeyPress(key); });
      // A handler rejects a character by setting it to null; the event ends here and nothing is
      // typed.
      if (key.isNull()) return true;
      if (key != typed) {
        // The replacement is inserted by hand and the event consumed, or the original character
        // would appear as well.
        edit->insert(QString(key));
        return true;
      }
    }
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}
