#include "output/forms/FormText.h"

#include <QPainter>
#include <cmath>

#include "controls/ColorConvert.h"
#include "foundation/Rounding.h"
#include "output/forms/FormDrawContext.h"
#include "output/forms/FormFileError.h"
#include "output/forms/FormFont.h"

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

TOffsetTerm WidthTerm(const QString& term) {
  TOffsetTerm result;
  result.IsWidth = true;
  const int q1 = term.indexOf(QLatin1Char('"'));
  const int q2 = q1 < 0 ? -1 : term.indexOf(QLatin1Char('"'), q1 + 1);
  if (q2 < 0) Corrupt("Error in offset font descriptor.");
  bool italic = false, white = false;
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
      term.Value = int(std::nearbyint(tenths * 100.0));
    }
    term.Sign = sign;
    terms.push_back(term);
  }
  return terms;
}

TAcordFormText::TAcordFormText(const TTextItem& record) : Record(record) {
  Offset = ParseOffsetExpression(record.OffsetExpression);
  const int height = int(std::lround(record.PointSize * 1000.0 / 72.0));
  Bounds = QRect(0, record.Baseline * 10 / 6 - height, 8500, height);
}

double TAcordFormText::StartX() const {
  double x = 0;
  for (const TOffsetTerm& term : Offset) {
    double value = term.Value;
    if (term.IsWidth) {
      const QFont font = FormFont(QStringLiteral("Arial"), int(std::lround(term.PointSize * 1000.0 / 72.0)), term.Bold);
      value = FormTextWidth(font, term.Text);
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

double TAcordFormText::TextWidth(const TFormDrawContext& context) const {
  return FormTextWidth(FormFont(Record.FontName, FontHeight(context), Record.Bold, Record.Italic), Record.Text);
}

double TAcordFormText::EndPosition(const TFormDrawContext& context) const {
  switch (Record.Align) {
    case TTextAlign::Left: return StartX() + TextWidth(context);
    case TTextAlign::Spread:
    case TTextAlign::Centred: return StartX() + Record.BoxWidth;
    case TTextAlign::Continued:
      return StartX() + (Previous ? Previous->EndPosition(context) : 0) + TextWidth(context);
  }
  return StartX();
}

void TAcordFormText::Draw(QPainter& painter, const TFormDrawContext& context) const {
  painter.save();
  const int height = FontHeight(context);
  const QFont plain = FormFont(Record.FontName, height, Record.Bold, Record.Italic);
  painter.setPen(Record.White ? QColor(Qt::white) : QColor(Qt::black));
  const double top = Record.Baseline * 10 / 6 - int(std::lround(Record.PointSize * 1000.0 / 72.0));
  const double textWidth = FormTextWidth(plain, Record.Text);
  double x = StartX();
  switch (Record.Align) {
    case TTextAlign::Centred: x += (Record.BoxWidth - textWidth) / 2; break;
    case TTextAlign::Continued: x += Previous ? Previous->EndPosition(context) : 0; break;
    default: break;
  }
  // Runs of one style, each drawn in its own font.
  const auto drawRuns = [&](double startX, int from, int to) {
    double at = startX;
    int i = from;
    while (i < to) {
      int j = i + 1;
      while (j < to && Record.Styles.at(j) == Record.Styles.at(i)) ++j;
      const bool underline = Record.Styles.at(i) & TTextItem::Underlined;
      const QFont font = FormFont(Record.FontName, height, Record.Bold, Record.Italic, underline);
      painter.setFont(font);
      const QString run = Record.Text.mid(i, j - i);
      FormTextOut(painter, QPointF(at, top), run);
      at += FormTextWidth(font, run);
      i = j;
    }
  };
  if (Record.Align != TTextAlign::Spread) {
    drawRuns(x, 0, int(Record.Text.size()));
    painter.restore();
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
  double total = 0;
  for (const auto& [from, to] : words) total += FormTextWidth(plain, Record.Text.mid(from, to - from));
  double gap = words.size() > 1 ? (Record.BoxWidth - total) / double(words.size() - 1) : 0;
  if (context.OutsideOutput) gap *= Record.Text.toUpper() == Record.Text ? 0.78 : 0.9;
  double gaps = 0;
  for (size_t w = 0; w < words.size(); ++w) {
    const auto [from, to] = words[w];
    const double wordX = x + std::round(gaps);
    drawRuns(wordX, from, to);
    const double wordWidth = FormTextWidth(plain, Record.Text.mid(from, to - from));
    if (to < int(Record.Text.size()) && (Record.Styles.at(to) & TTextItem::Underlined)) {
      const QFont underlined = FormFont(Record.FontName, height, Record.Bold, Record.Italic, true);
      const double blank = FormTextWidth(underlined, QStringLiteral(" "));
      const int blanks = blank > 0 ? int(std::ceil((wordWidth + gap) / blank)) : 0;
      painter.setFont(underlined);
      FormTextOut(painter, QPointF(wordX, top), QString(blanks, QLatin1Char(' ')));
    }
    x += wordWidth;
    gaps += gap;
  }
  painter.restore();
}
