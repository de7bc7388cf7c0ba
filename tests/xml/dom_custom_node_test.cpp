#include <gtest/gtest.h>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"

using namespace xml;

// The tree's refusals reach DOM callers as the DOM's exceptions with its messages.
TEST(DomTree, TreeRefusalsAreDomExceptions) {
  TCustomOwnedObject document, otherDocument;
  auto* parent = new TdomCustomNode(&document);
  auto* child = new TdomCustomNode(&document);
  auto* stranger = new TdomCustomNode(&otherDocument);
  parent->AppendChild(child);
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, child->AppendChild(parent)), "EHierarchy request error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, parent->AppendChild(nullptr)), "Node not specified.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, child->RemoveChild(parent)), "Node not found.");
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, parent->AppendChild(stranger)), "Wrong document.");
  parent->SetIsReadonly(true);
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, parent->RemoveChild(child)), "No modification allowed.");
  EXPECT_EQ(parent->GetFirstChild(), child);  // a refusal changes nothing
  EXPECT_THROW(parent->Clear(), EDomException);
}
