/*
 * Keeps the ordered columns and converts them to and from the flat form list. Widths go through
 * TPZColumnItem::SetWidth on the way in, so none falls below 16. Each change ends in OnChanged,
 * after the items are in their new state.
 */
#include "controls/PZColumns.h"

void TPZColumns::Add(const QString& caption, TPZColumnAlignment alignment, bool resizable, TPZSortKind sortKind,
                     int width) {
  TPZColumnItem item;
  item.Caption = caption;
  item.Alignment = alignment;
  item.Resizable = resizable;
  item.SortKind = sortKind;
  item.SetWidth(width);
  items_.push_back(item);
  Changed();
}

void TPZColumns::Clear() {
  items_.clear();
  // OnCleared comes first, so the sorted column is reset before OnChanged leads to a repaint.
  if (OnCleared) OnCleared();
  Changed();
}

void TPZColumns::SetWidth(int index, int width) {
  // at() throws on an index out of range, a negative one included.
  items_.at(size_t(index)).SetWidth(width);
  Changed();
}

int TPZColumns::IndexOf(const QString& caption) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[size_t(i)].Caption.compare(caption, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int TPZColumns::LeftOf(int index) const {
  int left = 0;
  // The 1 is the divider: widths 272 and 44 give offsets 0 and 273 and a total of 318.
  for (int i = 0; i < index && i < Count(); ++i) left += items_[size_t(i)].Width + 1;
  return left;
}

void TPZColumns::ReadFormList(const QVariantList& list) {
  items_.clear();
  // An incomplete group of five at the end is dropped: twelve entries give two columns.
  for (qsizetype i = 0; i + 4 < list.size(); i += 5) {
    TPZColumnItem item;
    item.Caption = list[i].toString();
    item.Alignment = list[i + 1].toString() == QLatin1String("Left") ? TPZColumnAlignment::Left : TPZColumnAlignment::Right;
    item.SetWidth(list[i + 2].toString().toInt());
    const QString sort = list[i + 3].toString();
    item.SortKind = sort == QLatin1String("Ascending")    ? TPZSortKind::Ascending
                    : sort == QLatin1String("Descending") ? TPZSortKind::Descending
                    : sort == QLatin1String("Both")       ? TPZSortKind::Both
                                                          : TPZSortKind::None;
    item.Resizable = list[i + 4].toBool();
    items_.push_back(item);
  }
  Changed();
}

QVariantList TPZColumns::FormList() const {
  // In the order of TPZSortKind, whose value is the index.
  static const char* const kinds[] = {"None", "Ascending", "Descending", "Both"};
  QVariantList list;
  for (const TPZColumnItem& c : items_)
    list << c.Caption << QString::fromLatin1(c.Alignment == TPZColumnAlignment::Left ? "Left" : "Right")
         << QString::number(c.Width) << QString::fromLatin1(kinds[int(c.SortKind)]) << c.Resizable;
  return list;
}
