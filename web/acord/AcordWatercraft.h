#pragma once
// A watercraft of the homeowners line; its coverage values come from the first
// "Coverage" child.
#include <QString>

#include "web/acord/AcordInsSvcMsgAggregate.h"

class AcordWatercraft : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override;
  void Read(TtvkXMLNode* element) override;

  QString WaterUnitTypeCd;
  QString CoverageCd;
  int Length = 0;
  int Horsepower = 0;
  int CostNew = 0;
  int Limit = 0;
  int Premium = 0;
  QString PropulsionTypeCd;
  QString OptionCd;
};
