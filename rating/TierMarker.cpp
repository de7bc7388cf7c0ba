/*
 * Replaces a marker in a control's factor with what it points to. The marker picks the rate book
 * loader and the ids to use; the result goes into the spec's Value or is attached as a tier list,
 * and the returned TTierSetup tells which.
 */
#include "rating/TierMarker.h"

#include "rating/ControlInterface.h"
#include "rating/TessaronRateBook.h"

TTierSetup SetupTierMarker(TControlInterface& controls, const TInputControl* control, const TTierSource& source) {
  TControlSpec* spec = controls.FindSpecByControl(control);
  if (!spec) return TTierSetup::Kept;
  // The cast drops the fraction: an ordinary factor of 1.25 becomes 1, matches no marker and is
  // kept unchanged in the spec.
  const int marker = int(controls.GetItemFactor(control, 0, source.EffectiveDate));
  std::unique_ptr<TTierList> tiers;
  switch (marker) {
    case TierMarkerSimpleValue:
      spec->Value = source.RateBook.LoadSimpleValue(source.PlanId, source.StateId, 0, 0, 0, spec->Index,
                                                    source.RateSet);
      return TTierSetup::SimpleValue;
    case TierMarkerDates:
      tiers = source.RateBook.LoadTiers(0, source.PlanId, true, spec->Index, source.StateId);
      break;
    case TierMarkerKeyDates:
      tiers = source.RateBook.LoadTiers(0, source.TierKey.PlanId, true, spec->Index, source.TierKey.StateId);
      break;
    case TierMarkerKeyAmounts:
      tiers = source.RateBook.LoadTiers(0, source.TierKey.PlanId, false, spec->Index, source.TierKey.StateId);
      break;
    default:
      return TTierSetup::Kept;
  }
  if (!tiers || tiers->empty()) {
    spec->Value = 0;
    return TTierSetup::Missing;
  }
  controls.SetSpecTierList(control, std::move(tiers));
  return TTierSetup::TierList;
}
