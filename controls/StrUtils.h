#pragma once
// Small text routines the edit controls use to clean and split their text, under the
// names the controls know them by; where the foundation has the same rule, they are its
// routines. Positions are 1-based, as everywhere in the controls' text handling.
#include <QChar>
#include <QString>
#include <QStringView>

#include "foundation/CharSet.h"

namespace kit {

using TCharSet = ::TCharSet;

// The set of the characters of a text: charSet(u",;") holds ',' and ';'.
TCharSet charSet(QStringView chars);

// True when every character of the text is in the set (an empty text is empty).
bool IsEmptyStr(const QString& text, const TCharSet& emptyChars);
// Every occurrence, left to right; replaced text is not scanned again (the foundation's
// ReplaceAll).
QString ReplaceStr(const QString& text, const QString& search, const QString& replacement);
QString DelChars(const QString& text, QChar ch);
// Only the space character counts as blank here (DelESpace and DelBESpace are the
// foundation's TrimTrailingBlanks and TrimBlanks).
QString DelBSpace(const QString& text);
QString DelESpace(const QString& text);
QString DelBESpace(const QString& text);
QString MakeStr(QChar ch, int count);
// Position of the first character of word n (1-based), 0 when there are fewer words.
int WordPosition(int n, const QString& text, const TCharSet& delims);
// Word n, empty when there are fewer words.
QString ExtractWord(int n, const QString& text, const TCharSet& delims);
// The characters from pos up to the next delimiter or the end; pos moves past that one
// delimiter.
QString ExtractSubstr(const QString& text, int& pos, const TCharSet& delims);

}  // namespace kit
