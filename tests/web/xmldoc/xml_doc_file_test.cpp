/*
 * Loads XML from files in a temporary folder and checks what the document gives back for text and
 * attributes. Each test writes its own small file, loads it into a new document and reads it
 * through node paths, looking at entity references, an external DTD that is not there, and
 * characters outside a single code page.
 */
#include <gtest/gtest.h>

#include "../XmlTestFiles.h"
#include "../XmlTestTree.h"
#include "TempFolder.h"
#include "web/xmldoc/TvkXMLDocument.h"
#include "xml/Xml.h"

namespace {

TEST(XmlDocFile, EntityReferencesInTextAreReplacedAndAttributesReadAsWritten) {
  TempFolder folder;
  const QString path = folder.file(QStringLiteral("doc.xml"));
  WriteTestFile(path, "<Root><Value>  a &amp; b  </Value><Item name=\"x &amp; y\">&lt;tag&gt;</Item></Root>");
  TtvkXMLDocument document;
  document.Load(path);
  EXPECT_EQ(document.FileName(), path);
  EXPECT_EQ(document.GetNodeText(QStringLiteral("Value")), QStringLiteral("a & b"));
  TtvkXMLNode* value = document.FindNode(QStringLiteral("Root/Value"));
  ASSERT_TRUE(value);
  // The source has text, a reference and more text; the tree must hold them as one text node.
  EXPECT_EQ(value->DomNode()->childNodes()->length(), 1);  // the reference became text
  EXPECT_EQ(value->DomNode()->firstChild()->nodeType(), xml::ntText_Node);
  TtvkXMLNode* item = document.FindNode(QStringLiteral("Item"));
  EXPECT_EQ(item->GetAttribute(QStringLiteral("name")), QStringLiteral("x &amp; y"));
  EXPECT_EQ(item->GetText(), QStringLiteral("<tag>"));
}

TEST(XmlDocFile, AMissingExternalSubsetStillLoads) {
  TempFolder folder;
  const QString external = folder.file(QStringLiteral("external.xml"));
  // The DTD named here is never written to the folder, so the parser has to go on without it.
  WriteTestFile(external, "<!DOCTYPE Root SYSTEM \"missing.dtd\">\n<Root><Value>v</Value></Root>");
  TtvkXMLDocument document;
  document.Load(external);
  EXPECT_EQ(document.GetNodeText(QStringLiteral("Value")), QStringLiteral("v"));
}

TEST(XmlDocFile, TextsBeyondTheCodePageAreReadWhole) {
  TempFolder folder;
  const QString path = folder.file(QStringLiteral("doc.xml"));
  // Mixes Polish letters, the euro sign, a Chinese character and an emoji, which needs a surrogate
  // pair in UTF-16 and four bytes in UTF-8.
  const QString text = QStringLiteral("\u0141\u00f3d\u017a \u20ac \u4e2d \U0001F600");
  WriteTestFile(path, (QStringLiteral("<Root><Value>") + text + QStringLiteral("</Value><Item name=\"") + text +
                       QStringLiteral("\"/></Root>")).toUtf8());
  TtvkXMLDocument document;
  document.Load(path);
  EXPECT_EQ(document.GetNodeText(QStringLiteral("Value")), text);
  TtvkXMLNode* value = document.FindNode(QStringLiteral("Root/Value"));
  ASSERT_TRUE(value);
  EXPECT_EQ(value->GetText(), text);
  TtvkXMLNode* item = document.FindNode(QStringLiteral("Item"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetAttribute(QStringLiteral("name")), text);
}

}  // namespace
