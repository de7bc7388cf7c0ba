/*
 * Scans the keys in order, so an earlier key hides later ones of its kind.
 */
#include "rating/PlanKey.h"

TPlanStateIds ResolvePlanKey(const TPlanKeyList& keys, quint8 kind, qint32 planId, qint32 stateId) {
  for (const auto& key : keys)
    if (key->Key == kind) return {key->Sub_Broker, key->Sub_State};
  return {planId, stateId};
}
