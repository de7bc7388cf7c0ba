/*
 * Checks the XML document wrapper on trees built in memory: finding nodes by path, sibling or
 * attribute, joining and trimming text, and laying out new elements. Further tests cover loading
 * errors, a document with nothing in it, the messages of the exception codes and the conversion of
 * XML dates. The fixture builds one small command tree that the path, text and search tests share;
 * the layout and load tests start from documents of their own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "../XmlTestTree.h"
#include "TempFolder.h"
#include "web/xmldoc/TvkXMLDocException.h"
#include "web/xmldoc/TvkXMLDocument.h"
#include "web/xmldoc/XMLDate.h"
#include "xml/Xml.h"

namespace {

// <Macro><Commands><Command><ID> 5 </ID><Name>Set <b/> now</Name></Command>
// <command><ID>6</ID></command><Command><ID>7</ID></Command></Commands></Macro>
class XmlDoc : public ::testing::Test {
 protected:
  // The initializer uses document to create the root, so document must stay declared before root.
  XmlDoc() : root(NewTestDocument(document, QStringLiteral("Macro"))) {
    TtvkXMLNode& commands = AddTestElement(root, QStringLiteral("Commands"));
    TtvkXMLNode& first = AddTestElement(commands, QStringLiteral("Command"));
    // The blank and the tab are there to be trimmed when the ID is read.
    first.SetNodeText(QStringLiteral("ID"), QStringLiteral(" 5\t"));
    xml::TdomNode* name = AddTestElement(first, QStringLiteral("Name")).DomNode();
    xml::TdomDocument* dom = document.GetDOMDocument()->Document();
    // Name gets text on both sides of an empty element, so that joining the text of descendants
    // can be told from reading only the first text node.
    name->appendChild(dom->createTextNode(u"Set "));
    name->appendChild(dom->createElement(u"b"));
    name->appendChild(dom->createTextNode(u" now"));
    // The lower-case name separates the two kinds of lookup: path steps respect case, while
    // sibling searches do not.
    AddTestElement(commands, QStringLiteral("command")).SetNodeText(QStringLiteral("ID"), QStringLiteral("6"));
    AddTestElement(commands, QStringLiteral("Command")).SetNodeText(QStringLiteral("ID"), QStringLiteral("7"));
  }

  TtvkXMLDocument document;
  TtvkXMLNode& root;
};

TEST_F(XmlDoc, PathsAreTagNameStepsAndTheRootNameIsOptional) {
  struct Case {
    const char* path;
    const char* text;
  };
  // Only the root name is compared without case: "MACRO" is accepted, but "COMMAND" finds nothing.
  // A slash at either end is ignored, a path that leads nowhere gives empty text, and where
  // several elements match, the first one wins, so Command gives 5 and not 7.
  for (const Case& c : {Case{"Macro/Commands/Command/ID", "5"}, Case{"/Macro/Commands/Command/ID", "5"},
                        Case{"Commands/Command/ID", "5"}, Case{"MACRO/Commands/Command/ID", "5"},
                        Case{"Commands/Command/ID/", "5"}, Case{"Commands/COMMAND/ID", ""},
                        Case{"Commands/Command/Missing", ""}, Case{"Commands/command/ID", "6"}})
    EXPECT_EQ(document.GetNodeText(QString::fromLatin1(c.path)), QString::fromLatin1(c.text)) << c.path;
  TtvkXMLNode* whole = document.FindNode(QStringLiteral("macro"));
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->GetNodeName(), QStringLiteral("Macro"));
  // This gives back the node object and not the element: the tree is still searched through root
  // below.
  document.ReleaseNode(whole);
  EXPECT_TRUE(root.NodeExists(QStringLiteral("Commands/Command")));
  EXPECT_FALSE(root.NodeExists(QStringLiteral("Commands/Nothing")));
}

TEST_F(XmlDoc, NodeTextJoinsDescendantTextAndTrimsControls) {
  TtvkXMLNode* command = root.FindNode(QStringLiteral("Commands/Command"));
  ASSERT_TRUE(command);
  // The two spaces are the end of "Set " and the start of " now", with nothing from the element
  // between them. Trimming works on the ends of the joined text only.
  EXPECT_EQ(command->GetNodeText(QStringLiteral("Name")), QStringLiteral("Set  now"));  // the b is empty
  TtvkXMLNode* name = command->FindChild(QStringLiteral("Name"));
  // The b element exists already, so it is filled in place and its text lands between the two
  // others.
  name->SetNodeText(QStringLiteral("b"), QStringLiteral("it"));
  EXPECT_EQ(command->GetNodeText(QStringLiteral("Name")), QStringLiteral("Set it now"));
  EXPECT_EQ(command->GetNodeText(QStringLiteral("ID")), QStringLiteral("5"));
  // The document is depth 0, Macro 1, Commands 2, Command 3 and Name 4.
  EXPECT_EQ(name->GetDepth(), 4);
  EXPECT_EQ(root.GetDepth(), 1);
  EXPECT_EQ(document.GetDOMDocument()->GetDepth(), 0);
}

TEST_F(XmlDoc, SearchesCompareSiblingNamesAndValuesWithoutCase) {
  // The path leads to the first Command, and the search goes on through its siblings with the IDs
  // 5, 6 and 7 until the value fits.
  TtvkXMLNode* found = root.FindElementByChildValue(QStringLiteral("Commands/Command"), QStringLiteral("ID"),
                                                    QStringLiteral("6"));
  ASSERT_TRUE(found);  // the sibling named "command" is a candidate too
  EXPECT_EQ(found->GetNodeName(), QStringLiteral("command"));
  EXPECT_FALSE(root.FindElementByChildValue(QStringLiteral("Commands/Command"), QStringLiteral("ID"),
                                            QStringLiteral("8")));
  // An empty child name is an error with a code of its own, unlike a value that no candidate has,
  // which just gives null.
  try {
    root.FindElementByChildValue(QStringLiteral("Commands/Command"), QString(), QStringLiteral("6"));
    FAIL();
  } catch (const EtvkXMLDocException& e) {
    EXPECT_EQ(e.Code(), -906);
    EXPECT_EQ(e.Message(),
              QStringLiteral("The specified node path was invalid (search cannot be empty on FindElementByChildValue)"));
  }
  TtvkXMLNode* commands = root.FindNode(QStringLiteral("Commands"));
  TtvkXMLNode* first = commands->FindChild(QStringLiteral("Command"));
  // The parent is asked and the current child is passed in. The steps go from 5 to 6 to 7 and then
  // end in null.
  TtvkXMLNode* second = commands->NextSiblingByName(first);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetNodeText(QStringLiteral("ID")), QStringLiteral("6"));
  TtvkXMLNode* third = commands->NextSiblingByName(second);
  EXPECT_EQ(third->GetNodeText(QStringLiteral("ID")), QStringLiteral("7"));
  EXPECT_FALSE(commands->NextSiblingByName(third));
}

TEST_F(XmlDoc, AttributesReadAsHeldAndAttributeSearch) {
  TtvkXMLNode* command = root.FindNode(QStringLiteral("Commands/Command"));
  // The cast is valid because a path step leads to an element; attributes are set on the DOM
  // directly.
  auto* element = static_cast<xml::TdomElement*>(command->DomNode());
  element->setAttribute(u"id", u"MA");
  TtvkXMLNode* last = root.FindNode(QStringLiteral("Commands/command"));
  // Stored in lower case and searched for as "NJ" below, so the value must be compared without
  // case.
  static_cast<xml::TdomElement*>(last->DomNode())->setAttribute(u"id", u"nj");
  EXPECT_EQ(command->GetAttribute(QStringLiteral("id")), QStringLiteral("MA"));
  EXPECT_EQ(command->GetAttribute(QStringLiteral("other")), QString());
  EXPECT_TRUE(command->HasAttributes());
  EXPECT_FALSE(root.HasAttributes());
  // ID holds only text, and text nodes are not counted as child elements.
  TtvkXMLNode* text = command->FindChild(QStringLiteral("ID"))->FirstChildElement();
  EXPECT_FALSE(text);
  // With an empty second argument the attribute is looked for on the candidate itself. The first
  // Command has "MA", so its sibling is found.
  TtvkXMLNode* found = root.FindElementByAttributeValue(QStringLiteral("Commands/Command"), QString(),
                                                        QStringLiteral("id"), QStringLiteral("NJ"));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetNodeText(QStringLiteral("ID")), QStringLiteral("6"));
  TtvkXMLNode* attribute = command->GetAttributeNode(QStringLiteral("id"));
  ASSERT_TRUE(attribute);
  EXPECT_EQ(attribute->GetNodeType(), int(xml::ntAttribute_Node));
  EXPECT_EQ(attribute->GetAttribute(QStringLiteral("id")), QString());  // not an element
}

// Whitespace is written into the tree as elements are added, so the order of calls and the depth
// of the parent decide the layout. SetNodeText creates a missing child and rewrites an existing
// one.
TEST(XmlDocLayout, SetNodeTextAndAppendChildIndentOneElementPerLine) {
  TtvkXMLDocument document;
  TtvkXMLNode& root = NewTestDocument(document, QStringLiteral("Macro"));
  root.SetNodeText(QStringLiteral("Key"), QStringLiteral("v"));
  TtvkXMLNode& commands = AddTestElement(root, QStringLiteral("Commands"));
  TtvkXMLNode& command = AddTestElement(commands, QStringLiteral("Command"));
  command.SetNodeText(QStringLiteral("ID"), QStringLiteral("1"));
  command.SetNodeText(QStringLiteral("Key"), QStringLiteral("2"));
  command.SetNodeText(QStringLiteral("ID"), QStringLiteral("3"));  // an existing element keeps its place
  // Each child is indented by one tab for each ancestor: Commands by 1, Command by 2, ID and Key
  // by 3. ID went from 1 to 3 and still stands before Key.
  EXPECT_EQ(WriteTestTree(root.DomNode()),
            QStringLiteral("<Macro>\n\t<Key>v</Key>\n\t<Commands>\n\t\t<Command>\n\t\t\t<ID>3</ID>\n\t\t\t<Key>2</Key>"
                           "\n\t\t</Command>\n\t</Commands>\n</Macro>"));
  // Only one step can be created: the library refuses "/" in a tag name.
  try {
    command.SetNodeText(QStringLiteral("A/B"), QStringLiteral("x"));
    FAIL();
  } catch (const xml::EInvalid_Character_Err& e) {
    EXPECT_EQ(QString::fromStdU16String(e.Message()), QStringLiteral("Invalid character error."));
  }
}

TEST(XmlDocLayout, EntityReferencesAreResolvedWhenTextIsRead) {
  TtvkXMLDocument document;
  TtvkXMLNode& root = NewTestDocument(document, QStringLiteral("Root"));
  TtvkXMLNode& value = AddTestElement(root, QStringLiteral("Value"));
  xml::TdomNode* element = value.DomNode();
  xml::TdomDocument* dom = document.GetDOMDocument()->Document();
  element->appendChild(dom->createTextNode(u"a "));
  element->appendChild(dom->createEntityReference(u"amp"));
  element->appendChild(dom->createTextNode(u" b"));
  // Reading changes the tree: the text, reference and text put in above are merged into one text
  // node. The two checks after this line depend on the read having happened.
  EXPECT_EQ(root.GetNodeText(QStringLiteral("Value")), QStringLiteral("a & b"));
  EXPECT_EQ(element->childNodes()->length(), 1);
  EXPECT_EQ(element->firstChild()->nodeType(), xml::ntText_Node);
}

TEST(XmlDocLoad, MissingNamesFilesAndParserErrors) {
  TempFolder folder;
  TtvkXMLDocument document;
  // FAIL() returns from the test if Load comes back without throwing, so the catch block is the
  // only way on to the next step.
  try {
    document.Load();
    FAIL();
  } catch (const EtvkXMLDocException& e) {
    EXPECT_EQ(e.Code(), -900);
    EXPECT_EQ(e.Message(), QStringLiteral("File name not specified on TtvkXMLDocument.Load"));
  }
  const QString missing = folder.file(QStringLiteral("missing.xml"));
  try {
    document.Load(missing);
    FAIL();
  } catch (const EtvkXMLDocException& e) {
    EXPECT_EQ(e.Code(), -902);
    EXPECT_EQ(e.Message(), QStringLiteral("The specified file (%1) does not exist or could not be found").arg(missing));
  }
  // Anything but a regular file is refused for what it is (the other kinds: OutputDestinations).
  try {
    document.Load(folder.path());
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The file %1 cannot be read: it is a folder, not a regular file").arg(folder.path()));
  }
  // A document held before a failed load is gone: nothing reads the previous file.
  NewTestDocument(document, QStringLiteral("Old"));
  const QString bad = folder.file(QStringLiteral("bad.xml"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Commands is never closed, so the parser fails on the end tag of Macro.
  file.write("<Macro><Commands></Macro>");
  file.close();
  try {
    document.Load(bad);
    FAIL();
  } catch (const xml::EParserException& e) {
    EXPECT_EQ(QString::fromStdU16String(e.Message()), QStringLiteral("Parser error. Error reading file ") + bad);
  }
  // GetRoot still returns an object after the failure; it is the DOM node behind it that is null.
  EXPECT_FALSE(document.GetRoot()->DomNode());
  EXPECT_FALSE(document.FindNode(QStringLiteral("Old")));
}

// Lookups on an empty document must answer with null, empty text, -1 or 0 and not throw, so
// callers can ask without checking first whether something is loaded.
TEST(XmlDocLoad, NothingLoadedAnswersNothing) {
  TtvkXMLDocument document;
  EXPECT_FALSE(document.FindNode(QString()));  // no root element to compare with
  EXPECT_FALSE(document.FindNode(QStringLiteral("Macro")));
  EXPECT_EQ(document.GetNodeText(QStringLiteral("Macro/Commands")), QString());
  TtvkXMLNode* root = document.GetRoot();
  EXPECT_FALSE(root->FindNode(QStringLiteral("A")));
  EXPECT_EQ(root->GetNodeText(QStringLiteral("A")), QString());
  EXPECT_EQ(root->IndexOfChildType(3), -1);
  EXPECT_EQ(root->GetNodeType(), 0);
  root->SetNodeText(QStringLiteral("A"), QStringLiteral("x"));  // nothing to write into
  try {
    // The root has no DOM node behind it, so passing it counts as giving no source, and this is
    // the one call here that throws.
    root->AppendChild(root);
    FAIL();
  } catch (const EtvkXMLDocException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("No source node specified on TtvkXMLNode.AppendChild"));
  }
}

TEST(XmlDocMessages, EachCodeHasItsMessage) {
  struct Case {
    int code;
    const char* message;
  };
  // The "X" shows where the detail text goes in each message. A code without a message of its own,
  // such as -42, is named by its number and the detail is dropped.
  for (const Case& c : {Case{-900, "File name not specified on X.Load"}, Case{-901, "File name not specified on X.Save"},
                        Case{-902, "The specified file (X) does not exist or could not be found"},
                        Case{-903, "No source node specified on X"}, Case{-904, "Index out of range on X"},
                        Case{-905, "Invalid Node Type for action (X)"},
                        Case{-906, "The specified node path was invalid (X)"},
                        Case{-907, "No parent node available on X"},
                        Case{-42, "An exception (-42) occurred in tvkXMLDoc"}})
    EXPECT_EQ(EtvkXMLDocException(c.code, QStringLiteral("X")).Message(), QString::fromLatin1(c.message));
}

TEST(XmlDocDates, SplitXMLDateTakesTheDatePart) {
  EXPECT_EQ(XMLDateToText(QStringLiteral("2026-07-01")), QStringLiteral("07/01/2026"));
  EXPECT_EQ(XMLDateToText(QStringLiteral("2026-07-01T10:30:00")), QStringLiteral("07/01/2026"));
  struct Case {
    const char* text;
    const char* message;
  };
  // What follows a "T" is cut off before the length is checked. "2026/07/01" has the right 10
  // characters but the wrong separators, "260701" has only 6, and the last text has no "T", so all
  // of its 16 characters count.
  for (const Case& c : {Case{"2026/07/01", "Invalid XML Date format for 2026/07/01"},
                        Case{"260701", "Invalid XML Date length for 260701"},
                        Case{"2026-07-01 10:30", "Invalid XML Date length for 2026-07-01 10:30"}}) {
    try {
      XMLDateToText(QString::fromLatin1(c.text));
      // This leaves the whole test, so the cases after a failing one are not run.
      FAIL() << c.text;
    } catch (const EtvkXMLUtilsError& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(c.message));
    }
  }
}

}  // namespace
