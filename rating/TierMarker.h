#pragma once
// The factor of a check-box input may be a marker in its WCINPUTS row that says where the
// real factor lies: a single value of PREMIUMS, or a tier table of tierprem. The quote
// runs SetupTierMarker when it binds such a control.
#include <QtGlobal>

#include "foundation/DateTime.h"
#include "rating/PlanKey.h"

class TControlInterface;
class TInputControl;
class TTessaronRateBook;

enum TTierMarker : int {
  TierMarkerSimpleValue = -9999,  // PREMIUMS value of (plan, state, the row's Index, rate set)
  TierMarkerDates = -9998,        // date tiers of (plan, state, the row's Index)
  TierMarkerKeyDates = -9997,     // date tiers of the plan key of kind 7
  TierMarkerKeyAmounts = -9996    // amount tiers of the plan key of kind 7
};

enum class TTierSetup {
  Kept,         // no marker: the row's Value is the factor
  SimpleValue,  // Value replaced by the rate book's single value
  TierList,     // a tier list attached
  Missing       // marker without tiers in the rate book: the factor is 0
};

struct TTierSource {
  TTessaronRateBook& RateBook;
  qint32 PlanId = 0;
  qint32 StateId = 0;
  TPlanStateIds TierKey;  // the plan and state of plan-key kind 7
  int RateSet = 1;
  TDateTime EffectiveDate = NullDate;
};

// Resolves the marker of the control's row. A marker whose tiers the rate book lacks
// leaves a factor of 0 (never the marker itself) and gives Missing, for the quote's
// warning. Nothing for a control without a spec here.
TTierSetup SetupTierMarker(TControlInterface& controls, const TInputControl* control, const TTierSource& source);
