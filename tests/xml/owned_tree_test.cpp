/*
 * Exercises a tree in which two relations run side by side: an owner that frees objects, and
 * parent-child links that order nodes. A logging node type writes its hook calls and its own
 * destruction into a string list kept by the fixture, so a test can compare the exact order of
 * events as well as the final links. Nodes are made with plain new and mostly left to their owner.
 * The last two tests do without the fixture and study owners directly, first with single
 * deletions, then with objects that free each other.
 */
#include <gtest/gtest.h>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"

using namespace xml;

// Named, not anonymous: the tests derive from its fixtures at file scope.
namespace owned_tree_test {

// Counts its own destruction and records the hooks its parent fires.
struct Node : TCustomOwnedNode {
  // A null log is accepted, but only the destructor checks for it. The hooks write without a
  // check, so a node made with a null log must not become a parent that gains or loses children.
  Node(TCustomOwnedObject* owner, std::vector<std::string>* log, std::string name)
      : TCustomOwnedNode(owner), log(log), name(std::move(name)) {}
  ~Node() override {
    // The derived destructor body runs before the base destructor, so a node logs its own line
    // before those of children freed by the base: "free c", then "free d".
    if (log) log->push_back("free " + name);
  }
  // Hooks run on the parent and receive the child, so an entry reads parent, event, child, as in
  // "p +before a".
  void DoBeforeAddition(TCustomOwnedNode* n) override { Note("+before", n); }
  void DoAfterAddition(TCustomOwnedNode* n) override { Note("+after", n); }
  void DoBeforeRemoval(TCustomOwnedNode* n) override { Note("-before", n); }
  void DoAfterRemoval(TCustomOwnedNode* n) override { Note("-after", n); }
  void DoBeforeClearing() override { log->push_back(name + " clearing"); }
  void DoAfterClearing() override { log->push_back(name + " cleared"); }
  void Note(const char* what, TCustomOwnedNode* n) {
    // The cast is unchecked and relies on the trees in these tests holding nothing but Node
    // objects.
    log->push_back(name + " " + what + " " + static_cast<Node*>(n)->name);
  }
  // Borrowed, and written to even during destruction, so it has to outlive the node.
  std::vector<std::string>* log;
  std::string name;
};

struct Tree : ::testing::Test {
  // The result belongs to the fixture's owner. A test may delete it early but does not have to.
  Node* Make(const std::string& name) { return new Node(&owner, &log, name); }
  // Reads the children forwards, backwards and by position, and checks that all three agree before
  // returning the forward order. A mismatch is reported through EXPECT, so the calling test still
  // goes on.
  std::vector<std::string> Children(const TCustomOwnedNode* parent) {
    std::vector<std::string> names;
    for (auto* c = parent->GetFirstChild(); c; c = c->GetNextSibling()) names.push_back(static_cast<Node*>(c)->name);
    std::vector<std::string> backwards;
    // Inserting at the front turns the backward walk into forward order, so a wrong previous link
    // shows up as a plain difference between the two lists.
    for (auto* c = parent->GetLastChild(); c; c = c->GetPreviousSibling())
      backwards.insert(backwards.begin(), static_cast<Node*>(c)->name);
    EXPECT_EQ(names, backwards);
    EXPECT_EQ(static_cast<int>(names.size()), parent->GetChildCount());
    // The list by position follows every change of the links.
    std::vector<std::string> listed;
    for (auto* c : parent->ChildNodes()) {
      // The size before the push is the position c should have: 0 for the first child, 1 for the
      // second.
      EXPECT_EQ(parent->IndexOfChild(c), static_cast<int>(listed.size()));
      listed.push_back(static_cast<Node*>(c)->name);
    }
    EXPECT_EQ(names, listed);
    return names;
  }
  // Declared before the owner and therefore destroyed after it, so nodes freed while the owner
  // goes still have a live log to write to.
  std::vector<std::string> log;
  TCustomOwnedObject owner;
};

}  // namespace owned_tree_test
using owned_tree_test::Node;
using owned_tree_test::Tree;

TEST_F(Tree, AppendInsertAndMove) {
  Node* p = Make("p");
  Node* q = Make("q");
  Node* a = Make("a");
  Node* b = Make("b");
  Node* c = Make("c");
  EXPECT_EQ(p->GetFirstChild(), nullptr);
  p->AppendChild(a);
  p->AppendChild(c);
  p->InsertBefore(b, c);
  EXPECT_EQ(Children(p), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(p->IndexOfChild(c), 2);
  EXPECT_EQ(b->GetParentNode(), p);
  q->AppendChild(b);  // moves
  EXPECT_EQ(Children(p), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Children(q), (std::vector<std::string>{"b"}));
  EXPECT_EQ(b->GetPreviousSibling(), nullptr);
  EXPECT_EQ(p->IndexOfChild(b), -1);
  // A null reference child means the end of the list, so {a, c} becomes {a, c, b}.
  p->InsertBefore(b, nullptr);
  EXPECT_EQ(Children(p), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(p->RemoveChild(a), a);
  EXPECT_EQ(a->GetParentNode(), nullptr);
  EXPECT_EQ(a->Owner(), &owner);  // removed, not freed
  // The new node comes first and the old one is returned. With a already removed, p holds {c, b},
  // and a takes the place of b.
  EXPECT_EQ(p->ReplaceChild(a, b), b);
  EXPECT_EQ(Children(p), (std::vector<std::string>{"c", "a"}));
  EXPECT_TRUE(a->HasAsAncestor(p));
  EXPECT_FALSE(p->HasAsAncestor(a));
}

TEST_F(Tree, ChecksInOrder) {
  Node* p = Make("p");
  Node* child = Make("child");
  Node* grandchild = Make("grandchild");
  p->AppendChild(child);
  child->AppendChild(grandchild);
  TCustomOwnedObject otherOwner;
  // It has another owner, which is what the wrong-owner check below needs.
  Node* stranger = new Node(&otherOwner, nullptr, "stranger");

  EXPECT_EQ(XML_MESSAGE_OF(ENotAssignedError, p->AppendChild(nullptr)), "Parameter Node Not Assigned Error");
  EXPECT_EQ(XML_MESSAGE_OF(EWrongOwnerError, p->AppendChild(stranger)), "Wrong Owner Error");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchyRequestError, p->AppendChild(p)), "Hierarchy Request Error");
  // Here p is already an ancestor of grandchild, so the append would close a loop.
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchyRequestError, grandchild->AppendChild(p)), "Hierarchy Request Error");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchyRequestError, p->InsertBefore(child, child)), "Hierarchy Request Error");
  // The reference must be a direct child of p; being further down the tree is not enough.
  EXPECT_EQ(XML_MESSAGE_OF(ENotFoundError, p->InsertBefore(Make("x"), grandchild)), "Node Not Found Error.");
  EXPECT_THROW(p->RemoveChild(grandchild), ENotFoundError);
  // A node owned by the parent itself may be added.
  Node* own = new Node(p, &log, "own");
  p->AppendChild(own);
  // The flag guards the node's own child list: nothing may be added, removed, cleared or moved
  // away to another parent.
  child->SetIsReadonly(true);
  EXPECT_EQ(XML_MESSAGE_OF(ENoModificationAllowedError, child->AppendChild(Make("y"))), "No Modification Allowed Error");
  EXPECT_THROW(p->AppendChild(grandchild), ENoModificationAllowedError);  // its parent is read-only
  EXPECT_THROW(child->RemoveChild(grandchild), ENoModificationAllowedError);
  EXPECT_THROW(child->Clear(), ENoModificationAllowedError);
  EXPECT_THROW(p->AppendChild(nullptr), EListError);  // every tree error is a list error
}

// A node just made goes in with the same hooks and refusals; anything else takes the full path.
TEST_F(Tree, AppendNewChildMatchesAppendChild) {
  Node* p = Make("p");
  Node* a = Make("a");
  Node* b = Make("b");
  p->AppendNewChild(a);
  p->AppendNewChild(b);
  EXPECT_EQ(Children(p), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(log, (std::vector<std::string>{"p +before a", "p +after a", "p +before b", "p +after b"}));
  Node* q = Make("q");
  q->AppendNewChild(a);  // has a parent: moved as AppendChild moves it
  EXPECT_EQ(Children(p), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Children(q), (std::vector<std::string>{"a"}));
  // Since a now sits under q, adding q to a would make a loop, and the shorter path has to notice
  // that too.
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchyRequestError, a->AppendNewChild(q)), "Hierarchy Request Error");
  EXPECT_EQ(XML_MESSAGE_OF(ENotAssignedError, p->AppendNewChild(nullptr)), "Parameter Node Not Assigned Error");
  TCustomOwnedObject otherOwner;
  Node* stranger = new Node(&otherOwner, nullptr, "stranger");
  EXPECT_EQ(XML_MESSAGE_OF(EWrongOwnerError, p->AppendNewChild(stranger)), "Wrong Owner Error");
  p->SetIsReadonly(true);
  EXPECT_EQ(XML_MESSAGE_OF(ENoModificationAllowedError, p->AppendNewChild(Make("c"))), "No Modification Allowed Error");
}

// Taking a node from another parent left that parent without its removal hooks.
TEST_F(Tree, MendMovedNodeFiresItsOldParentsRemovalHooks) {
  Node* p = Make("p");
  Node* q = Make("q");
  Node* a = Make("a");
  Node* b = Make("b");
  p->AppendChild(a);
  q->AppendChild(b);
  log.clear();
  q->AppendChild(a);
  // The old parent's removal pair is nested inside the new parent's addition pair.
  EXPECT_EQ(log, (std::vector<std::string>{"q +before a", "p -before a", "p -after a", "q +after a"}));
  Node* d = Make("d");
  p->AppendChild(d);
  log.clear();
  // Replacing differs from appending: a has left q completely and d has left p before the first
  // addition hook fires.
  p->ReplaceChild(a, d);
  EXPECT_EQ(log, (std::vector<std::string>{"q -before a", "q -after a", "p -before d", "p -after d", "p +before a",
                                           "p +after a"}));
}

TEST_F(Tree, FreeingAndClearing) {
  Node* p = Make("p");
  Node* a = Make("a");
  Node* b = Make("b");
  p->AppendChild(a);
  p->AppendChild(b);
  // Owned by p without being its child, so it counts as an owned object while a and b do not.
  new Node(p, &log, "owned");
  EXPECT_EQ(p->GetOwnedObjectCount(), 1);
  log.clear();
  p->Clear();
  // Children go last to first, then owned objects, all between the two clearing hooks. No removal
  // hooks fire.
  EXPECT_EQ(log, (std::vector<std::string>{"p clearing", "free b", "free a", "free owned", "p cleared"}));
  EXPECT_FALSE(p->HasChildNodes());
  EXPECT_EQ(p->GetOwnedObjectCount(), 0);

  Node* c = Make("c");
  Node* d = Make("d");
  p->AppendChild(c);
  c->AppendChild(d);
  log.clear();
  delete c;  // leaves its parent, frees its children
  // Deleting a child directly fires no removal hooks on p either.
  EXPECT_EQ(log, (std::vector<std::string>{"free c", "free d"}));
  EXPECT_FALSE(p->HasChildNodes());
  // The nodes a, b, c and d were registered with this owner too, so freeing them must have taken
  // them off its list, leaving p alone.
  EXPECT_EQ(owner.GetOwnedObjectCount(), 1);
  EXPECT_EQ(owner.GetOwnedObject(0), p);
  EXPECT_EQ(XML_MESSAGE_OF(EListError, owner.GetOwnedObject(1)), "List index out of bounds (1)");
}

TEST(OwnedObject, OwnerFreesManyObjectsAndCountsRightAfterSingleFrees) {
  TCustomOwnedObject owner;
  std::vector<TCustomOwnedObject*> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(new TCustomOwnedObject(&owner));
  for (int i = 0; i < 1000; i += 2) delete objects[static_cast<std::size_t>(i)];
  EXPECT_EQ(owner.GetOwnedObjectCount(), 500);
  // With the even entries gone, position i holds objects[2 * i + 1]: 0 gives 1 and 499 gives 999.
  EXPECT_EQ(owner.GetOwnedObject(0), objects[1]);
  EXPECT_EQ(owner.GetOwnedObject(499), objects[999]);
  owner.Clear();
  EXPECT_EQ(owner.GetOwnedObjectCount(), 0);
  EXPECT_THROW(owner.GetOwnedObject(0), EListError);
}

// An owner freeing its objects lets each reach it while going, and lets one free others of
// the same owner (a parent its children, made before or after it) without freeing any twice,
// also when so many leave at once that the owner's list is packed on the way.
TEST(OwnedObject, OwnerFreesObjectsThatFreeOthersOfTheSameOwner) {
  struct Watched : TCustomOwnedNode {
    Watched(TCustomOwnedObject* owner, std::vector<const TCustomOwnedObject*>* owners)
        : TCustomOwnedNode(owner), owners(owners) {}
    // Records the owner as seen during destruction. A link cut too early would put a different
    // pointer here.
    ~Watched() override { owners->push_back(Owner()); }
    std::vector<const TCustomOwnedObject*>* owners;
  };
  // Both orders matter, because the owner may come upon the parent before or after the children
  // that the parent frees.
  for (bool parentFirst : {true, false}) {
    SCOPED_TRACE(parentFirst ? "parent made first" : "children made first");
    std::vector<const TCustomOwnedObject*> owners;
    auto owner = std::make_unique<TCustomOwnedObject>();
    Watched* parent = parentFirst ? new Watched(owner.get(), &owners) : nullptr;
    std::vector<Watched*> children;
    for (int i = 0; i < 100; ++i) children.push_back(new Watched(owner.get(), &owners));
    if (!parent) parent = new Watched(owner.get(), &owners);
    for (Watched* child : children) parent->AppendChild(child);
    new Watched(owner.get(), &owners);  // detached, freed by the owner alone
    EXPECT_EQ(owner->GetOwnedObjectCount(), 102);
    owner->Clear();
    // One parent, 100 children and one detached node make 102 entries. Fewer would mean an object
    // was not freed, more that one was freed twice.
    EXPECT_EQ(owners, std::vector<const TCustomOwnedObject*>(102, owner.get()));
    EXPECT_EQ(owner->GetOwnedObjectCount(), 0);
  }
}
