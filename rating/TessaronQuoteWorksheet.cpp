// The quote's lines of the rating worksheet; their look is the worksheet's.
#include "rating/TessaronQuote.h"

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
