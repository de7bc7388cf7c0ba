/*
 * Exercises the DOM's nodes: text editing, attributes, namespace rules, normalizing, entity
 * expansion and validation against a declared model. Entity tests first declare entities on the
 * document, then place references in a tree and resolve them; option 0 puts the content in the
 * reference's place, option 1 keeps the reference and fills it with read-only content. Problems
 * surface in two ways, as exceptions compared by message or as entries in the fixture's errors
 * list, which a test clears before it checks a second run. Handlers that refer to a test's locals
 * are reset before the test ends.
 */
#include <string>
#include <vector>

#include "tests/xml/DomTestSupport.h"

using namespace xml;
using namespace xml::testing;

using DomNodes = DomFixture;

TEST_F(DomNodes, CharacterDataEditsWithIndexChecks) {
  TdomText* text = doc->createTextNode(u"abc");
  // A count that runs past the end is cut to what is there, but an offset past the end or a
  // negative count is refused: for length 3, offset 4 is an error.
  EXPECT_EQ(U8(text->substringData(0, 100)), "abc");
  EXPECT_EQ(XML_MESSAGE_OF(EIndex_Size_Err, text->substringData(4, 1)), "Index size error.");
  EXPECT_EQ(XML_MESSAGE_OF(EIndex_Size_Err, text->substringData(0, -1)), "Index size error.");
  text->insertData(1, u"XY");
  EXPECT_EQ(U8(text->data()), "aXYbc");
  // The count is cut here as well: from offset 3 of "aXYbc" just "bc" goes.
  text->deleteData(3, 100);
  EXPECT_EQ(U8(text->data()), "aXY");
  // Replaces one character by two, "aXY" to "--XY"; the append then gives the five characters
  // counted below.
  text->replaceData(0, 1, u"--");
  text->appendData(u"!");
  EXPECT_EQ(U8(text->data()), "--XY!");
  EXPECT_EQ(text->dataLength(), 5);
  text->SetIsReadonly(true);
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, text->appendData(u"x")), "No modification allowed error.");
  int modified = 0;
  doc->OnCharacterDataModified = [&](void*, TdomNode*) { ++modified; };
  doc->createComment(u"c")->setData(u"d");
  // Making the comment with its text and then replacing that text together raise the event twice.
  EXPECT_EQ(modified, 2);
  // The handler refers to the local counter, while doc outlives this test body, so it is detached
  // before the counter goes out of scope.
  doc->OnCharacterDataModified = nullptr;
}

TEST_F(DomNodes, SplitTextInsertsTheTailAfter) {
  TdomElement* e = element(u"e");
  TdomText* text = doc->createTextNode(u"abc");
  e->appendChild(text);
  // A following sibling is needed to show that the tail goes directly behind the split node and
  // not to the end of the parent.
  element(u"after", e);
  TdomText* tail = text->splitText(1);
  EXPECT_EQ(U8(text->data()), "a");
  EXPECT_EQ(text->nextSibling(), tail);
  EXPECT_EQ(U8(tail->data()), "bc");
  EXPECT_EQ(U8(tail->nextSibling()->nodeName()), "after");
  // The node now holds "a", so offset 2 lies past its end.
  EXPECT_EQ(XML_MESSAGE_OF(EIndex_Size_Err, text->splitText(2)), "Index size error.");
  // An offset equal to the length is still valid, and a node without a parent yields a tail
  // without one.
  EXPECT_EQ(doc->createTextNode(u"xy")->splitText(2)->parentNode(), nullptr);
}

TEST_F(DomNodes, AttributesKeepTheirLiteralAndGiveTheirValue) {
  TdomElement* e = element(u"e");
  // The returned attribute is non-null when one was added. A later set of the same name changes
  // that same node and returns null, which is why added shows the new value below.
  TdomAttr* added = e->setAttribute(u"a", u"a&amp;b");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(e->setAttribute(u"a", u"x&amp;y"), nullptr);  // an existing attribute takes the value
  // getAttribute and nodeValue give the literal with its references unresolved; value and
  // getAttributeValue resolve them.
  EXPECT_EQ(U8(e->getAttribute(u"a")), "x&amp;y");
  EXPECT_EQ(U8(added->value()), "x&y");
  EXPECT_EQ(U8(e->attributes()->getNamedItem(u"a")->nodeValue()), "x&amp;y");
  EXPECT_EQ(U8(e->getAttribute(u"missing")), "");
  struct Case { const char16_t* literal; const char* value; };
  // A line feed written as a character reference survives, whereas a literal line feed or tab in
  // the value becomes a space, as XML's attribute normalization requires.
  for (Case c : {Case{u"a&#10;b", "a\nb"}, Case{u"a\nb\tc", "a b c"}, Case{u"&lt;&gt;&apos;&quot;", "<>'\""},
                 Case{u"&#x41;", "A"}}) {
    e->setAttribute(u"v", c.literal);
    EXPECT_EQ(U8(e->getAttributeValue(u"v")), c.value) << U8(c.literal);
  }
  e->setAttribute(u"bad", u"&nope;");
  // The two ways to the resolved value fail with different messages: the attribute names the
  // reference, the element reports the literal as a whole.
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, e->getAttributeNode(u"bad")->value()), "&nope; cannot be resolved.");
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, e->getAttributeValue(u"bad")), "Literal attribute value cannot be resolved.");
  // The reference lacks its closing semicolon, so this is a syntax error and not an unknown
  // entity.
  e->setAttribute(u"open", u"a&amp");
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, e->getAttributeNode(u"open")->value()), "Malformed literal attribute value.");
  EXPECT_EQ(added->ownerElement(), e);
  // The element has several attributes by now, yet none is a sibling of another.
  EXPECT_EQ(added->nextSibling(), nullptr);
}

TEST_F(DomNodes, AttributeValuesUseDeclaredEntities) {
  declare(u"who=World\nnest=Hello &who;");
  TdomElement* e = element(u"e");
  // Resolving is repeated inside the replacement text: &nest; gives "Hello &who;", whose own
  // reference then gives "World".
  e->setAttribute(u"greeting", u"&nest;!");
  EXPECT_EQ(U8(e->getAttributeValue(u"greeting")), "Hello World!");
}

TEST_F(DomNodes, RemoveAttributeAndModificationEvents) {
  std::vector<int> changes;
  doc->OnAttrModified = [&](void*, TdomNode*, TdomAttrChange change, TdomAttr*) { changes.push_back(change); };
  TdomElement* e = element(u"e");
  TdomAttr* a = e->setAttribute(u"a", u"1");
  e->setAttribute(u"a", u"2");
  // Removal detaches the attribute and returns it still alive, so it can be attached again below.
  EXPECT_EQ(e->removeAttribute(u"a"), a);
  EXPECT_EQ(a->ownerElement(), nullptr);
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, e->removeAttribute(u"a")), "Node not found error.");
  // The failed second removal must add no entry, so three successful changes give three events.
  EXPECT_EQ(changes, (std::vector<int>{AC_ADDITION, AC_MODIFICATION, AC_REMOVAL}));
  // Detached before the attribute is attached and freed again, so the recorded list ends with the
  // three changes and the handler does not outlive it.
  doc->OnAttrModified = nullptr;
  EXPECT_EQ(e->setAttributeNode(a), nullptr);
  delete a;  // freeing an attribute takes it out of its element
  EXPECT_FALSE(e->hasAttribute(u"a"));
}

// Freeing an attribute must remove exactly its own entry wherever it stands, and keep the rest in
// the order they were added.
TEST_F(DomNodes, AnyOfManyAttributesLeavesItsElementAloneWhenFreed) {
  TdomElement* e = element(u"e");
  std::vector<TdomAttr*> attributes;
  for (int k = 0; k < 20; ++k)
    attributes.push_back(e->setAttribute(u"a" + IntToWide(k), IntToWide(k)));
  // Takes the last, the first and a middle one, the places where removal from a sequence is most
  // likely to differ.
  for (int k : {19, 0, 10}) delete attributes[static_cast<std::size_t>(k)];
  ASSERT_EQ(e->attributes()->length(), 17);
  EXPECT_EQ(U8(e->attributes()->item(0)->nodeName()), "a1");
  // Nine names, a1 to a9, fill indexes 0 to 8; a10 is gone, so a11 follows at 9 and a18 ends the
  // list at 16.
  EXPECT_EQ(U8(e->attributes()->item(9)->nodeName()), "a11");
  EXPECT_EQ(U8(e->attributes()->item(16)->nodeName()), "a18");
  for (int k : {0, 10, 19}) EXPECT_FALSE(e->hasAttribute(u"a" + IntToWide(k))) << k;
  EXPECT_EQ(U8(e->getAttribute(u"a12")), "12");
}

TEST_F(DomNodes, NamespaceRules) {
  struct Case { const char16_t* ns; const char16_t* name; const char* message; };
  // In turn: a name that starts with a digit, two colons, a prefix without a namespace, then the
  // reserved xml and xmlns names bound to a namespace that is not theirs.
  for (Case c : {Case{u"urn:x", u"1bad", "Invalid character error."}, Case{u"urn:x", u"a:b:c", "Namespace error."},
                 Case{u"", u"p:a", "Namespace error."}, Case{u"urn:x", u"xml:a", "Namespace error."},
                 Case{u"urn:x", u"xmlns", "Namespace error."}, Case{u"urn:x", u"xmlns:a", "Namespace error."}}) {
    // Stays empty if nothing is thrown, so a name that is wrongly accepted fails the comparison
    // below.
    std::string message;
    try {
      doc->createElementNS(c.ns, c.name);
    } catch (const EDomException& e) {
      message = e.what();
    }
    EXPECT_EQ(message, c.message) << U8(c.name);
  }
  TdomElement* ns = doc->createElementNS(u"urn:x", u"p:a");
  // Nodes of one name share it: a new prefix renames the one node only.
  TdomElement* twin = doc->createElementNS(u"urn:x", u"p:a");
  TdomAttr* twinAttribute = doc->createAttributeNS(u"urn:y", u"y:k");
  EXPECT_EQ(U8(ns->localName()), "a");
  EXPECT_EQ(U8(ns->prefix()), "p");
  ns->setPrefix(u"q");
  EXPECT_EQ(U8(ns->nodeName()), "q:a");
  EXPECT_EQ(U8(twin->tagName()), "p:a");
  // An element made without a namespace cannot take a prefix at all.
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, element(u"plain")->setPrefix(u"p")), "Namespace error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, ns->setPrefix(u"xml")), "Namespace error.");
  EXPECT_NE(ns->setAttributeNS(u"urn:y", u"y:k", u"1"), nullptr);
  // Namespace and local name identify the attribute, not its prefix: z:k finds the existing y:k,
  // so the call returns null, sets the value and renames the node to the new prefix.
  EXPECT_EQ(ns->setAttributeNS(u"urn:y", u"z:k", u"2"), nullptr);
  EXPECT_EQ(U8(ns->getAttributeNS(u"urn:y", u"k")), "2");
  EXPECT_EQ(U8(ns->getAttributeNodeNS(u"urn:y", u"k")->nodeName()), "z:k");
  // Same namespace and name but a separate node, so the renaming above must not reach it.
  EXPECT_EQ(U8(twinAttribute->attributeName()), "y:k");
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, ns->getAttribute(u"z:k")), "Namespace error.");
  // The bare xmlns attribute declares the default namespace; a prefix would turn it into something
  // else, so it is refused.
  TdomAttr* xmlnsAttr = doc->createAttributeNS(kXmlnsNamespace, u"xmlns");
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, xmlnsAttr->setPrefix(u"p")), "Namespace error.");
  // The identifier contains both kinds of quote, so neither could enclose it in a declaration.
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, doc->createNotation(u"n", u"", u"a\"b'c")),
            "Invalid character error.");
  // XML reserves this target for the XML declaration.
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, doc->createProcessingInstruction(u"xml", u"")),
            "Invalid character error.");
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, TdomXPathNamespace(ns, u"urn:x", u"a:b")),
            "Invalid character error.");
  // In XML namespaces a prefix cannot be bound to an empty URI.
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, TdomXPathNamespace(ns, u"", u"p")), "Namespace error.");
}

TEST_F(DomNodes, NormalizeMergesAdjacentText) {
  TdomElement* e = element(u"e");
  e->appendChild(doc->createTextNode(u"a"));
  e->appendChild(doc->createTextNode(u"b"));
  e->appendChild(doc->createCDATASection(u"c"));
  TdomElement* inner = element(u"i", e);
  inner->appendChild(doc->createTextNode(u"x"));
  inner->appendChild(doc->createTextNode(u"y"));
  e->normalize();
  // Five children become three: the text "ab", the CDATA section and the inner element. CDATA is
  // not merged with the text beside it, and the inner element's own children are merged as well.
  ASSERT_EQ(e->childNodes()->length(), 3);
  EXPECT_EQ(U8(e->firstChild()->nodeValue()), "ab");
  EXPECT_EQ(e->childNodes()->item(1)->nodeType(), ntCDATA_Section_Node);
  EXPECT_EQ(U8(inner->firstChild()->nodeValue()), "xy");
  EXPECT_EQ(inner->childNodes()->length(), 1);
}

// Merging goes through appendData, which a read-only node refuses: a read-only element
// holding adjacent text was passed over silently. The refusal comes before anything in
// the tree merges; a read-only element with nothing to merge stays silent.
TEST_F(DomNodes, MendNormalizeRefusesToMergeReadOnlyTextBeforeMergingAny) {
  // Writes one bracket for each child, with a text node's value or another node's name, so
  // "[x][y]" and "[xy]" tell unmerged from merged text.
  auto texts = [](TdomNode* node) {
    std::string out;
    for (TdomNode* child = node->firstChild(); child; child = child->nextSibling())
      out += "[" + U8(child->nodeName() == u"#text" ? child->nodeValue() : child->nodeName()) + "]";
    return out;
  };
  TdomElement* p = element(u"p");
  p->appendChild(doc->createTextNode(u"x"));
  p->appendChild(doc->createTextNode(u"y"));
  TdomElement* q = element(u"q", p);
  q->appendChild(doc->createTextNode(u"a"));
  q->appendChild(doc->createTextNode(u"b"));
  q->SetIsReadonly(true);
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, q->normalize()), "No modification allowed error.");
  // p itself is writable and its own run x, y comes before q, so finding it still unmerged below
  // shows that the whole subtree is examined before the first merge.
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, p->normalize()), "No modification allowed error.");
  EXPECT_EQ(texts(p), "[x][y][q]");
  EXPECT_EQ(texts(q), "[a][b]");

  // A read-only first node of a run refuses too, its element writable.
  q->SetIsReadonly(false);
  // The first node of a run is the one that receives the others' text, so its state alone is
  // enough to stop the merge.
  q->firstChild()->SetIsReadonly(true);
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, p->normalize()), "No modification allowed error.");
  EXPECT_EQ(texts(p), "[x][y][q]");
  EXPECT_EQ(texts(q), "[a][b]");

  // Nothing to merge: silent, read-only or not.
  TdomElement* lone = element(u"lone");
  lone->appendChild(doc->createTextNode(u"a"));
  // The comment separates the two texts, so they are not adjacent and there is no run to merge.
  lone->appendChild(doc->createComment(u"c"));
  lone->appendChild(doc->createTextNode(u"b"));
  lone->SetIsReadonly(true);
  EXPECT_NO_THROW(lone->normalize());
  EXPECT_EQ(texts(lone), "[a][#comment][b]");
  // With the last read-only mark gone the same call succeeds, which shows that the earlier
  // refusals left the tree fit for a later merge.
  q->firstChild()->SetIsReadonly(false);
  p->normalize();
  EXPECT_EQ(texts(p), "[xy][q]");
  EXPECT_EQ(texts(q), "[ab]");
}

TEST_F(DomNodes, EntitiesTakeChildrenOnlyWhenInternal) {
  TdomEntity* internal = doc->createEntity(u"i", u"", u"", u"");
  internal->appendChild(doc->createTextNode(u"t"));
  // The system identifier makes this entity external; the first one has none and accepts children.
  TdomEntity* external = doc->createEntity(u"e", u"", u"e.xml", u"");
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, external->appendChild(doc->createTextNode(u"t"))),
            "No modification allowed error.");
  TdomEntityReference* reference = doc->createEntityReference(u"r");
  // A reference is read-only from the moment it is made, so callers cannot append to it; its
  // content comes from expansion. Its message also differs from the entity's, lacking the word
  // "error".
  EXPECT_TRUE(reference->GetIsReadonly());
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, reference->appendChild(doc->createTextNode(u"t"))),
            "No modification allowed.");
}

TEST_F(DomNodes, ResolveReplacesPredefinedReferencesAndMergesText) {
  TdomElement* e = element(u"e", doc);
  e->appendChild(doc->createTextNode(u"a"));
  // amp needs no declaration, being one of XML's predefined entities.
  e->appendChild(doc->createEntityReference(u"amp"));
  e->appendChild(doc->createTextNode(u"b"));
  EXPECT_TRUE(e->resolveEntityReferences(0));
  ASSERT_EQ(e->childNodes()->length(), 1);
  EXPECT_EQ(U8(e->firstChild()->nodeValue()), "a&b");
  // With no reference left there is nothing to fail, so the result is true again.
  EXPECT_TRUE(doc->resolveEntityReferences(0));  // nothing left
}

TEST_F(DomNodes, ResolveFollowsNestedReferencesAndKeepsTheUnresolvable) {
  // The declarations use the fixture's short form, one to a line: = gives replacement text, @ a
  // system identifier and ! a notation, which makes the entity unparsed.
  declare(u"outer=<&inner;>\ninner=x&amp;y\nfile@file.ent\npic!gif\nbroken=a&b");
  TdomElement* e = element(u"e", doc);
  for (auto name : {u"outer", u"undeclared", u"pic", u"file", u"broken"}) {
    e->appendChild(doc->createEntityReference(name));
    // A bar after each reference shows where an unresolved one stayed, as it adds nothing to the
    // text.
    e->appendChild(doc->createTextNode(u"|"));
  }
  EXPECT_FALSE(e->resolveEntityReferences(0));
  EXPECT_EQ(U8(e->textContent()), "<x&y>|||||");
  // The expanded text is joined with the bar behind it, while the bars after it stay separate,
  // divided by the references that remain.
  EXPECT_EQ(U8(e->firstChild()->nodeValue()), "<x&y>|");
  int references = 0;
  for (int i = 0; i < e->childNodes()->length(); ++i)
    references += e->childNodes()->item(i)->nodeType() == ntEntity_Reference_Node;
  EXPECT_EQ(references, 4);  // undeclared, unparsed, external without a handler, malformed
  // These failures show in the false result alone; nothing is reported to the error handler.
  EXPECT_TRUE(errors.empty());

  // An external parsed entity is read through the handler.
  implementation.OnExternalParsedEntity = [](void*, const std::u16string&, std::u16string&, std::u16string& systemId,
                                             std::unique_ptr<std::istream>& stream, TXmlParserAction& action) {
    stream = std::make_unique<std::istringstream>(systemId == u"file.ent" ? "from file" : "");
    // The handler must accept the request as well as supply a stream.
    action = paOK;
  };
  TdomElement* f = element(u"f", e);
  f->appendChild(doc->createEntityReference(u"file"));
  EXPECT_TRUE(f->resolveEntityReferences(0));
  EXPECT_EQ(U8(f->textContent()), "from file");
}

TEST_F(DomNodes, ExpandKeepsReferencesWithReadOnlyContent) {
  declare(u"outer=a&inner;\ninner=b");
  TdomElement* e = element(u"e", doc);
  // Keeps the pointer so that the test can check that the same node is still there after
  // expansion.
  auto* reference = static_cast<TdomEntityReference*>(e->appendChild(doc->createEntityReference(u"outer")));
  EXPECT_TRUE(e->resolveEntityReferences(1));
  EXPECT_EQ(e->firstChild(), reference);
  EXPECT_EQ(U8(reference->textContent()), "ab");
  EXPECT_TRUE(reference->GetIsReadonly());
  // The last child is the nested reference to inner, and its first child is the text "b"; the
  // read-only state has to reach down through both.
  EXPECT_TRUE(reference->lastChild()->GetIsReadonly());
  EXPECT_TRUE(reference->lastChild()->firstChild()->GetIsReadonly());
  EXPECT_TRUE(reference->hasEntRef(u"inner"));
  // Found however deep: below g stand h, a reference to outer, then inner.
  TdomElement* g = element(u"g", e);
  TdomElement* h = element(u"h", g);
  h->appendChild(doc->createEntityReference(u"outer"));
  EXPECT_TRUE(h->resolveEntityReferences(1));
  EXPECT_TRUE(g->hasEntRef(u"inner"));
  EXPECT_FALSE(g->hasEntRef(u"none"));
  // A deep copy carries the expanded content with it, so the copy reads "ab" without being
  // resolved again.
  auto* copy = static_cast<TdomEntityReference*>(reference->cloneNode(true));
  EXPECT_EQ(U8(copy->textContent()), "ab");
  EXPECT_FALSE(doc->createEntityReference(u"undeclared")->expand());
}

TEST_F(DomNodes, MendRecursiveEntityStaysAndIsReportedOnce) {
  // a leads to b and b back to a. Resolving &a; gives "x", then enters b, where the inner &a;
  // would start over; it is left as a reference and the "y" after it is still taken.
  declare(u"a=x&b;\nb=&a;y");
  TdomElement* e = element(u"e", doc);
  e->appendChild(doc->createEntityReference(u"a"));
  e->appendChild(doc->createEntityReference(u"a"));
  EXPECT_FALSE(e->resolveEntityReferences(0));
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_RECURSIVE_REFERENCE, "&a;"}}));
  EXPECT_EQ(U8(e->textContent()), "xy");  // the inner reference and the second one stay
  TdomElement* f = element(u"f", doc->documentElement());
  f->appendChild(doc->createEntityReference(u"b"));
  // Cleared so that the second run is judged by its own report. Starting from b, the loop closes
  // at &b;, and that is the name reported.
  errors.clear();
  EXPECT_FALSE(f->resolveEntityReferences(1));
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_RECURSIVE_REFERENCE, "&b;"}}));
}

// Entities e1 -> e2 -> ... -> eN -> "end": N nested expansions.
std::u16string Chain(int n) {
  // For n = 3 this gives e1=&e2; then e2=&e3; then e3=end. For n = 1 the loop does not run and e1
  // is the end itself.
  std::u16string subset;
  for (int i = 1; i < n; ++i)
    subset += u"e" + Utf8ToUtf16(std::to_string(i)) + u"=&e" + Utf8ToUtf16(std::to_string(i + 1)) + u";\n";
  return subset + u"e" + Utf8ToUtf16(std::to_string(n)) + u"=end";
}

TEST_F(DomNodes, MendEntityDepthLimit) {
  // The chain uses the full limit of 32 levels, e1 to e32, and must still succeed without a
  // report.
  declare(Chain(kMaxEntityDepth));
  TdomElement* e = element(u"e", doc);
  e->appendChild(doc->createEntityReference(u"e1"));
  EXPECT_TRUE(e->resolveEntityReferences(0));
  EXPECT_EQ(U8(e->textContent()), "end");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DomNodes, MendEntityDepthLimitOnePast) {
  // One link more: e33 would be the 33rd level, so it is the reference named in the report.
  declare(Chain(kMaxEntityDepth + 1));
  TdomElement* e = element(u"e", doc);
  e->appendChild(doc->createEntityReference(u"e1"));
  EXPECT_FALSE(e->resolveEntityReferences(0));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, ET_RECURSIVE_REFERENCE);
  EXPECT_EQ(errors[0].detail, "&e33; nests deeper than 32 levels");
}

// What one resolve may expand is measured against the document: the floor for a small
// one (or one built in memory), ten times its text for a large one.
TEST_F(DomNodes, MendEntityExpansionLimitGrowsWithTheDocument) {
  // With the floor at 10,000,000 units, a size of 1,000,000 times ten just equals it, and
  // 1,500,000 gives 15,000,000, above the floor.
  const struct {
    std::int64_t documentSize;
    std::int64_t allowance;
  } cases[] = {{0, kEntityExpansionFloor}, {kEntityExpansionFloor / 10, kEntityExpansionFloor},
               {kEntityExpansionFloor / 10 * 3 / 2, kEntityExpansionFloor * 3 / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.documentSize);
    EXPECT_EQ(EntityExpansionAllowance(c.documentSize), c.allowance);
    // Each case needs a fresh document, since the entity big is declared again with another
    // length.
    doc = implementation.createEmptyDocument(u"file:///doc.xml");
    errors.clear();
    doc->sourceSize = c.documentSize;
    // Two references whose texts together reach the allowance exactly, then one unit past it.
    declare(u"big=" + std::u16string(static_cast<std::size_t>(c.allowance) - 1, u'x') + u"\none=y\ntwo=zz");
    TdomElement* e = element(u"e", doc);
    e->appendChild(doc->createEntityReference(u"big"));
    e->appendChild(doc->createEntityReference(u"one"));
    EXPECT_TRUE(e->resolveEntityReferences(0));
    EXPECT_TRUE(errors.empty());
    // Goes under the document element because a document takes a single root. The allowance counts
    // anew for each call: if e's expansion still counted, big would be refused here instead of
    // two.
    TdomElement* f = element(u"f", doc->documentElement());
    f->appendChild(doc->createEntityReference(u"big"));
    f->appendChild(doc->createEntityReference(u"two"));
    f->appendChild(doc->createEntityReference(u"one"));  // nothing more expands after the limit
    EXPECT_FALSE(f->resolveEntityReferences(0));
    EXPECT_EQ(errors, (std::vector<Reported>{{ET_UNRESOLVABLE_ENTITY_REFERENCE,
                                              "&two; expands to more than 10 times the document (past " +
                                                  std::to_string(c.allowance) + " units)"}}));
    // The references are still three separate children, so big was not expanded either, although
    // it would have fitted on its own.
    EXPECT_EQ(f->childNodes()->length(), 3);
  }
}

// References each within the allowance but past it together were expanded one by one up to
// the one that passed it: a large document spent seconds and a gigabyte before its refusal.
// Their running total is now known before any expands.
TEST_F(DomNodes, MendExpansionPastTheLimitIsRefusedBeforeAnyReferenceExpands) {
  // Each a is 2,500,001 units long, just over a quarter of the floor. Three of them come to
  // 7,500,003 and fit; the fourth brings 10,000,004 and does not.
  declare(u"a=" + std::u16string(static_cast<std::size_t>(kEntityExpansionFloor / 4 + 1), u'x') + u"\nb=&a;");
  // Replacing and expanding in place must both be stopped by the same count.
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    errors.clear();
    // The first round makes the root element; the second must go below it, as the document already
    // has one.
    TdomElement* e = element(u"e", doc->documentElement() ? doc->documentElement() : static_cast<TdomNode*>(doc));
    TdomElement* f = element(u"f", e);
    f->appendChild(doc->createEntityReference(u"a"));
    f->appendChild(doc->createEntityReference(u"b"));  // nested: it brings a's text too
    e->appendChild(doc->createEntityReference(u"a"));
    e->appendChild(doc->createEntityReference(u"amp"));
    // In document order this is the fourth reference that brings a's text, after the two inside f
    // and the one in e, so it is the one named in the report.
    e->appendChild(doc->createEntityReference(u"b"));
    EXPECT_FALSE(e->resolveEntityReferences(option));
    EXPECT_EQ(errors, (std::vector<Reported>{{ET_UNRESOLVABLE_ENTITY_REFERENCE,
                                              "&b; expands to more than 10 times the document (past " +
                                                  std::to_string(kEntityExpansionFloor) + " units)"}}));
    // Nothing expanded: every reference stays, holding nothing.
    for (TdomNode* parent : {static_cast<TdomNode*>(f), static_cast<TdomNode*>(e)}) {
      for (TdomNode* child = parent->firstChild(); child; child = child->nextSibling()) {
        // f is an ordinary element with children of its own, which the outer loop has already
        // checked.
        if (child == f) continue;
        EXPECT_EQ(child->nodeType(), ntEntity_Reference_Node);
        EXPECT_FALSE(child->hasChildNodes());
      }
    }
    EXPECT_EQ(f->childNodes()->length(), 2);
    EXPECT_EQ(e->childNodes()->length(), 4);
  }
}

TEST_F(DomNodes, MendBillionLaughsFailsQuickly) {
  std::u16string subset = u"l0=lol";
  // Each level refers ten times to the one below, so l9 stands for a billion copies of "lol",
  // three billion characters. It nests just ten deep, well inside the depth limit, so the size
  // limit has to stop it.
  for (int i = 1; i <= 9; ++i) {
    std::u16string line = u"\nl" + Utf8ToUtf16(std::to_string(i)) + u"=";
    for (int k = 0; k < 10; ++k) line += u"&l" + Utf8ToUtf16(std::to_string(i - 1)) + u";";
    subset += line;
  }
  declare(subset);
  TdomElement* e = element(u"e", doc);
  e->appendChild(doc->createEntityReference(u"l9"));
  EXPECT_FALSE(e->resolveEntityReferences(0));
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_UNRESOLVABLE_ENTITY_REFERENCE,
                                            "&l9; expands to more than 10 times the document (past 10000000 units)"}}));
  EXPECT_FALSE(e->firstChild()->HasChildNodes());  // refused before anything was expanded
}

namespace {

// A model attached to the fixture's document: list (item+), text (#PCDATA|b)*, either
// ((a|b)|a) and item with attributes size (s|m) and ref (an entity).
struct DeclaredModel {
  DeclaredModel(TDomImplementation& implementation, TdomDocument* doc) {
    model = implementation.createASModel();
    // The model is attached before it is filled; the declarations added afterwards still apply to
    // the document.
    doc->asModels()->addModel(model);
    TdomASElementDecl* list = add(u"list", AS_ELEMENT_CONTENTTYPE);
    TdomASContentModel* items = list->createContentModel(AS_SEQUENCE, u"");
    TdomASContentModel* item = list->createContentModel(AS_NAME, u"item");
    // One or more: an empty list does not match.
    item->occurrence = AS_ONE_OR_MORE;
    items->appendsubModel(item);
    list->setContentModel(items);
    TdomASElementDecl* text = add(u"text", AS_MIXED_CONTENTTYPE);
    TdomASContentModel* mixed = text->createContentModel(AS_CHOICE, u"");
    mixed->occurrence = AS_ZERO_OR_MORE;
    mixed->appendsubModel(text->createContentModel(AS_NAME, u"b"));
    text->setContentModel(mixed);
    TdomASElementDecl* either = add(u"either", AS_ELEMENT_CONTENTTYPE);
    TdomASContentModel* outer = either->createContentModel(AS_CHOICE, u"");
    TdomASContentModel* inner = either->createContentModel(AS_CHOICE, u"");
    inner->appendsubModel(either->createContentModel(AS_NAME, u"a"));
    inner->appendsubModel(either->createContentModel(AS_NAME, u"b"));
    outer->appendsubModel(inner);
    // A child "a" can now match both inside the inner choice and beside it, which makes the model
    // ambiguous for "a" but not for "b".
    outer->appendsubModel(either->createContentModel(AS_NAME, u"a"));
    either->setContentModel(outer);
    add(u"a", AS_EMPTY_CONTENTTYPE);
    add(u"b", AS_EMPTY_CONTENTTYPE);
    TdomASElementDecl* itemDecl = add(u"item", AS_EMPTY_CONTENTTYPE);
    // Filled in by the call through its reference parameter, as are the other declaration pointers
    // here.
    TdomASAttributeDecl* size = nullptr;
    itemDecl->addAttributeDecl(u"size", size);
    size->attrType = AS_NMTOKEN_DATATYPE;
    // The value must be one of these names, not just a well-formed token.
    size->enumeration = {u"s", u"m"};
    size->defaultType = AS_DEFAULT;
    size->defaultValue = u"m";
    TdomASAttributeDecl* ref = nullptr;
    itemDecl->addAttributeDecl(u"ref", ref);
    TdomASEntityDecl* entity = nullptr;
    model->addEntityDecl(u"far", u"", u"", u"far.ent", u"", entity);
    // near is internal, but its text refers to far, which has a system identifier, so a value that
    // uses near reaches an external entity indirectly.
    model->addEntityDecl(u"near", u"x&far;", u"", u"", u"", entity);
  }
  // Returns the new declaration so the caller can give it a content model; also used from outside
  // to extend the model for one test.
  TdomASElementDecl* add(const std::u16string& name, int type) {
    TdomASElementDecl* decl = nullptr;
    model->addElementDecl(name, type, decl);
    return decl;
  }
  TdomASModel* model;
};

}  // namespace

// Element content allows white space between children but no other text; mixed content allows text
// and the listed names. An ambiguous model is reported when a child can match in two places, so
// "either" passes with b and fails with a.
TEST_F(DomNodes, ValidationMatchesContentModels) {
  DeclaredModel declared(implementation, doc);
  struct Case {
    const char16_t* parent;
    std::vector<std::u16string> children;
    const char16_t* text;
    std::vector<Reported> reported;
  };
  const std::vector<Case> cases = {
      {u"list", {u"item", u"item"}, u"", {}},
      {u"list", {}, u"", {{ET_ELEMENT_WITH_ELEMENT_CONTENT_MISMATCH, "list"}}},
      {u"list", {u"item"}, u"stray", {{ET_ELEMENT_WITH_ELEMENT_CONTENT_MISMATCH, "list"}}},
      {u"list", {u"item"}, u" \n", {}},
      {u"text", {u"b", u"b"}, u"words", {}},
      {u"text", {u"a"}, u"", {{ET_ELEMENT_WITH_MIXED_CONTENT_MISMATCH, "text"}}},
      {u"either", {u"b"}, u"", {}},
      {u"either", {u"a"}, u"", {{ET_NONDETERMINISTIC_ELEMENT_CONTENT_MODEL, "either"}}},
  };
  for (const Case& c : cases) {
    errors.clear();
    TdomElement* parent = element(c.parent);
    for (const auto& name : c.children) element(name, parent);
    // An empty string means no text node at all, so the empty list is tested with no children
    // whatever.
    if (*c.text) parent->appendChild(doc->createTextNode(c.text));
    parent->validate();
    EXPECT_EQ(errors, c.reported) << U8(c.parent);
  }
}

TEST_F(DomNodes, AttributesAreCheckedAgainstTheirTypes) {
  DeclaredModel declared(implementation, doc);
  TdomElement* item = element(u"item");
  // The spaces around a token are dropped before it is compared with the enumeration, so " s "
  // counts as "s".
  item->setAttribute(u"size", u" s ");
  EXPECT_TRUE(item->getAttributeNode(u"size")->validate());
  item->setAttribute(u"size", u"xl");
  item->setAttribute(u"ref", u"a &near; b");
  EXPECT_TRUE(item->getAttributeNode(u"ref")->refersToExternalEntity());
  // Validating the element checks its attributes too and goes on after the first fault: both
  // reports come from this one call.
  EXPECT_FALSE(item->validate());
  std::vector<Reported> expected = {{ET_ATTRIBUTE_TYPE_MISMATCH, "size=\"xl\""},
                                    {ET_ATTRIBUTE_VALUE_REFERS_TO_EXTERNAL_ENTITY, "ref"}};
  EXPECT_EQ(errors, expected);
  // These queries must follow references to answer, so an undeclared entity throws instead of
  // giving false.
  item->setAttribute(u"ref", u"&nowhere;");
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, item->getAttributeNode(u"ref")->refersToExternalEntity()),
            "Entity reference cannot be resolved.");
  // The first reference is complete, so the scan has to go on past it to find the second one
  // without a semicolon.
  item->setAttribute(u"ref", u"&amp; &near");
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, item->getAttributeNode(u"ref")->refersToLtInReplacementText()),
            "Malformed literal attribute value.");
}

TEST_F(DomNodes, ResetDefaultAttributesFollowsTheDeclarations) {
  DeclaredModel declared(implementation, doc);
  TdomElement* item = element(u"item");
  // Adds the declared default that the element lacks; specified stays false to mark it as supplied
  // by the model and not set by the caller.
  item->resetDefaultAttributes(false);
  TdomAttr* size = item->getAttributeNode(u"size");
  ASSERT_NE(size, nullptr);
  EXPECT_FALSE(size->specified());
  EXPECT_EQ(U8(size->nodeValue()), "m");
  item->setAttribute(u"ref", u"r");
  TdomAttr* stale = doc->createAttribute(u"gone");
  // Makes the attribute look like a default whose declaration does not exist; a specified one
  // would be kept, as ref shows below.
  stale->setSpecified(false);
  item->setAttributeNode(stale);
  item->resetDefaultAttributes(true);  // keeps the declared default, drops the undeclared one
  EXPECT_EQ(item->getAttributeNode(u"size"), size);
  EXPECT_EQ(item->getAttributeNode(u"gone"), nullptr);
  EXPECT_EQ(U8(item->getAttribute(u"ref")), "r");  // specified attributes stay
  item->resetDefaultAttributes(false);
  EXPECT_NE(item->getAttributeNode(u"size"), nullptr);
  // Defaults are looked up for elements without a namespace; one made with a namespace is refused.
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, doc->createElementNS(u"urn:x", u"p:item")->resetDefaultAttributes(false)),
            "Namespace error.");
}

TEST_F(DomNodes, StrictMixedContentIsRefused) {
  DeclaredModel declared(implementation, doc);
  declared.add(u"strict", AS_STRICT_MIXED_CONTENTTYPE);
  // This content type ends in an exception and not in a validation report, so callers must not
  // take it for an ordinary mismatch.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, element(u"strict")->validate()),
            "AS_STRICT_MIXED_CONTENTTYPE is currently not supported by TdomElement.validate.");
}
