/*
 * Resolves a driver's points in two steps that share the Points field: the license reader runs
 * first, the violation reader only if the field still holds -1. Id must be set before the second
 * step, which matches violations by it.
 */
#include "web/acord/AcordPersDriver.h"

#include "web/acord/AcordValueRules.h"
#include "web/acord/IAcordMessage.h"

using namespace acord;

void AcordPersDriver::Clear() {
  Id.clear();
  AgencyId = 0;
  Points = -1;
}

void AcordPersDriver::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  Id = Attr(element, "id");
  GuardedId(Text(element, "ItemIdInfo/AgencyId"), AgencyId);
  ReadLicensePoints(element);
  // A license count of 0 is a value and stops the fallback; a missing or non-integer count leaves
  // -1 and lets it run.
  if (Points == -1) ReadViolationPoints();
}

void AcordPersDriver::ReadLicensePoints(TtvkXMLNode* element) {
  TtvkXMLNode* info = element->FindChild(QStringLiteral("DriverInfo"));
  if (!info) return;
  TtvkNodeRelease releaseInfo(*element, info);
  TtvkXMLNode* license = FirstChildWhere(info, QStringLiteral("License"), [](TtvkXMLNode& candidate) {
    return SameCode(Text(&candidate, "LicenseStatusCd"), QStringLiteral("Active"));
  });
  if (!license) return;
  TtvkNodeRelease release(*info, license);
  GuardedInteger(Text(license, "TotalNumLicensePoints"), Points);
}

void AcordPersDriver::ReadViolationPoints() {
  TtvkXMLNode* policy = Owner()->GetPolicyNode();
  if (!policy) return;
  // The search ends at the first match, even if its points turn out not to be an integer.
  TtvkXMLNode* violation = FirstChildWhere(policy, QStringLiteral("AccidentViolation"), [&](TtvkXMLNode& candidate) {
    return Attr(&candidate, "DriverRef") == Id && Text(&candidate, "AccidentViolationCd") == QLatin1String("SDIP");
  });
  if (!violation) return;
  TtvkNodeRelease release(*policy, violation);
  GuardedInteger(Text(violation, "NumSurchargePoints"), Points);
}
