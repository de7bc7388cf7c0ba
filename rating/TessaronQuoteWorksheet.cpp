// The quote's lines of the rating worksheet; their look is the worksheet's.
#include "rating/TessaronQuote.h"

void TTessaronQuote::AddCriteriaLine(TWorksheetLines& lines, const QString& label, const QString& text) const {
  TQuoteWorksheet::AddCriteriaLine(lines, label, text);
}

void TTessaronQuote::AddPremiumLine(TWorksheetLines& lines, const QString& label, qint32 amount) const {
  TQuoteWorksheet::AddPremiumLine(lines, label, amount);
}

void TTessaronQuote::AddRatingFactorLines(TWorksheetLines&) {}

void TTessaronQuote::PrintWorksheet(IOutputCanvas& canvas, int pageWidth, bool notPrinter,
                                    const TWorksheetOutput& output) {
  TRatingWorksheet(*this, Today()).Print(canvas, pageWidth, notPrinter, output);
}

double TTessaronQuote::FindFactorValue(quint8 kind, qint32 id) const {
  if (miscFactors_)
    for (const TTessaronMiscFactor& factor : *miscFactors_)
      if (factor.Type == kind && factor.Index == id) return factor.Value;
  return 1.0;
}
