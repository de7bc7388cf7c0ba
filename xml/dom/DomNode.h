#pragma once
// The base of every DOM node: node types, the child-type rule, navigation, mutation with
// notifications to the document, text and naming queries and tree-position comparison.
#include <bitset>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "xml/dom/DomCustomNode.h"
#include "xml/dom/DomNodeList.h"
#include "xml/dom/DomNodeValue.h"
#include "xml/dom/DomTreeOrder.h"
#include "xml/text/DomError.h"

namespace xml {

class TdomDocument;
class TdomElement;
class TdomNamedNodeMap;
class TdomNodePool;

enum TdomNodeType : int {
  ntUnknown = 0,
  ntElement_Node = 1,
  ntAttribute_Node = 2,
  ntText_Node = 3,
  ntCDATA_Section_Node = 4,
  ntEntity_Reference_Node = 5,
  ntEntity_Node = 6,
  ntProcessing_Instruction_Node = 7,
  ntComment_Node = 8,
  ntDocument_Node = 9,
  ntDocument_Type_Node = 10,
  ntDocument_Fragment_Node = 11,
  ntNotation_Node = 12,
  ntDocument_Type_Decl_Node = 13,
  ntXPath_Namespace_Node = 14,
};
using TdomWhatToShow = std::bitset<16>;
TdomWhatToShow NodeTypes(std::initializer_list<int> types);

enum TdomTreePositionFlag { Tree_Position_Ancestor, Tree_Position_Descendant, Tree_Position_Disconnected,
                            Tree_Position_Equivalent, Tree_Position_Following, Tree_Position_Preceding,
                            Tree_Position_Same_Node };
using TdomTreePosition = std::bitset<7>;
TdomTreePosition TreePosition(std::initializer_list<TdomTreePositionFlag> flags);

extern const std::u16string kXmlNamespace;
extern const std::u16string kXmlnsNamespace;

class TdomNode : public TdomCustomNode {
 public:
  // owner is the document that made the node (none for a document); the node's owner is
  // its document.
  explicit TdomNode(TdomDocument* owner);
  // With its value from the start, as a factory makes a node of character data.
  TdomNode(TdomDocument* owner, const std::u16string& value);
  ~TdomNode() override;

  // A node's memory comes from the heap or from its document's pool; the node itself says
  // which (its document marks the nodes it makes), so delete gives it back to where it came
  // from without a note in front of every node.
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* memory) { ::operator delete(memory); }
  static void operator delete(TdomNode* node, std::destroying_delete_t);

  // The class name the type-check message shows ("TdomText").
  virtual const char16_t* className() const { return u"TdomNode"; }
  virtual std::u16string nodeName() const { return {}; }
  virtual void makeChildrenReadonly();
  virtual bool hasEntRef(const std::u16string& name) const;
  virtual void checkTypeAllowed(const TdomNode* node) const;
  virtual TdomNamedNodeMap* attributes() const { return nullptr; }
  virtual std::u16string baseURI() const;
  // Made at the first request: most nodes are never asked for it.
  TdomNodeList* childNodes();
  virtual TdomDocument* ownerDocument() const;
  virtual std::u16string expandedName() const { return {}; }
  TdomNode* firstChild() const { return static_cast<TdomNode*>(GetFirstChild()); }
  virtual std::u16string language() const;
  TdomNode* lastChild() const { return static_cast<TdomNode*>(GetLastChild()); }
  virtual std::u16string localName() const { return {}; }
  virtual std::u16string namespaceURI() const { return {}; }
  virtual TdomNode* nextSibling() const { return static_cast<TdomNode*>(GetNextSibling()); }
  virtual std::u16string nodeValue() const { return nodeValue_.str(); }
  virtual TdomNodeType nodeType() const { return ntUnknown; }
  TdomNode* parentNode() const { return static_cast<TdomNode*>(GetParentNode()); }
  virtual TdomNode* previousSibling() const { return static_cast<TdomNode*>(GetPreviousSibling()); }
  virtual std::u16string prefix() const { return {}; }
  virtual TdomDocument* referenceDocument() const;
  virtual std::u16string textContent() const;
  virtual std::u16string xPathStringValue() const;
  // Hands an error record of the type to the implementation; its answer, or true below fatal.
  virtual bool sendErrorReport(TdomErrorType errorType, TdomNode* relatedNode, const std::u16string& code = {});
  virtual void setNodeValue(const std::u16string& value);
  virtual void setPrefix(const std::u16string& value);
  virtual bool validate();
  virtual bool validateIdRefs();
  virtual TdomNode* appendChild(TdomNode* newChild);
  // appendChild for a node the parser has just made (no parent, no children, no fragment):
  // the checks that cannot fail for it are left out where this node's class adds none.
  void appendNewChild(TdomNode* newChild);
  virtual TdomNode* cloneNode(bool deep);
  virtual TdomTreePosition compareTreePosition(TdomNode* other);
  // Evaluate an XPath expression at this node and read its result; XPath errors pass on.
  virtual bool evaluateToBoolean(const std::u16string& expression);
  virtual double evaluateToNumber(const std::u16string& expression);
  // The first node of the result; none for an XPath namespace node, which the result frees.
  virtual TdomNode* evaluateToNode(const std::u16string& expression);
  virtual std::u16string evaluateToWideString(const std::u16string& expression);
  TdomElement* findFirstChildElement() const;
  TdomElement* findLastChildElement() const;
  TdomElement* findNextSiblingElement() const;
  TdomElement* findParentElement() const;
  TdomElement* findPreviousSiblingElement() const;
  TdomElement* findFirstChildElement(const std::u16string& name) const;
  TdomElement* findFirstChildElementNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomElement* findLastChildElement(const std::u16string& name) const;
  TdomElement* findLastChildElementNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomElement* findNextSiblingElement(const std::u16string& name) const;
  TdomElement* findNextSiblingElementNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomElement* findParentElement(const std::u16string& name) const;
  TdomElement* findParentElementNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomElement* findPreviousSiblingElement(const std::u16string& name) const;
  TdomElement* findPreviousSiblingElementNS(const std::u16string& namespaceURI,
                                            const std::u16string& localName) const;
  bool hasAsAncestor(const TdomNode* node) const { return HasAsAncestor(node); }
  virtual bool hasAttributes() const;
  bool hasChildNodes() const { return HasChildNodes(); }
  virtual TdomNode* insertBefore(TdomNode* newChild, TdomNode* refChild);
  virtual std::u16string lookupNamespaceURI(const std::u16string& prefix) const;
  virtual void normalize();
  virtual TdomNode* removeChild(TdomNode* oldChild);
  virtual TdomNode* replaceChild(TdomNode* newChild, TdomNode* oldChild);
  virtual bool resolveEntityReferences(int option);
  virtual bool isSupported(const std::u16string& feature, const std::u16string& version) const;

  bool isNamespaceAware() const { return namespaceAware_; }
  void setNamespaceAware(bool value) { namespaceAware_ = value; }
  std::uint16_t allowedChildTypes() const { return allowedChildTypes_; }

 protected:
  void setAllowedChildTypes(std::initializer_list<int> types);
  // The same as a set of bits, one per node type.
  void setAllowedChildTypes(std::uint16_t mask) { allowedChildTypes_ = mask; }
  // Whether the node's memory is in its document's pool.
  bool inPool() const { return poolGrains_ != 0; }
  // Where the node's value keeps a long text: its document's pool, or none for the heap.
  TdomNodePool* valuePool() const;
  void setValue(std::u16string_view value) { nodeValue_.assign(value, valuePool()); }
  void appendValue(std::u16string_view text) { nodeValue_.append(text, valuePool()); }
  // The parent a node climbs to: the parent, or an attribute's owner element.
  virtual TdomNode* treeParent() const { return parentNode(); }
  void DoAfterAddition(TCustomOwnedNode* node) override;
  void DoBeforeClearing() override;
  void DoBeforeRemoval(TCustomOwnedNode* node) override;
  // The document that hears about changes (none while it is being freed).
  TdomDocument* notifiedDocument() const;
  // The node's reference document, read directly for a node of a document's pool.
  static TdomDocument* documentOf(const TdomNode* node);
  // Tree position within a tree that has no document at its top, by the two chains of parents.
  TdomTreePosition compareByChains(TdomNode* other);

 private:
  // First, so that they fill the space the base class leaves after its last field.
  std::uint16_t allowedChildTypes_ = 0;
  bool namespaceAware_ = false;
  // The size of the node's memory in its document's pool, in pool grains; 0 for the heap.
  std::uint8_t poolGrains_ = 0;
  friend class TdomDocument;

 protected:
  TdomNodeValue nodeValue_;

 private:
  TdomElement* findElement(TCustomOwnedNode* start, TCustomOwnedNode* (TCustomOwnedNode::*step)() const,
                           const std::u16string* name, const std::u16string* namespaceURI) const;
};

}  // namespace xml
