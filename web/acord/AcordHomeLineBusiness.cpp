/*
 * Reads the home line of the message. The first Dwell becomes the main dwelling and its later
 * siblings the further ones, with their coverages added to one list in that order. Three Dwell
 * elements thus give a main dwelling and a DwellingCount of 2.
 */
#include "web/acord/AcordHomeLineBusiness.h"

#include "web/acord/AcordValueRules.h"

using namespace acord;

void AcordHomeLineBusiness::Clear() {
  AcordLineBusiness::Clear();
  dwellings_.clear();
  watercraft_.clear();
  propertySchedules_.clear();
  if (mainDwelling_) mainDwelling_->Clear();  // there is none before the first read
}

void AcordHomeLineBusiness::ReadMessage() {
  Clear();
  const AcordLineElement line(Owner(), QStringLiteral("HomeLineBusiness"));
  if (!line.Node()) return;
  TtvkXMLNode* first = line.Node()->FindChild(QStringLiteral("Dwell"));
  TtvkNodeRelease release(*line.Node(), first);
  // Made even when there is no Dwell: the read of null then leaves a main dwelling with cleared
  // values.
  mainDwelling_ = std::make_unique<AcordDwell>(Owner());
  mainDwelling_->Read(first);
  if (first) {
    ReadEachChild(first, "Coverage", Owner(), coverages_);
    for (TtvkXMLNode* next = line.Node()->NextSiblingByName(first); next;) {
      dwellings_.push_back(std::make_unique<AcordDwell>(Owner()));
      dwellings_.back()->Read(next);
      ReadEachChild(next, "Coverage", Owner(), coverages_);
      // The lookup starts from this node, so it must come before the node is released.
      TtvkXMLNode* after = line.Node()->NextSiblingByName(next);
      line.Node()->ReleaseNode(next);
      next = after;
    }
  }
  ReadEachChild(line.Node(), "Watercraft", Owner(), watercraft_);
  ReadEachChild(line.Node(), "PropertySchedule", Owner(), propertySchedules_);
}
