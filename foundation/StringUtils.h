#pragma once
// Padding, trimming, replacing and cutting of texts. Positions are 1-based where a
// function returns one.
#include <QChar>
#include <QString>
#include <memory>

// n blanks; "" for n <= 0.
QString Spaces(int n);
// The text followed by blanks up to the width; a longer text unchanged. Seek keys are
// built with it, so the width rule is exact.
QString PadRight(int width, const QString& text);
// Blanks followed by the text up to the width; a longer text unchanged.
QString PadLeft(int width, const QString& text);
// Pair of PadLeft with the text first: PadLeftBlanks(text, width) == PadLeft(width, text).
QString PadLeftBlanks(const QString& text, int width);
QString PadRightWithChar(const QString& text, int width, QChar character);
QString PadRightBlanks(const QString& text, int width);

// Fills exactly `size` bytes of a fixed character field with blanks and copies the first
// `size` characters of the text (Windows-1252) over them; no terminator is written.
void CopyToBlankPaddedField(char* buffer, int size, const QString& text);

// Removes leading and trailing blanks (the blank only, not tabs or line ends).
QString TrimBlanks(const QString& text);
QString TrimTrailingBlanks(const QString& text);
// Removes the characters of code 0 to 32 at both ends (blanks, tabs, line ends).
QString TrimControls(const QString& text);
// Upper-cases the letters a to z only.
QString UpperCaseAZ(const QString& text);
// The trimmed text without one trailing "-".
QString TrimTrailingMinus(const QString& text);
// The text in lower case with its first character in upper case (ASCII letters only).
QString CapitalizeFirst(const QString& text);

// Every occurrence of oldText replaced by newText, left to right; inserted text is not
// searched again. An empty oldText changes nothing.
QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText);
// Pair of ReplaceAll with the arguments in (replacement, searched, source) order.
QString ReplaceAllIn(const QString& replacement, const QString& searched, const QString& source);

// The text after / before the first occurrence of the delimiter; when it does not
// occur, the whole text (TextAfter, TextBefore) or "" (the OrEmpty forms).
QString TextAfter(const QString& text, const QString& delimiter);
QString TextAfterOrEmpty(const QString& text, const QString& delimiter);
QString TextBefore(const QString& text, const QString& delimiter);
QString TextBeforeOrEmpty(const QString& text, const QString& delimiter);

bool EndsWithChar(const QString& text, QChar character);
// The text with the suffix (often one character) appended unless it already ends with it.
QString EnsureSuffix(const QString& text, const QString& suffix);

// For zero-terminated text: a new buffer with the text before the first occurrence of
// the substring; null when it does not occur (or either text is null or empty).
std::unique_ptr<char[]> PCharTextBefore(const char* text, const char* substring);
