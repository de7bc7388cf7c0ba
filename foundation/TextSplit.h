#pragma once
// Cutting texts into parts, words and fields, and looking texts up in lists.
#include <QString>
#include <QStringList>

#include "foundation/CharSet.h"

// Adds to the list every part between occurrences of the delimiter, the last part
// included: "a,,b" with "," adds "a", "", "b"; "" adds one empty part.
void SplitToStrings(const QString& text, const QString& delimiter, QStringList& list);

// Every character of the set (and every "|") separates parts; each part is added
// trimmed of characters 0-32 at both ends, empty parts included ("a,,b" adds "a", "",
// "b"; "a," adds "a", ""). An empty text adds nothing.
void SplitByCharSet(const QString& text, const TCharSet& set, QStringList& list);
// Pair of SplitByCharSet with the other trimming rule: only the rest after each cut is
// trimmed, so the first part keeps its leading blanks and every part keeps those just
// before its separator; nothing is added after a final separator.
void SplitByCharSetTrimRest(const QString& text, const TCharSet& set, QStringList& list);

// The string list's delimited-text rule: the list is cleared, then filled with the fields
// of the text. Characters 1-32 before a field are skipped; a field that begins with the
// quote character runs to the closing quote (a doubled quote is one quote), any other
// field ends at a character 0-32 or at the delimiter, so blanks separate fields too; a
// delimiter directly followed by another gives an empty field, and a delimiter at the
// very end gives a last empty field.
void SetDelimitedText(const QString& text, QChar delimiter, QChar quote, QStringList& list);

// Words are runs of characters not in the delimiter set (empty words do not count).
// The 1-based position of the n-th word, 0 when there is none.
int WordPosition(int n, const QString& text, const TCharSet& delimiters);
// The n-th word, "" when there is none.
QString ExtractWord(int n, const QString& text, const TCharSet& delimiters);
// The n-th field between delimiters (1-based); two delimiters in a row enclose an empty
// field; "" past the last field.
QString ExtractDelimited(int n, const QString& text, const TCharSet& delimiters);

// Longest text an entry of IsTextInArray's list holds; longer entries are cut.
inline constexpr int kArrayTextLength = 20;
// Case-insensitive membership of the text in a list of short texts.
bool IsTextInArray(const QString& text, const QStringList& list);
// Case-insensitive whole-line membership.
bool StringsContainsText(const QStringList& list, const QString& text);
