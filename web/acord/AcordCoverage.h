#pragma once
// A coverage with its premium, rate or factor, and its limits, deductibles and options.
#include <QString>
#include <memory>
#include <vector>

#include "web/acord/AcordInsSvcMsgAggregate.h"
#include "web/acord/AcordLimit.h"
#include "web/acord/AcordOption.h"

class AcordCoverage : public AcordInsSvcMsgAggregate {
 public:
  using AcordInsSvcMsgAggregate::AcordInsSvcMsgAggregate;
  void Clear() override;
  void Read(TtvkXMLNode* element) override;
  // Clears, then takes the source's values and new copies of its limits, deductibles and
  // options, bound to this coverage's owner.
  void CopyFrom(const AcordCoverage& source);

  int LimitCount() const { return int(limits_.size()); }
  AcordLimit* Limit(int index) const { return limits_.at(size_t(index)).get(); }
  int DeductibleCount() const { return int(deductibles_.size()); }
  AcordDeductible* Deductible(int index) const { return deductibles_.at(size_t(index)).get(); }
  int OptionCount() const { return int(options_.size()); }
  AcordOption* Option(int index) const { return options_.at(size_t(index)).get(); }

  QString CoverageCd;
  int IterationNumber = 0;
  QString CoverageDesc;
  int Premium = 0;
  QString CreditOrSurchargeText;
  double RateOrFactor = 0;
  bool IsFactor = false;

 private:
  void ReadCreditOrSurcharge(TtvkXMLNode* element);

  std::vector<std::unique_ptr<AcordLimit>> limits_;
  std::vector<std::unique_ptr<AcordDeductible>> deductibles_;
  std::vector<std::unique_ptr<AcordOption>> options_;
};
