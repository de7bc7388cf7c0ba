/*
 * Converts between date text and day numbers, with the time of day as the fraction, and builds the
 * formats and masks the date fields use. InternalStrToDate is the core: through ScanDateStr it
 * first lines the text up with the format column by column, then falls back to ScanDate, which
 * reads separated numbers in the format's order. StrToDateFmt turns a failure into an exception,
 * StrToDateFmtDef into a default date. DefDateFormat and DefDateMask both follow the order in
 * ShortDateFormat, so their columns agree.
 */
#include "controls/DateUtil.h"

#include <QDate>
#include <climits>
#include <cmath>

#include "foundation/Exception.h"
#include "foundation/FormatSettings.h"

namespace kit {

// Worked out once at program start; a later change of ShortDateFormat does not update it by
// itself.
bool DefaultFourDigitYear = formatSettings().ShortDateFormat.toUpper().contains(QLatin1String("YYYY"));

// Hands out one shared object, built on first use, so a change made through the reference is seen
// by every reader.
DateLocale& dateLocale() {
  static DateLocale locale;
  return locale;
}

namespace {

// The first and last day the date value can hold (1/1/0001 and 12/31/9999).
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958465.0;

// The scanners below walk a text by 1-based position, as the date fields count.
QChar charAt(const QString& s, int pos) { return s.at(pos - 1); }
// Only ASCII digits count, because scanNumber gets the digit's value by subtracting '0';
// QChar::isDigit would let in digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

void scanBlanks(const QString& s, int& pos) {
  while (pos <= s.size() && charAt(s, pos) == QLatin1Char(' ')) ++pos;
}

// Stops once the value reaches 1000, so a fifth significant digit is left unread.
bool scanNumber(const QString& s, int maxCount, int& pos, int& number) {
  scanBlanks(s, pos);
  int i = pos;
  int value = 0;
  // Leading zeros do not count towards the limit. The limit also keeps value at 9999 or less, so
  // it cannot overflow even with maxCount at INT_MAX.
  while (i <= s.size() && i - pos < maxCount && isDigit(charAt(s, i)) && value < 1000) {
    value = value * 10 + (charAt(s, i).unicode() - '0');
    ++i;
  }
  if (i == pos) return false;
  pos = i;
  number = value;
  return true;
}

bool scanChar(const QString& s, int& pos, QChar ch) {
  // Blanks are skipped even when the character is not found, so pos may move on a false result.
  scanBlanks(s, pos);
  if (pos <= s.size() && charAt(s, pos) == ch) {
    ++pos;
    return true;
  }
  return false;
}

void scanToNumber(const QString& s, int& pos) {
  while (pos <= s.size() && !isDigit(charAt(s, pos))) ++pos;
}

// Near the end of the text the compared piece is shorter and does not match. An empty marker
// matches anywhere, which ends the skipping in ScanDate at once.
bool markerAt(const QString& s, int pos, const QString& marker) {
  return s.mid(pos - 1, marker.size()).compare(marker, Qt::CaseInsensitive) == 0;
}

}  // namespace

// 2000 and 2024 are leap years, 1900 is not.
bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysPerMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int ExtractDay(TDateTime date) {
  if (!ValidDate(date)) return 0;
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  return d;
}

// Moves by years and months first, cuts the day to the length of the new month, and only then adds
// the days. January 31, 2024 plus one month gives February 29.
TDateTime IncDate(TDateTime date, int days, int months, int years) {
  if (!ValidDate(date)) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  // Truncating division: a negative month count leaves a negative remainder.
  y += years + months / 12;
  // From January 2024, -2 months gives m = -1, which becomes month 11 of 2023.
  m += months % 12;
  if (m < 1) {
    m += 12;
    --y;
  } else if (m > 12) {
    m -= 12;
    ++y;
  }
  const int last = DaysPerMonth(y, m);
  if (last < d) d = last;
  // Days are added to the day number, so they cross month ends without further work, and the time
  // of day is put back last.
  return EncodeDate(y, m, d) + days + (date - std::floor(date));
}

TDateTime IncMonth(TDateTime date, int months) { return IncDate(date, 0, months, 0); }

TDateTime IncYear(TDateTime date, int years) { return IncDate(date, 0, 0, years); }

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysPerMonth(year, month);
}

bool ValidDate(TDateTime date) {
  // NaN compares false with both bounds, so it needs its own test before DecodeDate. Flooring lets
  // any time on the last day pass.
  if (!std::isfinite(date) || std::floor(date) < kFirstDay || std::floor(date) > kLastDay) return false;
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  return IsValidDate(y, m, d);
}

int CurrentYear() { return QDate::currentDate().year(); }

TDateOrder GetDateOrder(const QString& format) {
  for (QChar c : format) {
    if (c.unicode() >= 0x80) continue;
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case. The first d, m, e or y
    // found decides the order, so "MM/DD/YYYY" gives doMDY.
    switch (c.unicode() & ~0x20) {
      case 'D': return doDMY;
      case 'M': return doMDY;
      case 'E':
      case 'Y': return doYMD;
      default: break;
    }
  }
  return doDMY;
}

int ExpandYear(int year, int currentYear) {
  // A negative year is the mark of a year that was present but unreadable: keep it
  // invalid rather than turn it into a real year of this century.
  if (year < 0 || year >= 100) return year;
  // Two-digit years fall in the hundred years beginning at start. If CenturyOffset were 60 in
  // 2024, start would be 1964: 70 becomes 1970, while 30 first becomes 1930 and then moves on to
  // 2030. With an offset of zero or less the year simply takes the century of start.
  const int start = currentYear - CenturyOffset;
  year += start / 100 * 100;
  if (CenturyOffset > 0 && year < start) year += 100;
  return year;
}

int ExpandYear(int year) { return ExpandYear(year, CurrentYear()); }

// The output values are written even when the result is false, so callers must not use them then.
bool ScanDate(const QString& text, const QString& format, int& pos, int& year, int& month, int& day) {
  year = month = day = 0;
  if (pos < 1) pos = 1;
  const FormatSettings& fs = formatSettings();
  const QChar sep = fs.DateSeparator;
  const TDateOrder order = GetDateOrder(format);
  // A format beginning with "g" puts text before the numbers, so reading starts at the first
  // digit.
  if (fs.ShortDateFormat.startsWith(QLatin1Char('g'))) scanToNumber(text, pos);
  int n1 = 0, n2 = 0, n3 = 0;
  if (!(scanNumber(text, INT_MAX, pos, n1) && scanChar(text, pos, sep) && scanNumber(text, INT_MAX, pos, n2)))
    return false;
  if (scanChar(text, pos, sep)) {
    if (!scanNumber(text, INT_MAX, pos, n3)) return false;
    switch (order) {
      case doMDY: month = n1; day = n2; year = n3; break;
      case doDMY: day = n1; month = n2; year = n3; break;
      case doYMD: year = n1; month = n2; day = n3; break;
    }
    year = ExpandYear(year);
  } else {
    // Only two numbers were typed, so the year is the current one. Year-first order then reads
    // them as month and day, like doMDY.
    year = CurrentYear();
    if (order == doDMY) {
      day = n1;
      month = n2;
    } else {
      month = n1;
      day = n2;
    }
  }
  scanChar(text, pos, sep);
  scanBlanks(text, pos);
  const DateLocale& loc = dateLocale();
  if (loc.FarEast && fs.ShortDateFormat.contains(QLatin1String("ddd"))) {
    // A day name and a time may follow the date: skip to the time.
    if (!loc.ShortTimeFormat.isEmpty() && isDigit(loc.ShortTimeFormat.at(0))) {
      scanToNumber(text, pos);
    } else {
      // Skip word by word until an AM or PM marker or the end of the text.
      do {
        while (pos <= text.size() && charAt(text, pos) != QLatin1Char(' ')) ++pos;
        scanBlanks(text, pos);
      } while (pos <= text.size() && !markerAt(text, pos, loc.TimeAMString) &&
               !markerAt(text, pos, loc.TimePMString));
    }
  }
  // The whole text must be used up: in "1/5/20245" the last 5 stays unread and the date is
  // refused.
  return IsValidDate(year, month, day) && pos > text.size();
}

int MonthFromName(const QString& text, int length) {
  if (length < 1) return 0;
  const QStringList& names = dateLocale().LongMonthNames;
  const QString part = text.left(length);
  for (int m = 1; m <= 12 && m <= names.size(); ++m) {
    const QString& name = names.at(m - 1);
    if (name.isEmpty()) continue;
    // Matches on the typed letters alone, and the first hit wins: with English names "ju" gives
    // June, not July.
    if (part.compare(name.left(length), Qt::CaseInsensitive) == 0) return m;
  }
  return 0;
}

// Reads the text in the columns where the format has the letter. defaultValue means the format
// lacks the field or the text is longer than the format, blank means the columns hold only spaces,
// and -1 means unreadable content.
int ExtractMask(const QString& format, const QString& text, QChar letter, int count, int defaultValue, int blank) {
  letter = letter.toUpper();
  int len = int(format.size());
  if (text.size() > len) return defaultValue;
  if (text.size() < len) len = int(text.size());
  const QString upper = format.toUpper();
  const qsizetype found = upper.indexOf(QString(count, letter));
  if (count < 1 || found < 0) return defaultValue;
  QString collected;
  // With "MM/DD/YYYY" and "12/05/2024", the letter d covers columns 4 and 5 and collects "05",
  // giving 5.
  for (int p = int(found) + 1; p <= len && upper.at(p - 1) == letter; ++p) {
    const QChar c = charAt(text, p);
    if (c != QLatin1Char(' ') && collected.size() < 20) collected += c;
  }
  if (collected.isEmpty()) return blank;
  if (count == 1) {
    bool ok = false;
    const int value = collected.toInt(&ok);
    return ok ? value : -1;
  }
  const int month = MonthFromName(collected, int(collected.size()));
  return month == 0 ? -1 : month;
}

bool ScanDateStr(const QString& format, const QString& text, int& year, int& month, int& day) {
  month = ExtractMask(format, text, QLatin1Char('m'), 3, 0, -1);
  // Zero means that no month-name field could be applied, so the month is tried as digits. An
  // unreadable name gives -1 and is not tried again.
  if (month == 0) month = ExtractMask(format, text, QLatin1Char('m'), 1, 0, -1);
  // A format without a day stands for the first of the month.
  day = ExtractMask(format, text, QLatin1Char('d'), 1, 1, -1);
  year = ExpandYear(ExtractMask(format, text, QLatin1Char('y'), 1, CurrentYear(), -1));
  if (IsValidDate(year, month, day)) return true;
  // The columns fail when digits are left out: "1/5/2024" under "MM/DD/YYYY" puts "1/" in the
  // month columns. The free scan then reads 1, 5 and 2024.
  int pos = 1;
  return ScanDate(text, format, pos, year, month, day);
}

bool InternalStrToDate(const QString& format, const QString& text, TDateTime& date) {
  // Only a truly empty string counts as no date; a mask with nothing but blanks and separators
  // fails to parse, so date fields test for that first.
  if (text.isEmpty()) {
    date = NullDate;
    return true;
  }
  int y = 0, m = 0, d = 0;
  if (!ScanDateStr(format, text, y, m, d)) return false;
  return TryEncodeDate(y, m, d, date);
}

TDateTime StrToDateFmt(const QString& format, const QString& text) {
  TDateTime date = NullDate;
  if (!InternalStrToDate(format, text, date))
    throw EConvertError(QStringLiteral("''%1'' is not a valid date").arg(text));
  return date;
}

TDateTime StrToDateFmtDef(const QString& format, const QString& text, TDateTime defaultDate) {
  TDateTime date = NullDate;
  // The default loses its time of day, so the result is a whole day like a parsed date: 45000.75
  // gives 45000.
  if (!InternalStrToDate(format, text, date)) return std::trunc(defaultDate);
  return date;
}

QString DefDateFormat(bool fourDigitYear) {
  switch (GetDateOrder(formatSettings().ShortDateFormat)) {
    case doMDY: return fourDigitYear ? QStringLiteral("MM/DD/YYYY") : QStringLiteral("MM/DD/YY");
    case doDMY: return fourDigitYear ? QStringLiteral("DD/MM/YYYY") : QStringLiteral("DD/MM/YY");
    case doYMD: return fourDigitYear ? QStringLiteral("YYYY/MM/DD") : QStringLiteral("YY/MM/DD");
  }
  return QString();
}

QString DefDateMask(QChar blank, bool fourDigitYear) {
  QString mask;
  // Only a four-digit year makes the order matter, as the wide group moves to the front for
  // year-first dates. With two digits all three orders share one mask.
  if (fourDigitYear)
    mask = GetDateOrder(formatSettings().ShortDateFormat) == doYMD ? QStringLiteral("!9999/99/99;1;")
                                                                   : QStringLiteral("!99/99/9999;1;");
  else
    mask = QStringLiteral("!99/99/99;1;");
  // The blank character is the mask's last field, directly after the final semicolon.
  return mask + blank;
}

}  // namespace kit
