#pragma once
// Finds the texts a window cuts short at its font: its caption in the title bar, and every
// visible label, push button, check box, radio button, masked or read-only edit and list
// heading whose text needs more room than the part of the widget its window shows, or
// that a later sibling covers.
#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QTreeView>
#include <QTableView>

namespace whole_text {

inline QString plain(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text;
}

inline int widestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = qMax(widest, fm.horizontalAdvance(line));
  return widest;
}

inline QString nameOf(const QWidget* w) {
  QStringList path;
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    path.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    if (p->isWindow()) break;
  }
  return path.join(QLatin1Char('/'));
}

// The columns of the widget (its own coordinates) that its ancestors up to the window
// show. Rows a scrolled area hides are not counted against it: scrolling shows them.
inline QRect shownRect(const QWidget* w) {
  QRect shown = w->rect();
  QPoint offset(0, 0);
  for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
    offset += p->pos();
    const QRect parent = p->parentWidget()->rect().translated(-offset);
    shown.setLeft(qMax(shown.left(), parent.left()));
    shown.setRight(qMin(shown.right(), parent.right()));
  }
  return shown;
}

// A visible sibling made later (so drawn over it) that covers part of the rectangle.
inline const QWidget* coveredBy(const QWidget* w, const QRect& ownRect) {
  const QWidget* parent = w->parentWidget();
  if (!parent || w->isWindow()) return nullptr;
  const QRect area = ownRect.translated(w->pos());
  bool later = false;
  for (QObject* o : parent->children()) {
    if (o == w) {
      later = true;
      continue;
    }
    auto* sibling = qobject_cast<QWidget*>(o);
    if (later && sibling && sibling->isVisible() && !sibling->isWindow() && sibling->geometry().intersects(area))
      return sibling;
  }
  return nullptr;
}

inline int lineEditRoom(const QLineEdit* edit, int width) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = QRect(0, 0, width, edit->height());
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  option.state |= QStyle::State_Sunken;
  const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  return r.width() - edit->textMargins().left() - edit->textMargins().right() - 4;
}

inline void check(const QWidget* w, QStringList& cut) {
  const QRect shown = shownRect(w);
  const auto report = [&](const QString& text, int needed, int has) {
    cut << QStringLiteral("%1 \"%2\" needs %3 px, shows %4").arg(nameOf(w), text).arg(needed).arg(has);
  };
  // The part of the widget its text needs, from its left edge: shown whole and uncovered.
  const auto checkRoom = [&](const QString& text, int needed, int overhead) {
    const int has = shown.left() > 0 ? 0 : shown.width() - overhead;
    if (needed > has) return report(text, needed, has);
    if (const QWidget* over = coveredBy(w, QRect(0, 0, needed + overhead, w->height())))
      cut << QStringLiteral("%1 \"%2\" is covered by %3").arg(nameOf(w), text, nameOf(over));
  };
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->wordWrap() || label->text().isEmpty() || label->textFormat() == Qt::RichText) return;
    const QString text = plain(label->text());
    checkRoom(text, widestLine(label->fontMetrics(), text), label->width() - label->contentsRect().width() + 2 * label->margin());
  } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    auto* button = static_cast<const QAbstractButton*>(w);
    if (button->text().isEmpty()) return;
    checkRoom(plain(button->text()), w->sizeHint().width(), 0);
  } else if (auto* button = qobject_cast<const QPushButton*>(w)) {
    if (button->text().isEmpty()) return;
    const QString text = plain(button->text());
    const QStyle* style = button->style();
    checkRoom(text, button->fontMetrics().horizontalAdvance(text),
              style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                  2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
  } else if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
    // A masked edit's whole text, and what a read-only edit shows: neither scrolls as the
    // agent types.
    if (edit->inputMask().isEmpty() && !edit->isReadOnly()) return;
    checkRoom(edit->displayText(), edit->fontMetrics().horizontalAdvance(edit->displayText()),
              edit->width() - lineEditRoom(edit, edit->width()));
  } else if (auto* grid = qobject_cast<const QTableView*>(w); grid && grid->horizontalHeader()->isHidden()) {
    // A titled grid: its first row holds the column headings.
    if (!grid->model() || grid->model()->rowCount() == 0) return;
    for (int col = 0; col < grid->model()->columnCount(); ++col) {
      if (grid->isColumnHidden(col)) continue;
      const QString text = grid->model()->index(0, col).data().toString();
      const int needed = grid->fontMetrics().horizontalAdvance(text) + 4;
      if (needed > grid->columnWidth(col))
        cut << QStringLiteral("%1 heading \"%2\" needs %3 px, shows %4").arg(nameOf(w), text).arg(needed).arg(grid->columnWidth(col));
    }
  } else if (auto* header = qobject_cast<const QHeaderView*>(w)) {
    if (header->orientation() != Qt::Horizontal || !header->model()) return;
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int i = 0; i < header->count(); ++i) {
      if (header->isSectionHidden(i)) continue;
      const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
      if (text.isEmpty()) continue;
      int needed = header->fontMetrics().horizontalAdvance(text) + margin;
      if (header->isSortIndicatorShown() && header->sortIndicatorSection() == i)
        needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin / 2;
      const int left = header->sectionViewportPosition(i);
      const int has = qMin(header->sectionSize(i), header->viewport()->width() - left);
      if (needed > has) cut << QStringLiteral("%1 heading \"%2\" needs %3 px, shows %4").arg(nameOf(w), text).arg(needed).arg(has);
    }
  }
}

// Room for the caption in a window manager's title bar: the caption in bold beside the
// bar's icon, three buttons and margins.
inline void checkCaption(const QWidget& window, QStringList& cut) {
  if (!window.isWindow() || window.windowTitle().isEmpty()) return;
  QFont bold = window.font();
  bold.setBold(true);
  const int needed = QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + 112;
  if (window.width() < needed)
    cut << QStringLiteral("%1 caption \"%2\" needs %3 px, the window is %4").arg(nameOf(&window), window.windowTitle())
               .arg(needed).arg(window.width());
}

// Every cut text of the window and the windows it holds, one line each.
inline QStringList cutTexts(const QWidget& window) {
  QStringList cut;
  checkCaption(window, cut);
  for (const QWidget* w : window.findChildren<QWidget*>())
    if (w->isVisible()) check(w, cut);
  return cut;
}

}  // namespace whole_text
