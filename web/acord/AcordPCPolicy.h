/*
 * Declares a policy record that ReadMessage fills from the whole message and that owns its quote
 * record by value, both bound to the same owner.
 */
#pragma once
// The policy of the response (personal, commercial or farm), with its quote information.
#include <QString>

#include "web/acord/AcordQuoteInfo.h"

class AcordPCPolicy : public AcordInsSvcMsgAggregate {
 public:
  explicit AcordPCPolicy(IAcordInsuranceSvcMsg* owner) : AcordInsSvcMsgAggregate(owner), quoteInfo_(owner) {}
  void Clear() override;
  void ReadMessage() override;

  const AcordQuoteInfo& QuoteInfo() const { return quoteInfo_; }
  // Empty unless the quote's "Messages" identifier holds "Notification".
  QString NotificationId() const { return quoteInfo_.NotificationId; }

  QString PolicyNumber;
  QString BroadLOBCd;
  QString LOBCd;
  QString LOBSubCd;
  QString NAICCd;
  QString ControllingStateProvCd;
  QString EffectiveDt;
  QString ExpirationDt;
  int CurrentTermAmt = 0;
  QString RateEffectiveDt;
  QString PolicyStatusCd;

 private:
  AcordQuoteInfo quoteInfo_;
};
