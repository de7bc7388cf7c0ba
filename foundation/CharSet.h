#pragma once
// Sets of characters, and the text functions that keep, drop or count their members.
#include <QChar>
#include <QSet>
#include <QString>
#include <QStringView>

using TCharSet = QSet<QChar>;

// The set of the characters of a text: CharSetOf(u"0123456789").
TCharSet CharSetOf(QStringView members);

// The text with only the characters of the set; unchanged when the set is empty.
QString KeepChars(const QString& text, const TCharSet& set);
// The text without the characters of the set; unchanged when the set is empty.
QString RemoveChars(const QString& text, const TCharSet& set);
// An ASCII digit "0".."9" (no other script's digits).
inline bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// The digits "0".."9" of the text, in order.
QString DigitsOnly(const QString& text);
// The digits and the first decimal separator of the format settings, in order.
QString NumericOnly(const QString& text);
// True when every character is in the set (true for "").
bool AllCharsInSet(const QString& text, const TCharSet& set);
int CountCharsInSet(const QString& text, const TCharSet& set);
