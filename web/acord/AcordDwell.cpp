/*
 * Reads a dwelling's rating, construction and fire protection values by child path from one
 * element. A read starts with a clear, so a null element leaves zeros and empty texts.
 */
#include "web/acord/AcordDwell.h"

#include "web/acord/AcordValueRules.h"

using namespace acord;

void AcordBuildingProtection::Clear() {
  FireProtectionClassCd = 0;
  DistanceToFireStation = 0;
  DistanceToHydrant = 0;
}

void AcordBuildingProtection::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  FireProtectionClassCd = WholeNumber(Text(element, "BldgProtection/FireProtectionClassCd"));
  DistanceToFireStation = WholeNumber(Text(element, "BldgProtection/DistanceToFireStation/NumUnits"));
  DistanceToHydrant = WholeNumber(Text(element, "BldgProtection/DistanceToHydrant/NumUnits"));
}

void AcordDwell::Clear() {
  PremiumGroup = 0;
  buildingProtection_.Clear();
  TerritoryCd = 0;
  YearBuilt.clear();
  ConstructionCd.clear();
  NumUnits = 0;
}

void AcordDwell::Read(TtvkXMLNode* element) {
  Clear();
  // AcordHomeLineBusiness passes null when its line has no Dwell; the clear above has by then
  // reset the building protection as well.
  if (!element) return;
  PremiumGroup = WholeNumber(Text(element, "DwellRating/PremiumGroup"));
  TerritoryCd = WholeNumber(Text(element, "DwellRating/TerritoryCd"));
  ConstructionCd = Text(element, "Construction/ConstructionCd");
  YearBuilt = Text(element, "Construction/YearBuilt");
  NumUnits = WholeNumber(Text(element, "Construction/NumUnits"));
  // Gets the whole dwelling element, since the paths used there already begin with BldgProtection.
  buildingProtection_.Read(element);
}
