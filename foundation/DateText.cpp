#include "foundation/DateText.h"

#include <algorithm>
#include <cmath>

#include "foundation/FormatSettings.h"
#include "foundation/TextSplit.h"

TCharSet DateSeparatorSet() { return TCharSet{formatSettings().DateSeparator}; }

bool IsEmptyDate(const QString& text) {
  const QChar separator = formatSettings().DateSeparator;
  if (text == QString(QStringLiteral("00") + separator + QStringLiteral("00") + separator + QStringLiteral("0000")))
    return true;
  for (QChar c : text)
    if (c != QLatin1Char(' ') && c != separator) return false;
  return true;
}

bool IsValidDate(const QString& text) {
  if (IsEmptyDate(text)) return false;
  TDateTime date = NullDate;
  return TryStrToDate(text, date);
}

void SplitDateParts(const QString& text, QString& first, QString& second, QString& third) {
  const TCharSet separators = DateSeparatorSet();
  first = ExtractDelimited(1, text, separators);
  second = ExtractWord(2, text, separators);
  third = ExtractWord(3, text, separators);
}

QString DbfDateToText(const QString& text) {
  if (text.size() < 8) return QString();
  return QStringLiteral("%1/%2/%3").arg(text.mid(4, 2), text.mid(6, 2), text.left(4));
}

TDateTime AddYearsToDate(TDateTime date, int years) {
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  // A policy from 29 February ends on the last day of the next February, never the day
  // it starts.
  if (m == 2) d = std::min(d, DaysInMonth(y + years, m));
  TDateTime moved = NullDate;
  if (!TryEncodeDate(y + years, m, d, moved)) return date;
  const double time = date - std::floor(date);
  return moved + time;
}

void FixTwoDigitYear(TDateTime& date) {
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  // Only a year of one or two digits was typed short; turning 1899 (the null date) or
  // 1850 into a year after 2000 would invent a date nobody entered.
  if (y < 0 || y > 99) return;
  y += y > 39 ? 1900 : 2000;
  if (m == 0) m = 1;
  if (d == 0) d = 1;
  TDateTime fixed = NullDate;
  if (TryEncodeDate(y, m, d, fixed)) date = fixed;
}
