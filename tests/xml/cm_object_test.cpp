// The DTD content-model object tree: structure, DTD text, content tests and the
// declarations' validity checks.
#include <functional>
#include <sstream>

#include "tests/xml/DomTestSupport.h"

using namespace xml;
using namespace xml::testing;

// Gives each test a new content model of its own. The base class supplies the implementation that
// makes it, and errors is the list of reported problems that the validity tests compare.
class CMObject : public DomFixture {
 protected:
  // The base class is built first, so implementation exists by the time this runs and can make the
  // object.
  TdomCMObject* cm = implementation.createCMObject();
};

TEST_F(CMObject, ContentSpecificationsWriteDtdText) {
  EXPECT_EQ(U8(cm->createElementTypeDeclaration(u"e", CM_EMPTY)->contentSpecText()), "EMPTY ");
  EXPECT_EQ(U8(cm->createElementTypeDeclaration(u"e", CM_ANY)->contentSpecText()), "ANY ");
  TdomCMElementTypeDeclaration* mixed = cm->createElementTypeDeclaration(u"m", CM_MIXED);
  TdomCMPcdataChoiceParticle* pcdata = cm->createPcdataChoiceParticle();
  mixed->appendChild(pcdata);
  EXPECT_EQ(U8(mixed->contentSpecText()), "( #PCDATA )*");
  pcdata->appendChild(cm->createElementParticle(u"a", u""));
  pcdata->appendChild(cm->createElementParticle(u"b", u""));
  EXPECT_EQ(U8(mixed->contentSpecText()), "( #PCDATA | a | b )*");
  TdomCMSequenceParticle* sequence = cm->createSequenceParticle(u"*");
  sequence->appendChild(cm->createElementParticle(u"a", u""));
  sequence->appendChild(cm->createElementParticle(u"b", u""));
  EXPECT_EQ(U8(sequence->particleText()), "(a, b)*");
  TdomCMChoiceParticle* choice = cm->createChoiceParticle(u"+");
  // An empty choice has no DTD form, so asking for its text throws.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, choice->particleText()), "Not supported error.");
  choice->appendChild(cm->createElementParticle(u"c", u"?"));
  // The nested sequence keeps its own star inside the plus of the choice.
  choice->appendChild(sequence);
  EXPECT_EQ(U8(choice->particleText()), "(c? | (a, b)*)+");
  // Mixed content has a fixed occurrence: a plus is refused here although the choice above was
  // made with one.
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, pcdata->setOccurrence(u"+")), "Invalid character error.");
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, choice->setOccurrence(u"!")), "Invalid character error.");
}

TEST_F(CMObject, ChildOperationsCheckInOrder) {
  TdomCMElementTypeDeclaration* empty = cm->createElementTypeDeclaration(u"e", CM_EMPTY);
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, empty->appendChild(cm->createSequenceParticle(u""))),
            "Not supported error.");
  TdomCMElementTypeDeclaration* children = cm->createElementTypeDeclaration(u"c", CM_CHILDREN);
  TdomCMSequenceParticle* outer = cm->createSequenceParticle(u"");
  children->appendChild(outer);
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, children->appendChild(cm->createChoiceParticle(u""))),
            "Not supported error.");  // one content particle only
  TdomCMChoiceParticle* inner = cm->createChoiceParticle(u"");
  outer->appendChild(inner);
  // outer already holds inner, so this would close a ring in the tree.
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, inner->appendChild(outer)), "Hierarchy request error.");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, inner->appendChild(inner)), "Hierarchy request error.");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, outer->appendChild(cm->createComment(u"x"))),
            "Hierarchy request error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, outer->appendChild(nullptr)), "Not supported error.");
  // Nodes belong to the content model that created them and cannot be mixed.
  TdomCMObject* other = implementation.createCMObject();
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, outer->appendChild(other->createElementParticle(u"x", u""))),
            "Wrong document error.");
  TdomCMElementParticle* stray = cm->createElementParticle(u"s", u"");
  // stray has no parent yet, so it cannot mark a position in outer.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, outer->insertBefore(cm->createElementParticle(u"t", u""), stray)),
            "Node not found error.");
  outer->setReadOnly(true);
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, outer->appendChild(stray)),
            "No modification allowed error.");
  outer->setReadOnly(false);
  // freeCMNode takes the pointer by reference and sets it to null, so it needs a variable of the
  // base type; stray keeps the old address and must not be used after the free.
  TdomCMNode* particle = stray;
  // The replaced node comes back detached but alive.
  EXPECT_EQ(outer->replaceChild(stray, inner), inner);
  EXPECT_EQ(inner->parentNode(), nullptr);
  // A node that still has a parent cannot be freed; it is removed first, below.
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, cm->freeCMNode(particle)), "Inuse node error.");
  TdomCMNode* foreign = other->createComment(u"c");
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, cm->freeCMNode(foreign)), "Wrong document error.");
  outer->removeChild(stray);
  cm->freeCMNode(particle);
  EXPECT_EQ(particle, nullptr);
  TdomCMComment* comment = cm->createComment(u"abc");
  EXPECT_EQ(XML_MESSAGE_OF(EIndex_Size_Err, comment->substringData(4, 1)), "Index size error.");
  // A count beyond the end is cut: from offset 1 only bc is there to replace.
  comment->replaceData(1, 100, u"Z");
  EXPECT_EQ(U8(comment->data()), "aZ");
  // A deep copy: the clone holds a new sequence, not the one from the original.
  TdomCMNode* clone = children->cloneNode(true);
  ASSERT_EQ(clone->childNodes().size(), 1u);
  EXPECT_NE(clone->firstChild(), outer);
  EXPECT_EQ(clone->firstChild()->CMNodeType(), CM_SEQUENCE_PARTICLE);
  // Keeps a second name for the object, so that freeing it again through other shows the
  // implementation no longer knows it.
  TdomCMObject* freed = other;
  implementation.freeCMObject(freed);
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, implementation.freeCMObject(other)), "Content model not found error.");
}

TEST_F(CMObject, ContentModelTestsConsumeNames) {
  TdomCMSequenceParticle* sequence = cm->createSequenceParticle(u"+");
  sequence->appendChild(cm->createElementParticle(u"a", u""));
  sequence->appendChild(cm->createElementParticle(u"b", u"?"));
  std::vector<std::u16string> source = {u"a", u"a", u"b", u"c"}, rest = source;
  bool ambiguous = false;
  // (a, b?)+ over a, a, b, c: the first round takes a, the second a and b, the third finds no a
  // and ends, leaving c. testWithOccurrence repeats by the particle's own sign, while
  // contentModelTest is given the sign as an argument.
  EXPECT_TRUE(sequence->testWithOccurrence(source, rest, ambiguous));
  EXPECT_EQ(rest, std::vector<std::u16string>{u"c"});
  TdomCMChoiceParticle* twice = cm->createChoiceParticle(u"");
  twice->appendChild(cm->createElementParticle(u"a", u""));
  twice->appendChild(cm->createElementParticle(u"a", u""));
  rest = {u"a"};
  // Both branches can take the a, so the model does not say which one is meant: the test fails and
  // sets ambiguous. rest is source and result at once, which callers may do.
  EXPECT_FALSE(twice->contentModelTest(rest, rest, ambiguous, u""));
  EXPECT_TRUE(ambiguous);
  // (a? | b) over [b], and a repetition of an optional particle that ends.
  TdomCMChoiceParticle* optional = cm->createChoiceParticle(u"*");
  optional->appendChild(cm->createElementParticle(u"a", u"?"));
  optional->appendChild(cm->createElementParticle(u"b", u""));
  rest = {u"b", u"x"};
  // The first round takes b. In the next, a? matches nothing at all, and a round that consumes
  // nothing has to end the repetition or it would run forever; x is left.
  EXPECT_TRUE(optional->testWithOccurrence(rest, rest, ambiguous));
  EXPECT_EQ(rest, std::vector<std::u16string>{u"x"});
  EXPECT_EQ(XML_MESSAGE_OF(EParserException, cm->createPcdataChoiceParticle()->contentModelTest(rest, rest, ambiguous, u"")),
            "Parser exception in TdomCMParticle.contentModelTest");
}

// Both tests start the rest as a copy of the source: they tested whatever the caller left
// in it, so a over [a] with an empty rest answered false.
TEST_F(CMObject, MendTheRestStartsAsACopyOfTheSource) {
  using Names = std::vector<std::u16string>;
  TdomCMElementParticle* a = cm->createElementParticle(u"a", u"");
  TdomCMSequenceParticle* sequence = cm->createSequenceParticle(u"+");
  sequence->appendChild(cm->createElementParticle(u"a", u""));
  sequence->appendChild(cm->createElementParticle(u"b", u"?"));
  bool ambiguous = false;
  // An empty rest, unrelated names and names that would match: the answer must be the same for all
  // three.
  for (const Names& left : {Names{}, Names{u"x", u"y"}, Names{u"a", u"a", u"a"}}) {
    Names rest = left;
    EXPECT_TRUE(a->contentModelTest({u"a"}, rest, ambiguous, u""));
    EXPECT_EQ(rest, Names{});
    rest = left;
    EXPECT_FALSE(a->contentModelTest({u"x"}, rest, ambiguous, u""));
    EXPECT_EQ(rest, Names{u"x"});  // nothing consumed: the copy stays whole
    rest = left;
    // The sign passed in makes a optional, so its absence is a match that consumes nothing.
    EXPECT_TRUE(a->contentModelTest({u"x"}, rest, ambiguous, u"?"));
    EXPECT_EQ(rest, Names{u"x"});
    rest = left;
    EXPECT_TRUE(sequence->testWithOccurrence({u"a", u"a", u"b", u"c"}, rest, ambiguous));
    EXPECT_EQ(rest, Names{u"c"});
    rest = left;
    // b alone fails because a is required, and rest holds the full source again.
    EXPECT_FALSE(sequence->testWithOccurrence({u"b"}, rest, ambiguous));
    EXPECT_EQ(rest, Names{u"b"});
  }
}

TEST_F(CMObject, DeclarationsAreValidated) {
  TdomCMInternalObject* subset = cm->internalSubset();
  TdomCMElementTypeDeclaration* empty = cm->createElementTypeDeclaration(u"e", CM_EMPTY);
  subset->appendChild(empty);
  TdomCMAttrList* list = cm->createAttributeList(u"e");
  subset->appendChild(list);
  // gif is not declared as a notation and e is EMPTY, so this one attribute breaks two rules.
  TdomCMAttrDefinition* notation = cm->createAttributeDefinition(u"n", u"NOTATION", u"", u"");
  notation->appendChild(cm->createNameParticle(u"gif"));
  list->appendChild(notation);
  // An empty type with token children makes an enumeration. Its only token is s, so the default xl
  // does not fit.
  TdomCMAttrDefinition* size = cm->createAttributeDefinition(u"size", u"", u"", u"xl");
  size->appendChild(cm->createNmtokenParticle(u"s"));
  list->appendChild(size);
  EXPECT_FALSE(cm->validateDeclarations());
  std::vector<Reported> expected = {{ET_UNDECLARED_NOTATION_NAME, "n"},
                                    {ET_NOTATION_ON_EMPTY_ELEMENT, "n"},
                                    {ET_ATTRIBUTE_DEFAULT_TYPE_MISMATCH, "size"}};
  EXPECT_EQ(errors, expected);
  errors.clear();
  // An ID attribute may be only #IMPLIED or #REQUIRED, so #FIXED with a value is reported.
  TdomCMAttrDefinition* id = cm->createAttributeDefinition(u"id", u"ID", u"#FIXED", u"x");
  list->appendChild(id);
  EXPECT_FALSE(cm->validateDeclarations());  // node checks run first and stop the walk
  // The three problems from before are still in the subset but are not reached.
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_ID_NEITHER_IMPLIED_NOR_REQUIRED, "id"}}));
  // #IMPLIED means there is no default, so giving the value v is refused at creation.
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, cm->createAttributeDefinition(u"a", u"CDATA", u"#IMPLIED", u"v")),
            "Invalid character error.");
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, cm->createAttributeDefinition(u"a", u"WORD", u"", u"")),
            "Invalid character error.");
}

// Each check of the declarations on a subset that breaks only it: the one error it reports.
TEST_F(CMObject, EachDeclarationCheckReportsItsOwnError) {
  // build fills the internal subset of a fresh content model; expected is the only error the
  // validation may then report.
  struct Case {
    const char* name;
    std::function<void(TdomCMObject&, TdomCMInternalObject&)> build;
    Reported expected;
  };
  const Case cases[] = {
      {"a token given twice in an enumeration",
       [](TdomCMObject& cm, TdomCMInternalObject& subset) {
         TdomCMAttrList* list = cm.createAttributeList(u"e");
         subset.appendChild(list);
         TdomCMAttrDefinition* size = cm.createAttributeDefinition(u"size", u"", u"#IMPLIED", u"");
         for (const char16_t* token : {u"s", u"m", u"s"}) size->appendChild(cm.createNmtokenParticle(token));
         list->appendChild(size);
       },
       {ET_DUPLICATE_TOKENS, "size"}},
      {"a name given twice in mixed content",
       [](TdomCMObject& cm, TdomCMInternalObject& subset) {
         TdomCMElementTypeDeclaration* mixed = cm.createElementTypeDeclaration(u"m", CM_MIXED);
         subset.appendChild(mixed);
         TdomCMPcdataChoiceParticle* pcdata = cm.createPcdataChoiceParticle();
         mixed->appendChild(pcdata);
         pcdata->appendChild(cm.createElementParticle(u"a", u""));
         pcdata->appendChild(cm.createElementParticle(u"b", u""));
         pcdata->appendChild(cm.createElementParticle(u"a", u""));
       },
       {ET_DUPLICATE_NAME_IN_MIXED_CONTENT, "a"}},
      {"a second ID attribute of one element",
       [](TdomCMObject& cm, TdomCMInternalObject& subset) {
         TdomCMAttrList* list = cm.createAttributeList(u"e");
         subset.appendChild(list);
         list->appendChild(cm.createAttributeDefinition(u"id", u"ID", u"#IMPLIED", u""));
         // #IMPLIED and #REQUIRED are both allowed for an ID, so only the second ID is wrong, and
         // the report names it.
         list->appendChild(cm.createAttributeDefinition(u"key", u"ID", u"#REQUIRED", u""));
       },
       {ET_DUPLICATE_ID_ON_ELEMENT_TYPE, "key"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object per row keeps the declarations of one row from adding errors to the next.
    TdomCMObject* object = implementation.createCMObject();
    c.build(*object, *object->internalSubset());
    errors.clear();
    EXPECT_FALSE(object->validateDeclarations());
    EXPECT_EQ(errors, std::vector<Reported>{c.expected});
  }
}

TEST_F(CMObject, ParameterEntitiesComeFromTheirDeclarationOrTheImplementation) {
  TdomParameterEntityInfoObject internal(&implementation, u"<!ELEMENT e EMPTY>", u"p");
  EXPECT_EQ(U8(internal.getParameterEntityValue()), "<!ELEMENT e EMPTY>");
  TdomParameterEntityInfoObject external(&implementation, u"ext.dtd", u"", u"file:///base/", u"q");
  // Until this test sets a handler, the external text cannot be fetched.
  EXPECT_EQ(XML_MESSAGE_OF(EParserException, external.getParameterEntityValue()), "Unresolveable parameter entity.");
  std::u16string asked;
  // The handler answers through its reference parameters: it gives the stream away and sets the
  // action.
  implementation.OnExternalParsedEntity = [&](void*, const std::u16string& base, std::u16string&,
                                              std::u16string& systemId, std::unique_ptr<std::istream>& stream,
                                              TXmlParserAction& action) {
    asked = base + u"|" + systemId;
    stream = std::make_unique<std::istringstream>("<?xml encoding=\"UTF-8\"?><!ENTITY x 'y'>");
    action = paOK;
  };
  // The text declaration at the start is cut off and is not part of the value.
  EXPECT_EQ(U8(external.getParameterEntityValue()), "<!ENTITY x 'y'>");
  EXPECT_EQ(U8(asked), "file:///base/|ext.dtd");
  // Replaces the first handler. Its text declaration has a version but no encoding, which XML
  // requires there.
  implementation.OnExternalParsedEntity = [&](void*, const std::u16string&, std::u16string&, std::u16string&,
                                              std::unique_ptr<std::istream>& stream, TXmlParserAction& action) {
    stream = std::make_unique<std::istringstream>("<?xml version=\"1.0\"?>x");
    action = paOK;
  };
  // The earlier success is not remembered: this call asks the new handler.
  EXPECT_EQ(XML_MESSAGE_OF(EParserException, external.getParameterEntityValue()), "Invalid text declaration.");
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, TdomParameterEntityInfoObject(&implementation, u"v", u"1p")),
            "Invalid character error.");
}
