/*
 * Lets callers size and paint the rows of a QListWidget. A delegate passes paint and size requests
 * to the virtual DrawItem, GetItemWidth and GetItemHeight, which turn to the callbacks in
 * owner-draw styles and otherwise measure and draw the text. The items live in QListWidget; the
 * class adds settings and maxItemWidth_, which is tracked only with auto scroll on and no columns,
 * and is 0 otherwise. Setters that change sizes or colours ask for a new layout or repaint.
 */
#include "controls/KitCustomListBox.h"

#include <QFocusEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <cmath>

#include "foundation/EventGuard.h"
#include "controls/StringListError.h"

namespace {

// Hands painting and sizing of every item to the list box.
class ListBoxDelegate : public QStyledItemDelegate {
 public:
  explicit ListBoxDelegate(TKitCustomListBox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Whatever pen, font or clipping a handler leaves on the painter is undone before the next row
    // is drawn.
    painter->save();
    GuardEvent([&] { list_->DrawItem(*painter, index.row(), option.rect, option.state); });
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // Stays an invalid QSize if the guarded call does not finish.
    QSize size;
    GuardEvent([&] { size = QSize(list_->GetItemWidth(index.row()), list_->GetItemHeight(index.row())); });
    return size;
  }

 private:
  TKitCustomListBox* list_;
};

}  // namespace

TKitCustomListBox::TKitCustomListBox(QWidget* parent) : QListWidget(parent) {
  // The list is the delegate's parent and so deletes it; setItemDelegate takes no ownership.
  setItemDelegate(new ListBoxDelegate(this));
  setUniformItemSizes(false);
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  resize(121, 97);
  ApplySelectionMode();
  // OnClick follows the current row, so arrow keys and SetItemIndex raise it as well as the mouse.
  connect(this, &QListWidget::currentRowChanged, this, [this] {
    if (OnClick) GuardEvent([this] { OnClick(); });
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] {
    if (OnDblClick) GuardEvent([this] { OnDblClick(); });
  });
}

TKitCustomListBox::~TKitCustomListBox() = default;

void TKitCustomListBox::CheckIndex(int index) const {
  if (index < 0 || index >= count()) throw EStringListError::OutOfBounds(index);
}

QListWidgetItem* TKitCustomListBox::NewItem(const QString& text) const {
  auto* item = new QListWidgetItem(text);
  // Leaves out the editable, checkable and drag flags, so the view offers none of these by itself.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  return item;
}

QString TKitCustomListBox::Item(int index) const {
  CheckIndex(index);
  return item(index)->text();
}

void TKitCustomListBox::SetItem(int index, const QString& text) {
  CheckIndex(index);
  item(index)->setText(text);
  // The changed item may have been the widest and now be narrower, so all items are measured
  // again.
  RecalcExtent();
}

int TKitCustomListBox::AddItem(const QString& text) {
  addItem(NewItem(text));
  if (autoScroll_ && columns_ == 0) maxItemWidth_ = qMax(maxItemWidth_, GetItemWidth(count() - 1));
  return isSortingEnabled() ? row(findItems(text, Qt::MatchExactly).value(0)) : count() - 1;
}

void TKitCustomListBox::InsertItem(int index, const QString& text) {
  // Unlike CheckIndex this accepts count(), which appends.
  if (index < 0 || index > count()) throw EStringListError::OutOfBounds(index);
  insertItem(index, NewItem(text));
  if (autoScroll_ && columns_ == 0) maxItemWidth_ = qMax(maxItemWidth_, GetItemWidth(index));
}

void TKitCustomListBox::DeleteItem(int index) {
  CheckIndex(index);
  // Measured before the item is taken, since afterwards the index means the next item. Only losing
  // the widest one can shrink the extent.
  const bool widest = GetItemWidth(index) >= maxItemWidth_;
  delete takeItem(index);
  if (widest) RecalcExtent();
}

void TKitCustomListBox::ExchangeItems(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  if (index1 == index2) return;
  const int low = qMin(index1, index2), high = qMax(index1, index2);
  // Taking the higher row first keeps the lower index valid, and putting the lower one back first
  // makes the higher index right again. Exchanging 1 and 3 in A B C D E leaves A C E, then gives A
  // D C E and A D C B E.
  QListWidgetItem* later = takeItem(high);
  QListWidgetItem* earlier = takeItem(low);
  insertItem(low, later);
  insertItem(high, earlier);
}

void TKitCustomListBox::MoveItem(int from, int to) {
  CheckIndex(from);
  CheckIndex(to);
  if (from == to) return;
  // The target counts after the removal, so it is the item's final row: moving 1 to 3 in A B C D
  // gives A C D B.
  insertItem(to, takeItem(from));
}

void TKitCustomListBox::ClearItems() {
  clear();
  maxItemWidth_ = 0;
}

void TKitCustomListBox::RecalcExtent() {
  maxItemWidth_ = 0;
  if (!autoScroll_ || columns_ != 0) return;
  for (int i = 0; i < count(); ++i) maxItemWidth_ = qMax(maxItemWidth_, GetItemWidth(i));
  doItemsLayout();
}

void TKitCustomListBox::SetColumns(int value) {
  value = qMax(0, value);
  if (value == columns_) return;
  columns_ = value;
  // Grid and wrapping are set before RecalcExtent, which with columns on merely resets the width
  // to 0.
  ApplyColumns();
  RecalcExtent();
}

void TKitCustomListBox::ApplyColumns() {
  if (columns_ > 0) {
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // The cell width comes from the control's width, so resizeEvent must call this again. A width
    // of 121 with 2 columns gives (121 + 2 - 3) / 2 = 60.
    setGridSize(QSize((width() + columns_ - 3) / columns_, GetItemHeight(0)));
  } else {
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setGridSize(QSize());
  }
}

void TKitCustomListBox::SetItemHeight(int value) {
  if (value < 1 || value == itemHeight_) return;
  itemHeight_ = value;
  doItemsLayout();
}

void TKitCustomListBox::SetTabWidth(int value) {
  // Zero, also used for negative values, turns tab stops off.
  tabWidth_ = qMax(0, value);
  RecalcExtent();
  viewport()->update();
}

void TKitCustomListBox::SetStyle(TListBoxStyle value) {
  style_ = value;
  doItemsLayout();
}

void TKitCustomListBox::SetMultiSelect(bool value) {
  multiSelect_ = value;
  ApplySelectionMode();
}

void TKitCustomListBox::SetExtendedSelect(bool value) {
  extendedSelect_ = value;
  ApplySelectionMode();
}

// extendedSelect_ counts only while multiSelect_ is on; both setters come here, so their order
// does not matter.
void TKitCustomListBox::ApplySelectionMode() {
  if (!multiSelect_)
    setSelectionMode(QAbstractItemView::SingleSelection);
  else
    setSelectionMode(extendedSelect_ ? QAbstractItemView::ExtendedSelection : QAbstractItemView::MultiSelection);
}

void TKitCustomListBox::SetSorted(bool value) {
  setSortingEnabled(value);
  if (value) sortItems();
}

void TKitCustomListBox::SetAutoScroll(bool value) {
  if (value == autoScroll_) return;
  autoScroll_ = value;
  horizontalScrollBar()->setValue(0);
  RecalcExtent();
}

void TKitCustomListBox::SetGraySelection(bool value) {
  graySelection_ = value;
  viewport()->update();
}

int TKitCustomListBox::TextWidth(const QString& text) const {
  const QFontMetrics fm(font());
  if (tabWidth_ <= 0 || !text.contains(QLatin1Char('\t'))) return fm.horizontalAdvance(text);
  // The tab width is in quarters of the width of "0": 8 with a 7 pixel digit gives a stop every 14
  // pixels.
  const int stop = int(std::lround(tabWidth_ * fm.horizontalAdvance(QLatin1Char('0')) / 4.0));
  int x = 0;
  for (const QString& part : text.split(QLatin1Char('\t'))) {
    // Moves to the next stop, even from exactly on one: with stops of 14, 20 becomes 28 and 28
    // becomes 42. Testing the stop avoids a division by zero when it rounds to 0.
    if (x > 0 && stop > 0) x = (x / stop + 1) * stop;
    x += fm.horizontalAdvance(part);
  }
  return x;
}

int TKitCustomListBox::GetItemWidth(int index) const {
  if (style_ != TListBoxStyle::lbStandard && OnGetItemWidth && OnDrawItem) {
    int width = 0;
    OnGetItemWidth(index, width);
    return width;
  }
  // The added "x" leaves some room after the text and gives an empty or absent item a width above
  // zero.
  return TextWidth(item(index) ? item(index)->text() + QLatin1Char('x') : QStringLiteral("x"));
}

int TKitCustomListBox::GetItemHeight(int index) const {
  // The handler receives itemHeight_ as its starting value, which stands if it changes nothing.
  // The standard style grows to the font's height, so 16 becomes 20 with a 20 pixel font.
  int height = itemHeight_;
  if (style_ == TListBoxStyle::lbStandard) height = qMax(height, QFontMetrics(font()).height());
  if (style_ == TListBoxStyle::lbOwnerDrawVariable && OnMeasureItem) OnMeasureItem(index, height);
  return height;
}

void TKitCustomListBox::ItemColors(QStyle::State state, QColor& background, QColor& text) const {
  const QPalette& pal = palette();
  background = pal.color(QPalette::Base);
  text = pal.color(QPalette::Text);
  if (!(state & QStyle::State_Selected)) return;
  if (graySelection_ && !hasFocus()) {
    background = pal.color(QPalette::Button);
    // Keeps the text visible in palettes where the button colour equals the normal text colour.
    if (text == background) text = pal.color(QPalette::ButtonText);
  } else {
    background = pal.color(QPalette::Highlight);
    text = pal.color(QPalette::HighlightedText);
  }
}

void TKitCustomListBox::DrawItem(QPainter& painter, int index, const QRect& rect, QStyle::State state) {
  if (OnDrawItem && style_ != TListBoxStyle::lbStandard) {
    OnDrawItem(painter, index, rect, state);
    return;
  }
  DefaultDrawItem(painter, index, rect, state);
}

void TKitCustomListBox::DefaultDrawItem(QPainter& painter, int index, const QRect& rect, QStyle::State state) {
  QColor background, text;
  ItemColors(state, background, text);
  painter.fillRect(rect, background);
  if (index >= 0 && index < count()) {
    painter.setPen(text);
    const QFontMetrics fm(font());
    // Centres the line, but never above the row: a 14 pixel font in a row from 100 to 109 would
    // start at 98 and is held at 100.
    const int top = qMax(rect.top(), (rect.top() + rect.bottom() + 1 - fm.height()) / 2);
    const QRect textRect(rect.left() + 2, top, rect.width() - 2, fm.height());
    if (tabWidth_ > 0) {
      const int stop = int(std::lround(tabWidth_ * fm.horizontalAdvance(QLatin1Char('0')) / 4.0));
      int x = textRect.left();
      const QStringList parts = item(index)->text().split(QLatin1Char('\t'));
      for (int i = 0; i < parts.size(); ++i) {
        // Stops count from the text's left edge, not the viewport's: with left 2, stop 14 and x
        // 22, the next part starts at 2 + (20 / 14 + 1) * 14 = 30.
        if (i > 0 && stop > 0) x = textRect.left() + ((x - textRect.left()) / stop + 1) * stop;
        painter.drawText(QRect(x, textRect.top(), textRect.right() - x + 1, textRect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
        x += fm.horizontalAdvance(parts[i]);
      }
    } else {
      painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, item(index)->text());
    }
  }
  if ((state & QStyle::State_HasFocus) && hasFocus()) {
    painter.setPen(QPen(text, 1, Qt::DotLine));
    // A one pixel pen draws drawRect's right and bottom edges one pixel outside, hence the smaller
    // rectangle.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

void TKitCustomListBox::focusInEvent(QFocusEvent* e) {
  QListWidget::focusInEvent(e);
  // ItemColors depends on the focus here, and several rows may be selected, so the whole viewport
  // is repainted.
  if (graySelection_) viewport()->update();
}

void TKitCustomListBox::focusOutEvent(QFocusEvent* e) {
  QListWidget::focusOutEvent(e);
  if (graySelection_) viewport()->update();
}

void TKitCustomListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  if (columns_ > 0) ApplyColumns();
}
