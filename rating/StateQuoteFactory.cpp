/*
 * Turns a state id into the matching quote object, handing the caller's arguments unchanged to
 * TTessaronQuote::Create.
 */
#include "rating/StateQuoteFactory.h"

#include "foundation/StateTable.h"
#include "rating/MATessaronQuote.h"
#include "rating/NJTessaronQuote.h"
#include "rating/QuoteError.h"

int StateIdOfAbbreviation(const QString& abbreviation) { return StateAbbrevToID(abbreviation); }

std::unique_ptr<TTessaronQuote> CreateStateQuote(int stateId, const TQuoteContext& context, qint32 planID,
                                                 TTessaronRatingData* carryOver, TCustLOBInfo& lobInfo) {
  // The case labels are the classes' own ids. The 0 that StateIdOfAbbreviation gives for an
  // unknown state matches neither, so it raises here.
  switch (stateId) {
    case TMATessaronQuote::StateIdOfQuote:
      return TTessaronQuote::Create<TMATessaronQuote>(context, planID, carryOver, lobInfo);
    case TNJTessaronQuote::StateIdOfQuote:
      return TTessaronQuote::Create<TNJTessaronQuote>(context, planID, carryOver, lobInfo);
    default:
      throw EQuoteError(QStringLiteral("Unrecognized State requested.  Unable to continue with quote."));
  }
}

