#pragma once
// XML date texts ("2026-07-01", or with "T" and a time) turned into the program's dates.
#include <QString>

// Year, month and day texts; EtvkXMLUtilsError for a wrong length or separators. Digits
// are not tested.
void SplitXMLDate(const QString& text, QString& year, QString& month, QString& day);
// "mm/dd/yyyy".
QString XMLDateToText(const QString& text);
