#pragma once
// A dwelling of the homeowners line, with the fire protection read from the same element.
#include <QString>

#include "web/acord/AcordInsSvcMsgAggregate.h"

class AcordBuildingProtection : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override;
  // Reads the "Dwell" element.
  void Read(TtvkXMLNode* element) override;

  int FireProtectionClassCd = 0;
  int DistanceToFireStation = 0;
  int DistanceToHydrant = 0;
};

class AcordDwell : public AcordInsSvcMsgAggregate {
 public:
  explicit AcordDwell(IAcordInsuranceSvcMsg* owner) : AcordInsSvcMsgAggregate(owner), buildingProtection_(owner) {}
  void Clear() override;
  void Read(TtvkXMLNode* element) override;

  const AcordBuildingProtection& BuildingProtection() const { return buildingProtection_; }

  int PremiumGroup = 0;
  int TerritoryCd = 0;
  QString YearBuilt;
  QString ConstructionCd;
  int NumUnits = 0;

 private:
  AcordBuildingProtection buildingProtection_;
};
