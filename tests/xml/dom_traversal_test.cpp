/*
 * Checks tree walkers and node iterators over one small tree: what type masks and filters hide,
 * the order of steps both ways, and where a cursor lands when nodes around it are removed, cleared
 * or freed. The DomTraversal constructor builds that tree inside the document, so a test starts
 * from the same shape. The document creates the walkers and iterators; the later tests change the
 * tree behind their backs and then ask for the current position and the next steps.
 */
#include "tests/xml/DomTestSupport.h"

using namespace xml;
using namespace xml::testing;

namespace {

// Answers by node name: names in skip are skipped, names in reject rejected.
class NameFilter : public TdomNodeFilter {
 public:
  // Each argument holds a single name, compared whole. Skip is tested first, so a node matching
  // both is skipped, not rejected.
  NameFilter(std::u16string skip, std::u16string reject) : skip_(std::move(skip)), reject_(std::move(reject)) {}
  TdomFilterResult acceptNode(TdomNode* node) override {
    if (node->nodeName() == skip_) return filter_skip;
    if (node->nodeName() == reject_) return filter_reject;
    return filter_accept;
  }

 private:
  std::u16string skip_, reject_;
};

const TdomWhatToShow kAll = TdomWhatToShow().set();
const TdomWhatToShow kElements = NodeTypes({ntElement_Node});

}  // namespace

// root( a( a1 a2( deep ) ) b c )
class DomTraversal : public DomFixture {
 protected:
  // Creation order fixes document order, because element() puts the new node into the parent it is
  // given. Expected strings such as "a a1 a2 deep b c " depend on it.
  DomTraversal() {
    root = element(u"root", doc);
    a = element(u"a", root);
    a1 = element(u"a1", a);
    a2 = element(u"a2", a);
    deep = element(u"deep", a2);
    b = element(u"b", root);
    c = element(u"c", root);
  }

  // Collects from wherever the iterator stands, not from its root, and leaves it past the last
  // node. Every name is followed by a space, so expected strings end in one.
  std::string walk(TdomNodeIterator* iterator) {
    std::string names;
    while (TdomNode* n = iterator->nextNode()) names += U8(n->nodeName()) + " ";
    return names;
  }

  // Plain pointers into the tree. Once a test deletes a2, neither a2 nor deep may be used any
  // more.
  TdomElement *root, *a, *a1, *a2, *deep, *b, *c;
};

TEST_F(DomTraversal, WalkerSeesOnlyMaskedNodes) {
  TdomElement* holder = element(u"holder");
  // The text node comes first, so firstChild() has to pass over it to reach an element.
  holder->appendChild(doc->createTextNode(u"t"));
  TdomElement* first = element(u"first", holder);
  TdomElement* second = element(u"second", holder);
  TdomTreeWalker* walker = doc->createTreeWalker(holder, kElements, nullptr, true);
  EXPECT_EQ(walker->firstChild(), first);
  EXPECT_EQ(walker->nextSibling(), second);
  // A step that finds nothing returns null and leaves the walker in place, which is why
  // currentNode() is still second.
  EXPECT_EQ(walker->nextSibling(), nullptr);
  EXPECT_EQ(walker->currentNode(), second);
  EXPECT_EQ(walker->parentNode(), holder);
  EXPECT_EQ(walker->parentNode(), nullptr);  // the root's parent is out of view
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, walker->setCurrentNode(nullptr)), "Not supported error.");
}

TEST_F(DomTraversal, WalkerFiltersSkipAndReject) {
  NameFilter skipA(u"a", u"");
  // The filter is a local passed by address, so it has to stay in scope as long as the walker is
  // used.
  TdomTreeWalker* skipping = doc->createTreeWalker(root, kAll, &skipA, true);
  EXPECT_EQ(skipping->firstChild(), a1);  // a's children in a's place
  // The skipped a is passed over on the way up as well: from a1 the walker goes straight to root.
  EXPECT_EQ(skipping->parentNode(), root);
  NameFilter rejectA(u"", u"a");
  TdomTreeWalker* rejecting = doc->createTreeWalker(root, kAll, &rejectA, true);
  EXPECT_EQ(rejecting->firstChild(), b);  // a's whole subtree hidden
  std::string order;
  TdomTreeWalker* all = doc->createTreeWalker(root, kAll, nullptr, true);
  while (TdomNode* n = all->nextNode()) order += U8(n->nodeName()) + " ";
  // A walker starts on its root, so the first nextNode() gives a. An iterator starts before its
  // root and returns the root first.
  EXPECT_EQ(order, "a a1 a2 deep b c ");
  all->setCurrentNode(b);
  EXPECT_EQ(all->previousNode(), deep);  // the deepest last node of the previous sibling
  EXPECT_EQ(all->previousNode(), a2);
}

TEST_F(DomTraversal, IteratorStepsBothWays) {
  TdomNodeIterator* iterator = doc->createNodeIterator(root, kAll, nullptr, true);
  EXPECT_EQ(iterator->nextNode(), root);
  // The root was already taken by the call above, so walk() gathers only the rest and ends after
  // c.
  EXPECT_EQ(walk(iterator), "a a1 a2 deep b c ");
  // The iterator stands between nodes. At the end it is after c, so the first step back returns c
  // again.
  EXPECT_EQ(iterator->previousNode(), c);
  EXPECT_EQ(iterator->previousNode(), b);
  EXPECT_EQ(iterator->previousNode(), deep);
  NameFilter skipA2(u"a2", u"");
  TdomNodeIterator* filtered = doc->createNodeIterator(a, kAll, &skipA2, true);
  EXPECT_EQ(walk(filtered), "a a1 deep ");  // skipping means only the node itself, in an iterator
  iterator->detach();
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_State_Err, iterator->nextNode()), "Invalid state error.");
}

TEST_F(DomTraversal, MendRemovingTheReferenceNodeStandingAfterIt) {
  TdomNodeIterator* iterator = doc->createNodeIterator(root, kAll, nullptr, true);
  // Stops just after a2, with a2 as the reference node and deep not yet visited.
  while (iterator->nextNode() != a2) {
  }
  a->removeChild(a2);  // the reference (after it) moves to the node before: a1
  EXPECT_EQ(iterator->referenceNode(), a1);
  // Deep left the tree together with a2, so b is what follows a1 in document order.
  EXPECT_EQ(iterator->nextNode(), b);  // nothing skipped
  EXPECT_EQ(iterator->previousNode(), b);
  EXPECT_EQ(iterator->previousNode(), a1);
}

TEST_F(DomTraversal, MendRemovingTheReferenceNodeStandingBeforeIt) {
  TdomNodeIterator* iterator = doc->createNodeIterator(root, kAll, nullptr, true);
  while (iterator->nextNode() != a2) {
  }
  // Turning round returns the same node again; only the side of a2 on which the iterator stands
  // changes.
  EXPECT_EQ(iterator->previousNode(), a2);  // now standing before a2
  a->removeChild(a2);  // moves to the first node after a2's subtree
  EXPECT_EQ(iterator->referenceNode(), b);
  EXPECT_TRUE(iterator->pointerBeforeReferenceNode());
  EXPECT_EQ(iterator->nextNode(), b);
  EXPECT_EQ(iterator->previousNode(), b);
  // The node before b is now a1, as a2 and deep are both gone.
  EXPECT_EQ(iterator->previousNode(), a1);

  // Standing before the last node: nothing follows, so it moves to the node before, flipped.
  TdomNodeIterator* last = doc->createNodeIterator(root, kAll, nullptr, true);
  while (last->nextNode() != c) {
  }
  // Steps back over c, so the iterator stands before it when c is removed.
  last->previousNode();
  root->removeChild(c);
  EXPECT_EQ(last->referenceNode(), b);
  EXPECT_FALSE(last->pointerBeforeReferenceNode());
  EXPECT_EQ(last->nextNode(), nullptr);
  EXPECT_EQ(last->previousNode(), b);
}

TEST_F(DomTraversal, MendClearingASubtreeHoldingTheRoot) {
  // This iterator is rooted inside the part to be cleared, while outer is rooted above it. Losing
  // the root detaches an iterator; losing only the reference node moves it.
  TdomNodeIterator* iterator = doc->createNodeIterator(a2, kAll, nullptr, true);
  TdomNodeIterator* outer = doc->createNodeIterator(root, kAll, nullptr, true);
  TdomTreeWalker* walker = doc->createTreeWalker(a2, kAll, nullptr, true);
  TdomTreeWalker* outerWalker = doc->createTreeWalker(root, kAll, nullptr, true);
  while (outer->nextNode() != deep) {
  }
  outerWalker->setCurrentNode(deep);
  a->Clear();
  EXPECT_TRUE(iterator->isDetached());
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_State_Err, iterator->nextNode()), "Invalid state error.");
  EXPECT_EQ(outer->referenceNode(), a);  // off the cleared subtree
  EXPECT_EQ(outer->nextNode(), b);
  // A walker whose root was cleared away finds nothing, where the iterator with the same root
  // throws.
  EXPECT_EQ(walker->nextNode(), nullptr);
  EXPECT_EQ(outerWalker->currentNode(), a);
  EXPECT_EQ(outerWalker->nextNode(), b);
}

TEST_F(DomTraversal, MendFreeingTheWalkersCurrentNode) {
  TdomTreeWalker* walker = doc->createTreeWalker(root, kAll, nullptr, true);
  walker->setCurrentNode(deep);
  TdomTreeWalker* inside = doc->createTreeWalker(a2, kAll, nullptr, true);
  TdomNodeIterator* iterator = doc->createNodeIterator(root, kAll, nullptr, true);
  while (iterator->nextNode() != deep) {
  }
  TdomNodeIterator* rooted = doc->createNodeIterator(a2, kAll, nullptr, true);
  // Frees a2 while it is still in the tree, and deep with it. The two kinds of cursor recover
  // differently: the walker on deep goes up to the parent a, so a1 is still ahead of it, while the
  // iterator goes to a1, the node before a2 in document order, so b comes next.
  delete a2;
  EXPECT_EQ(walker->currentNode(), a);
  EXPECT_EQ(walker->nextNode(), a1);
  EXPECT_EQ(inside->firstChild(), nullptr);
  EXPECT_EQ(iterator->referenceNode(), a1);
  EXPECT_EQ(iterator->nextNode(), b);
  EXPECT_TRUE(rooted->isDetached());

  // A walker whose current node was removed and then freed moves back to its root.
  TdomTreeWalker* stray = doc->createTreeWalker(root, kAll, nullptr, true);
  stray->setCurrentNode(a1);
  // After the removal the stray walker still has a1 as its current node, now outside its root, so
  // freeing a1 leaves no parent to fall back on.
  a->removeChild(a1);
  delete a1;
  EXPECT_EQ(stray->currentNode(), root);
}

TEST_F(DomTraversal, MendPreviousNodeHonoursEntityExpansion) {
  // Declares the entity ent with the text x; expanding the reference below turns that into a text
  // child.
  doc->insertBefore(doc->createDocumentTypeDecl(u"root", u"", u"", u"ent=x"), root);
  ASSERT_TRUE(doc->buildASModels());
  TdomElement* holder = element(u"holder", root);
  TdomNode* reference = holder->appendChild(doc->createEntityReference(u"ent"));
  ASSERT_TRUE(static_cast<TdomEntityReference*>(reference)->expand());
  TdomElement* after = element(u"after", holder);
  // The last argument decides whether entity references are entered. With false, ent is visited
  // but its content is not, in either direction.
  TdomNodeIterator* closed = doc->createNodeIterator(holder, kAll, nullptr, false);
  std::string forward;
  while (TdomNode* n = closed->nextNode()) forward += U8(n->nodeName()) + " ";
  EXPECT_EQ(forward, "holder ent after ");
  EXPECT_EQ(closed->previousNode(), after);
  EXPECT_EQ(closed->previousNode(), reference);  // not the text inside it
  TdomNodeIterator* open = doc->createNodeIterator(holder, kAll, nullptr, true);
  while (open->nextNode()) {
  }
  // The first step back returns the element after; the second enters the reference from its end
  // and meets the text before ent itself.
  open->previousNode();
  EXPECT_EQ(U8(open->previousNode()->nodeName()), "#text");
}
