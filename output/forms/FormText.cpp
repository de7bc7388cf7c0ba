/*
 * Parses the start expression of a fixed text when it is built, and measures and draws the text
 * from it later. Widths depend on the canvas, so the parsed terms are summed anew at each use. A
 * continued text starts at the end of its Previous, which may itself continue another. Measuring
 * changes the canvas font, so each step that measures or draws sets its own font first.
 */
#include "output/forms/FormText.h"

#include <cmath>

#include "controls/ColorConvert.h"
#include "foundation/Rounding.h"
#include "output/forms/FormDrawContext.h"
#include "output/forms/FormFileError.h"
#include "output/print/Canvas.h"

const char* const kFormCorrupt = "The form data is corrupt.  Please contact Tarvik Software for assistance.";

QString FormCorruptMessage(const QString& detail) {
  QString message = QString::fromLatin1(kFormCorrupt);
  if (!detail.isEmpty()) message += QStringLiteral("  ") + detail;
  return message;
}

namespace {

[[noreturn]] void Corrupt(const char* detail) { throw EFormFileError(FormCorruptMessage(QString::fromLatin1(detail))); }

// Splits at "+" and "-" outside double quotes; a quote after a backslash does not count.
std::vector<std::pair<int, QString>> SplitTerms(const QString& expression) {
  std::vector<std::pair<int, QString>> terms;
  int sign = 1;
  QString term;
  bool quoted = false;
  for (int i = 0; i < int(expression.size()); ++i) {
    const QChar c = expression[i];
    if (c == QLatin1Char('"') && (i == 0 || expression[i - 1] != QLatin1Char('\\'))) quoted = !quoted;
    if (!quoted && (c == QLatin1Char('+') || c == QLatin1Char('-'))) {
      // "10-5" gives +"10" and -"5". A leading sign first yields an empty term, which counts as
      // zero.
      terms.emplace_back(sign, term);
      sign = c == QLatin1Char('+') ? 1 : -1;
      term.clear();
      continue;
    }
    term += c;
  }
  terms.emplace_back(sign, term);
  return terms;
}

QString WithoutBackslashes(const QString& text) {
  QString result;
  for (int i = 0; i < int(text.size()); ++i) {
    if (text[i] == QLatin1Char('\\') && ++i >= int(text.size())) break;
    result += text[i];
  }
  return result;
}

// Reads two quoted parts separated by a comma: the font descriptor, then the text to measure. A
// missing part raises the corrupt-data error.
TOffsetTerm WidthTerm(const QString& term) {
  TOffsetTerm result;
  result.IsWidth = true;
  const int q1 = term.indexOf(QLatin1Char('"'));
  const int q2 = q1 < 0 ? -1 : term.indexOf(QLatin1Char('"'), q1 + 1);
  if (q2 < 0) Corrupt("Error in offset font descriptor.");
  bool italic = false, white = false;
  // Only the first seven characters of the descriptor are parsed.
  if (!ParseTextAttributes(term.mid(q1 + 1, q2 - q1 - 1).left(7), result.PointSize, result.Bold, italic, white))
    Corrupt("Error in offset font descriptor.");
  const int comma = term.indexOf(QLatin1Char(','), q2 + 1);
  if (comma < 0) Corrupt("Error in offset.");
  const int open = term.indexOf(QLatin1Char('"'), comma + 1);
  int close = -1;
  for (int i = open + 1; open >= 0 && i < int(term.size()); ++i)
    if (term[i] == QLatin1Char('"') && term[i - 1] != QLatin1Char('\\')) {
      close = i;
      break;
    }
  if (close < 0) Corrupt("Error in offset.");
  result.Text = WithoutBackslashes(term.mid(open + 1, close - open - 1));
  return result;
}

}  // namespace

std::vector<TOffsetTerm> ParseOffsetExpression(const QString& expression) {
  std::vector<TOffsetTerm> terms;
  for (const auto& [sign, raw] : SplitTerms(expression)) {
    const QString text = raw.trimmed();
    TOffsetTerm term;
    if (text.contains(QStringLiteral("LNWIDTH"))) {
      term = WidthTerm(text);
    } else if (!text.isEmpty()) {
      bool ok = false;
      const double tenths = text.toDouble(&ok);
      if (!ok) Corrupt("Error in offset.");
      // Tenths of an inch become page units: 12.5 gives 1250.
      term.Value = int(std::nearbyint(tenths * 100.0));
    }
    // Set last, because WidthTerm returns a whole new term with the default sign.
    term.Sign = sign;
    terms.push_back(term);
  }
  return terms;
}

TAcordFormText::TAcordFormText(const TTextItem& record) : Record(record) {
  Offset = ParseOffsetExpression(record.OffsetExpression);
  // Points to page units: 10 points give 139.
  const int height = int(std::lround(record.PointSize * 1000.0 / 72.0));
  // The baseline is in 1/600 inch, so 1200 becomes 2000 and a 10-point text has its top at 1861.
  // The box spans the full page width, since the start x is unknown without a canvas.
  Bounds = QRect(0, record.Baseline * 10 / 6 - height, 8500, height);
}

// Adds the signed terms: 1000 plus a measured width of 250 starts at 1250. With width terms the
// canvas is left in the Arial font of the last one.
int TAcordFormText::StartX(TCanvas& canvas) const {
  int x = 0;
  for (const TOffsetTerm& term : Offset) {
    int value = term.Value;
    if (term.IsWidth) {
      TFontStyles style;
      if (term.Bold) style |= TFontStyle::fsBold;
      canvas.Font = TFont{QStringLiteral("Arial"), int(std::lround(term.PointSize * 1000.0 / 72.0)), 1000, style, Qt::black};
      value = canvas.TextWidth(term.Text);
    }
    x += term.Sign * value;
  }
  return x;
}

int TAcordFormText::FontHeight(const TFormDrawContext& context) const {
  const int height = int(std::lround(Record.PointSize * 1000.0 / 72.0));
  // The outside output draws by character height, a little smaller.
  return context.OutsideOutput ? -int(RoundHalfAway(height * 0.85)) : height;
}

void TAcordFormText::SetFont(TCanvas& canvas, const TFormDrawContext& context, bool underline) const {
  TFontStyles style;
  if (Record.Bold) style |= TFontStyle::fsBold;
  if (Record.Italic) style |= TFontStyle::fsItalic;
  if (underline) style |= TFontStyle::fsUnderline;
  canvas.Font = TFont{Record.FontName, FontHeight(context), 1000, style, Record.White ? QColor(Qt::white) : QColor(Qt::black)};
}

int TAcordFormText::TextWidth(TCanvas& canvas, const TFormDrawContext& context) const {
  SetFont(canvas, context, false);
  return canvas.TextWidth(Record.Text);
}

// For spread and centred texts a following text starts after the box, however short the words are.
// A continued text adds its own offset and width to the end of the one before, back along the
// chain.
int TAcordFormText::EndPosition(TCanvas& canvas, const TFormDrawContext& context) const {
  switch (Record.Align) {
    case TTextAlign::Left: return StartX(canvas) + TextWidth(canvas, context);
    case TTextAlign::Spread:
    case TTextAlign::Centred: return StartX(canvas) + Record.BoxWidth;
    case TTextAlign::Continued:
      return StartX(canvas) + (Previous ? Previous->EndPosition(canvas, context) : 0) + TextWidth(canvas, context);
  }
  return StartX(canvas);
}

void TAcordFormText::Draw(TCanvas& canvas, const TFormDrawContext& context) const {
  const int top = Record.Baseline * 10 / 6 - int(std::lround(Record.PointSize * 1000.0 / 72.0));
  const int textWidth = TextWidth(canvas, context);
  int x = StartX(canvas);
  switch (Record.Align) {
    // A text 600 wide in a box of 2000 moves right by 700.
    case TTextAlign::Centred: x += (Record.BoxWidth - textWidth) / 2; break;
    case TTextAlign::Continued: x += Previous ? Previous->EndPosition(canvas, context) : 0; break;
    default: break;
  }
  // Text must not paint its background, as the underlined blanks of a spread text go over words
  // already drawn.
  canvas.Brush.Style = TBrushStyle::bsClear;
  // Runs of one style, each in its own font.
  const auto drawRuns = [&](int startX, int from, int to) {
    int at = startX;
    int i = from;
    while (i < to) {
      // Extends the run while the style stays the same; Styles is indexed by character, in step
      // with the text.
      int j = i + 1;
      while (j < to && Record.Styles.at(j) == Record.Styles.at(i)) ++j;
      SetFont(canvas, context, Record.Styles.at(i) & TTextItem::Underlined);
      const QString run = Record.Text.mid(i, j - i);
      canvas.TextOut(at, top, run);
      // Measured in the font just set for this run, so the next one starts exactly where it ends.
      at += canvas.TextWidth(run);
      i = j;
    }
  };
  if (Record.Align != TTextAlign::Spread) {
    drawRuns(x, 0, int(Record.Text.size()));
    return;
  }
  // Spread: the words fill the box with equal gaps.
  std::vector<std::pair<int, int>> words;
  for (int i = 0; i < int(Record.Text.size());) {
    while (i < int(Record.Text.size()) && Record.Text[i] == QLatin1Char(' ')) ++i;
    const int start = i;
    while (i < int(Record.Text.size()) && Record.Text[i] != QLatin1Char(' ')) ++i;
    if (i > start) words.emplace_back(start, i);
  }
  // Needed again because StartX may have changed the font after the text was measured.
  SetFont(canvas, context, false);
  std::vector<int> widths;
  int total = 0;
  for (const auto& [from, to] : words) total += widths.emplace_back(canvas.TextWidth(Record.Text.mid(from, to - from)));
  // Words totalling 2400 in a box of 3000 leave 300 for each of two gaps. The spaces in the text
  // itself do not count, and a single word stays at the left.
  double gap = words.size() > 1 ? double(Record.BoxWidth - total) / double(words.size() - 1) : 0;
  // The outside output draws with a smaller font, and its gaps shrink too, more for a text without
  // lower-case letters.
  if (context.OutsideOutput) gap *= Record.Text.toUpper() == Record.Text ? 0.78 : 0.9;
  double gaps = 0;
  for (size_t w = 0; w < words.size(); ++w) {
    const auto [from, to] = words[w];
    // The gaps are summed unrounded and rounded only here, so errors do not add up: gaps of 33.33
    // give 33, 67 and 100.
    const int wordX = x + int(std::lround(gaps));
    drawRuns(wordX, from, to);
    // An underlined space after the word means the line must run on through the gap. Underlined
    // blanks are drawn from the word's start: a width of 400 and a gap of 300 with blanks of 40
    // take 18.
    if (to < int(Record.Text.size()) && (Record.Styles.at(to) & TTextItem::Underlined)) {
      SetFont(canvas, context, true);
      const int blank = canvas.TextWidth(QStringLiteral(" "));
      const int blanks = blank > 0 ? int(std::ceil((widths[w] + gap) / blank)) : 0;
      canvas.TextOut(wordX, top, QString(blanks, QLatin1Char(' ')));
    }
    x += widths[w];
    gaps += gap;
  }
}
