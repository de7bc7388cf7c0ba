// The DOM's quick answers keep up with changes: tree positions from order numbers, named
// maps through their index, element lists from their cache.
#include <gtest/gtest.h>

#include "tests/xml/DomTestSupport.h"

namespace xml::testing {
namespace {

class DomTreeOrder : public DomFixture {};

TEST_F(DomTreeOrder, PositionsFollowChanges) {
  TdomElement* r = element(u"r", doc);
  TdomElement* a = element(u"a", r);
  TdomElement* b = element(u"b", r);
  TdomElement* a1 = element(u"a1", a);
  a->setAttribute(u"x", u"1");
  a->setAttribute(u"y", u"2");
  TdomAttr* x = a->getAttributeNode(u"x");
  TdomAttr* y = a->getAttributeNode(u"y");
  // The answer describes the argument as seen from the node that is asked: a answering "following"
  // to b means that b comes after a.
  auto following = TreePosition({Tree_Position_Following});
  auto preceding = TreePosition({Tree_Position_Preceding});
  EXPECT_EQ(a->compareTreePosition(b), following);
  EXPECT_EQ(b->compareTreePosition(a1), preceding);
  EXPECT_EQ(a1->compareTreePosition(a), TreePosition({Tree_Position_Ancestor, Tree_Position_Preceding}));
  EXPECT_EQ(r->compareTreePosition(a1), TreePosition({Tree_Position_Descendant, Tree_Position_Following}));
  // Attributes of one element have no order among themselves, so they are equivalent, without the
  // flag for being the same node.
  EXPECT_EQ(x->compareTreePosition(y), TreePosition({Tree_Position_Equivalent}));
  EXPECT_EQ(x->compareTreePosition(a1), following);  // attributes come before children
  EXPECT_EQ(a1->compareTreePosition(x), preceding);
  EXPECT_EQ(x->compareTreePosition(a), TreePosition({Tree_Position_Ancestor, Tree_Position_Preceding}));

  // Moves, insertions and new attributes are seen at once.
  r->insertBefore(b, a);
  EXPECT_EQ(a->compareTreePosition(b), preceding);
  EXPECT_EQ(x->compareTreePosition(b), preceding);
  TdomElement* c = doc->createElement(u"c");
  r->insertBefore(c, a);
  EXPECT_EQ(c->compareTreePosition(a1), following);
  EXPECT_EQ(c->compareTreePosition(b), preceding);
  b->setAttribute(u"z", u"3");
  TdomAttr* z = b->getAttributeNode(u"z");
  // Attributes take their place from their element. The children of r are now b, c, a, so x on a
  // follows z on b.
  EXPECT_EQ(z->compareTreePosition(x), following);
  EXPECT_EQ(z->compareTreePosition(c), following);
  // The attribute is taken off a before b receives it. Afterwards it ranks with z, its neighbour
  // on b, and before x.
  a->removeAttributeNode(y);
  b->setAttributeNode(y);
  EXPECT_EQ(y->compareTreePosition(z), TreePosition({Tree_Position_Equivalent}));
  EXPECT_EQ(y->compareTreePosition(x), following);
  // The tree is now r(c a(a1(b))), so a has become an ancestor of b, and z, carried along on b,
  // has moved behind c.
  a1->appendChild(b);
  EXPECT_EQ(b->compareTreePosition(a), TreePosition({Tree_Position_Ancestor, Tree_Position_Preceding}));
  EXPECT_EQ(c->compareTreePosition(z), following);

  // Outside the document tree the chains decide.
  TdomElement* loose = doc->createElement(u"loose");
  TdomElement* inner = element(u"inner", loose);
  TdomElement* second = element(u"second", loose);
  EXPECT_EQ(inner->compareTreePosition(second), following);
  // Nodes without a common root are only disconnected; no preceding or following flag comes with
  // it.
  EXPECT_EQ(inner->compareTreePosition(a), TreePosition({Tree_Position_Disconnected}));
  r->appendChild(loose);
  // Once loose is the last child of r, the same pair has an order: a comes before inner.
  EXPECT_EQ(inner->compareTreePosition(a), preceding);
  TdomDocument* other = implementation.createEmptyDocument(u"");
  EXPECT_EQ(other->compareTreePosition(a), TreePosition({Tree_Position_Disconnected}));
}

TEST_F(DomTreeOrder, NamedMapsFindItemsThroughChanges) {
  TdomElement* plain = element(u"plain", doc);
  // Names run from a0 to a29 with the number as value, so a lookup that hits the wrong item shows
  // up in its value.
  for (int i = 0; i < 30; ++i) plain->setAttribute(u"a" + IntToWide(i), IntToWide(i));
  TdomNamedNodeMap* map = plain->attributes();
  EXPECT_EQ(U8(map->getNamedItem(u"a17")->nodeValue()), "17");
  EXPECT_EQ(map->getNamedItem(u"b"), nullptr);
  // Removing, adding again under the same name and changing a value in place each have to be seen
  // through the map object fetched earlier.
  plain->removeAttribute(u"a17");
  EXPECT_EQ(map->getNamedItem(u"a17"), nullptr);
  plain->setAttribute(u"a17", u"again");
  EXPECT_EQ(U8(map->getNamedItem(u"a17")->nodeValue()), "again");
  plain->setAttribute(u"a3", u"changed");
  EXPECT_EQ(U8(map->getNamedItem(u"a3")->nodeValue()), "changed");

  TdomElement* ns = doc->createElementNS(u"urn:e", u"e:ns");
  for (int i = 0; i < 30; ++i) ns->setAttributeNS(u"urn:a", u"p:n" + IntToWide(i), IntToWide(i));
  TdomNamedNodeMap* nsMap = ns->attributes();
  // The lookup goes by namespace and local name, so p:n5 is found as n5, and not under another
  // namespace.
  TdomNode* n5 = nsMap->getNamedItemNS(u"urn:a", u"n5");
  ASSERT_NE(n5, nullptr);
  EXPECT_EQ(nsMap->getNamedItemNS(u"urn:other", u"n5"), nullptr);
  // A new prefix changes the node name but neither part of that key, so the same node must still
  // be found.
  n5->setPrefix(u"q");
  EXPECT_EQ(nsMap->getNamedItemNS(u"urn:a", u"n5"), n5);
  EXPECT_EQ(U8(n5->nodeName()), "q:n5");
}

TEST_F(DomTreeOrder, ElementListsFollowChanges) {
  TdomElement* r = element(u"r", doc);
  for (int i = 0; i < 50; ++i) element(u"i", r);
  // The list is fetched once and stays live; all later answers come from this object.
  TdomNodeList* items = doc->getElementsByTagName(u"i");
  ASSERT_EQ(items->length(), 50);
  // Indexes start at 0, so item(9) is the tenth. Asking for it and for the length first gives the
  // list answers that the removal then makes stale.
  TdomNode* tenth = items->item(9);
  EXPECT_EQ(items->item(49), r->lastChild());
  r->removeChild(tenth);
  EXPECT_EQ(items->length(), 49);
  EXPECT_NE(items->item(9), tenth);
  // One removed and one added bring the length from 49 back to 50, so only the item positions can
  // reveal an outdated list here.
  TdomElement* nested = element(u"i", r->firstChild());
  EXPECT_EQ(items->length(), 50);
  EXPECT_EQ(items->item(1), nested);  // document order: inside the first item
  EXPECT_EQ(items->indexOf(nested), 1);
}

}  // namespace
}  // namespace xml::testing
