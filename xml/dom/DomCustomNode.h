#pragma once
// The owned tree node under every DOM node: the tree's refusals reach DOM callers as DOM
// exceptions.
#include "xml/dom/DomExceptions.h"
#include "xml/text/OwnedNode.h"

namespace xml {

class TdomCustomNode : public TCustomOwnedNode {
 public:
  using TCustomOwnedNode::TCustomOwnedNode;
  [[noreturn]] void RaiseException(TOwnedNodeError error) const override;
};

}  // namespace xml
