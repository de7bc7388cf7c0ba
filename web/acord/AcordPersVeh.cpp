/*
 * Loads one vehicle with its references, rating symbols, amounts and owned coverages. Symbols
 * missing from the vehicle itself are looked up in its rate groups, and each coverage is checked
 * for an SDIP value as soon as it has been read. Read clears first, so coverage pointers handed
 * out earlier are no longer valid after it.
 */
#include "web/acord/AcordPersVeh.h"

#include "foundation/NumberText.h"
#include "web/acord/AcordValueRules.h"

using namespace acord;

void AcordPersVeh::Clear() {
  Id.clear();
  LocationRef.clear();
  RatedDriverRef.clear();
  RegisteredOwnerRef.clear();
  AgencyId = 0;
  EstimatedAnnualDistance.clear();
  FullTermAmt = 0;
  RateClassCd.clear();
  TerritoryCd.clear();
  VehIdentificationNumber.clear();
  VehSymbolCd.clear();
  ComprehensiveSymbol.clear();
  CollisionSymbol.clear();
  BIPDSymbolCd.clear();
  MedPayPIPLiabilitySymbolCd.clear();
  SDIP = -1;
  coverages_.clear();
}

void AcordPersVeh::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  Id = Attr(element, "id");
  LocationRef = Attr(element, "LocationRef");
  RatedDriverRef = Attr(element, "RatedDriverRef");
  RegisteredOwnerRef = Attr(element, "RegisteredOwnerRef");
  EstimatedAnnualDistance = Text(element, "EstimatedAnnualDistance/NumUnits");
  RateClassCd = Text(element, "RateClassCd");
  TerritoryCd = Text(element, "TerritoryCd");
  VehIdentificationNumber = Text(element, "VehIdentificationNumber");
  VehSymbolCd = Text(element, "VehSymbolCd");
  ComprehensiveSymbol = Text(element, "ComprehensiveOTCSymbolCd");
  CollisionSymbol = Text(element, "CollisionSymbolCd");
  // The groups are used only when both symbols are empty, because ReadRateGroups overwrites both;
  // with one present, the other stays empty.
  if (ComprehensiveSymbol.isEmpty() && CollisionSymbol.isEmpty()) ReadRateGroups(element);
  BIPDSymbolCd = Text(element, "BIPDSymbolCd");
  MedPayPIPLiabilitySymbolCd = Text(element, "MedPayPIPLiabilitySymbolCd");
  // Unlike the amount below, a decimal text such as "12.0" raises here, before any coverage is
  // read.
  GuardedId(Text(element, "ItemIdInfo/AgencyId"), AgencyId);
  GuardedAmount(Text(element, "FullTermAmt/Amt"), FullTermAmt);
  ForEachChild(element, QStringLiteral("Coverage"), [&](TtvkXMLNode& child) {
    coverages_.push_back(std::make_unique<AcordCoverage>(Owner()));
    coverages_.back()->Read(&child);
    // Runs after Read because it looks at the code and options just loaded; a later SDIP coverage
    // with a usable option replaces an earlier value.
    TakeSDIP(*coverages_.back());
  });
}

// Symbols from the rate groups, each found by a walk from the first group.
void AcordPersVeh::ReadRateGroups(TtvkXMLNode* element) {
  const auto rateGroup = [&](const char* coverage) {
    TtvkXMLNode* group = FirstChildWhere(element, QStringLiteral("VehRateGroupInfo"), [&](TtvkXMLNode& candidate) {
      return Text(&candidate, "CoverageCd") == QLatin1String(coverage);
    });
    if (!group) return QString();
    TtvkNodeRelease release(*element, group);
    return Text(group, "RateGroup");
  };
  ComprehensiveSymbol = rateGroup("COMP");
  CollisionSymbol = rateGroup("COLL");
}

// Takes the first "Opt1" option whose code is an integer: "Opt1" with "A" is passed over, and a
// following "Opt1" with "3" sets 3. With no such option SDIP keeps its value.
void AcordPersVeh::TakeSDIP(const AcordCoverage& coverage) {
  if (coverage.CoverageCd != QLatin1String("SDIP")) return;
  for (int i = 0; i < coverage.OptionCount(); ++i) {
    const AcordOption* option = coverage.Option(i);
    if (option->OptionTypeCd == QLatin1String("Opt1") && IsIntegerText(option->OptionCd)) {
      SDIP = StrToInt(option->OptionCd);
      return;
    }
  }
}

AcordCoverage* AcordPersVeh::FindCoverage(const QString& code) const {
  for (const auto& coverage : coverages_)
    if (SameCode(coverage->CoverageCd, code)) return coverage.get();
  return nullptr;
}
