#pragma once
// Checks and conversions of dates typed or stored as text. Texts use the date
// separator of formatSettings() ("/" in this program).
#include <QString>

#include "foundation/CharSet.h"
#include "foundation/DateTime.h"

// The set holding only the date separator.
TCharSet DateSeparatorSet();
// True for "00/00/0000" and for a text of blanks and date separators only (also "").
bool IsEmptyDate(const QString& text);
// False for an empty date; otherwise whether the text converts to a date.
bool IsValidDate(const QString& text);
// first: the text before the first separator; second, third: the second and third
// words. With "mm/dd/yyyy": month, day and year.
void SplitDateParts(const QString& text, QString& first, QString& second, QString& third);
// A stored xBase date "CCYYMMDD" (8 characters or more) as "MM/DD/CCYY"; "" when shorter.
QString DbfDateToText(const QString& text);
// The same day and month n years later (time of day kept); 29 February into a year
// without one gives 28 February. A year outside 1 to 9999 gives the date unchanged;
// nothing is raised.
TDateTime AddYearsToDate(TDateTime date, int years);
// A date whose year was typed with two digits (years 0 to 99): years above 39 get 1900
// added, the others 2000 (39 -> 2039, 40 -> 1940). Other dates, the null date
// included, are left alone.
void FixTwoDigitYear(TDateTime& date);
