/*
 * Converts between calendar dates, clock times, text and TDateTime, a count of days from
 * 1899-12-30 whose fraction is the time of day. Encoding and decoding dates both go through a day
 * number counted from 0001-01-01, and kEpochOffset links the two counts. Formatting decodes the
 * value and walks a format string; parsing takes the order of the parts from the short date format
 * and leaves the range check to TryEncodeDate. The Try functions report failure by their result,
 * which EncodeDate and StrToDate turn into EConvertError.
 */
#include "foundation/DateTime.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

#include "foundation/Exception.h"
#include "foundation/FormatSettings.h"

namespace {
// Days from 0001-01-01 (proleptic Gregorian) to 1899-12-30.
constexpr long long kEpochOffset = 693593;

// Counts the days of the full years before y, with the leap days of the Gregorian rule: year 1
// gives 0, year 5 gives 4 * 365 + 1 = 1461.
long long daysBeforeYear(long long y) {
  --y;
  return y * 365 + y / 4 - y / 100 + y / 400;
}

// The names are fixed English text, whatever the system's locale.
const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString twoDigits(int v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }
}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// On failure the date passed in is left untouched. 1900-01-01 has day number 693595 and so becomes
// 2.
bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return false;
  long long days = daysBeforeYear(year);
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  days += day - 1;
  date = static_cast<double>(days - kEpochOffset);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime d = 0;
  if (!TryEncodeDate(year, month, day, d)) throw EConvertError(QStringLiteral("Invalid argument to date encode"));
  return d;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
  // Rounding down, not toward zero, keeps a time of day before 1899-12-30 on its own day.
  long long days = static_cast<long long>(std::floor(date)) + kEpochOffset;  // days since 0001-01-01
  // Days before year 1 come back as three zeros, so callers must be ready for month 0.
  if (days < 0) { year = month = day = 0; return; }
  // 400 Gregorian years have 146097 days, which gives a close first guess that the two loops then
  // correct. Day 365 (0002-01-01) is guessed as year 1, and the second loop moves it to 2.
  long long y = (days * 400) / 146097 + 1;
  while (daysBeforeYear(y) > days) --y;
  while (daysBeforeYear(y + 1) <= days) ++y;
  int rest = static_cast<int>(days - daysBeforeYear(y));
  int m = 1;
  while (rest >= DaysInMonth(static_cast<int>(y), m)) rest -= DaysInMonth(static_cast<int>(y), m++);
  year = static_cast<int>(y);
  month = m;
  day = rest + 1;
}

// Nothing is range checked; 6:00 gives 21600000 / 86400000 = 0.25.
TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / 86400000.0;
}

void DecodeTime(TDateTime date, int& hour, int& minute, int& second, int& msec) {
  double frac = std::fabs(date - std::trunc(date));
  long long ms = std::llround(frac * 86400000.0);
  // A time within half a millisecond of midnight rounds up to a full day; the cap keeps it at
  // 23:59:59.999 instead of hour 24.
  if (ms >= 86400000) ms = 86399999;
  hour = int(ms / 3600000);
  minute = int(ms / 60000 % 60);
  second = int(ms / 1000 % 60);
  msec = int(ms % 1000);
}

// Gives 1 for Sunday to 7 for Saturday. Day 0 gives 13 % 7 + 1 = 7; the added 7 keeps the
// remainder positive for days before 1899-12-30.
int DayOfWeek(TDateTime date) {
  long long days = static_cast<long long>(std::floor(date));
  // 12/30/1899 was a Saturday.
  return static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
}

TDateTime Date() { return std::floor(Now()); }

TDateTime Now() {
  // Date and time come from one reading of the clock, so midnight cannot fall between them.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return EncodeDate(d.year(), d.month(), d.day()) + EncodeTime(t.hour(), t.minute(), t.second(), t.msec());
}

QString FormatDateTime(const QString& format, TDateTime value) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  DecodeDate(value, y, mo, d);
  DecodeTime(value, h, mi, s, ms);
  QString out;
  // Tells whether the last field was an hour, which makes a following "m" or "mm" mean minutes.
  // Literals such as ":" leave it set, so "mm/dd hh:mm" gives month, day, hour and minutes.
  bool afterHour = false;
  const int n = format.size();
  for (int i = 0; i < n;) {
    const QChar c = format[i];
    const QChar lc = c.toLower();
    int run = 1;
    while (i + run < n && format[i + run].toLower() == lc) ++run;
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      int end = format.indexOf(c, i + 1);
      // A quote that is never closed takes the rest of the format as literal text.
      if (end < 0) end = n;
      out += format.mid(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    if (lc == QLatin1Char('d')) {
      if (run == 1) out += QString::number(d);
      else if (run == 2) out += twoDigits(d);
      else if (run == 3) out += QLatin1String(kShortDays[DayOfWeek(value) - 1]);
      else out += QLatin1String(kLongDays[DayOfWeek(value) - 1]);
      afterHour = false;
    } else if (lc == QLatin1Char('m')) {
      if (afterHour && run <= 2) out += run == 1 ? QString::number(mi) : twoDigits(mi);
      else if (run == 1) out += QString::number(mo);
      else if (run == 2) out += twoDigits(mo);
      else if (mo >= 1 && run == 3) out += QLatin1String(kShortMonths[mo - 1]);
      else if (mo >= 1) out += QLatin1String(kLongMonths[mo - 1]);
      afterHour = false;
    } else if (lc == QLatin1Char('y')) {
      // One or two letters give the last two digits of the year, more give at least four.
      out += run <= 2 ? twoDigits(y % 100) : QString::number(y).rightJustified(4, QLatin1Char('0'));
      afterHour = false;
    } else if (lc == QLatin1Char('h')) {
      out += run == 1 ? QString::number(h) : twoDigits(h);
      afterHour = true;
    } else if (lc == QLatin1Char('n')) {
      out += run == 1 ? QString::number(mi) : twoDigits(mi);
      afterHour = false;
    } else if (lc == QLatin1Char('s')) {
      out += run == 1 ? QString::number(s) : twoDigits(s);
      afterHour = false;
    } else if (lc == QLatin1Char('z')) {
      out += run >= 3 ? QString::number(ms).rightJustified(3, QLatin1Char('0')) : QString::number(ms);
      afterHour = false;
    } else if (c == QLatin1Char('/')) {
      // The slash stands for the date separator of the settings; a literal slash has to be quoted.
      out += QString(formatSettings().DateSeparator).repeated(run);
    } else {
      out += format.mid(i, run);
    }
    i += run;
  }
  return out;
}

QString DateToStr(TDateTime date) { return FormatDateTime(formatSettings().ShortDateFormat, date); }

bool TryStrToDate(const QString& text, TDateTime& date) {
  const FormatSettings& fs = formatSettings();
  const QStringList parts = text.trimmed().split(fs.DateSeparator);
  if (parts.size() < 2 || parts.size() > 3) return false;
  int values[3] = {0, 0, 0};
  int yearDigits = 0;
  for (int i = 0; i < parts.size(); ++i) {
    const QString p = parts[i].trimmed();
    bool ok = false;
    values[i] = p.toInt(&ok);
    // toInt accepts a sign, so signed parts are refused separately.
    if (!ok || p.isEmpty() || p.startsWith(QLatin1Char('-')) || p.startsWith(QLatin1Char('+'))) return false;
    if (i == 2) yearDigits = int(p.size());
  }
  // Order of the parts follows the first letters of the short date format.
  QString order;
  for (QChar c : fs.ShortDateFormat.toLower())
    if ((c == QLatin1Char('m') || c == QLatin1Char('d') || c == QLatin1Char('y')) && !order.contains(c)) order += c;
  // A format lacking one of the letters falls back to month, day, year, so the lookups below
  // always find their letter.
  if (order.size() != 3) order = QStringLiteral("mdy");
  int y = 0, m = 0, d = 0;
  // Only a date without its century needs today's year (reading the clock is not free).
  const auto thisYear = [] {
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    return year;
  };
  if (parts.size() == 2) {
    // Two parts: month and day in format order, this year.
    QString md = order;
    // Without the year the order gives the positions of the two parts: with "dd/mm/yyyy", "3/4" is
    // 3 April.
    md.remove(QLatin1Char('y'));
    m = values[md.indexOf(QLatin1Char('m'))];
    d = values[md.indexOf(QLatin1Char('d'))];
    y = thisYear();
  } else {
    m = values[order.indexOf(QLatin1Char('m'))];
    d = values[order.indexOf(QLatin1Char('d'))];
    const int yi = int(order.indexOf(QLatin1Char('y')));
    y = values[yi];
    // The digits are counted as typed, so "0024" stays year 24 while "24" gets a century.
    const int digits = yi == 2 ? yearDigits : int(parts[yi].trimmed().size());
    if (digits <= 2) {
      // The window starts this many years back. In 2024 with a window of 50 the base is 1974: 80
      // becomes 1980, while 30 becomes 1930, lies before the base and moves to 2030. A window of 0
      // takes the current century.
      const int base = thisYear() - fs.TwoDigitYearCenturyWindow;
      y += base / 100 * 100;
      if (fs.TwoDigitYearCenturyWindow > 0 && y < base) y += 100;
    }
  }
  // Impossible days such as 02/30 are refused here, and the caller's date stays as it was.
  return TryEncodeDate(y, m, d, date);
}

TDateTime StrToDate(const QString& text) {
  TDateTime d = 0;
  if (!TryStrToDate(text, d)) throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
  return d;
}
