#pragma once
// A response number element: its value is written in one of several format children.
#include <QString>

class TtvkXMLNode;

class AcordFormattedNumberType {
 public:
  // The first non-empty text of FormatInteger, FormatCurrencyAmt/Amt, FormatModFactor,
  // FormatPct, FormatText; "" for no element.
  static QString ValueText(TtvkXMLNode* element);
  static bool IsFactor(TtvkXMLNode* element);
  static bool IsText(TtvkXMLNode* element);
};
