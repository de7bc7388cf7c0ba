/*
 * Finds the value of a number element among its format children and tells which format is present.
 */
#include "web/acord/AcordFormattedNumberType.h"

#include "web/xmldoc/TvkXMLNode.h"

QString AcordFormattedNumberType::ValueText(TtvkXMLNode* element) {
  if (!element) return {};
  // The order decides when several are filled: FormatInteger 5 beside FormatPct 10 gives 5, while
  // an empty FormatInteger lets the 10 through.
  for (const char* path : {"FormatInteger", "FormatCurrencyAmt/Amt", "FormatModFactor", "FormatPct", "FormatText"}) {
    const QString text = element->GetNodeText(QString::fromLatin1(path));
    if (!text.isEmpty()) return text;
  }
  return {};
}

bool AcordFormattedNumberType::IsFactor(TtvkXMLNode* element) {
  return element && element->NodeExists(QStringLiteral("FormatModFactor"));
}

bool AcordFormattedNumberType::IsText(TtvkXMLNode* element) {
  return element && element->NodeExists(QStringLiteral("FormatText"));
}
