/*
 * Ties a link to one placement at a time: SetPlacement leaves the old one before joining the new,
 * and the destructor passes null to leave the last one.
 */
#include "controls/IniLink.h"

#include "controls/FormPlacement.h"

TIniLink::~TIniLink() { SetPlacement(nullptr); }

void TIniLink::SetPlacement(TFormPlacement* placement) {
  if (placement == placement_) return;
  if (placement_) placement_->RemoveLink(this);
  placement_ = placement;
  if (placement_) placement_->AddLink(this);
}

TIniObject* TIniLink::IniObject() const { return placement_ ? placement_->IniObject() : nullptr; }

QString TIniLink::RootSection() const {
  if (!placement_ || placement_->IniSection().isEmpty()) return QString();
  return placement_->IniSection() + QLatin1Char('\\');
}
