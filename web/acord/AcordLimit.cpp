/*
 * Reads a formatted value and an applies-to code, the latter from an element name held per object,
 * which CopyFrom also carries over so that a copy reads like its source.
 */
#include "web/acord/AcordLimit.h"

#include "web/acord/AcordFormattedNumberType.h"
#include "web/xmldoc/TvkXMLNode.h"

void AcordLimit::Clear() {
  Value.clear();
  AppliesToCd.clear();
}

void AcordLimit::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  Value = AcordFormattedNumberType::ValueText(element);
  AppliesToCd = element->GetNodeText(AppliesToElement);
}

void AcordLimit::CopyFrom(const AcordLimit& source) {
  Value = source.Value;
  AppliesToCd = source.AppliesToCd;
  AppliesToElement = source.AppliesToElement;
}
