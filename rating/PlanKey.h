#pragma once
// A row of WCKEYS: for one kind of rate table, the plan and state whose rows this plan
// uses instead of its own.
#include <QtGlobal>
#include <memory>
#include <vector>

struct TPlanKey {
  // Table kinds.
  enum : quint8 {
    Classes = 1,
    RatingFactors = 2,
    Output = 5,
    Documents = 6,
    Tiers = 7,
    DownPayment = 8,
    PremiumDiscount = 9,
    MiscFactors = 11
  };
  quint8 Key = 0;
  qint32 Sub_Broker = 0;
  qint32 Sub_State = 0;
};

using TPlanKeyList = std::vector<std::unique_ptr<TPlanKey>>;

// The plan and state ids to read a table of the kind with: those of the first key of that
// kind, else the plan's own.
struct TPlanStateIds {
  qint32 PlanId = 0;
  qint32 StateId = 0;
};
TPlanStateIds ResolvePlanKey(const TPlanKeyList& keys, quint8 kind, qint32 planId, qint32 stateId);
