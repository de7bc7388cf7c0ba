/*
 * Cuts each text line of the artwork into a TTextItem, for one side after the other. Parse works
 * from left to right: attributes, baseline, offset expression, alignment, box width and the text
 * itself. The offset expression can hold commas and quotes of its own, so a small scanner finds
 * its end, and the quotes and commas after it are counted afresh from there. A part that cannot be
 * found is reported through the line reader's Fail.
 */
#include "output/forms/TextItems.h"

namespace {

const QString kText = QStringLiteral("FORM TEXT");
const QString kImages = QStringLiteral("IMAGES");
constexpr ushort kEscape = 27;

// The offset expression from position start: up to the first comma outside parentheses.
// Returns the index of that comma (-1 when the line ends first).
int ScanExpression(const QString& text, int start) {
  // Quotes count only inside parentheses. In A("x,y)",2)+5,L the quoted comma and parenthesis and
  // the comma before 2 are passed over, and the result is 13, the comma after 5. Parentheses do
  // not nest: the first unquoted ')' leads back to Outside.
  enum { Outside, InParens, InQuote } state = Outside;
  for (int i = start; i < int(text.size()); ++i) {
    const QChar c = text[i];
    switch (state) {
      case Outside:
        if (c == QLatin1Char('(')) state = InParens;
        else if (c == QLatin1Char(',')) return i;
        break;
      case InParens:
        if (c == QLatin1Char('"')) state = InQuote;
        else if (c == QLatin1Char(')')) state = Outside;
        break;
      case InQuote:
        if (c == QLatin1Char('"')) state = InParens;
        break;
    }
  }
  return -1;
}

// n counts from 1: in a,b,c the second comma gives 3. The result is -1 when there are fewer than
// n.
int NthIndex(const QString& text, QChar c, int n) {
  int position = -1;
  for (int i = 0; i < n; ++i) {
    position = text.indexOf(c, position + 1);
    if (position < 0) return -1;
  }
  return position;
}

// Removes the underline switches (escape and the two characters after it, whatever is
// there of them) and gives each remaining character its style.
void ApplyEscapes(const QString& raw, QString& text, QByteArray& styles) {
  // The sequence 27 21 28 is a toggle, so the same three characters start and end underlining. For
  // A, 27, 21, 28, B the text becomes AB with the styles 0 and 4.
  bool underline = false;
  for (int i = 0; i < int(raw.size()); ++i) {
    if (raw[i].unicode() == kEscape) {
      if (i + 2 < int(raw.size()) && raw[i + 1].unicode() == 21 && raw[i + 2].unicode() == 28) underline = !underline;
      // Together with the loop's own step this passes three characters; an escape with other
      // followers is dropped without changing the style.
      i += 2;
      continue;
    }
    // Text and styles grow in step, which keeps one style byte for each character.
    text += raw[i];
    styles += char(underline ? TTextItem::Underlined : 0);
  }
}

}  // namespace

// The last two characters are the style letters and all before them is the size: 1200BI gives 12
// points, bold and italic. K means italic and white at once. The outputs are left untouched when
// the result is false.
bool ParseTextAttributes(const QString& token, float& pointSize, bool& bold, bool& italic, bool& white) {
  if (token.size() < 3) return false;
  bool ok = false;
  const int size = token.left(token.size() - 2).trimmed().toInt(&ok);
  if (!ok || size < 0) return false;
  pointSize = float(size) / 100.0f;
  bold = token.contains(QLatin1Char('B'));
  italic = token.contains(QLatin1Char('I')) || token.contains(QLatin1Char('K'));
  white = token.contains(QLatin1Char('J')) || token.contains(QLatin1Char('K'));
  return true;
}

void TTextItems::Parse(const TCrdFile& file) {
  const QString font = file.FontName();
  ForEachSide(file, [&](int side, const TTextLines& lines) {
    const QString end = TCrdFile::HasLine(lines, kImages) ? kImages : QString();
    for (const TTextLine& source : TCrdFile::Section(lines, kText, end)) {
      const TCrdLineReader line(file.FileName(), source);
      const QString& text = source.Text;
      auto item = std::make_unique<TTextItem>();
      item->Side = side;
      item->FontName = font;

      const int quote1 = NthIndex(text, QLatin1Char('"'), 1);
      const int quote2 = NthIndex(text, QLatin1Char('"'), 2);
      if (quote2 < 0) line.Fail(QStringLiteral("the text attributes are not quoted"));
      if (!ParseTextAttributes(text.mid(quote1 + 1, quote2 - quote1 - 1), item->PointSize, item->Bold, item->Italic,
                               item->White))
        line.Fail(QStringLiteral("'") + text.mid(quote1 + 1, quote2 - quote1 - 1) +
                  QStringLiteral("' is not a text size and style"));
      item->Baseline = line.CoordinateField(1);

      // NthIndex gives -1 without a second comma, so 0 is the failure value here.
      const int exprStart = NthIndex(text, QLatin1Char(','), 2) + 1;
      if (exprStart == 0) line.Fail(QStringLiteral("the line has no offset"));
      const int exprEnd = ScanExpression(text, exprStart);
      if (exprEnd < 0) line.Fail(QStringLiteral("the offset is not followed by the alignment"));
      item->OffsetExpression = TrimControl(text.mid(exprStart, exprEnd - exprStart));

      const QString rest = TrimControl(text.mid(exprEnd + 1));
      if (rest.size() < 2) line.Fail(QStringLiteral("the line has no alignment"));
      // The character at 0 is passed over and the next one decides, in either case; a letter not
      // listed means Left.
      switch (rest[1].toUpper().toLatin1()) {
        case 'R': item->Align = TTextAlign::Spread; break;
        case 'C': item->Align = TTextAlign::Centred; break;
        case 'O': item->Align = TTextAlign::Continued; break;
        default: item->Align = TTextAlign::Left; break;
      }
      const int comma1 = NthIndex(rest, QLatin1Char(','), 1);
      const int comma2 = NthIndex(rest, QLatin1Char(','), 2);
      if (comma2 < 0) line.Fail(QStringLiteral("the line has no box width and text"));
      item->BoxWidth = line.Coordinate(TrimControl(rest.mid(comma1 + 1, comma2 - comma1 - 1)));

      // The first two quotes enclose the alignment, so the third one opens the text.
      const int open = NthIndex(rest, QLatin1Char('"'), 3);
      if (open < 0) line.Fail(QStringLiteral("the text is not quoted"));
      int close = -1;
      for (int i = open + 1; i < int(rest.size()); ++i)
        if (rest[i] == QLatin1Char('"') && rest[i - 1] != QLatin1Char('\\')) {
          close = i;
          break;
        }
      if (close < 0) line.Fail(QStringLiteral("the text has no closing quote"));
      QString raw;
      const QString quoted = rest.mid(open + 1, close - open - 1);
      // A backslash is dropped and the character after it is kept as it is, so \" yields a plain
      // quote.
      for (int i = 0; i < int(quoted.size()); ++i) {
        if (quoted[i] == QLatin1Char('\\')) {
          if (++i >= int(quoted.size())) break;
        }
        raw += quoted[i];
      }
      // Runs after the backslashes are gone, so that the styles line up with the final characters.
      ApplyEscapes(raw, item->Text, item->Styles);
      // The item is not in the list yet, so Count() is the number of items ahead of it, 0 for the
      // first.
      item->Previous = Count();  // its own sequence number minus 1
      Add(std::move(item));
    }
  }, [](const TTextLines&) { return true; });
}
