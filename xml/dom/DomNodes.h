#pragma once
// The concrete node classes: character data, attributes, elements, processing
// instructions, document type declarations and types, notations, entities, entity
// references, fragments and XPath namespace nodes.
#include <memory>
#include <string>
#include <vector>

#include "xml/dom/DomNode.h"
#include "xml/text/TextStart.h"

namespace xml {

class TDomImplementation;
class TdomASAttributeDecl;
class TdomASElementDecl;

class TdomCharacterData : public TdomNode {
 public:
  using TdomNode::TdomNode;
  std::u16string data() const { return nodeValue(); }
  virtual void setData(const std::u16string& value);
  int dataLength() const { return static_cast<int>(nodeValue_.size()); }
  // "Index size error." for an offset outside 0..length or a negative count.
  std::u16string substringData(int offset, int count) const;
  void appendData(const std::u16string& text);
  void insertData(int offset, const std::u16string& text) { replaceData(offset, 0, text); }
  void deleteData(int offset, int count) { replaceData(offset, count, u""); }
  void replaceData(int offset, int count, const std::u16string& text);
  std::u16string textContent() const override { return nodeValue_.str(); }
  std::u16string xPathStringValue() const override { return nodeValue_.str(); }
  std::u16string baseURI() const override;
  std::u16string language() const override;
  bool validate() override { return true; }

 protected:
  void checkWritable() const;
};

class TdomText : public TdomCharacterData {
 public:
  explicit TdomText(TdomDocument* owner) : TdomCharacterData(owner) {}
  TdomText(TdomDocument* owner, const std::u16string& data) : TdomCharacterData(owner, data) {}
  const char16_t* className() const override { return u"TdomText"; }
  std::u16string nodeName() const override { return u"#text"; }
  TdomNodeType nodeType() const override { return ntText_Node; }
  TdomText* splitText(int offset);
  bool isWhitespaceInElementContent() const;
};

class TdomCDATASection : public TdomText {
 public:
  using TdomText::TdomText;
  const char16_t* className() const override { return u"TdomCDATASection"; }
  std::u16string nodeName() const override { return u"#cdata-section"; }
  TdomNodeType nodeType() const override { return ntCDATA_Section_Node; }
};

class TdomComment : public TdomCharacterData {
 public:
  explicit TdomComment(TdomDocument* owner) : TdomCharacterData(owner) {}
  TdomComment(TdomDocument* owner, const std::u16string& data) : TdomCharacterData(owner, data) {}
  const char16_t* className() const override { return u"TdomComment"; }
  std::u16string nodeName() const override { return u"#comment"; }
  TdomNodeType nodeType() const override { return ntComment_Node; }
  std::u16string textContent() const override { return nodeValue_.str(); }
};

// The namespace parts of a node's name. Only namespace-aware nodes (or one given a prefix
// later) have them, so most parsed nodes carry a null pointer instead of three strings.
struct TdomNameParts {
  std::u16string localName, namespaceURI, prefix;
  static const std::u16string& empty();
};

// A name its maker has already found to be an XML name (a parser that tested it): the node
// made with it does not test it again.
struct TdomCheckedName {
  const std::u16string& name;
};

class TdomAttr : public TdomNode {
 public:
  // A qualified name when namespaceAware (the name rules raise), else an XML name.
  TdomAttr(TdomDocument* owner, const std::u16string& namespaceURI, const std::u16string& name, bool namespaceAware);
  // A name tested already, and the value from the start.
  TdomAttr(TdomDocument* owner, TdomCheckedName name, const std::u16string& value);
  ~TdomAttr() override;
  const char16_t* className() const override { return u"TdomAttr"; }
  std::u16string nodeName() const override { return *name_; }
  TdomNodeType nodeType() const override { return ntAttribute_Node; }
  std::u16string localName() const override { return names_ ? names_->localName : std::u16string(); }
  std::u16string namespaceURI() const override { return names_ ? names_->namespaceURI : std::u16string(); }
  std::u16string prefix() const override { return names_ ? names_->prefix : std::u16string(); }
  std::u16string expandedName() const override { return *name_; }
  TdomNode* nextSibling() const override { return nullptr; }
  TdomNode* previousSibling() const override { return nullptr; }
  std::u16string textContent() const override { return nodeValue_.str(); }
  std::u16string xPathStringValue() const override { return nodeValue_.str(); }
  std::u16string baseURI() const override;
  std::u16string language() const override;
  std::u16string lookupNamespaceURI(const std::u16string& prefix) const override;
  void setNodeValue(const std::u16string& value) override;
  void setPrefix(const std::u16string& value) override;
  // Against the attribute's declaration; an ID value is entered in the document's index.
  bool validate() override;
  bool validateIdRefs() override;

  // TAB, LF and CR become spaces; character and entity references are replaced.
  void resolveLiteralValue(const std::u16string& literal, std::u16string& text) const;
  TdomASAttributeDecl* declarationType() const;
  // 0 "xmlns", 1 "xmlns:" and a name, 2 every other attribute.
  int declarationKind() const { return declarationKind_; }
  std::u16string name() const { return *name_; }
  const std::u16string& attributeName() const { return *name_; }
  TdomElement* ownerElement() const;
  bool specified() const { return specified_; }
  void setSpecified(bool value) { specified_ = value; }
  // The literal with its references resolved (and collapsed for tokenized types).
  void value(std::u16string& text) const;
  std::u16string value() const { std::u16string text; value(text); return text; }
  TdomNamedNodeMap* ownerMap() const { return ownerMap_; }
  void setOwnerMap(TdomNamedNodeMap* map) { ownerMap_ = map; }
  // Whether an entity the value refers to (directly or through others) is external, or
  // has "<" in its replacement text ("Entity reference cannot be resolved." for an
  // undeclared name, "Malformed literal attribute value." for an open reference).
  bool refersToExternalEntity() const;
  bool refersToLtInReplacementText() const;

 protected:
  TdomNode* treeParent() const override;

 private:
  void notifyModified();
  void setDeclarationKind();
  bool refersTo(int selector) const;
  int declarationKind_ = 2;
  bool specified_ = false;
  // Kept once by the document.
  const std::u16string* name_ = nullptr;
  TdomNamedNodeMap* ownerMap_ = nullptr;
  std::unique_ptr<TdomNameParts> names_;
};

class TdomElement : public TdomNode {
 public:
  TdomElement(TdomDocument* owner, const std::u16string& namespaceURI, const std::u16string& tagName,
              bool namespaceAware);
  TdomElement(TdomDocument* owner, TdomCheckedName tagName);
  ~TdomElement() override;
  const char16_t* className() const override { return u"TdomElement"; }
  std::u16string nodeName() const override { return *tagName_; }
  TdomNodeType nodeType() const override { return ntElement_Node; }
  std::u16string localName() const override { return names_ ? names_->localName : std::u16string(); }
  std::u16string namespaceURI() const override { return names_ ? names_->namespaceURI : std::u16string(); }
  std::u16string prefix() const override { return names_ ? names_->prefix : std::u16string(); }
  std::u16string expandedName() const override { return *tagName_; }
  std::u16string xPathStringValue() const override { return textContent(); }
  TdomNamedNodeMap* attributes() const override { return &attributeMap(); }
  std::u16string baseURI() const override;
  std::u16string language() const override;
  std::u16string lookupNamespaceURI(const std::u16string& prefix) const override;
  void setPrefix(const std::u16string& value) override;
  bool resolveEntityReferences(int option) override;
  bool validate() override;
  bool validateIdRefs() override;
  void Clear() override;

  const std::u16string& tagName() const { return *tagName_; }
  std::u16string getAttribute(const std::u16string& name) const;
  TdomAttr* getAttributeNode(const std::u16string& name) const;
  TdomAttr* getAttributeNodeNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  std::u16string getAttributeNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  // "Literal attribute value cannot be resolved." when a reference does not resolve.
  std::u16string getAttributeValue(const std::u16string& name) const;
  std::u16string getAttributeValueNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomNodeList* getElementsByTagName(const std::u16string& name);
  TdomNodeList* getElementsByTagNameNS(const std::u16string& namespaceURI, const std::u16string& localName);
  bool hasAttribute(const std::u16string& name) const { return getAttributeNode(name) != nullptr; }
  bool hasAttributeNS(const std::u16string& namespaceURI, const std::u16string& localName) const {
    return getAttributeNodeNS(namespaceURI, localName) != nullptr;
  }
  TdomAttr* removeAttribute(const std::u16string& name);
  TdomAttr* removeAttributeNode(TdomAttr* attribute);
  TdomAttr* removeAttributeNS(const std::u16string& namespaceURI, const std::u16string& localName);
  // The new attribute, or none when an existing one took the value.
  TdomAttr* setAttribute(const std::u16string& name, const std::u16string& value);
  // setAttribute for a name the caller has found to be an XML name and knows the element
  // has no attribute of yet (a parser filling an element it has just made): neither the
  // name test nor the look-up of an existing one is made.
  TdomAttr* addNewAttribute(TdomCheckedName name, const std::u16string& value);
  // Room for count attributes in all, for a parser that knows how many are coming.
  void reserveAttributes(int count);
  TdomAttr* setAttributeNS(const std::u16string& namespaceURI, const std::u16string& qualifiedName,
                           const std::u16string& value);
  TdomAttr* setAttributeNode(TdomAttr* attribute);
  TdomAttr* setAttributeNodeNS(TdomAttr* attribute);
  void notifyAttrModified(TdomAttr* attribute, int attrChange);
  // Frees the defaulted attributes (with keepDeclared, only those no longer declared) and
  // adds the declared defaults the element lacks ("Namespace error." on a namespace-aware
  // element).
  void resetDefaultAttributes(bool keepDeclared);

 private:
  void freeAttributes();
  bool validateContent(const TdomASElementDecl* decl);
  // Takes in a new attribute that has its value.
  TdomAttr* addAttribute(TdomAttr* attribute);
  // The attributes and their map, made with the first attribute or the first request for
  // the map: most elements have none. In the document's pool when the element is.
  struct AttributeStore {
    explicit AttributeStore(TdomElement* element);
    std::vector<TCustomOwnedNode*> list;
    TdomNamedNodeMap map;
  };
  AttributeStore& attributeStore() const;
  TdomNamedNodeMap& attributeMap() const { return attributeStore().map; }
  const std::vector<TCustomOwnedNode*>& attributeList() const;
  mutable AttributeStore* attributes_ = nullptr;
  TdomElementListCache elementLists_;
  // Kept once by the document.
  const std::u16string* tagName_ = nullptr;
  std::unique_ptr<TdomNameParts> names_;
};

class TdomProcessingInstruction : public TdomNode {
 public:
  // The target must be a processing-instruction target.
  TdomProcessingInstruction(TdomDocument* owner, const std::u16string& target);
  const char16_t* className() const override { return u"TdomProcessingInstruction"; }
  std::u16string nodeName() const override { return target_; }
  TdomNodeType nodeType() const override { return ntProcessing_Instruction_Node; }
  std::u16string expandedName() const override { return target_; }
  std::u16string textContent() const override { return nodeValue_.str(); }
  std::u16string xPathStringValue() const override { return nodeValue_.str(); }
  std::u16string baseURI() const override;
  std::u16string language() const override;
  bool validate() override { return true; }
  std::u16string target() const { return target_; }
  std::u16string data() const { return nodeValue_.str(); }
  void setData(const std::u16string& value);

 private:
  std::u16string target_;
};

class TdomDocumentTypeDecl : public TdomNode {
 public:
  TdomDocumentTypeDecl(TdomDocument* owner, const std::u16string& name, const std::u16string& publicId,
                       const std::u16string& systemId, const std::u16string& internalSubset);
  const char16_t* className() const override { return u"TdomDocumentTypeDecl"; }
  std::u16string nodeName() const override { return name_; }
  TdomNodeType nodeType() const override { return ntDocument_Type_Decl_Node; }
  std::u16string baseURI() const override;
  void setNodeValue(const std::u16string&) override {}
  bool validate() override { return true; }
  const std::u16string& internalSubset() const { return internalSubset_; }
  const std::u16string& name() const { return name_; }
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }
  // Where the internal subset stands in the document's text (the parser says), so that
  // what is reported in it names the document's lines; line 1, column 0 when unknown.
  const TTextStart& internalSubsetStart() const { return internalSubsetStart_; }
  void setInternalSubsetStart(const TTextStart& start) { internalSubsetStart_ = start; }

 private:
  std::u16string internalSubset_, name_, publicId_, systemId_;
  TTextStart internalSubsetStart_;
};

class TdomDocumentType : public TdomNode {
 public:
  TdomDocumentType(TDomImplementation* implementation, const std::u16string& name, const std::u16string& publicId,
                   const std::u16string& systemId);
  ~TdomDocumentType() override;
  const char16_t* className() const override { return u"TdomDocumentType"; }
  std::u16string nodeName() const override { return name_; }
  TdomNodeType nodeType() const override { return ntDocument_Type_Node; }
  TdomDocument* ownerDocument() const override { return document_; }
  TdomDocument* referenceDocument() const override { return document_; }
  void setNodeValue(const std::u16string&) override;
  bool validate() override { return true; }
  TdomNamedNodeMap* entities() const { return entityMap_.get(); }
  TdomNamedNodeMap* notations() const { return notationMap_.get(); }
  std::u16string internalSubset() const { return {}; }
  const std::u16string& name() const { return name_; }
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }
  TDomImplementation* implementation() const { return implementation_; }
  TdomDocument* document() const { return document_; }
  void attachDocument(TdomDocument* document) { document_ = document; }

 private:
  TDomImplementation* implementation_;
  std::vector<TCustomOwnedNode*> entityList_;
  std::unique_ptr<TdomNamedNodeMap> entityMap_;
  std::u16string name_;
  std::unique_ptr<TdomNamedNodeMap> notationMap_;
  std::vector<TCustomOwnedNode*> notationList_;
  TdomDocument* document_ = nullptr;
  std::u16string publicId_, systemId_;
};

class TdomNotation : public TdomNode {
 public:
  TdomNotation(TdomDocument* owner, const std::u16string& name, const std::u16string& publicId,
               const std::u16string& systemId);
  const char16_t* className() const override { return u"TdomNotation"; }
  std::u16string nodeName() const override { return name_; }
  TdomNodeType nodeType() const override { return ntNotation_Node; }
  std::u16string baseURI() const override;
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }

 private:
  std::u16string name_, publicId_, systemId_;
};

class TdomEntity : public TdomNode {
 public:
  TdomEntity(TdomDocument* owner, const std::u16string& name, const std::u16string& publicId,
             const std::u16string& systemId, const std::u16string& notationName);
  const char16_t* className() const override { return u"TdomEntity"; }
  std::u16string nodeName() const override { return name_; }
  TdomNodeType nodeType() const override { return ntEntity_Node; }
  std::u16string baseURI() const override;
  // Only an internal entity takes children ("No modification allowed error.").
  TdomNode* appendChild(TdomNode* newChild) override;
  TdomNode* insertBefore(TdomNode* newChild, TdomNode* refChild) override;
  TdomNode* replaceChild(TdomNode* newChild, TdomNode* oldChild) override;
  const std::u16string& notationName() const { return notationName_; }
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }

 private:
  void checkInternal() const;
  std::u16string name_, notationName_, publicId_, systemId_;
};

class TdomEntityReference : public TdomNode {
 public:
  TdomEntityReference(TdomDocument* owner, const std::u16string& name);
  const char16_t* className() const override { return u"TdomEntityReference"; }
  std::u16string nodeName() const override { return *name_; }
  TdomNodeType nodeType() const override { return ntEntity_Reference_Node; }
  std::u16string baseURI() const override;
  std::u16string language() const override;
  bool resolveEntityReferences(int option) override;
  bool validate() override;
  // Rebuilds the content from the document's declarations; false when it cannot.
  bool expand();
  // Where the reference stands (the parser says): the file, its document's own when the
  // parser named none, and the start its entity's literal is read from. A reference made by
  // a program stands nowhere.
  bool placed() const { return file_ != nullptr; }
  std::u16string file() const;
  const TTextStart& textStart() const { return textStart_; }
  void setPlace(const std::u16string& file, const TTextStart& textStart);

 private:
  // Kept once by the document.
  const std::u16string* name_ = nullptr;
  // Kept once by the document, as the names are: a file holds many references.
  const std::u16string* file_ = nullptr;
  TTextStart textStart_;
};

class TdomDocumentFragment : public TdomNode {
 public:
  explicit TdomDocumentFragment(TdomDocument* owner);
  const char16_t* className() const override { return u"TdomDocumentFragment"; }
  std::u16string nodeName() const override { return u"#document-fragment"; }
  TdomNodeType nodeType() const override { return ntDocument_Fragment_Node; }
  void setNodeValue(const std::u16string&) override {}
  bool resolveEntityReferences(int option) override;
};

class TdomXPathNamespace : public TdomNode {
 public:
  TdomXPathNamespace(TdomElement* ownerElement, const std::u16string& namespaceURI, const std::u16string& prefix);
  const char16_t* className() const override { return u"TdomXPathNamespace"; }
  std::u16string nodeName() const override { return u"#namespace"; }
  TdomNodeType nodeType() const override { return ntXPath_Namespace_Node; }
  std::u16string namespaceURI() const override { return namespaceURI_; }
  std::u16string nodeValue() const override { return namespaceURI_; }
  std::u16string localName() const override { return prefix_; }
  std::u16string prefix() const override { return prefix_; }
  std::u16string expandedName() const override { return prefix_; }
  std::u16string xPathStringValue() const override { return namespaceURI_; }
  std::u16string language() const override;
  TdomDocument* ownerDocument() const override;
  TdomDocument* referenceDocument() const override { return ownerDocument(); }
  std::u16string lookupNamespaceURI(const std::u16string& prefix) const override;
  TdomElement* ownerElement() const { return ownerElement_; }

 private:
  std::u16string namespaceURI_;
  TdomElement* ownerElement_;
  std::u16string prefix_;
};

}  // namespace xml
