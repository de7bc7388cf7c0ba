#include "controls/StrUtils.h"

namespace kit {

TCharSet charSet(QStringView chars) {
  TCharSet set;
  for (QChar c : chars) set.insert(c);
  return set;
}

bool IsEmptyStr(const QString& text, const TCharSet& emptyChars) {
  for (QChar c : text)
    if (!emptyChars.contains(c)) return false;
  return true;
}

QString ReplaceStr(const QString& text, const QString& search, const QString& replacement) {
  if (search.isEmpty()) return text;
  QString out;
  qsizetype from = 0;
  for (qsizetype at = text.indexOf(search, from); at >= 0; at = text.indexOf(search, from)) {
    out += QStringView(text).mid(from, at - from);
    out += replacement;
    from = at + search.size();
  }
  out += QStringView(text).mid(from);
  return out;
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

QString DelESpace(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
  return text.left(n);
}

QString DelBESpace(const QString& text) { return DelESpace(DelBSpace(text)); }

QString MakeStr(QChar ch, int count) { return count < 1 ? QString() : QString(count, ch); }

int WordPosition(int n, const QString& text, const TCharSet& delims) {
  const int len = int(text.size());
  int count = 0;
  int i = 0;
  while (i < len && count != n) {
    while (i < len && delims.contains(text[i])) ++i;
    if (i < len) {
      ++count;
      if (count == n) return i + 1;
      while (i < len && !delims.contains(text[i])) ++i;
    }
  }
  return 0;
}

QString ExtractWord(int n, const QString& text, const TCharSet& delims) {
  const int start = WordPosition(n, text, delims);
  if (start == 0) return QString();
  int end = start - 1;
  while (end < text.size() && !delims.contains(text[end])) ++end;
  return text.mid(start - 1, end - (start - 1));
}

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
