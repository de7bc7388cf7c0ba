/*
 * Exercises the DOM's child lists, tag-name lists and named node maps against small trees built by
 * hand. Lists are fetched before the tree changes, so the later counts show whether they follow
 * it. The map tests cover replacing and removing nodes, the order in which a refused node is
 * checked, and who owns a node once it is in a map or has left it. Expected exceptions are
 * compared by their message text, so rewording a message breaks these tests.
 */
#include "tests/xml/DomTestSupport.h"

using namespace xml;
using namespace xml::testing;

using DomLists = DomFixture;

TEST_F(DomLists, ChildListIsLiveAndAnswersNilOutOfRange) {
  TdomElement* root = element(u"root");
  TdomNodeList* children = root->childNodes();
  // The list is taken while root is still childless, and the same pointer must count 2 after the
  // two appends below; a snapshot would stay at 0.
  EXPECT_EQ(children->length(), 0);
  TdomElement* a = element(u"a", root);
  TdomElement* b = element(u"b", root);
  EXPECT_EQ(children->length(), 2);
  EXPECT_EQ(children->item(1), b);
  // An index below zero or equal to the length gives null and does not throw, so callers can step
  // through item(i) until null.
  EXPECT_EQ(children->item(-1), nullptr);
  EXPECT_EQ(children->item(2), nullptr);
  EXPECT_EQ(children->indexOf(a), 0);
  // A list's own parent is not one of its children, so the search gives -1.
  EXPECT_EQ(children->indexOf(root), -1);
}

TEST_F(DomLists, ElementListsMatchDescendantsInDocumentOrder) {
  TdomElement* outer = element(u"a", doc);
  TdomNodeList* as = outer->getElementsByTagName(u"a");
  TdomNodeList* all = outer->getElementsByTagName(u"*");
  // The start element is not part of its own result: outer is itself an "a", yet the list is empty
  // until descendants arrive.
  EXPECT_EQ(as->length(), 0);
  TdomElement* inner = element(u"a", outer);
  TdomElement* b = element(u"b", outer);
  TdomElement* deep = element(u"a", b);
  EXPECT_EQ(as->length(), 2);  // live: sees elements added after it was made
  EXPECT_EQ(as->item(0), inner);
  // Document order is depth first: deep lies inside b, which follows inner, so it comes second
  // although it is nested lower.
  EXPECT_EQ(as->item(1), deep);
  EXPECT_EQ(as->item(2), nullptr);
  EXPECT_EQ(as->indexOf(deep), 1);
  EXPECT_EQ(as->indexOf(b), -1);
  EXPECT_EQ(all->length(), 3);
  EXPECT_EQ(outer->getElementsByTagName(u"a"), as);  // cached
  // Counted from the document, outer is a descendant too: outer, inner and deep make 3.
  EXPECT_EQ(doc->getElementsByTagName(u"a")->length(), 3);
  // Taking deep out of the tree must also show in a list that has already been counted and
  // indexed, so a remembered result may not outlive the change.
  b->removeChild(deep);
  EXPECT_EQ(as->length(), 1);

  TdomElement* nsRoot = doc->createElementNS(u"urn:x", u"x:r");
  outer->appendChild(nsRoot);
  TdomElement* nsChild = doc->createElementNS(u"urn:x", u"x:c");
  nsRoot->appendChild(nsChild);
  nsRoot->appendChild(doc->createElementNS(u"urn:y", u"y:c"));
  // The local name is matched, not the qualified one: x:c and y:c are both "c", and the namespace
  // argument tells them apart until "*" admits both.
  EXPECT_EQ(nsRoot->getElementsByTagNameNS(u"urn:x", u"c")->length(), 1);
  EXPECT_EQ(nsRoot->getElementsByTagNameNS(u"*", u"c")->length(), 2);
  // Item 0 is nsRoot and item 1 is nsChild; y:c belongs to urn:y and is left out.
  EXPECT_EQ(doc->getElementsByTagNameNS(u"urn:x", u"*")->item(1), nsChild);
}

// A walk that starts at an element without children must end there. If it moved on to the next
// sibling as it does deeper in the tree, it would find the two other "a" elements under root.
TEST_F(DomLists, MendChildlessStartStaysInside) {
  TdomElement* root = element(u"root", doc);
  TdomElement* empty = element(u"a", root);
  element(u"a", root);  // the next sibling must not be seen
  element(u"a", element(u"b", root));
  EXPECT_EQ(empty->getElementsByTagName(u"a")->length(), 0);
  EXPECT_EQ(empty->getElementsByTagName(u"*")->item(0), nullptr);
}

TEST_F(DomLists, NamedMapGetSetRemove) {
  TdomElement* e = element(u"e");
  TdomNamedNodeMap* map = e->attributes();
  TdomAttr* x = doc->createAttribute(u"x");
  // The result is the node that was displaced, so null means the name was free.
  EXPECT_EQ(map->setNamedItem(x), nullptr);
  EXPECT_EQ(map->getNamedItem(u"x"), x);
  EXPECT_EQ(map->setNamedItem(x), nullptr);  // the same attribute again: nothing changes
  EXPECT_EQ(map->length(), 1);
  TdomAttr* x2 = doc->createAttribute(u"x");
  // A different attribute of the same name takes the place of x, which is handed back without an
  // owner element.
  EXPECT_EQ(map->setNamedItem(x2), x);
  EXPECT_EQ(x->ownerElement(), nullptr);
  EXPECT_EQ(map->getNamedItem(u"x"), x2);
  EXPECT_EQ(map->getNamedItem(u"none"), nullptr);
  EXPECT_EQ(map->removeNamedItem(u"x"), x2);
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, map->removeNamedItem(u"x")), "Node not found error.");
  // The displaced x still exists but is no longer in the map, and removing by node refuses it just
  // as removing by a missing name does.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, map->removeItem(x)), "Node not found error.");
}

// The checks run in this order; each case passes the checks before the one it breaks.
TEST_F(DomLists, NamedMapCheckOrder) {
  TdomElement* e = element(u"e");
  TdomElement* nsElement = doc->createElementNS(u"urn:x", u"x:e");
  TdomAttr* owned = doc->createAttribute(u"owned");
  // Gives the attribute an owner element, which the in-use case at the end needs.
  element(u"o")->setAttributeNode(owned);
  TDomImplementation otherImplementation;
  TdomDocument* otherDoc = otherImplementation.createEmptyDocument(u"");
  TdomElement* readonly = element(u"r");
  readonly->SetIsReadonly(true);
  TdomAttr* fresh = doc->createAttribute(u"fresh");

  // A map of an element made with a namespace refuses the plain methods, and a map of a plain
  // element refuses the NS ones; lookups are held to this as well as changes.
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, nsElement->attributes()->setNamedItem(fresh)), "Namespace error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, nsElement->attributes()->getNamedItem(u"a")), "Namespace error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, e->attributes()->setNamedItemNS(fresh)), "Namespace error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, readonly->attributes()->setNamedItem(fresh)),
            "No modification allowed error.");
  // The node is an attribute, the right kind for this map, so the foreign document is its one
  // fault.
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, e->attributes()->setNamedItem(otherDoc->createAttribute(u"a"))),
            "Wrong document error.");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, e->attributes()->setNamedItem(doc->createTextNode(u"t"))),
            "Hierarchy request error.");
  // A map that admits elements shows the parent check.
  std::vector<TCustomOwnedNode*> list;
  // The bit mask names the node types the map admits, here elements, and the nodes are kept in the
  // caller's vector, which is why its size can be checked below.
  TdomNamedNodeMap elements(e, false, 1u << ntElement_Node, &list);
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, elements.setNamedItem(element(u"c", element(u"p")))), "Inuse node error.");
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, e->attributes()->setNamedItem(owned)), "Inuse attribute error.");
  EXPECT_EQ(e->attributes()->length(), 0);  // refusals leave the map unchanged
  EXPECT_EQ(list.size(), 0u);
}

TEST_F(DomLists, DocumentTypeMapsHoldEntitiesAndNotations) {
  TdomDocumentType* doctype = implementation.createDocumentType(u"d", u"", u"");
  TdomDocument* typed = implementation.createDocument(u"root", doctype);
  TdomEntity* entity = typed->createEntity(u"ent", u"", u"", u"");
  // The entity comes from the same document and is of the right type, so the refusal can come from
  // nothing but the read-only state.
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, doctype->entities()->setNamedItem(entity)),
            "No modification allowed error.");  // a document type is read-only
  // Needed for the notations check too: read-only is tested before the node type, so without this
  // line the wrong type would be reported as a forbidden modification.
  doctype->SetIsReadonly(false);
  EXPECT_EQ(doctype->entities()->setNamedItem(entity), nullptr);
  EXPECT_EQ(doctype->entities()->getNamedItem(u"ent"), entity);
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, doctype->notations()->setNamedItem(entity)),
            "Hierarchy request error.");
}

TEST_F(DomLists, OwnerMapOwnsSortedNodes) {
  // The predicate decides which nodes the map accepts; the text node below fails it and is
  // refused.
  TdomOwnerNamedNodeMap map([](const TdomNode* n) { return n->nodeType() == ntElement_Node; });
  TDomImplementation own;
  TdomDocument* d = own.createEmptyDocument(u"");
  // The map frees its nodes: they are made without an owning document.
  auto* b = new TdomElement(nullptr, u"", u"b", false);
  auto* a = new TdomElement(nullptr, u"", u"a", false);
  map.add(b);
  map.add(a);
  // b was added first, yet a stands at index 0: order follows the name, not the time of adding.
  EXPECT_EQ(map.item(0), a);
  EXPECT_EQ(map.indexOfName(u"b"), 1);
  EXPECT_TRUE(map.hasNamedItem(u"a"));
  EXPECT_EQ(map.getNamedItem(u"z"), nullptr);
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, map.add(d->createTextNode(u"t"))), "Hierarchy request error.");
  auto* duplicate = new TdomElement(nullptr, u"", u"a", false);
  EXPECT_THROW(map.add(duplicate), EStringListError);
  // A refused add leaves ownership with the caller, so the duplicate has to be freed here.
  delete duplicate;
  // With two entries the valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(XML_MESSAGE_OF(EStringListError, map.Delete(2)), "List index out of bounds (2)");
  EXPECT_EQ(map.extract(a), a);
  EXPECT_EQ(XML_MESSAGE_OF(EStringListError, map.extract(a)), "Item not found");
  // Extracting hands ownership back, unlike the removal by name below, which frees the node
  // itself.
  delete a;
  // Returns the index the node had, 0 now that a is gone, or -1 when the name is absent.
  EXPECT_EQ(map.removeAndFreeByName(u"b"), 0);
  EXPECT_EQ(map.removeAndFreeByName(u"b"), -1);
  // Left in the map on purpose: its destructor has to free this node.
  map.add(new TdomElement(nullptr, u"", u"c", false));
}
