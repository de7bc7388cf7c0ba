/*
 * Declares a flat record of flags, amounts and codes, filled by Read from one element.
 */
#pragma once
// A scheduled property item of the homeowners line.
#include <QString>

#include "web/acord/AcordInsSvcMsgAggregate.h"

class AcordPropertySchedule : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override;
  void Read(TtvkXMLNode* element) override;

  bool IsSummary = false;
  bool InVault = false;
  // Amounts are rounded to whole numbers: "2.5" gives 2, "3.5" gives 4.
  int ItemValue = 0;
  int Limit = 0;
  int Premium = 0;
  QString PropertyClassCd;
  QString CoverageCd;
  QString OptionCd;
};
