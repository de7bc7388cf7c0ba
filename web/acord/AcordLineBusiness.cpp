/*
 * Walks from the policy node up to its parent and down to the named line, then releases in reverse
 * order.
 */
#include "web/acord/AcordLineBusiness.h"

#include "web/acord/IAcordMessage.h"
#include "web/xmldoc/TvkXMLNode.h"

AcordLineElement::AcordLineElement(IAcordInsuranceSvcMsg* owner, const QString& name)
    : policy_(owner->GetPolicyNode()) {
  if (policy_) parent_ = policy_->ParentNode();
  if (parent_) line_ = parent_->FindChild(name);
}

AcordLineElement::~AcordLineElement() {
  // parent_ is still needed to release line_, so it goes last.
  if (parent_) parent_->ReleaseNode(line_);
  if (policy_) policy_->ReleaseNode(parent_);
}
