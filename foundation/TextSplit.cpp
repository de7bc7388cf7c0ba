/*
 * Cuts texts into parts, fields and words, and looks texts up in lists. The two character-set
 * splitters first turn each separator into a bar and then cut at bars alone; they differ only in
 * how they trim and in what they do after a final separator. The word and field functions scan the
 * text in place and keep nothing between calls. SetDelimitedText clears the caller's list first,
 * while the other splitters append to what it already holds.
 */
#include "foundation/TextSplit.h"

namespace {
const QChar kBar = QLatin1Char('|');

// Trims characters of code 0 to 32 at both ends.
QString trimControl(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= 32) ++begin;
  while (end > begin && text[end - 1].unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

QString barsFor(const QString& text, const TCharSet& set) {
  QString out = text;
  for (QChar& c : out)
    if (set.contains(c)) c = kBar;
  return out;
}
}  // namespace

void SplitToStrings(const QString& text, const QString& delimiter, QStringList& list) {
  // QString::split with an empty delimiter would cut between all characters, so the text is added
  // whole instead.
  if (delimiter.isEmpty()) {
    list << text;
    return;
  }
  list << text.split(delimiter, Qt::KeepEmptyParts);
}

void SplitByCharSet(const QString& text, const TCharSet& set, QStringList& list) {
  if (text.isEmpty()) return;
  for (const QString& part : barsFor(text, set).split(kBar, Qt::KeepEmptyParts)) list << trimControl(part);
}

void SplitByCharSetTrimRest(const QString& text, const TCharSet& set, QStringList& list) {
  QString rest = barsFor(text, set);
  // With "," as the set, " a ,b ," adds " a ", trims the rest to "b |", adds "b " and is left with
  // an empty rest, which ends the loop without a last empty part.
  while (!rest.isEmpty()) {
    const qsizetype p = rest.indexOf(kBar);
    if (p < 0) {
      list << rest;
      return;
    }
    list << rest.left(p);
    rest = trimControl(rest.mid(p + 1));
  }
}

void SetDelimitedText(const QString& text, QChar delimiter, QChar quote, QStringList& list) {
  list.clear();
  const qsizetype size = text.size();
  const auto blank = [&](qsizetype i) { return i < size && text[i].unicode() >= 1 && text[i].unicode() <= 32; };
  qsizetype i = 0;
  while (blank(i)) ++i;
  // A character 0 between fields ends the whole scan; inside quotes it is taken like any other
  // character.
  while (i < size && text[i].unicode() != 0) {
    QString field;
    if (text[i] == quote) {
      ++i;
      while (i < size) {
        if (text[i] == quote) {
          if (i + 1 < size && text[i + 1] == quote) {
            field += quote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
    } else {
      const qsizetype start = i;
      while (i < size && text[i].unicode() > 32 && text[i] != delimiter) ++i;
      field = text.mid(start, i - start);
    }
    list << field;
    while (blank(i)) ++i;
    if (i < size && text[i] == delimiter) {
      // In "a," the delimiter is the last character, so no further turn of the outer loop could
      // add the empty field after it.
      if (i + 1 == size) list << QString();
      do {
        ++i;
      } while (blank(i));
    }
  }
}

int WordPosition(int n, const QString& text, const TCharSet& delimiters) {
  int count = 0;
  qsizetype i = 0;
  const qsizetype size = text.size();
  while (i < size) {
    while (i < size && delimiters.contains(text[i])) ++i;
    if (i >= size) break;
    // Counting starts at 1, so an n below 1 matches no word and the result is 0.
    if (++count == n) return int(i + 1);
    while (i < size && !delimiters.contains(text[i])) ++i;
  }
  return 0;
}

QString ExtractWord(int n, const QString& text, const TCharSet& delimiters) {
  const int position = WordPosition(n, text, delimiters);
  if (position == 0) return QString();
  qsizetype end = position - 1;
  while (end < text.size() && !delimiters.contains(text[end])) ++end;
  return text.mid(position - 1, end - (position - 1));
}

QString ExtractDelimited(int n, const QString& text, const TCharSet& delimiters) {
  if (n < 1) return QString();
  int field = 1;
  qsizetype start = 0;
  // Runs one step past the last character so that the end of the text closes the last field. For n
  // = 2 in "a,,b", field 1 ends at index 1, start becomes 2, and the delimiter at index 2 returns
  // the empty field.
  for (qsizetype i = 0; i <= text.size(); ++i) {
    if (i == text.size() || delimiters.contains(text[i])) {
      if (field == n) return text.mid(start, i - start);
      ++field;
      start = i + 1;
    }
  }
  return QString();
}

// Only the entries are cut to kArrayTextLength, not the text, so a text longer than that matches
// nothing.
bool IsTextInArray(const QString& text, const QStringList& list) {
  for (const QString& entry : list)
    if (entry.left(kArrayTextLength).compare(text, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool StringsContainsText(const QStringList& list, const QString& text) {
  return list.contains(text, Qt::CaseInsensitive);
}
