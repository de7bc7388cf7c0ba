#pragma once
// Calendar arithmetic on the program's date value and the parsing and default formats
// the date edit and the pop-up calendar use to turn typed text into a date and back.
// Two-digit years here follow the date fields' own window (CenturyOffset), not the one
// of foundation's StrToDate.
#include <QString>
#include <QStringList>

#include "foundation/DateTime.h"

namespace kit {

enum TDateOrder { doMDY = 0, doDMY = 1, doYMD = 2 };
enum TDayOfWeekName { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

// Whether the date fields default to four-digit years. Starts true when the short date
// format holds "YYYY"; the main window sets it at start.
extern bool DefaultFourDigitYear;
// Two-digit years fall in the 100 years that start this many years before this year.
inline constexpr int CenturyOffset = 60;

// The locale details the free-form parse reads beyond formatSettings(). US defaults.
struct DateLocale {
  QStringList LongMonthNames{QStringLiteral("January"), QStringLiteral("February"),
                             QStringLiteral("March"),   QStringLiteral("April"),
                             QStringLiteral("May"),     QStringLiteral("June"),
                             QStringLiteral("July"),    QStringLiteral("August"),
                             QStringLiteral("September"), QStringLiteral("October"),
                             QStringLiteral("November"), QStringLiteral("December")};
  // Sunday first, as the calendar's day-name row shows them.
  QStringList ShortDayNames{QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                            QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                            QStringLiteral("Sat")};
  QString ShortTimeFormat = QStringLiteral("h:nn AMPM");
  QString TimeAMString = QStringLiteral("AM");
  QString TimePMString = QStringLiteral("PM");
  // Far-east locales let a date be followed by a day name and a time.
  bool FarEast = false;
};
DateLocale& dateLocale();

bool IsLeapYear(int year);
int DaysPerMonth(int year, int month);
// 0 for a value that is no date.
int ExtractDay(TDateTime date);
// Shifts by years and months first (an impossible day is clipped to the month's last day),
// then by days; the time of day is kept. Raises EConvertError for a value that is no date
// or when the year leaves 1..9999.
TDateTime IncDate(TDateTime date, int days, int months, int years);
TDateTime IncMonth(TDateTime date, int months);
TDateTime IncYear(TDateTime date, int years);
bool IsValidDate(int year, int month, int day);
// False for a value that is no date of years 1 to 9999 (never raises).
bool ValidDate(TDateTime date);
int CurrentYear();

TDateOrder GetDateOrder(const QString& format);
// 0..99 into the window of CenturyOffset years back from currentYear; other values
// (100 and more, and the -1 of an unreadable year) are returned unchanged.
int ExpandYear(int year, int currentYear);
int ExpandYear(int year);

// Free-form parse of month, day and year numbers joined by the date separator, from the
// 1-based position pos; true only for a valid date that uses the whole text.
bool ScanDate(const QString& text, const QString& format, int& pos, int& year, int& month, int& day);
// Month 1..12 whose long name begins with the first length characters of text, else 0.
int MonthFromName(const QString& text, int length);
// The value of one picture field (letter repeated count times) of format read from text.
int ExtractMask(const QString& format, const QString& text, QChar letter, int count, int defaultValue,
                int blank);
// Picture parse by format, then free-form parse.
bool ScanDateStr(const QString& format, const QString& text, int& year, int& month, int& day);
// An empty text is NullDate.
bool InternalStrToDate(const QString& format, const QString& text, TDateTime& date);
// Raises EConvertError "''<text>'' is not a valid date".
TDateTime StrToDateFmt(const QString& format, const QString& text);
// The whole days of defaultDate when the text is no date.
TDateTime StrToDateFmtDef(const QString& format, const QString& text, TDateTime defaultDate);

// "MM/DD/YYYY" and its orders, by the order of the short date format.
QString DefDateFormat(bool fourDigitYear);
// The date edit's mask, e.g. "!99/99/9999;1;_" for blank '_'.
QString DefDateMask(QChar blank, bool fourDigitYear);

}  // namespace kit
