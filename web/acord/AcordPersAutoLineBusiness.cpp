/*
 * Rebuilds the auto line from the message: it finds the line element and reads its children into
 * three owned lists, which stay empty when the element is missing.
 */
#include "web/acord/AcordPersAutoLineBusiness.h"

#include "web/acord/AcordValueRules.h"

using namespace acord;

void AcordPersAutoLineBusiness::Clear() {
  AcordLineBusiness::Clear();
  drivers_.clear();
  vehicles_.clear();
}

void AcordPersAutoLineBusiness::ReadMessage() {
  Clear();
  // Must outlive the three reads below, since its destructor releases the element they walk.
  const AcordLineElement line(Owner(), QStringLiteral("PersAutoLineBusiness"));
  if (!line.Node()) return;
  ReadEachChild(line.Node(), "Coverage", Owner(), coverages_);
  ReadEachChild(line.Node(), "PersDriver", Owner(), drivers_);
  ReadEachChild(line.Node(), "PersVeh", Owner(), vehicles_);
}

void AcordPersAutoLineBusiness::AddCoverage(std::unique_ptr<AcordCoverage> coverage) {
  if (coverage) coverages_.push_back(std::move(coverage));
}
