#pragma once
// The program's date value: days since 12/30/1899, the fraction being the time of day.
// NullDate (0) stands for "no date".
#include <QString>

using TDateTime = double;
inline constexpr TDateTime NullDate = 0.0;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
// Raises EConvertError for a day that does not exist (years 1 to 9999).
TDateTime EncodeDate(int year, int month, int day);
void DecodeDate(TDateTime date, int& year, int& month, int& day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
void DecodeTime(TDateTime date, int& hour, int& minute, int& second, int& msec);
// 1 for Sunday to 7 for Saturday.
int DayOfWeek(TDateTime date);
TDateTime Date();
TDateTime Now();

// Formats with the framework's picture letters: d dd ddd dddd, m mm mmm mmmm, yy yyyy,
// h hh, n nn, s ss, z zzz ("m" right after an hour means minutes), "/" for the date
// separator, text in quotes kept as written.
QString FormatDateTime(const QString& format, TDateTime value);
// The date in the short date format of formatSettings().
QString DateToStr(TDateTime date);
// Reads a date typed in the order of the short date format (month, day, year for
// "mm/dd/yyyy"); a missing year is this year, a year of one or two digits falls in the
// two-digit-year window of formatSettings().
bool TryStrToDate(const QString& text, TDateTime& date);
// Raises EConvertError "'<text>' is not a valid date".
TDateTime StrToDate(const QString& text);
