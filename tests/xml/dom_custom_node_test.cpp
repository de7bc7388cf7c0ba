/*
 * Builds a small tree of TdomCustomNode by hand and checks that refused changes throw the matching
 * DOM exception with its message.
 */
#include <gtest/gtest.h>

#include "tests/xml/DomTestSupport.h"

using namespace xml;
using DomTree = xml::testing::DomFixture;

// The tree's refusals reach DOM callers as the DOM's exceptions with its messages.
TEST_F(DomTree, TreeRefusalsAreDomExceptions) {
  TCustomOwnedObject owner, otherOwner;
  auto* parent = new TdomCustomNode(&owner);
  auto* child = new TdomCustomNode(&owner);
  // Has a different owner from parent, which alone makes the append below a wrong document error.
  auto* stranger = new TdomCustomNode(&otherOwner);
  parent->AppendChild(child);
  // The child already lies below parent, so taking parent in would close a loop.
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, child->AppendChild(parent)), "EHierarchy request error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, parent->AppendChild(nullptr)), "Node not specified.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, child->RemoveChild(parent)), "Node not found.");
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, parent->AppendChild(stranger)), "Wrong document.");
  parent->SetIsReadonly(true);
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, parent->RemoveChild(child)), "No modification allowed.");
  EXPECT_EQ(parent->GetFirstChild(), child);  // a refusal changes nothing
  EXPECT_THROW(parent->Clear(), EDomException);
}
