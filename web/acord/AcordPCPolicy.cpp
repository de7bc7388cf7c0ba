/*
 * Fills the policy's fields from the message's policy node and passes the quote child on to the
 * nested quote record. Everything is reset first, so a message without a policy node leaves an
 * empty policy.
 */
#include "web/acord/AcordPCPolicy.h"

#include "web/acord/AcordValueRules.h"
#include "web/acord/IAcordMessage.h"

using namespace acord;

void AcordPCPolicy::Clear() {
  PolicyNumber.clear();
  BroadLOBCd.clear();
  LOBCd.clear();
  LOBSubCd.clear();
  NAICCd.clear();
  ControllingStateProvCd.clear();
  EffectiveDt.clear();
  ExpirationDt.clear();
  CurrentTermAmt = 0;
  RateEffectiveDt.clear();
  PolicyStatusCd.clear();
  quoteInfo_.Clear();
}

void AcordPCPolicy::ReadMessage() {
  Clear();
  TtvkXMLNode* policy = Owner()->GetPolicyNode();
  if (!policy) return;
  PolicyNumber = Text(policy, "PolicyNumber");
  BroadLOBCd = Text(policy, "BroadLOBCd");
  LOBCd = Text(policy, "LOBCd");
  LOBSubCd = Text(policy, "LOBSubCd");
  NAICCd = Text(policy, "NAICCd");
  ControllingStateProvCd = Text(policy, "ControllingStateProvCd");
  // An empty date stays empty, but a text that is no XML date raises here and leaves the fields
  // read later at their cleared values.
  EffectiveDt = DateValue(Text(policy, "ContractTerm/EffectiveDt"));
  ExpirationDt = DateValue(Text(policy, "ContractTerm/ExpirationDt"));
  RateEffectiveDt = DateValue(Text(policy, "RateEffectiveDt"));
  GuardedAmount(Text(policy, "CurrentTermAmt/Amt"), CurrentTermAmt);
  PolicyStatusCd = Text(policy, "PolicyStatusCd");
  if (TtvkXMLNode* quote = policy->FindChild(QStringLiteral("QuoteInfo"))) {
    TtvkNodeRelease release(*policy, quote);
    quoteInfo_.Read(quote);
  }
}
