/*
 * Reduces a text once to either a number or a collation key, so that comparing two rows parses
 * nothing again. Keys compared with each other need collators set up alike, which MakeCollator()
 * provides.
 */
#include "controls/ListSortKey.h"

#include <QLocale>

// Texts are case-folded before the collator sees them: without a collation library the
// collator falls back to one that would not ignore case.

TListSortKey::TListSortKey(const QString& text, const QCollator& collator)
    : number_(NumberOf(text)), key_(collator.sortKey(number_ ? QString() : text.toCaseFolded())) {}

// "$" and "," are dropped wherever they stand, and the whole rest must parse in the C locale:
// "$10,000" gives 10000, "12 kg" gives nothing.
std::optional<double> TListSortKey::NumberOf(const QString& text) {
  QString plain = text.trimmed();
  plain.remove(QLatin1Char('$'));
  plain.remove(QLatin1Char(','));
  if (plain.isEmpty()) return std::nullopt;
  bool ok = false;
  const double value = QLocale::c().toDouble(plain, &ok);
  if (!ok) return std::nullopt;
  return value;
}

QCollator TListSortKey::MakeCollator() {
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  collator.setNumericMode(false);
  return collator;
}

int TListSortKey::Compare(const TListSortKey& other) const {
  if (number_ && other.number_) return *number_ < *other.number_ ? -1 : (*number_ > *other.number_ ? 1 : 0);
  if (number_) return -1;
  if (other.number_) return 1;
  const int c = key_.compare(other.key_);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareListTexts(const QString& a, const QString& b) {
  // Builds a collator and two keys on each call; a sort should keep its keys instead.
  const QCollator collator = TListSortKey::MakeCollator();
  return TListSortKey(a, collator).Compare(TListSortKey(b, collator));
}
