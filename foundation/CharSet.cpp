/*
 * Filters and counts the characters of a text against a set, each function in one pass that keeps
 * the order. NumericOnly compares directly instead, since it has to remember whether the separator
 * was already taken.
 */
#include "foundation/CharSet.h"

#include "foundation/FormatSettings.h"

TCharSet CharSetOf(QStringView members) {
  TCharSet set;
  for (QChar c : members) set.insert(c);
  return set;
}

QString KeepChars(const QString& text, const TCharSet& set) {
  // An empty set means no filtering here, not an empty result.
  if (set.isEmpty()) return text;
  QString out;
  for (QChar c : text)
    if (set.contains(c)) out += c;
  return out;
}

QString RemoveChars(const QString& text, const TCharSet& set) {
  if (set.isEmpty()) return text;
  QString out;
  for (QChar c : text)
    if (!set.contains(c)) out += c;
  return out;
}

QString DigitsOnly(const QString& text) { return KeepChars(text, CharSetOf(u"0123456789")); }

QString NumericOnly(const QString& text) {
  const QChar separator = formatSettings().DecimalSeparator;
  QString out;
  bool separatorSeen = false;
  for (QChar c : text) {
    if (IsAsciiDigit(c)) {
      out += c;
    } else if (c == separator && !separatorSeen) {
      out += c;
      // Later separators are dropped but their digits stay: with ".", "1.2.3" gives "1.23".
      separatorSeen = true;
    }
  }
  return out;
}

bool AllCharsInSet(const QString& text, const TCharSet& set) {
  for (QChar c : text)
    if (!set.contains(c)) return false;
  return true;
}

int CountCharsInSet(const QString& text, const TCharSet& set) {
  int count = 0;
  for (QChar c : text)
    if (set.contains(c)) ++count;
  // Repeated characters count each time.
  return count;
}
