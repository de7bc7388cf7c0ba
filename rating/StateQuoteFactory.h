#pragma once
// The quote class of a state: Massachusetts (13) TMATessaronQuote, New Jersey (15)
// TNJTessaronQuote. The entry's State names the same state.
#include <memory>

#include "rating/PremiumTerm.h"
#include "rating/TessaronQuote.h"

// The state id of a two-letter abbreviation from the state table (case and blanks
// ignored): MA 13, NJ 15, an unknown one 0. A quote's context may give its own mapping instead.
int StateIdOfAbbreviation(const QString& abbreviation);

// Any other state id raises EQuoteError "Unrecognized State requested.  Unable to continue
// with quote.".
std::unique_ptr<TTessaronQuote> CreateStateQuote(int stateId, const TQuoteContext& context, qint32 planID,
                                                 TTessaronRatingData* carryOver, TCustLOBInfo& lobInfo);
