/*
 * Fills an item's agency, insurer and system ids from an element and keeps its other identifiers
 * in an owned list that can be searched by type. Both readers clear first, so a null element
 * leaves an empty record.
 */
#include "web/acord/AcordItemIdInfo.h"

#include "web/acord/AcordValueRules.h"

using namespace acord;

void AcordOtherIdentifier::Clear() {
  Id.clear();
  OtherIdTypeCd.clear();
  OtherId.clear();
}

void AcordOtherIdentifier::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  Id = Attr(element, "id");
  OtherIdTypeCd = Text(element, "OtherIdTypeCd");
  OtherId = Text(element, "OtherId");
}

void AcordItemIdInfo::Clear() {
  AgencyId.clear();
  InsurerId.clear();
  SystemId.clear();
  otherIdentifiers_.clear();
}

void AcordItemIdInfo::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  AgencyId = Text(element, "AgencyId");
  InsurerId = Text(element, "InsurerId");
  SystemId = Text(element, "SystemId");
  ReadEachChild(element, "OtherIdentifier", Owner(), otherIdentifiers_);
}

// The pointer is borrowed from the list, so the next Clear or Read ends its life.
AcordOtherIdentifier* AcordItemIdInfo::FindOtherIdentifier(const QString& type) const {
  for (const auto& identifier : otherIdentifiers_)
    if (identifier->OtherIdTypeCd == type) return identifier.get();
  return nullptr;
}
