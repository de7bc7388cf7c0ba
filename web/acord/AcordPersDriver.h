#pragma once
// A driver of the auto line and the points that rate the driver: from the active
// license, else from the policy's SDIP violation that names the driver.
#include "web/acord/AcordInsSvcMsgAggregate.h"

class AcordPersDriver : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override;
  void Read(TtvkXMLNode* element) override;
  void ReadMessage() override { Clear(); }

  int AgencyId = 0;
  int Points = -1;  // -1: no source gave a value

 private:
  void ReadLicensePoints(TtvkXMLNode* element);
  void ReadViolationPoints();
};
