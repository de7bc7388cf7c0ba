/*
 * Turns scraped text into the form a script's formatting options ask for, with no page involved.
 * The options arrive as one upper-cased text that is searched for keywords, and their NAME=value
 * words are gathered into a map. ApplyScrapeFormatting works in a fixed order: line ends to bars,
 * then the choice of a line, then the cut by MID or the fields by CSV.
 */
#include "web/webmacro/WebScrapeFormat.h"

#include <QMap>

#include "foundation/CharSet.h"
#include "foundation/NumberText.h"
#include "foundation/TextSplit.h"

namespace {

// The pair goes first: replaced singly, a carriage return and line feed would leave two bars and
// so an extra empty line.
QString LineEndsToBars(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("|"));
  text.replace(QLatin1Char('\r'), QLatin1Char('|'));
  text.replace(QLatin1Char('\n'), QLatin1Char('|'));
  return text;
}

// NAME=value words of the option text behind the first "MID" (all of it without "MID").
QMap<QString, QString> OptionParameters(const QString& upperFormatting) {
  const qsizetype mid = upperFormatting.indexOf(QLatin1String("MID"));
  QStringList words;
  SplitByCharSet(mid < 0 ? upperFormatting : upperFormatting.mid(mid + 3), CharSetOf(u" "), words);
  QMap<QString, QString> parameters;
  for (const QString& word : words) {
    const qsizetype eq = word.indexOf(QLatin1Char('='));
    // Words without a name before "=" are dropped, and a name given twice keeps its last value.
    if (eq > 0) parameters.insert(word.left(eq), word.mid(eq + 1));
  }
  return parameters;
}

}  // namespace

QString CommaRowText(const QStringList& cells) {
  // Without this case a single empty cell would join to an empty text, the same as a row with no
  // cells.
  if (cells.size() == 1 && cells[0].isEmpty()) return QStringLiteral("\"\"");
  QStringList parts;
  for (const QString& cell : cells) {
    bool quote = false;
    for (QChar c : cell)
      if ((c.unicode() >= 1 && c.unicode() <= 32) || c == QLatin1Char('"') || c == QLatin1Char(',')) quote = true;
    parts << (quote ? QLatin1Char('"') + QString(cell).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"')
                    : cell);
  }
  return parts.join(QLatin1Char(','));
}

// In "MID OUTPUT_INDEX=4 START=2" the text behind the marker is "4 START=2"; cut at the blank it
// leaves "4", which goes through substitute and is then converted.
int ScrapeOutputIndex(const QString& upperFormatting, const std::function<QString(const QString&)>& substitute) {
  if (!upperFormatting.contains(QLatin1String("OUTPUT_INDEX"))) return 1;
  const QString marker = QStringLiteral("OUTPUT_INDEX=");
  const qsizetype at = upperFormatting.indexOf(marker);
  QString text = at < 0 ? upperFormatting : upperFormatting.mid(at + marker.size());
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  if (blank >= 0) text = text.left(blank);
  return StrToInt(substitute ? substitute(text) : text);
}

QStringList CellLines(const QString& text) {
  QStringList lines;
  // Blanks travel as "~" through the split, so the words of one line stay together, and are put
  // back afterwards.
  SetDelimitedText(LineEndsToBars(text).replace(QLatin1Char(' '), QLatin1Char('~')), QLatin1Char('|'), QLatin1Char('"'),
                   lines);
  for (QString& line : lines) line.replace(QLatin1Char('~'), QLatin1Char(' '));
  return lines;
}

QString ApplyScrapeFormatting(const QString& value, const QString& upperFormatting) {
  QString v = value;
  // Runs before LINE is looked at, so with both options no line end is left to split at and the
  // value counts as one line.
  if (upperFormatting.contains(QLatin1String("CRLFTOBAR"))) v = LineEndsToBars(v);
  const bool mid = upperFormatting.contains(QLatin1String("MID"));
  if ((!mid && !upperFormatting.contains(QLatin1String("CSV"))) || v.isEmpty()) return v;
  const QMap<QString, QString> parameters = OptionParameters(upperFormatting);
  QString work = v;
  if (parameters.contains(QStringLiteral("LINE"))) {
    const int line = StrToInt(parameters.value(QStringLiteral("LINE")));
    // Lines count from 1; zero or less leaves the whole value in work. A line past the last one
    // empties the result.
    if (line > 0) {
      QStringList lines;
      SplitByCharSet(QString(v).replace(QLatin1Char(' '), QLatin1Char('~')), CharSetOf(u"\n"), lines);
      if (lines.size() >= line)
        work = lines[line - 1].replace(QLatin1Char('~'), QLatin1Char(' '));
      else
        v.clear();
    }
  }
  if (v.isEmpty()) return v;
  if (mid) {
    // START counts from 1 and is raised to 1 when lower: START=3 LENGTH=2 takes "CD" from "ABCDE".
    const int start = std::max(1, StrToInt(parameters.value(QStringLiteral("START"))));
    const int length = StrToInt(parameters.value(QStringLiteral("LENGTH")));
    return length <= 0 || start > work.size() ? QString() : work.mid(start - 1, length);
  }
  QStringList fields;
  int position = 1;
  // Widths are read under the names 1, 2, 3 and so on up to the first gap, at most 100. "CSV 1=3
  // 2=2" on "ABCDE" takes "ABC" from position 1, moves to 4 and takes "DE"; a field beyond the
  // text becomes an empty pair of quotes.
  for (int k = 1; k <= 100 && parameters.contains(QString::number(k)); ++k) {
    const int width = StrToInt(parameters.value(QString::number(k)));
    const int from = std::max(1, position);
    fields << QLatin1Char('"') + (width <= 0 || from > work.size() ? QString() : work.mid(from - 1, width)) + QLatin1Char('"');
    position += width;
  }
  return fields.join(QLatin1Char(','));
}
