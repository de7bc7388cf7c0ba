/*
 * Pads, trims, cuts and replaces texts, returning new values and leaving the arguments as they
 * were. The padding variants differ in argument order and end in Qt's justify calls, while the
 * four cutting functions share one delimiter search and differ in what they return when it finds
 * nothing. Letter case is changed by ASCII arithmetic, independent of locale. Two functions work
 * on raw char memory: one fills a caller's fixed field, the other hands back a buffer the caller
 * owns.
 */
#include "foundation/StringUtils.h"

#include <algorithm>
#include <cstring>

#include "platform/CodePage.h"

QString Spaces(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

// leftJustified cuts a longer text only when its truncate argument is true; the default keeps the
// text whole.
QString PadRight(int width, const QString& text) { return text.leftJustified(width, QLatin1Char(' ')); }

QString PadLeft(int width, const QString& text) { return text.rightJustified(width, QLatin1Char(' ')); }

QString PadLeftBlanks(const QString& text, int width) { return PadLeft(width, text); }

QString PadRightWithChar(const QString& text, int width, QChar character) {
  return text.leftJustified(width, character);
}

QString PadRightBlanks(const QString& text, int width) { return PadRightWithChar(text, width, QLatin1Char(' ')); }

void CopyToBlankPaddedField(char* buffer, int size, const QString& text) {
  if (!buffer || size <= 0) return;
  std::memset(buffer, ' ', size_t(size));
  // left() limits the characters and the min below limits the bytes, so the copy stays inside the
  // field whatever length the conversion gives. "AB" in a field of 5 becomes "AB" and three
  // blanks.
  const QByteArray bytes = platform::toWindows1252(text.left(size));
  std::memcpy(buffer, bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), size)));
}

QString TrimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
  while (end > begin && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}

QString TrimTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
  return text.left(end);
}

QString TrimTrailingMinus(const QString& text) {
  // One minus goes and nothing is trimmed afterwards: "12.50- " gives "12.50", "5--" gives "5-",
  // and "5 -" keeps its inner blank as "5 ".
  QString t = text.trimmed();
  if (t.endsWith(QLatin1Char('-'))) t.chop(1);
  return t;
}

QString CapitalizeFirst(const QString& text) {
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    // Position decides the case, not word starts: "NEW YORK" becomes "New york". Accented letters
    // fall outside both ranges and stay as they are.
    const char16_t c = out[i].unicode();
    if (i == 0 && c >= u'a' && c <= u'z') out[i] = QChar(c - u'a' + u'A');
    else if (i > 0 && c >= u'A' && c <= u'Z') out[i] = QChar(c - u'A' + u'a');
  }
  return out;
}

QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText) {
  // QString::replace would match an empty search text at every position and insert newText there.
  if (oldText.isEmpty()) return text;
  QString out = text;
  // QString::replace scans left to right and does not search the inserted text.
  return out.replace(oldText, newText, Qt::CaseSensitive);
}

QString ReplaceAllIn(const QString& replacement, const QString& searched, const QString& source) {
  return ReplaceAll(source, searched, replacement);
}

namespace {
// indexOf finds an empty delimiter at 0, which would make TextBefore return ""; reporting -1 sends
// it down the not-found path instead.
qsizetype find(const QString& text, const QString& delimiter) {
  return delimiter.isEmpty() ? -1 : text.indexOf(delimiter);
}
}  // namespace

QString TextAfter(const QString& text, const QString& delimiter) {
  const qsizetype p = find(text, delimiter);
  // The first occurrence counts: "a=b=c" cut at "=" gives "b=c" here and "a" in TextBefore.
  return p < 0 ? text : text.mid(p + delimiter.size());
}

QString TextAfterOrEmpty(const QString& text, const QString& delimiter) {
  const qsizetype p = find(text, delimiter);
  return p < 0 ? QString() : text.mid(p + delimiter.size());
}

QString TextBefore(const QString& text, const QString& delimiter) {
  const qsizetype p = find(text, delimiter);
  return p < 0 ? text : text.left(p);
}

QString TextBeforeOrEmpty(const QString& text, const QString& delimiter) {
  const qsizetype p = find(text, delimiter);
  return p < 0 ? QString() : text.left(p);
}

bool EndsWithChar(const QString& text, QChar character) { return !text.isEmpty() && text.back() == character; }

QString EnsureSuffix(const QString& text, const QString& suffix) {
  return text.endsWith(suffix) ? text : text + suffix;
}

std::unique_ptr<char[]> PCharTextBefore(const char* text, const char* substring) {
  if (!text || !substring || !*substring) return nullptr;
  const char* found = std::strstr(text, substring);
  // Null means not found; a text that starts with the substring gives a buffer holding just the
  // terminator.
  if (!found) return nullptr;
  const size_t length = size_t(found - text);
  auto out = std::make_unique<char[]>(length + 1);
  std::memcpy(out.get(), text, length);
  out[length] = '\0';
  return out;
}

QString TrimControls(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first].unicode() <= 32) ++first;
  while (last > first && text[last - 1].unicode() <= 32) --last;
  return text.mid(first, last - first);
}

QString UpperCaseAZ(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - u'a' + u'A');
  return out;
}
