#pragma once
// A DTD held as a tree of declaration nodes close to its text: the internal and the
// external subset, each holding its declarations in order. It writes content
// specifications back as DTD text, tests element content against a particle tree and
// checks the declarations' validity constraints. No parse fills it; it is built through
// its factories.
#include <memory>
#include <string>
#include <vector>

namespace xml {

class TDomImplementation;
class TdomCMObject;

enum TdomCMNodeType : int {
  CM_PARTICLE = 0, CM_PROCESSING_INSTRUCTION = 1, CM_COMMENT = 2, CM_FRAGMENT = 3, CM_EXTERNAL_OBJECT = 4,
  CM_INTERNAL_OBJECT = 5, CM_PARAMETER_ENTITY_REFERENCE = 6, CM_ENTITY_DECLARATION = 7,
  CM_PARAMETER_ENTITY_DECLARATION = 8, CM_ELEMENT_TYPE_DECLARATION = 9, CM_SEQUENCE_PARTICLE = 10,
  CM_CHOICE_PARTICLE = 11, CM_PCDATA_CHOICE_PARTICLE = 12, CM_ELEMENT_PARTICLE = 13, CM_ATTRIBUTE_LIST = 14,
  CM_ATTRIBUTE_DEFINITION = 15, CM_NOTATION_DECLARATION = 16, CM_NAME_PARTICLE = 17, CM_NMTOKEN_PARTICLE = 18,
};

// Content specifications of an element type declaration.
enum TdomCMContentSpec : int { CM_EMPTY = 0, CM_ANY = 1, CM_MIXED = 2, CM_CHILDREN = 3 };

class TdomCMNode {
 public:
  TdomCMNode(TdomCMObject* owner, int type, std::u16string nodeName, unsigned allowedChildTypes);
  virtual ~TdomCMNode() = default;
  TdomCMNode(const TdomCMNode&) = delete;
  TdomCMNode& operator=(const TdomCMNode&) = delete;

  virtual std::u16string nodeName() const { return nodeName_; }
  int CMNodeType() const { return type_; }
  TdomCMObject* owner() const { return owner_; }
  TdomCMNode* parentNode() const { return parent_; }
  const std::vector<TdomCMNode*>& childNodes() const { return children_; }
  TdomCMNode* firstChild() const { return children_.empty() ? nullptr : children_.front(); }
  TdomCMNode* lastChild() const { return children_.empty() ? nullptr : children_.back(); }
  TdomCMNode* nextSibling() const;
  TdomCMNode* previousSibling() const;
  const std::u16string& nodeValue() const { return nodeValue_; }
  // "No modification allowed error." on a read-only node; kinds without a value ignore it.
  virtual void setNodeValue(const std::u16string& value);
  // Through the owner's implementation; true means go on.
  bool reportError(int errorType, TdomCMNode* node) const;
  void setReadOnly(bool value) { readOnly_ = value; }
  bool isReadOnly() const { return readOnly_; }
  // True when valid; the base raises "Not supported error.".
  virtual bool validateNode();
  TdomCMNode* appendChild(TdomCMNode* newChild) { return insertBefore(newChild, nullptr); }
  TdomCMNode* insertBefore(TdomCMNode* newChild, TdomCMNode* refChild);
  TdomCMNode* replaceChild(TdomCMNode* newChild, TdomCMNode* oldChild);
  TdomCMNode* removeChild(TdomCMNode* oldChild);
  virtual TdomCMNode* cloneNode(bool deep);
  // True when node is this node or one of its ancestors ("Hierarchy request error." when
  // the parent chain meets a node twice).
  bool isAncestor(const TdomCMNode* node) const;
  bool hasChildNodes() const { return !children_.empty(); }
  // Removes and frees every child.
  void clear();
  bool allowsChildType(int type) const { return (allowedChildTypes_ >> type) & 1u; }

 protected:
  void setAllowedChildTypes(unsigned types) { allowedChildTypes_ = types; }
  // A kind that takes a child only in some states refuses here ("Not supported error.").
  virtual void checkAcceptance(const TdomCMNode* newChild) const { (void)newChild; }
  bool validateChildren();
  void checkWritable() const;
  std::u16string nodeName_;
  std::u16string nodeValue_;

 private:
  void checkNewChild(TdomCMNode* newChild) const;
  void unlink();
  int type_;
  std::vector<TdomCMNode*> children_;
  TdomCMObject* owner_;
  TdomCMNode* parent_ = nullptr;
  bool readOnly_ = false;
  unsigned allowedChildTypes_;
};

class TdomCMProcessingInstruction : public TdomCMNode {
 public:
  TdomCMProcessingInstruction(TdomCMObject* owner, const std::u16string& target, const std::u16string& data);
  std::u16string target() const { return nodeName_; }
  std::u16string data() const { return nodeValue_; }
  void setData(const std::u16string& value) { setNodeValue(value); }
  bool validateNode() override { return true; }
};

class TdomCMComment : public TdomCMNode {
 public:
  TdomCMComment(TdomCMObject* owner, const std::u16string& data);
  std::u16string data() const { return nodeValue_; }
  void setData(const std::u16string& value) { setNodeValue(value); }
  int length() const { return static_cast<int>(nodeValue_.size()); }
  // "Index size error." for an offset outside 0..length or a negative count.
  std::u16string substringData(int offset, int count) const;
  void appendData(const std::u16string& text) { setData(nodeValue_ + text); }
  void insertData(int offset, const std::u16string& text) { replaceData(offset, 0, text); }
  void deleteData(int offset, int count) { replaceData(offset, count, u""); }
  void replaceData(int offset, int count, const std::u16string& text);
  bool validateNode() override { return true; }
};

class TdomCMFragment : public TdomCMNode {
 public:
  explicit TdomCMFragment(TdomCMObject* owner);
  void setNodeValue(const std::u16string&) override {}
};

class TdomCMElementTypeDeclaration;
class TdomCMParameterEntityDeclaration;

// A subset: the declarations in order.
class TdomCustomCMIEObject : public TdomCMNode {
 public:
  TdomCustomCMIEObject(TdomCMObject* owner, int type, const std::u16string& name);
  TdomCMElementTypeDeclaration* findElementTypeDeclaration(const std::u16string& name) const;
  // The literal value of an internal declaration, or the text read through the
  // implementation for an external one (EParserException when it cannot be had).
  std::u16string parameterEntityReplacementText(const std::u16string& name) const;
  bool hasNotationDeclaration(const std::u16string& name) const;
  bool hasParameterEntityDeclaration(const std::u16string& name) const;
  bool validateNode() override { return validateChildren(); }
  std::u16string baseURI;
};

class TdomCMInternalObject : public TdomCustomCMIEObject {
 public:
  explicit TdomCMInternalObject(TdomCMObject* owner);
};

class TdomCMExternalObject : public TdomCustomCMIEObject {
 public:
  explicit TdomCMExternalObject(TdomCMObject* owner);
  std::u16string publicId, systemId;
};

class TdomCMParameterEntityReference : public TdomCMNode {
 public:
  TdomCMParameterEntityReference(TdomCMObject* owner, const std::u16string& name);
  void setNodeValue(const std::u16string&) override {}
  bool validateNode() override { return validateChildren(); }
};

class TdomCustomCMEntDecl : public TdomCMNode {
 public:
  TdomCustomCMEntDecl(TdomCMObject* owner, int type, const std::u16string& name, bool isInternal,
                      const std::u16string& value, std::u16string publicId, std::u16string systemId);
  bool isInternal() const { return isInternal_; }
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }

 private:
  bool isInternal_;
  std::u16string publicId_, systemId_;
};

class TdomCMEntityDeclaration : public TdomCustomCMEntDecl {
 public:
  TdomCMEntityDeclaration(TdomCMObject* owner, const std::u16string& name, bool isInternal,
                          const std::u16string& value, const std::u16string& publicId,
                          const std::u16string& systemId, std::u16string notationName);
  bool isParsed() const { return notationName_.empty(); }
  const std::u16string& notationName() const { return notationName_; }
  // An unparsed entity's notation must be declared (31).
  bool validateNode() override;

 private:
  std::u16string notationName_;
};

class TdomCMParameterEntityDeclaration : public TdomCustomCMEntDecl {
 public:
  using TdomCustomCMEntDecl::TdomCustomCMEntDecl;
  bool validateNode() override { return true; }
};

class TdomCMElementTypeDeclaration : public TdomCMNode {
 public:
  TdomCMElementTypeDeclaration(TdomCMObject* owner, const std::u16string& name, int contentSpec);
  int contentSpec() const { return contentSpec_; }
  // "EMPTY ", "ANY " or the particle text of its one child.
  std::u16string contentSpecText() const;
  void setNodeValue(const std::u16string&) override {}
  bool validateNode() override { return validateChildren(); }

 protected:
  void checkAcceptance(const TdomCMNode* newChild) const override;

 private:
  int contentSpec_;
};

// Occurrence indicators: "", "?", "*" and "+".
class TdomCMParticle : public TdomCMNode {
 public:
  TdomCMParticle(TdomCMObject* owner, int type, const std::u16string& name, unsigned allowed,
                 const std::u16string& occurrence);
  // Tests the names of source: rest starts as a copy of them, and a success removes what it
  // took from its front. Mode "" means the particle must match, "?" that it may be skipped.
  virtual bool contentModelTest(const std::vector<std::u16string>& source, std::vector<std::u16string>& rest,
                                bool& ambiguous, const std::u16string& mode) const;
  // With the occurrence; a repetition that takes nothing ends.
  bool testWithOccurrence(const std::vector<std::u16string>& source, std::vector<std::u16string>& rest,
                          bool& ambiguous) const;
  const std::u16string& occurrence() const { return occurrence_; }
  // "Invalid character error." for another text.
  virtual void setOccurrence(const std::u16string& value);
  virtual std::u16string particleText() const = 0;
  void setNodeValue(const std::u16string&) override {}
  bool validateNode() override { return true; }

 public:
  // Matching on a position into the names.
  virtual bool test(const std::vector<std::u16string>& names, std::size_t& position, bool& ambiguous,
                    bool optional) const;
  bool testOccurrence(const std::vector<std::u16string>& names, std::size_t& position, bool& ambiguous) const;

 protected:
  std::u16string childTexts(const std::u16string& separator) const;

 private:
  std::u16string occurrence_;
};

class TdomCMSequenceParticle : public TdomCMParticle {
 public:
  TdomCMSequenceParticle(TdomCMObject* owner, const std::u16string& occurrence);
  std::u16string particleText() const override;

 protected:
  bool test(const std::vector<std::u16string>& names, std::size_t& position, bool& ambiguous,
            bool optional) const override;
};

class TdomCMChoiceParticle : public TdomCMParticle {
 public:
  TdomCMChoiceParticle(TdomCMObject* owner, const std::u16string& occurrence);
  std::u16string particleText() const override;

 protected:
  bool test(const std::vector<std::u16string>& names, std::size_t& position, bool& ambiguous,
            bool optional) const override;
};

class TdomCMPcdataChoiceParticle : public TdomCMParticle {
 public:
  explicit TdomCMPcdataChoiceParticle(TdomCMObject* owner);
  bool contentModelTest(const std::vector<std::u16string>& source, std::vector<std::u16string>& rest,
                        bool& ambiguous, const std::u16string& mode) const override;
  // Only "*".
  void setOccurrence(const std::u16string& value) override;
  std::u16string particleText() const override;
  // A name twice: 12.
  bool validateNode() override;
};

class TdomCMElementParticle : public TdomCMParticle {
 public:
  TdomCMElementParticle(TdomCMObject* owner, const std::u16string& name, const std::u16string& occurrence);
  std::u16string particleText() const override { return nodeName_ + occurrence(); }

 protected:
  bool test(const std::vector<std::u16string>& names, std::size_t& position, bool& ambiguous,
            bool optional) const override;
};

class TdomCMAttrList : public TdomCMNode {
 public:
  TdomCMAttrList(TdomCMObject* owner, const std::u16string& elementName);
  void setNodeValue(const std::u16string& value) override { TdomCMNode::setNodeValue(value); }
  bool validateNode() override { return validateChildren(); }
};

class TdomCMAttrDefinition : public TdomCMNode {
 public:
  // attributeType: empty for an enumeration, "NOTATION" or a keyword; the node value is
  // the default value.
  TdomCMAttrDefinition(TdomCMObject* owner, const std::u16string& name, std::u16string attributeType,
                       std::u16string defaultDeclaration, const std::u16string& defaultValue);
  const std::u16string& attributeType() const { return attributeType_; }
  const std::u16string& defaultDeclaration() const { return defaultDeclaration_; }
  void setNodeValue(const std::u16string&) override {}
  // ID with a default: 18; a token twice: 16.
  bool validateNode() override;

 private:
  std::u16string attributeType_, defaultDeclaration_;
};

class TdomCMNotationDeclaration : public TdomCMNode {
 public:
  TdomCMNotationDeclaration(TdomCMObject* owner, const std::u16string& name, std::u16string publicId,
                            std::u16string systemId);
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }
  void setNodeValue(const std::u16string&) override {}
  bool validateNode() override { return true; }

 private:
  std::u16string publicId_, systemId_;
};

class TdomCMNameParticle : public TdomCMNode {
 public:
  TdomCMNameParticle(TdomCMObject* owner, int type, const std::u16string& name);
  void setNodeValue(const std::u16string&) override {}
  bool validateNode() override { return true; }
};

// The tree's owner: both subsets and every node its factories made.
class TdomCMObject {
 public:
  explicit TdomCMObject(TDomImplementation* implementation);
  ~TdomCMObject();
  TdomCMObject(const TdomCMObject&) = delete;
  TdomCMObject& operator=(const TdomCMObject&) = delete;

  TDomImplementation* implementation() const { return implementation_; }
  TdomCMExternalObject* externalSubset() const { return external_.get(); }
  TdomCMInternalObject* internalSubset() const { return internal_.get(); }
  TdomCMNode* registerNode(TdomCMNode* node);
  // The equivalent node made by this object's factories ("Not supported error." for
  // subsets and bare particles).
  TdomCMNode* importCMNode(TdomCMNode* node, bool deep);
  // Internal subset first, then external.
  TdomCMElementTypeDeclaration* findElementTypeDeclaration(const std::u16string& name) const;
  bool hasNotation(const std::u16string& name) const;

  // Factories; names and literals are checked ("Invalid character error.").
  TdomCMAttrDefinition* createAttributeDefinition(const std::u16string& name, const std::u16string& attributeType,
                                                  const std::u16string& defaultDeclaration,
                                                  const std::u16string& defaultValue);
  TdomCMAttrList* createAttributeList(const std::u16string& elementName);
  TdomCMChoiceParticle* createChoiceParticle(const std::u16string& occurrence);
  TdomCMComment* createComment(const std::u16string& data);
  TdomCMElementParticle* createElementParticle(const std::u16string& name, const std::u16string& occurrence);
  TdomCMElementTypeDeclaration* createElementTypeDeclaration(const std::u16string& name, int contentSpec);
  TdomCMEntityDeclaration* createExternalParsedEntityDeclaration(const std::u16string& name,
                                                                 const std::u16string& publicId,
                                                                 const std::u16string& systemId);
  TdomCMParameterEntityDeclaration* createExternalParameterEntityDeclaration(const std::u16string& name,
                                                                             const std::u16string& publicId,
                                                                             const std::u16string& systemId);
  TdomCMEntityDeclaration* createUnparsedEntityDeclaration(const std::u16string& name, const std::u16string& publicId,
                                                           const std::u16string& systemId,
                                                           const std::u16string& notationName);
  TdomCMFragment* createFragment();
  TdomCMEntityDeclaration* createInternalEntityDeclaration(const std::u16string& name, const std::u16string& value);
  TdomCMParameterEntityDeclaration* createInternalParameterEntityDeclaration(const std::u16string& name,
                                                                             const std::u16string& value);
  TdomCMNameParticle* createNameParticle(const std::u16string& name);
  TdomCMNameParticle* createNmtokenParticle(const std::u16string& token);
  TdomCMNotationDeclaration* createNotationDeclaration(const std::u16string& name, const std::u16string& publicId,
                                                       const std::u16string& systemId);
  TdomCMParameterEntityReference* createParameterEntityReference(const std::u16string& name);
  TdomCMPcdataChoiceParticle* createPcdataChoiceParticle();
  TdomCMProcessingInstruction* createProcessingInstruction(const std::u16string& target, const std::u16string& data);
  TdomCMSequenceParticle* createSequenceParticle(const std::u16string& occurrence);

  // "Wrong document error." for another object's node, "Inuse node error." while it has a
  // parent; frees it and its children.
  void freeCMNode(TdomCMNode*& node);
  // Both subsets' nodes, then the attribute rules over all lists; true when nothing was
  // reported.
  bool validateDeclarations();

 private:
  template <class T>
  T* make(std::unique_ptr<T> node) {
    T* raw = node.get();
    nodes_.push_back(std::move(node));
    return raw;
  }
  bool validateAttributeLists(TdomCustomCMIEObject* subset, bool& ok, std::vector<std::u16string>& idElements,
                              std::vector<std::u16string>& notationElements);
  std::unique_ptr<TdomCMExternalObject> external_;
  std::unique_ptr<TdomCMInternalObject> internal_;
  std::vector<std::unique_ptr<TdomCMNode>> nodes_;
  TDomImplementation* implementation_;
};

}  // namespace xml
