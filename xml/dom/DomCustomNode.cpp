/*
 * Turns the owned-node tree's refusals into DOM exceptions, so DOM callers catch DOM types; a code
 * without a case goes on to the base class, since this function may not return.
 */
#include "xml/dom/DomCustomNode.h"

namespace xml {

void TdomCustomNode::RaiseException(TOwnedNodeError error) const {
  switch (error) {
    case TOwnedNodeError::hierarchyRequest: throw EHierarchy_Request_Err(u"EHierarchy request error.");
    case TOwnedNodeError::noModificationAllowed: throw ENo_Modification_Allowed_Err(u"No modification allowed.");
    case TOwnedNodeError::notAssigned: throw ENot_Supported_Err(u"Node not specified.");
    case TOwnedNodeError::notFound: throw ENot_Found_Err(u"Node not found.");
    case TOwnedNodeError::wrongOwner: throw EWrong_Document_Err(u"Wrong document.");
  }
  TCustomOwnedNode::RaiseException(error);
}

}  // namespace xml
