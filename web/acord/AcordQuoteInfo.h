#pragma once
// The insurer's answer to a quote request: its number, a declination, and the id of the
// notification that remarks refer to.
#include <QString>

#include "web/acord/AcordItemIdInfo.h"

class AcordQuoteInfo : public AcordInsSvcMsgAggregate {
 public:
  explicit AcordQuoteInfo(IAcordInsuranceSvcMsg* owner) : AcordInsSvcMsgAggregate(owner), itemIdInfo_(owner) {}
  void Clear() override;
  void Read(TtvkXMLNode* element) override;
  void ReadMessage() override { Clear(); }

  const AcordItemIdInfo& ItemIdInfo() const { return itemIdInfo_; }

  QString CompanysQuoteNumber;
  QString AgencyId;
  QString InsurerId;
  QString SystemId;
  bool Declined = false;
  QString DeclinationReason;
  QString NotificationId;

 private:
  AcordItemIdInfo itemIdInfo_;
};
