/*
 * Text helpers for the edit controls, mostly thin forwards to the foundation's routines; the few
 * with logic of their own work on a copy or a slice and leave the input text unchanged.
 */
#include "controls/StrUtils.h"

#include "foundation/StringUtils.h"
#include "foundation/TextSplit.h"

namespace kit {

TCharSet charSet(QStringView chars) { return CharSetOf(chars); }

bool IsEmptyStr(const QString& text, const TCharSet& emptyChars) { return AllCharsInSet(text, emptyChars); }

QString ReplaceStr(const QString& text, const QString& search, const QString& replacement) {
  return ReplaceAll(text, search, replacement);
}

QString DelChars(const QString& text, QChar ch) {
  QString out = text;
  out.remove(ch);
  return out;
}

QString DelBSpace(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  return text.mid(i);
}

QString DelESpace(const QString& text) { return TrimTrailingBlanks(text); }

QString DelBESpace(const QString& text) { return TrimBlanks(text); }

QString MakeStr(QChar ch, int count) { return count < 1 ? QString() : QString(count, ch); }

// The leading :: is needed: without it the name would find this very function and recurse without
// end.
int WordPosition(int n, const QString& text, const TCharSet& delims) { return ::WordPosition(n, text, delims); }

QString ExtractWord(int n, const QString& text, const TCharSet& delims) { return ::ExtractWord(n, text, delims); }

// Call repeatedly until pos exceeds the length. For "a;b" with ';' as delimiter, pos 1 gives "a"
// and moves to 3, then "b" and moves to 4; from there it returns an empty piece and pos stays put.
QString ExtractSubstr(const QString& text, int& pos, const TCharSet& delims) {
  if (pos < 1) pos = 1;
  int i = pos - 1;
  while (i < text.size() && !delims.contains(text[i])) ++i;
  const QString out = text.mid(pos - 1, i - (pos - 1));
  // Step over the one delimiter that ended the piece.
  pos = i < text.size() ? i + 2 : i + 1;
  return out;
}

}  // namespace kit
