#pragma once
// One line of the rating worksheet as the quote composes it; the worksheet printer draws
// the lines in order.
#include <QString>
#include <QtGlobal>
#include <vector>

enum class TWorksheetFont { Regular, Bold, Italic, BoldItalic };

struct TWorksheetLine {
  enum Kind { Criteria, Premium };
  Kind LineKind = Criteria;
  QString Label;   // bold at the first column
  QString Text;    // criteria: regular at the second column
  qint32 Amount = 0;  // premium: "$" and the amount right-aligned in its column
};

using TWorksheetLines = std::vector<TWorksheetLine>;

// The seven column positions of a page width: 3, 30, 55, 60, 68, 76 and 84 percent.
std::vector<int> WorksheetColumns(int pageWidth);
