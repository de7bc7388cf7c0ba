/*
 * Checks the tree operations of the DOM: inserting, moving, replacing and cloning nodes, refusing
 * illegal moves, searching and comparing nodes, looking up inherited values, and reporting
 * changes. The tests work on the fixture's document; nodes created without a parent belong to it
 * but stay outside its tree. Tests of refused insertions also look at the tree afterwards, because
 * an insertion that throws halfway could already have moved something.
 */
#include "tests/xml/DomTestSupport.h"

#include <functional>

using namespace xml;
using namespace xml::testing;

using DomTree = DomFixture;

TEST_F(DomTree, AppendInsertAndFragmentsMoveChildrenInOrder) {
  TdomElement* parent = element(u"p");
  TdomDocumentFragment* fragment = doc->createDocumentFragment();
  for (auto name : {u"a", u"b", u"c"}) element(name, fragment);
  // The return value is the fragment that was passed in, although its children are what moved and
  // it is left empty.
  EXPECT_EQ(parent->appendChild(fragment), fragment);
  EXPECT_FALSE(fragment->hasChildNodes());
  ASSERT_EQ(parent->childNodes()->length(), 3);
  EXPECT_EQ(U8(parent->childNodes()->item(2)->nodeName()), "c");

  TdomElement* d = element(u"d");
  EXPECT_EQ(parent->insertBefore(d, nullptr), d);  // nil reference appends
  EXPECT_EQ(parent->lastChild(), d);
  TdomElement* stranger = element(u"x");
  // The reference node has to be a child of the parent that is asked; stranger has no parent at
  // all.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, parent->insertBefore(element(u"e"), stranger)), "Node not found.");

  TdomDocumentFragment* two = doc->createDocumentFragment();
  element(u"y", two);
  element(u"z", two);
  TdomNode* old = parent->firstChild();
  // Both children of the fragment take the place of the one replaced node, turning a b c d into y
  // z b c d. The replaced node is returned without a parent, not freed.
  EXPECT_EQ(parent->replaceChild(two, old), old);
  EXPECT_EQ(U8(parent->firstChild()->nodeName()), "y");
  EXPECT_EQ(U8(parent->firstChild()->nextSibling()->nodeName()), "z");
  EXPECT_EQ(old->parentNode(), nullptr);
}

// A fragment put into itself moved its first child to its own end for ever; put into a
// node inside it, it moved the children before that node's branch, then refused. Every
// insertion refuses at once and the fragment keeps its children where they were.
TEST_F(DomTree, MendAFragmentGoesNeitherIntoItselfNorBelowItself) {
  TdomDocumentFragment* fragment = doc->createDocumentFragment();
  TdomElement* a = element(u"a", fragment);
  TdomElement* b = element(u"b", fragment);
  TdomElement* c = element(u"c", b);
  // Writes the children of the fragment with their own children in brackets, which is deep enough
  // for this tree: "ab(c)".
  auto shape = [&] {
    std::string text;
    for (TdomNode* child = fragment->firstChild(); child; child = child->nextSibling()) {
      text += U8(child->nodeName());
      for (TdomNode* grandchild = child->firstChild(); grandchild; grandchild = grandchild->nextSibling())
        text += "(" + U8(grandchild->nodeName()) + ")";
    }
    return text;
  };
  ASSERT_EQ(shape(), "ab(c)");
  // Pairs a label for failure output with the insertion to try. The calls run later, in the loop,
  // and all work on the same fragment, so each relies on the refusals before it having left the
  // fragment whole.
  struct Case {
    const char* name;
    std::function<void()> insert;
  } cases[] = {
      {"appendChild into itself", [&] { fragment->appendChild(fragment); }},
      {"insertBefore into itself at the end", [&] { fragment->insertBefore(fragment, nullptr); }},
      {"insertBefore into itself before its last child", [&] { fragment->insertBefore(fragment, b); }},
      {"insertBefore into itself before its first child", [&] { fragment->insertBefore(fragment, a); }},
      {"replaceChild of its own child", [&] { fragment->replaceChild(fragment, a); }},
      {"appendChild into its last child", [&] { b->appendChild(fragment); }},
      {"appendChild into a grandchild", [&] { c->appendChild(fragment); }},
      {"insertBefore into its last child", [&] { b->insertBefore(fragment, c); }},
      {"replaceChild in its last child", [&] { b->replaceChild(fragment, c); }},
  };
  for (const Case& k : cases) {
    // The wording tells which check refused: "Hierarchy request error." belongs to fragments,
    // "EHierarchy request error." to the tree's general check below.
    EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, k.insert()), "Hierarchy request error.") << k.name;
    EXPECT_EQ(shape(), "ab(c)") << k.name;
  }
  // A node other than a fragment keeps the tree's own refusal.
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, c->appendChild(b)), "EHierarchy request error.");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, b->insertBefore(b, nullptr)), "EHierarchy request error.");
  EXPECT_EQ(shape(), "ab(c)");
  // Into a node outside it, the fragment still moves whole.
  TdomElement* p = element(u"p");
  p->appendChild(fragment);
  EXPECT_FALSE(fragment->hasChildNodes());
  // The two are a and b; c came along inside b and is not counted.
  EXPECT_EQ(p->childNodes()->length(), 2);
}

// Every insertion, of every kind of node that holds children (an element, an entity
// reference, a fragment), into the node itself, a child (an entity reference) and a
// grandchild (an element) is refused before anything moves; into the node's parent (an
// outside node for a fragment) it moves the node's subtree whole.
TEST_F(DomTree, NoInsertionPutsANodeIntoItselfOrBelowItself) {
  // Draws a whole subtree as text, for example "n(c1 c2(g(l)))". A lambda has no name to call
  // itself by, so it receives itself as its first argument.
  auto picture = [](auto& self, TdomNode* node) -> std::string {
    std::string text = U8(node->nodeName());
    if (!node->hasChildNodes()) return text;
    text += "(";
    for (TdomNode* child = node->firstChild(); child; child = child->nextSibling())
      text += self(self, child) + (child->nextSibling() ? " " : "");
    return text + ")";
  };
  // What n holds, without n itself: a fragment hands over just this, while other nodes arrive with
  // their own name around it.
  const std::string subtree = "c1 c2(g(l))";
  // One way of inserting, together with the picture of p expected when the insertion is allowed.
  // The function for that picture is a plain pointer, so the lambdas given for it cannot capture
  // anything.
  struct Insertion {
    const char* name;
    std::function<void(TdomNode* target, TdomNode* moved)> insert;
    // The parent's picture once it took the node (or what the fragment held), at outside.
    std::string (*outside)(const std::string& moved);
  } insertions[] = {
      {"appendChild", [](TdomNode* t, TdomNode* n) { t->appendChild(n); },
       [](const std::string& m) { return "p(x " + m + ")"; }},
      {"insertBefore at the end", [](TdomNode* t, TdomNode* n) { t->insertBefore(n, nullptr); },
       [](const std::string& m) { return "p(x " + m + ")"; }},
      {"insertBefore the first child", [](TdomNode* t, TdomNode* n) { t->insertBefore(n, t->firstChild()); },
       [](const std::string& m) { return "p(" + m + " x)"; }},
      {"replaceChild of the first child", [](TdomNode* t, TdomNode* n) { t->replaceChild(n, t->firstChild()); },
       [](const std::string& m) { return "p(" + m + ")"; }},
  };
  enum class Kind { element, entityReference, fragment };
  // Three kinds, four targets and four insertions make 48 combinations. The tree is built anew for
  // each, so one failure cannot spoil the next.
  for (Kind kind : {Kind::element, Kind::entityReference, Kind::fragment}) {
    for (const char* where : {"itself", "its child", "its grandchild", "its parent"}) {
      for (const Insertion& insertion : insertions) {
        std::string name = std::string(insertion.name) + " of " +
                           (kind == Kind::element ? "an element" : kind == Kind::entityReference ? "an entity reference"
                                                                                                 : "a fragment") +
                           " into " + where;
        // Adds the combination to every failure reported within this round, as the checks below
        // look the same for all of them.
        SCOPED_TRACE(name);
        TdomElement* p = element(u"p");
        // Gives p a first child other than n, so that inserting before it or replacing it has a
        // visible effect: p(x n(...)) becomes p(n(...) x) or p(n(...)).
        element(u"x", p);
        TdomNode* n = kind == Kind::element ? static_cast<TdomNode*>(doc->createElement(u"n"))
                      : kind == Kind::fragment ? static_cast<TdomNode*>(doc->createDocumentFragment())
                                               : doc->createEntityReference(u"n");
        // Children are added by hand below, which needs the read-only flag off; c2 gets the same
        // treatment.
        n->SetIsReadonly(false);
        // A fragment stays loose, while the other kinds begin as the second child of p, so putting
        // them into p is a move within the same parent.
        if (kind != Kind::fragment) p->appendChild(n);
        element(u"c1", n);
        TdomEntityReference* c2 = doc->createEntityReference(u"c2");
        c2->SetIsReadonly(false);
        n->appendChild(c2);
        TdomElement* g = element(u"g", c2);
        // With l in place, each possible target has a first child, so the insertions that name one
        // always get a real reference node.
        element(u"l", g);
        const std::string before = picture(picture, n);
        // Makes sure the tree was built as intended before anything is concluded from it.
        ASSERT_EQ(before, (kind == Kind::fragment ? "#document-fragment(" : "n(") + subtree + ")");
        const std::string parentBefore = picture(picture, p);
        // The comparison with std::string is needed: it compares the text, where two plain
        // literals would be compared by address.
        TdomNode* target = where == std::string("itself") ? n : where == std::string("its child") ? c2
                           : where == std::string("its grandchild") ? static_cast<TdomNode*>(g)
                                                                     : p;
        if (target != p) {
          EXPECT_THROW(insertion.insert(target, n), EHierarchy_Request_Err);
          EXPECT_EQ(picture(picture, n), before);
          // The parent is checked too, since a refused move might already have taken n out of p.
          EXPECT_EQ(picture(picture, p), parentBefore);
        } else {
          insertion.insert(target, n);
          EXPECT_EQ(picture(picture, p), insertion.outside(kind == Kind::fragment ? subtree : "n(" + subtree + ")"));
        }
      }
    }
  }
  // Neither a document nor any node goes into an attribute or into a document, itself included.
  TdomElement* a = element(u"a");
  element(u"b", a);
  TdomAttr* attribute = doc->createAttribute(u"t");
  // The element refused here has to keep its child, which the last check of the test confirms.
  EXPECT_THROW(attribute->appendChild(a), EHierarchy_Request_Err);
  EXPECT_THROW(doc->appendChild(doc), EHierarchy_Request_Err);
  EXPECT_THROW(doc->insertBefore(doc, nullptr), EHierarchy_Request_Err);
  EXPECT_EQ(picture(picture, a), "a(b)");
}

TEST_F(DomTree, RefusalsCarryTheirMessages) {
  TdomElement* a = element(u"a");
  TdomElement* b = element(u"b", a);
  TdomAttr* attr = doc->createAttribute(u"n");
  // An attribute refuses even a text node as a child, and the message names the classes of both
  // nodes.
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, attr->appendChild(doc->createTextNode(u"t"))),
            "Nodes of type TdomText are not allowed as children of nodes of type TdomAttr");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, b->appendChild(a)), "EHierarchy request error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, a->appendChild(nullptr)), "Node not specified.");
  TDomImplementation other;
  TdomDocument* otherDoc = other.createEmptyDocument(u"");
  // Both documents are alive and the node would fit here; its owner alone makes it unacceptable.
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, a->appendChild(otherDoc->createElement(u"o"))), "Wrong document.");
  TdomText* text = doc->createTextNode(u"t");
  text->SetIsReadonly(true);
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, text->setNodeValue(u"x")), "No modification allowed error.");
  // Validation is not offered for a fragment, and the call reports that by throwing.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, doc->createDocumentFragment()->validate()),
            "Not supported error.");
  EXPECT_EQ(a->firstChild(), b);  // refusals change nothing
}

TEST_F(DomTree, TextContentAndNavigation) {
  TdomElement* root = element(u"root");
  root->appendChild(doc->createTextNode(u"a"));
  root->appendChild(doc->createComment(u"x"));
  TdomElement* inner = element(u"inner", root);
  inner->appendChild(doc->createTextNode(u"b"));
  TdomElement* last = element(u"last", root);
  // Text of descendants is joined in document order, "a" from root and "b" from inner; the
  // comment's "x" is left out.
  EXPECT_EQ(U8(root->textContent()), "ab");
  // The element searches pass over text and comments, so the first child element is inner although
  // it is the third child.
  EXPECT_EQ(root->findFirstChildElement(), inner);
  EXPECT_EQ(root->findLastChildElement(), last);
  EXPECT_EQ(inner->findNextSiblingElement(), last);
  EXPECT_EQ(last->findPreviousSiblingElement(u"inner"), inner);
  EXPECT_EQ(root->findFirstChildElement(u"last"), last);
  // Names are compared with case, so "Last" does not find last.
  EXPECT_EQ(root->findFirstChildElement(u"Last"), nullptr);
  EXPECT_EQ(inner->firstChild()->findParentElement(), inner);
  EXPECT_FALSE(doc->createTextNode(u"t")->hasAttributes());
  EXPECT_TRUE(last->hasAsAncestor(root));
}

TEST_F(DomTree, CompareTreePosition) {
  TdomElement* root = element(u"root", doc);
  TdomElement* a = element(u"a", root);
  TdomElement* b = element(u"b", root);
  TdomElement* deep = element(u"deep", a);
  root->setAttribute(u"x", u"1");
  root->setAttribute(u"y", u"2");
  TdomNode* x = root->getAttributeNode(u"x");
  TdomNode* y = root->getAttributeNode(u"y");
  // A node compared with itself carries both flags; two attributes of one element share only the
  // first.
  EXPECT_EQ(a->compareTreePosition(a), TreePosition({Tree_Position_Equivalent, Tree_Position_Same_Node}));
  EXPECT_EQ(x->compareTreePosition(y), TreePosition({Tree_Position_Equivalent}));
  EXPECT_EQ(a->compareTreePosition(b), TreePosition({Tree_Position_Following}));
  EXPECT_EQ(b->compareTreePosition(deep), TreePosition({Tree_Position_Preceding}));
  EXPECT_EQ(deep->compareTreePosition(root), TreePosition({Tree_Position_Ancestor, Tree_Position_Preceding}));
  EXPECT_EQ(root->compareTreePosition(deep), TreePosition({Tree_Position_Descendant, Tree_Position_Following}));
  // Here x belongs to root and a is a child of root, and attributes come before children.
  EXPECT_EQ(x->compareTreePosition(a), TreePosition({Tree_Position_Following}));
  TDomImplementation other;
  TdomDocument* otherDoc = other.createDocument(u"r", nullptr);
  EXPECT_EQ(a->compareTreePosition(otherDoc->documentElement()), TreePosition({Tree_Position_Disconnected}));
  EXPECT_THROW(a->compareTreePosition(nullptr), ENot_Supported_Err);
}

TEST_F(DomTree, IsSupportedAndNamespaceLookup) {
  struct Case { const char16_t* feature; const char16_t* version; bool answer; };
  // Feature names match in any case. The version counts as well: 2.0 is accepted for XML and 3.0
  // is not.
  for (Case c : {Case{u"xml", u"", true}, Case{u"XML", u"1.0", true}, Case{u"Xml", u"2.0", true},
                 Case{u"XML", u"3.0", false}, Case{u"TRAVERSAL", u"2.0", false}})
    EXPECT_EQ(doc->isSupported(c.feature, c.version), c.answer) << U8(c.feature) << " " << U8(c.version);
  TdomElement* root = element(u"root", doc);
  // A declaration written with plain setAttribute() counts too, and the lookup from child finds it
  // on the parent.
  root->setAttribute(u"xmlns:p", u"urn:p");
  root->setAttribute(u"xmlns", u"urn:default");
  TdomElement* child = element(u"c", root);
  EXPECT_EQ(U8(child->lookupNamespaceURI(u"p")), "urn:p");
  EXPECT_EQ(U8(child->lookupNamespaceURI(u"")), "urn:default");
  // The prefix xml is bound without any declaration in the tree.
  EXPECT_EQ(U8(child->lookupNamespaceURI(u"xml")), U8(kXmlNamespace));
  EXPECT_EQ(U8(child->lookupNamespaceURI(u"q")), "");
}

TEST_F(DomTree, BaseUriAndLanguageFollowTheAncestors) {
  doc->setDocumentURI(u"http://example.com/dir/doc.xml");
  TdomElement* root = element(u"root", doc);
  root->setAttribute(u"xml:base", u"http://example.com/base/");
  root->setAttribute(u"xml:lang", u"en");
  TdomElement* child = element(u"c", root);
  child->setAttribute(u"xml:base", u"sub/");
  TdomText* text = doc->createTextNode(u"t");
  child->appendChild(text);
  // Bases are resolved step by step: the relative "sub/" on child is applied to the base set on
  // root.
  EXPECT_EQ(U8(text->baseURI()), "http://example.com/base/sub/");
  // An xml:base attribute does not apply to itself: its own base is the one in force outside its
  // element, here the document's.
  EXPECT_EQ(U8(root->getAttributeNode(u"xml:base")->baseURI()), "http://example.com/dir/doc.xml");
  EXPECT_EQ(U8(text->language()), "en");
  EXPECT_EQ(U8(child->getAttributeNode(u"xml:base")->language()), "en");  // an attribute's is its element's
  EXPECT_EQ(U8(doc->baseURI()), "http://example.com/dir/doc.xml");
}

TEST_F(DomTree, NotificationsReachDocumentAndImplementation) {
  std::vector<std::string> heard;
  // The handlers write into a local vector by reference and so may not run after this test's body
  // has ended.
  implementation.OnNodeInserted = [&](void*, TdomNode* n) { heard.push_back("+" + U8(n->nodeName())); };
  implementation.OnNodeRemoving = [&](void*, TdomNode* n) { heard.push_back("-" + U8(n->nodeName())); };
  doc->OnNodeClearing = [&](void*, TdomNode* n) { heard.push_back("clear " + U8(n->nodeName())); };
  TdomElement* root = element(u"root", doc);
  TdomElement* a = element(u"a", root);
  TdomElement* b = element(u"b", root);
  // The later sequence "-a", "+a" comes from this one call.
  b->appendChild(a);  // a move is a removal and an insertion
  root->removeChild(b);
  // By now b is out of the tree, yet clearing it is still reported, once for b and not separately
  // for the a inside it.
  b->Clear();
  EXPECT_EQ(heard, (std::vector<std::string>{"+root", "+a", "+b", "-a", "+a", "-b", "clear b"}));
  EXPECT_TRUE(doc->modified());
  // The document and implementation belong to the fixture and outlive heard, so the handlers are
  // taken off before the vector goes.
  implementation.OnNodeInserted = implementation.OnNodeRemoving = doc->OnNodeClearing = nullptr;
}

TEST_F(DomTree, ClonesBelongToTheDocumentWithoutParent) {
  TdomElement* root = element(u"root", doc);
  root->setAttribute(u"k", u"v");
  element(u"child", root)->appendChild(doc->createTextNode(u"t"));
  // A deep copy takes attributes and descendants along. It is owned by the same document but has
  // no place in the tree until it is inserted.
  auto* copy = static_cast<TdomElement*>(root->cloneNode(true));
  EXPECT_EQ(copy->parentNode(), nullptr);
  EXPECT_EQ(copy->ownerDocument(), doc);
  EXPECT_EQ(U8(copy->getAttribute(u"k")), "v");
  EXPECT_EQ(U8(copy->textContent()), "t");
  // A shallow copy leaves the children behind.
  EXPECT_FALSE(static_cast<TdomElement*>(root->cloneNode(false))->hasChildNodes());
}
