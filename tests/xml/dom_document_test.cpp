/*
 * Exercises TdomDocument: the children it accepts, import, cached lists, the ID index, models,
 * validation, and the memory its nodes live in. The tests start from the fixture's doc and
 * implementation and make further documents where they need an empty or independent one.
 * Validation ties several parts together: it checks the tree against the declared models, sends
 * its reports through the implementation and fills the ID index, so a test validates before it
 * expects getElementById to find an element. Freeing a document ends the life of its nodes,
 * attached or not, which the last tests check with large trees.
 */
#include "tests/xml/DomTestSupport.h"

#include <cstdint>
#include <cstring>
#include <functional>

using namespace xml;
using namespace xml::testing;

using DomDocument = DomFixture;

TEST_F(DomDocument, ChildRules) {
  TdomDocumentTypeDecl* decl = doc->createDocumentTypeDecl(u"root", u"", u"", u"");
  doc->appendChild(decl);
  // A null reference node means insertion at the end.
  TdomNode* inserted = doc->insertBefore(doc->createElement(u"root"), nullptr);
  EXPECT_EQ(inserted, doc->lastChild());  // after the declaration
  // The document already has an element, and it may hold only one.
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, doc->appendChild(doc->createElement(u"second"))),
            "Hierarchy request error.");
  doc->appendChild(doc->createComment(u"after"));
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err,
                           doc->insertBefore(doc->createDocumentTypeDecl(u"d", u"", u"", u""), nullptr)),
            "Hierarchy request error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, doc->appendChild(nullptr)), "Not supported error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, doc->replaceChild(nullptr, decl)), "Not supported error.");
  TdomElement* root = doc->documentElement();
  TdomElement* replacement = doc->createElement(u"root2");
  // The element being replaced must not count against the limit of one, or root2 would be refused
  // as a second document element. The call returns the node that was taken out.
  EXPECT_EQ(doc->replaceChild(replacement, root), root);  // the document element replaced by itself is fine
  // Here the declaration is replaced, not the element, so the new element would stand beside root2
  // and is refused.
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, doc->replaceChild(doc->createElement(u"x"), decl)),
            "Hierarchy request error.");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, doc->appendChild(doc->createTextNode(u"t"))),
            "Nodes of type TdomText are not allowed as children of nodes of type TdomDocument");
  EXPECT_EQ(doc->doctypeDecl(), decl);
  EXPECT_EQ(doc->documentElement(), replacement);
}

// A fragment is accepted or refused as a whole. If its children were checked one at a time while
// moving, the ones before the refused child would already have left the fragment, and the caller
// would be left with two half-filled nodes.
TEST_F(DomDocument, MendFragmentIsCheckedAgainstTheDocumentBeforeAnyChildMoves) {
  doc->appendChild(doc->createElement(u"root"));
  TdomDocumentFragment* fragment = doc->createDocumentFragment();
  // The comment would be welcome by itself and comes first, so it is the node that would move too
  // early.
  TdomComment* comment = doc->createComment(u"c");
  fragment->appendChild(comment);
  fragment->appendChild(doc->createElement(u"second"));
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, doc->appendChild(fragment)), "Hierarchy request error.");
  EXPECT_EQ(comment->parentNode(), fragment);  // nothing moved
  EXPECT_EQ(doc->childNodes()->length(), 1);

  TdomDocument* empty = implementation.createEmptyDocument(u"");
  // Either element alone would fit into the empty document; only the two together break the limit,
  // so the check has to count across the fragment.
  TdomDocumentFragment* twoRoots = empty->createDocumentFragment();
  twoRoots->appendChild(empty->createElement(u"a"));
  twoRoots->appendChild(empty->createElement(u"b"));
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, empty->appendChild(twoRoots)), "Hierarchy request error.");
  EXPECT_FALSE(empty->hasChildNodes());

  // An element may not come before the document type declaration.
  TdomDocumentTypeDecl* decl = empty->createDocumentTypeDecl(u"r", u"", u"", u"");
  empty->appendChild(decl);
  TdomDocumentFragment* early = empty->createDocumentFragment();
  // The comment may stand before the declaration but the element may not, so the position of
  // insertion matters as well as the kinds of node.
  early->appendChild(empty->createComment(u"c"));
  early->appendChild(empty->createElement(u"r"));
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, empty->insertBefore(early, decl)), "Hierarchy request error.");
  EXPECT_EQ(early->childNodes()->length(), 2);

  // Text is checked before anything moves too.
  TdomDocumentFragment* withText = empty->createDocumentFragment();
  withText->appendChild(empty->createComment(u"c"));
  withText->appendChild(empty->createTextNode(u"t"));
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, empty->appendChild(withText)),
            "Nodes of type TdomText are not allowed as children of nodes of type TdomDocument");
  EXPECT_EQ(withText->childNodes()->length(), 2);

  // The earlier refusal left both children in the fragment, so it can be used again: the
  // declaration, the comment and the element make three.
  empty->appendChild(early);  // after the declaration it fits
  EXPECT_EQ(empty->childNodes()->length(), 3);
}

TEST_F(DomDocument, CreateDocumentElement) {
  // The space makes the name invalid, and the failed call adds no element, so the next one can
  // still create the root.
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, doc->createDocumentElement(u"a b")), "Invalid character error.");
  doc->createDocumentElement(u"root");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, doc->createDocumentElement(u"again")), "Hierarchy request error.");
  // A second document is needed because doc now has its root element.
  TdomDocument* nsDoc = implementation.createEmptyDocument(u"");
  // A prefix without a namespace URI is refused, and so is the name with two colons below. Neither
  // leaves an element behind, which lets the last call succeed.
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, nsDoc->createDocumentElementNS(u"", u"p:root")), "Namespace error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, nsDoc->createDocumentElementNS(u"urn:x", u"a:b:c")), "Namespace error.");
  EXPECT_EQ(U8(nsDoc->createDocumentElementNS(u"urn:x", u"p:root")->namespaceURI()), "urn:x");
}

TEST_F(DomDocument, ImportCopiesSpecifiedAttributesAndRefusesDocuments) {
  // The source belongs to another implementation, so the import crosses both documents and
  // implementations.
  TDomImplementation otherImplementation;
  TdomDocument* source = otherImplementation.createDocument(u"src", nullptr);
  TdomElement* root = source->documentElement();
  root->setAttribute(u"kept", u"1");
  TdomAttr* fromDeclaration = source->createAttribute(u"default");
  // Marks the attribute as not set explicitly, as one filled in from a declaration would be. The
  // import copies kept and leaves this one out.
  fromDeclaration->setSpecified(false);
  root->setAttributeNode(fromDeclaration);
  root->appendChild(source->createTextNode(u"t"));
  root->appendChild(source->createProcessingInstruction(u"pi", u"data"));
  auto* copy = static_cast<TdomElement*>(doc->importNode(root, true));
  EXPECT_EQ(copy->ownerDocument(), doc);
  EXPECT_TRUE(copy->hasAttribute(u"kept"));
  EXPECT_FALSE(copy->hasAttribute(u"default"));
  // The instruction was the source's last child, so finding its data here shows that the deep copy
  // brought the children along.
  EXPECT_EQ(U8(copy->lastChild()->nodeValue()), "data");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, doc->importNode(source, true)), "Not supported error.");
}

TEST_F(DomDocument, CachedListsIdIndexAndUri) {
  // Asked for before any matching element exists. The same name returns the same list object, and
  // the list is live: its length becomes 1 once an element is added, without asking again.
  TdomNodeList* list = doc->getElementsByTagName(u"a");
  EXPECT_EQ(doc->getElementsByTagName(u"a"), list);
  element(u"a", doc);
  EXPECT_EQ(list->length(), 1);
  doc->setDocumentURI(u"http://example.com/x.xml");
  // The space in the host and the escape zz, which is not hexadecimal, break the URI syntax. The
  // refused value does not replace the earlier one, as the next check shows.
  EXPECT_EQ(XML_MESSAGE_OF(ESyntax_Err, doc->setDocumentURI(u"http://exa mple.com/%zz")), "Syntax error.");
  EXPECT_EQ(U8(doc->baseURI()), "http://example.com/x.xml");
  EXPECT_EQ(doc->getElementById(u"nothing"), nullptr);
}

TEST_F(DomDocument, BuildModelsOnceAndReportMissingSubsets) {
  EXPECT_TRUE(doc->buildASModels());  // no declaration: nothing to build
  EXPECT_EQ(doc->asModels()->length(), 0);
  declare(u"e=v");
  // The model is already there after declare, so building again is refused as an invalid state
  // rather than adding a second copy.
  EXPECT_EQ(doc->asModels()->length(), 1);
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_State_Err, doc->buildASModels()), "Invalid state error.");

  TdomDocument* external = implementation.createEmptyDocument(u"file:///ext.xml");
  external->appendChild(external->createDocumentTypeDecl(u"r", u"", u"ext.dtd", u""));
  EXPECT_FALSE(external->buildASModels());  // no handler: the subset is not found
  // The report names no path: what the system id points at stays unsaid.
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_EXTERNAL_SUBSET_NOT_FOUND, ""}}));

  // The handler stands on the implementation, so it serves every document made from it and stays
  // set for the last part of this test too.
  implementation.OnExternalParsedEntity = [](void*, const std::u16string&, std::u16string&, std::u16string&,
                                             std::unique_ptr<std::istream>& stream, TXmlParserAction& action) {
    stream = std::make_unique<std::istringstream>("x=from the external subset");
    action = paOK;
  };
  TdomDocument* both = implementation.createEmptyDocument(u"file:///both.xml");
  both->appendChild(both->createDocumentTypeDecl(u"r", u"", u"ext.dtd", u"i=internal"));
  EXPECT_TRUE(both->buildASModels());
  // One model comes from the internal subset and one from the external subset.
  EXPECT_EQ(both->asModels()->length(), 2);
  std::u16string value;
  EXPECT_TRUE(both->asModels()->getEntityValue(u"x", value));
  EXPECT_EQ(U8(value), "from the external subset");

  TdomDocument* broken = implementation.createEmptyDocument(u"");
  // The first line is a valid declaration and the second is not, so the parser fails after it has
  // already taken in good.
  broken->appendChild(broken->createDocumentTypeDecl(u"r", u"", u"ext.dtd", u"good=1\nnot a declaration"));
  EXPECT_EQ(XML_MESSAGE_OF(EParserException, broken->buildASModels()), "Parser error.");
  ASSERT_EQ(broken->asModels()->length(), 1);  // the models made so far stay
  EXPECT_TRUE(broken->asModels()->getEntityDecl(u"good"));
}

TEST_F(DomDocument, ValidationReports) {
  TdomDocument* empty = implementation.createEmptyDocument(u"");
  // This document has no root element. Its report is the first entry in the errors compared at the
  // end, since the list gathers the reports of both failed validations.
  EXPECT_FALSE(empty->validateDocument(0));
  declare(u"id:root/key\nelement:child");
  TdomElement* root = element(u"root", doc);
  root->setAttribute(u"key", u"k1");
  element(u"child", root);
  // A successful validation fills the ID index, which is why k1 can be looked up on the next line.
  EXPECT_TRUE(doc->validateDocument(0));
  EXPECT_EQ(doc->getElementById(u"k1"), root);
  // No declaration names this element type, so the same tree that was valid a moment ago now
  // fails.
  element(u"stranger", root);
  EXPECT_FALSE(doc->validateDocument(0));
  EXPECT_EQ(doc->getElementById(u"k1"), nullptr);  // the index is cleared after a failure
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_ROOT_NOT_FOUND, ""}, {ET_ELEMENT_TYPE_DECL_NOT_FOUND, "stranger"}}));
}

// A freed element or ID attribute leaves the index: looking its ID up afterwards read freed
// memory, or found whatever was made in its place.
TEST_F(DomDocument, MendFreedNodesLeaveTheIdIndex) {
  // Makes key the ID attribute of both root and item, so that validation indexes r1 and i1.
  declare(u"id:root/key\nid:item/key");
  struct Case {
    const char* what;
    std::function<void(TdomElement* root, TdomElement* item)> change;
    // Whether r1 must still be found afterwards. Clearing the root also drops its own ID, while
    // the other changes touch only the item.
    bool rootStays;
  } cases[] = {
      {"element removed and freed", [](TdomElement* root, TdomElement* item) { delete root->removeChild(item); }, true},
      {"attribute removed and freed",
       [](TdomElement*, TdomElement* item) { delete item->removeAttribute(u"key"); }, true},
      {"document element cleared", [](TdomElement* root, TdomElement*) { root->Clear(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A document takes one element, so the root left by the previous case has to go first. In the
    // first round there is none.
    if (TdomElement* old = doc->documentElement()) delete doc->removeChild(old);
    TdomElement* root = element(u"root", doc);
    root->setAttribute(u"key", u"r1");
    TdomElement* item = element(u"item", root);
    item->setAttribute(u"key", u"i1");
    // Fills the index; without this the lookups after the change would find nothing for the wrong
    // reason.
    ASSERT_TRUE(doc->validateDocument(0));
    ASSERT_EQ(doc->getElementById(u"i1"), item);
    c.change(root, item);
    // Nodes made now may take the freed memory.
    for (int i = 0; i < 8; ++i) element(u"item", root)->setAttribute(u"key", u"new");
    // In the second case the item is still in the tree and only its attribute is gone, yet the ID
    // must no longer lead to it.
    EXPECT_EQ(doc->getElementById(u"i1"), nullptr);
    EXPECT_EQ(doc->getElementById(u"r1"), c.rootStays ? root : nullptr);
  }
  delete doc->removeChild(doc->documentElement());
  EXPECT_EQ(doc->getElementById(u"r1"), nullptr);
}

// Validation said an entity reference could not be resolved without naming it.
TEST_F(DomDocument, MendUnresolvableReferencesAreNamed) {
  declare(u"element:root\npicture!gif");
  TdomElement* root = element(u"root", doc);
  // The name nope is referenced twice, but the message lists it once.
  for (const char16_t* name : {u"nope", u"picture", u"nope"}) root->appendChild(doc->createEntityReference(name));
  std::vector<std::string> messages;
  // Keeps only the reports of this one type, since validation may report other errors about the
  // same tree.
  implementation.OnError = [&](void*, const TdomError& error, bool&) {
    if (error.ErrorType() == ET_UNRESOLVABLE_ENTITY_REFERENCE) messages.push_back(U8(error.GetMessage()));
  };
  EXPECT_FALSE(doc->validateDocument(0));
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "ERROR: in document file:///doc.xml  -- Unresolvable entity reference: &nope;, &picture;");
}

TEST_F(DomDocument, MendDuplicateIdIsReported) {
  // The two IDs belong to different element types, but a value has to be unique in the whole
  // document. The clash is reported once, with the value.
  declare(u"id:root/key\nid:item/key");
  TdomElement* root = element(u"root", doc);
  root->setAttribute(u"key", u"same");
  element(u"item", root)->setAttribute(u"key", u"same");
  EXPECT_FALSE(doc->validateDocument(0));
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_DUPLICATE_ID_VALUE, "same"}}));
}

TEST_F(DomDocument, WrongRootAndUnresolvableReferences) {
  declare(u"element:other");
  TdomElement* root = element(u"other", doc);
  root->appendChild(doc->createEntityReference(u"undeclared"));
  EXPECT_FALSE(doc->validateDocument(0));
  // Makes sure that both indexes below exist, and allows further reports after them.
  ASSERT_GE(errors.size(), 2u);
  // The unresolved reference is reported before the root's type, so the order of these checks is
  // part of what is tested. The element type other is declared, which alone does not make it the
  // right root.
  EXPECT_EQ(errors[0].type, ET_UNRESOLVABLE_ENTITY_REFERENCE);
  EXPECT_EQ(errors[1].type, ET_WRONG_ROOT_ELEMENT_TYPE);
}

TEST_F(DomDocument, FreeTreeWalkerAndClearDetachedIterators) {
  TdomElement* root = element(u"root", doc);
  TdomTreeWalker* walker = doc->createTreeWalker(root, TdomWhatToShow().set(), nullptr, true);
  // Takes the pointer by reference and sets it to null, so the caller keeps no dangling pointer.
  doc->freeTreeWalker(walker);
  EXPECT_EQ(walker, nullptr);
  // Made directly and not by the document. Although its root belongs to doc, the document does not
  // know this walker and refuses to free it; deleting an object on the stack would be undefined
  // behavior.
  TdomTreeWalker stranger(root, TdomWhatToShow().set(), nullptr, true);
  TdomTreeWalker* strangerPointer = &stranger;
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, doc->freeTreeWalker(strangerPointer)), "Wrong document error.");
  TdomNodeIterator* iterator = doc->createNodeIterator(root, TdomWhatToShow().set(), nullptr, true);
  doc->createNodeIterator(root, TdomWhatToShow().set(), nullptr, true);
  iterator->detach();
  // Removes the detached iterator and keeps the other, so one of two remains.
  doc->clearInvalidNodeIterators();
  EXPECT_EQ(doc->nodeIterators().size(), 1u);
}

// A document's nodes come from its pool: removed nodes stay usable until the document
// goes, freed memory serves the next node, and a node made on the heap lives beside them.
TEST_F(DomDocument, NodesLiveUntilTheirDocumentWhateverTheirMemory) {
  TdomElement* root = doc->createElement(u"root");
  doc->appendChild(root);
  std::vector<TdomElement*> items;
  for (int i = 0; i < 5000; ++i) {  // past one block of the pool
    TdomElement* item = doc->createElement(u"item");
    item->setAttribute(u"n", u"value number " + IntToWide(i));
    item->appendChild(doc->createTextNode(u"text of item " + IntToWide(i)));
    root->appendChild(item);
    items.push_back(item);
  }
  // Removed but not deleted: the node has no parent now but still belongs to the document, and its
  // attribute and text are read again below.
  TdomNode* kept = root->removeChild(items[10]);
  // Deleting gives the memory of items 20 to 39 back while the document lives, so the comments
  // made below can be placed there.
  for (int i = 20; i < 40; ++i) delete root->removeChild(items[static_cast<std::size_t>(i)]);
  // Made with plain new instead of a factory method, so its memory does not come from the pool,
  // although it hangs in the same tree.
  auto* onHeap = new TdomElement(doc, u"", u"heap", false);
  root->appendChild(onHeap);
  for (int i = 0; i < 20; ++i) root->appendChild(doc->createComment(u"reusing freed memory"));
  EXPECT_EQ(kept->parentNode(), nullptr);
  EXPECT_EQ(static_cast<TdomElement*>(kept)->getAttribute(u"n"), u"value number 10");
  EXPECT_EQ(kept->textContent(), u"text of item 10");
  EXPECT_EQ(items[4999]->getAttribute(u"n"), u"value number 4999");
  // From 5000 items, one is kept aside and 20 are deleted, then the heap element and 20 comments
  // are added, which comes to 5000 again.
  EXPECT_EQ(root->childNodes()->length(), 5000 - 1 - 20 + 1 + 20);  // before the moves below
  EXPECT_EQ(onHeap->parentNode(), root);
  // Links in every direction when the document goes: an attribute older than its element,
  // a detached subtree, a fragment never inserted, nodes moved after they were made.
  TdomAttr* older = doc->createAttribute(u"older");
  TdomElement* younger = doc->createElement(u"younger");
  younger->setAttributeNode(older);
  items[100]->appendChild(younger);
  TdomNode* subtree = root->removeChild(items[200]);
  subtree->appendChild(doc->createElement(u"inside"));
  TdomDocumentFragment* fragment = doc->createDocumentFragment();
  fragment->appendChild(items[300]);
  fragment->appendChild(doc->createComment(u"loose"));
  // Moves the text node from item 5 to item 400, so a parent may be younger than its child's first
  // parent.
  items[400]->appendChild(items[5]->firstChild());
  EXPECT_EQ(younger->getAttributeNode(u"older"), older);
  // Frees the attached and detached nodes together, including kept, subtree and the fragment, so
  // none of these pointers may be used afterwards.
  implementation.freeDocument(doc);
  EXPECT_EQ(doc, nullptr);
}

// Documents large enough for the pool's large blocks: a freed document's blocks serve the
// next documents, and two documents living at once never share one.
TEST_F(DomDocument, LargeDocumentsReuseTheMemoryOfFreedOnesWithoutSharingIt) {
  constexpr int kItems = 40000;  // well past the small blocks
  auto fill = [](TdomDocument* document, const std::u16string& tag, int from, int to) {
    // The function is called repeatedly for growing ranges, and only the first call may create the
    // root.
    if (!document->documentElement()) document->appendChild(document->createElement(u"root"));
    for (int i = from; i < to; ++i) {
      TdomElement* item = document->createElement(tag);
      item->setAttribute(u"n", IntToWide(i));
      item->appendChild(document->createTextNode(tag + u" " + IntToWide(i)));
      document->documentElement()->appendChild(item);
    }
  };
  auto holds = [](TdomDocument* document, const std::u16string& tag) {
    // Walks the children by sibling links and checks tag, number and text at each step. The count
    // must also come to exactly kItems, so a missing or surplus node fails as well.
    int i = 0;
    for (TdomNode* item = document->documentElement()->firstChild(); item; item = item->nextSibling(), ++i)
      if (item->nodeName() != tag || static_cast<TdomElement*>(item)->getAttribute(u"n") != IntToWide(i) ||
          item->textContent() != tag + u" " + IntToWide(i))
        return false;
    return i == kItems;
  };
  fill(doc, u"first", 0, kItems);
  ASSERT_TRUE(holds(doc, u"first"));
  // Freed before the next two are made, so that its blocks are available to them.
  implementation.freeDocument(doc);
  TdomDocument* second = implementation.createEmptyDocument(u"file:///second.xml");
  TdomDocument* third = implementation.createEmptyDocument(u"file:///third.xml");
  // Forty rounds of 1000 items per document.
  for (int i = 0; i < kItems; i += 1000) {  // in turns, so that both take blocks as they grow
    fill(second, u"second", i, i + 1000);
    fill(third, u"third", i, i + 1000);
  }
  EXPECT_TRUE(holds(second, u"second"));
  EXPECT_TRUE(holds(third, u"third"));
  implementation.freeDocument(second);
  // Freeing second must leave every item of third as it was; a shared block would show up here.
  EXPECT_TRUE(holds(third, u"third"));
  implementation.freeDocument(third);
}

TEST(DomNodePool, HandsOutSeparateAlignedMemoryAndReusesWhatIsFreed) {
  TdomNodePool pool;
  std::vector<std::pair<unsigned char*, std::size_t>> cells;
  for (std::size_t i = 0; i < 30000; ++i) {  // past the small blocks into large ones
    // The sizes run from 24 to 264 in steps of 40 and repeat every seven cells. On average a cell
    // has 144 bytes, about 4.3 million bytes in all. As 24 is no multiple of 16, the pool has to
    // round up where the strictest alignment is 16.
    std::size_t size = 24 + (i % 7) * 40;
    auto* cell = static_cast<unsigned char*>(pool.allocate(size));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(cell) % alignof(std::max_align_t), 0u);
    // The pattern repeats every 251 cells and the sizes every seven, so neighboring cells hold
    // different bytes and an overlap changes a value that is checked below.
    std::memset(cell, static_cast<int>(i % 251), size);
    cells.emplace_back(cell, size);
  }
  for (std::size_t i = 0; i < cells.size(); ++i)  // no cell overlaps another
    for (std::size_t k = 0; k < cells[i].second; ++k) ASSERT_EQ(cells[i].first[k], i % 251) << i;
  // Only the even cells go back, each with the size it was allocated with. The odd ones stay in
  // use between the gaps.
  for (std::size_t i = 0; i < cells.size(); i += 2) pool.release(cells[i].first, cells[i].second);
  for (std::size_t i = 0; i < cells.size(); i += 2) {
    auto* cell = static_cast<unsigned char*>(pool.allocate(cells[i].second));
    // Overwrites the whole new cell, so that one reaching into a neighbor would spoil the pattern
    // of an odd cell.
    std::memset(cell, 0xEE, cells[i].second);
  }
  for (std::size_t i = 1; i < cells.size(); i += 2)  // the cells still held are untouched
    for (std::size_t k = 0; k < cells[i].second; ++k) ASSERT_EQ(cells[i].first[k], i % 251) << i;
}
