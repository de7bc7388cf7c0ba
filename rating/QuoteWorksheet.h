#pragma once
// The rating worksheet of a quote: composing its criteria and premium lines, and drawing
// them in the page's columns with the worksheet's fonts. The quote decides which lines
// it shows; this class knows how a line looks.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <initializer_list>
#include <vector>

#include "rating/WorksheetLine.h"

class IOutputCanvas;
class IPrinterOutput;

// One premium line of a state's worksheet: its label, its amount, and whether the quote
// prints it.
struct TPremiumLineRow {
  QString Label;
  qint32 Amount = 0;
  bool Shown = true;
};

class TQuoteWorksheet {
 public:
  static void AddCriteriaLine(TWorksheetLines& lines, const QString& label, const QString& text);
  static void AddPremiumLine(TWorksheetLines& lines, const QString& label, qint32 amount);
  // The rows that are shown, in their order, as premium lines.
  static void AddPremiumLines(TWorksheetLines& lines, std::initializer_list<TPremiumLineRow> rows);
  // The trimmed value; "-" when it is blank.
  static QString OptionalText(const QString& value);
  // The three parts of a Part Two text split at its first two "/" (missing parts empty).
  static QStringList SplitPartTwoLimits(const QString& text);

  // The seven column positions for the page width.
  void SetupWorksheetColumns(int pageWidth) { columnsX_ = WorksheetColumns(pageWidth); }
  const std::vector<int>& Columns() const { return columnsX_; }
  // Width of the run of "9" the amounts are right-aligned in.
  int AmountWidth() const { return amountWidth_; }
  void SetAmountWidth(int width) { amountWidth_ = width; }
  // Bold, italic, bold italic or regular text on the canvas.
  static void SetFont(IOutputCanvas& canvas, TWorksheetFont font);
  // The longest prefix narrower than the distance from the first to the third column.
  QString FitTextToColumn(const QString& text, const IOutputCanvas& canvas) const;
  // Draws the lines from y on: labels bold at the first column, criteria text regular at
  // the second, amounts as "$" at the sixth column and the number right-aligned in the
  // width of AmountWidth "9"s after it. Each line moves y down by the printer's line
  // advance, or on a plain canvas (no printer) by the height of "M" plus 8.
  void PrintLines(const TWorksheetLines& lines, IOutputCanvas& canvas, IPrinterOutput* printer, int& y) const;
  // Moves y down one line (onto a new page when it must).
  using TLineAdvance = std::function<void(int& y)>;
  // The same with the caller's line advance.
  void PrintLines(const TWorksheetLines& lines, IOutputCanvas& canvas, const TLineAdvance& nextLine, int& y) const;

 private:
  int amountWidth_ = 9;
  std::vector<int> columnsX_ = WorksheetColumns(0);
};
