/*
 * Builds worksheet lines and draws them on a canvas. The Add methods append criteria or premium
 * lines to a list, which PrintLines then draws in order at the column positions. The caller's y
 * moves down after each line, so further output can follow on from it.
 */
#include "rating/QuoteWorksheet.h"

#include "foundation/MoneyFormat.h"
#include "rating/PrintServices.h"

void TQuoteWorksheet::AddCriteriaLine(TWorksheetLines& lines, const QString& label, const QString& text) {
  TWorksheetLine line;
  line.LineKind = TWorksheetLine::Criteria;
  line.Label = label;
  line.Text = text;
  lines.push_back(line);
}

void TQuoteWorksheet::AddPremiumLine(TWorksheetLines& lines, const QString& label, qint32 amount) {
  TWorksheetLine line;
  line.LineKind = TWorksheetLine::Premium;
  line.Label = label;
  line.Amount = amount;
  lines.push_back(line);
}

void TQuoteWorksheet::AddPremiumLines(TWorksheetLines& lines, std::initializer_list<TPremiumLineRow> rows) {
  for (const TPremiumLineRow& row : rows)
    if (row.Shown) AddPremiumLine(lines, row.Label, row.Amount);
}

QString TQuoteWorksheet::OptionalText(const QString& value) {
  const QString trimmed = value.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

// Gives three parts whatever the text, the absent ones empty: "100/500/100" has slashes at 3 and
// 7, so the middle is 3 characters from 4, "500". Any further slash stays in the third part.
QStringList TQuoteWorksheet::SplitPartTwoLimits(const QString& text) {
  const int first = text.indexOf(QLatin1Char('/'));
  if (first < 0) return {text, QString(), QString()};
  const int second = text.indexOf(QLatin1Char('/'), first + 1);
  if (second < 0) return {text.left(first), text.mid(first + 1), QString()};
  return {text.left(first), text.mid(first + 1, second - first - 1), text.mid(second + 1)};
}

void TQuoteWorksheet::SetFont(IOutputCanvas& canvas, TWorksheetFont font) {
  canvas.SetFontStyle(font == TWorksheetFont::Bold || font == TWorksheetFont::BoldItalic,
                      font == TWorksheetFont::Italic || font == TWorksheetFont::BoldItalic);
}

// Chops characters off the end until the text is narrower than the space from column 0 to column
// 2. Widths depend on the canvas's current font, so set that first.
QString TQuoteWorksheet::FitTextToColumn(const QString& text, const IOutputCanvas& canvas) const {
  const int room = columnsX_[2] - columnsX_[0];
  QString fitted = text;
  while (!fitted.isEmpty() && canvas.TextWidth(fitted) >= room) fitted.chop(1);
  return fitted;
}

void TQuoteWorksheet::PrintLines(const TWorksheetLines& lines, IOutputCanvas& canvas, IPrinterOutput* printer,
                                 int& y) const {
  // Without a printer, a line is the height of an "M" plus 8.
  PrintLines(lines, canvas,
             [&](int& at) {
               if (printer)
                 printer->NextPrinterLine(1, at, 1);
               else
                 at += canvas.TextHeight(QStringLiteral("M")) + 8;
             },
             y);
}

void TQuoteWorksheet::PrintLines(const TWorksheetLines& lines, IOutputCanvas& canvas, const TLineAdvance& nextLine,
                                 int& y) const {
  const int amountColumn = columnsX_[5];
  // Right edge shared by the amounts: room for the "$" and amountWidth_ nines.
  const int numberRight =
      amountColumn + canvas.TextWidth(QStringLiteral("$")) + canvas.TextWidth(QString(amountWidth_, QLatin1Char('9')));
  for (const TWorksheetLine& line : lines) {
    canvas.SetFontStyle(true, false);
    canvas.TextOut(columnsX_[0], y, line.Label);
    canvas.SetFontStyle(false, false);
    if (line.LineKind == TWorksheetLine::Criteria) {
      canvas.TextOut(columnsX_[1], y, line.Text);
    } else {
      const QString number = FormatIntWithCommas(line.Amount);
      canvas.TextOut(amountColumn, y, QStringLiteral("$"));
      // Starting left of the edge by the number's own width lines up the last digits: edge 300,
      // width 40, start 260.
      canvas.TextOut(numberRight - canvas.TextWidth(number), y, number);
    }
    nextLine(y);
  }
}
