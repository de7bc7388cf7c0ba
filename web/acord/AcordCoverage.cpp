/*
 * Fills a coverage from its XML element or from another coverage. Either way the old values go
 * first, so reading a null element leaves an empty coverage. A rate on the element is stored
 * first; a matching credit or surcharge may then replace it or add a text beside it. Limits,
 * deductibles and options are made for this coverage's own owner.
 */
#include "web/acord/AcordCoverage.h"

#include "foundation/NumberText.h"
#include "web/acord/AcordFormattedNumberType.h"
#include "web/acord/AcordValueRules.h"

using namespace acord;

namespace {

template <class Item>
void CopyItems(const std::vector<std::unique_ptr<Item>>& source, IAcordInsuranceSvcMsg* owner,
               std::vector<std::unique_ptr<Item>>& target) {
  for (const auto& item : source) {
    // Appends to the target, so the caller must clear it first. The new item gets the target's
    // owner, not the source's.
    target.push_back(std::make_unique<Item>(owner));
    target.back()->CopyFrom(*item);
  }
}

}  // namespace

void AcordCoverage::Clear() {
  CoverageCd.clear();
  IterationNumber = 0;
  CoverageDesc.clear();
  Premium = 0;
  CreditOrSurchargeText.clear();
  RateOrFactor = 0;
  IsFactor = false;
  limits_.clear();
  deductibles_.clear();
  options_.clear();
}

void AcordCoverage::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  CoverageCd = Text(element, "CoverageCd");
  CoverageDesc = Text(element, "CoverageDesc");
  GuardedAmount(Text(element, "CurrentTermAmt/Amt"), Premium);
  GuardedAmount(Text(element, "IterationNumber"), IterationNumber);
  const QString rate = Text(element, "Rate");
  if (IsNumberText(rate)) {
    RateOrFactor = rate.toDouble();
    IsFactor = true;
  }
  ReadEachChild(element, "Limit", Owner(), limits_);
  ReadEachChild(element, "Deductible", Owner(), deductibles_);
  ReadEachChild(element, "Option", Owner(), options_);
  // Comes after CoverageCd, which the choice compares codes with, and after Rate, whose result it
  // may override.
  ReadCreditOrSurcharge(element);
}

// The first credit or surcharge without a code, or for this coverage, or the MVRF code.
void AcordCoverage::ReadCreditOrSurcharge(TtvkXMLNode* element) {
  TtvkXMLNode* chosen = FirstChildWhere(element, QStringLiteral("CreditOrSurcharge"), [&](TtvkXMLNode& candidate) {
    const QString code = Text(&candidate, "CreditSurchargeCd");
    return code.isEmpty() || SameCode(code, CoverageCd) || SameCode(code, QStringLiteral("MVRFCode"));
  });
  if (!chosen) return;
  TtvkNodeRelease release(*element, chosen);
  // Drops the factor mark that Rate may have set. If the entry turns out to be text, RateOrFactor
  // still keeps the value from Rate.
  IsFactor = false;
  TtvkXMLNode* number = chosen->FindChild(QStringLiteral("NumericValue"));
  TtvkNodeRelease releaseNumber(*chosen, number);
  const QString value = AcordFormattedNumberType::ValueText(number);
  // FormatModFactor 1.25 gives RateOrFactor 1.25 and IsFactor true; FormatInteger 50 gives 50 and
  // false. With a FormatText child beside that integer, the 50 goes to CreditOrSurchargeText
  // instead.
  if (IsNumberText(value) && !AcordFormattedNumberType::IsText(number)) {
    RateOrFactor = value.toDouble();
    IsFactor = AcordFormattedNumberType::IsFactor(number);
  } else {
    CreditOrSurchargeText = value;
  }
}

void AcordCoverage::CopyFrom(const AcordCoverage& source) {
  // The source must be a different object, because this would empty it before the copy.
  Clear();
  CoverageCd = source.CoverageCd;
  IterationNumber = source.IterationNumber;
  CoverageDesc = source.CoverageDesc;
  Premium = source.Premium;
  CreditOrSurchargeText = source.CreditOrSurchargeText;
  RateOrFactor = source.RateOrFactor;
  IsFactor = source.IsFactor;
  CopyItems(source.limits_, Owner(), limits_);
  CopyItems(source.deductibles_, Owner(), deductibles_);
  CopyItems(source.options_, Owner(), options_);
}
