#pragma once
// A vehicle of the auto line: its rating symbols, SDIP and coverages.
#include <QString>
#include <memory>
#include <vector>

#include "web/acord/AcordCoverage.h"

class AcordPersVeh : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override;
  void Read(TtvkXMLNode* element) override;
  void ReadMessage() override { Clear(); }

  int CoverageCount() const { return int(coverages_.size()); }
  AcordCoverage* Coverage(int index) const { return coverages_.at(size_t(index)).get(); }
  // The first coverage whose code equals the text without regard to case.
  AcordCoverage* FindCoverage(const QString& code) const;

  QString LocationRef;
  QString RatedDriverRef;
  QString RegisteredOwnerRef;
  int AgencyId = 0;
  QString EstimatedAnnualDistance;
  int FullTermAmt = 0;
  QString RateClassCd;
  QString TerritoryCd;
  QString VehIdentificationNumber;
  QString VehSymbolCd;
  QString ComprehensiveSymbol;
  QString CollisionSymbol;
  QString BIPDSymbolCd;
  QString MedPayPIPLiabilitySymbolCd;
  int SDIP = -1;  // -1: no SDIP coverage gave one

 private:
  void ReadRateGroups(TtvkXMLNode* element);
  void TakeSDIP(const AcordCoverage& coverage);

  std::vector<std::unique_ptr<AcordCoverage>> coverages_;
};
