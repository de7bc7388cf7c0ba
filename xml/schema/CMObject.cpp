/*
 * Builds and checks a tree of DTD declarations: the owner object creates, copies, frees and
 * validates nodes, and the nodes keep the links between parents and children. A registered node
 * lives in nodes_ whether it is linked or not, so removing it from a parent does not free it;
 * freeCMNode does. The create methods check names and many of the literals, checkNewChild guards
 * what may be linked where, and validateDeclarations later checks what depends on several
 * declarations. Particles also match lists of element names, handing a position along the list
 * from one to the next.
 */
#include "xml/schema/CMObject.h"

#include <algorithm>
#include <unordered_set>

#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomImplementation.h"
#include "xml/dom/DomNameRules.h"
#include "xml/schema/ExternalText.h"
#include "xml/text/CharRules.h"
#include "xml/text/DomError.h"

namespace xml {

namespace {

// Turns a list of node types into a mask with one bit per type: types 1 and 3 give 2 | 8 = 10.
// Type values have to stay below the number of bits in unsigned.
constexpr unsigned Bits(std::initializer_list<int> types) {
  unsigned bits = 0;
  for (int type : types) bits |= 1u << type;
  return bits;
}

constexpr unsigned kSubsetChildren =
    Bits({CM_PROCESSING_INSTRUCTION, CM_COMMENT, CM_PARAMETER_ENTITY_REFERENCE, CM_ENTITY_DECLARATION,
          CM_PARAMETER_ENTITY_DECLARATION, CM_ELEMENT_TYPE_DECLARATION, CM_ATTRIBUTE_LIST, CM_NOTATION_DECLARATION});
// The #PCDATA group is left out, so mixed content cannot nest inside a sequence or a choice.
constexpr unsigned kGroupChildren = Bits({CM_SEQUENCE_PARTICLE, CM_CHOICE_PARTICLE, CM_ELEMENT_PARTICLE});

void CheckIds(const std::u16string& publicId, const std::u16string& systemId) {
  if (!IsXmlPubidChars(publicId) || !IsXmlSystemChars(systemId))
    throw EInvalid_Character_Err(u"Invalid character error.");
}

void CheckOccurrence(const std::u16string& occurrence) {
  if (!occurrence.empty() && occurrence != u"?" && occurrence != u"*" && occurrence != u"+")
    throw EInvalid_Character_Err(u"Invalid character error.");
}

}  // namespace

// Nodes.

TdomCMNode::TdomCMNode(TdomCMObject* owner, int type, std::u16string nodeName, unsigned allowedChildTypes)
    : nodeName_(std::move(nodeName)), type_(type), owner_(owner), allowedChildTypes_(allowedChildTypes) {}

// Finds this node in the parent's list by a linear search, so walking a long list by siblings
// costs more than going through childNodes(). A node without a parent has no siblings, and the
// last child gets null.
TdomCMNode* TdomCMNode::nextSibling() const {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it + 1 < siblings.end() ? *(it + 1) : nullptr;
}

TdomCMNode* TdomCMNode::previousSibling() const {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return it != siblings.begin() ? *(it - 1) : nullptr;
}

void TdomCMNode::checkWritable() const {
  if (readOnly_) throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
}

void TdomCMNode::setNodeValue(const std::u16string& value) {
  checkWritable();
  nodeValue_ = value;
}

// The error carries no position, hence the -1 values, and names node, or nothing if node is null.
// The answer tells the caller whether validation may go on: with an implementation it is the
// handler's word, otherwise everything short of a fatal error continues.
bool TdomCMNode::reportError(int errorType, TdomCMNode* node) const {
  TDomImplementation* implementation = owner_ ? owner_->implementation() : nullptr;
  TdomError error(static_cast<TdomErrorType>(errorType), -1, -1, -1, -1, u"", nullptr, owner_, nullptr,
                  node ? node->nodeName() : std::u16string());
  if (implementation) return implementation->handleError(owner_, &error);
  return error.GetSeverity() != DOM_SEVERITY_FATAL_ERROR;
}

// Node types with a check of their own override this; the base refuses instead of passing a node
// unchecked.
bool TdomCMNode::validateNode() { throw ENot_Supported_Err(u"Not supported error."); }

bool TdomCMNode::validateChildren() {
  // Works on a copy of the child list, because a check can reach an error handler, and a handler
  // that changed the children would invalidate the loop's iterators. The first failing child ends
  // the loop.
  for (TdomCMNode* child : std::vector<TdomCMNode*>(children_))
    if (!child->validateNode()) return false;
  return true;
}

// Walks from this node up to the root and counts this node itself, so isAncestor(this) is true.
// The set of visited nodes turns a loop in the parent links into an exception instead of an
// endless walk.
bool TdomCMNode::isAncestor(const TdomCMNode* node) const {
  std::unordered_set<const TdomCMNode*> met;
  for (const TdomCMNode* n = this; n; n = n->parent_) {
    if (!met.insert(n).second) throw EHierarchy_Request_Err(u"Hierarchy request error.");
    if (n == node) return true;
  }
  return false;
}

// The order of the checks fixes which exception a caller sees. A comment offered to an element
// declared EMPTY fails in checkAcceptance with ENot_Supported_Err before its type is looked at.
// The ancestor test comes last and stops a node from becoming its own descendant.
void TdomCMNode::checkNewChild(TdomCMNode* newChild) const {
  if (!newChild) throw ENot_Supported_Err(u"Not supported error.");
  checkAcceptance(newChild);
  if (!allowsChildType(newChild->CMNodeType())) throw EHierarchy_Request_Err(u"Hierarchy request error.");
  if (newChild->owner_ != owner_) throw EWrong_Document_Err(u"Wrong document error.");
  if (isAncestor(newChild)) throw EHierarchy_Request_Err(u"Hierarchy request error.");
}

// Clears both ends of the link, the entry in the parent's list and parent_. It looks at no
// read-only flag, so callers do that before.
void TdomCMNode::unlink() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

// Adds at the end when refChild is null. The checks all come before the first change, so a refused
// call leaves both parents as they were.
TdomCMNode* TdomCMNode::insertBefore(TdomCMNode* newChild, TdomCMNode* refChild) {
  checkNewChild(newChild);
  if (newChild == refChild) throw EHierarchy_Request_Err(u"Hierarchy request error.");
  if (readOnly_ || (newChild->parent_ && newChild->parent_->readOnly_))
    throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
  if (refChild && refChild->parent_ != this) throw ENot_Found_Err(u"Node not found error.");
  // newChild leaves its old place before the position is computed: if it is already a child of
  // this node, the erase shifts the list and an iterator taken earlier would be invalid.
  newChild->unlink();
  auto at = refChild ? std::find(children_.begin(), children_.end(), refChild) : children_.end();
  children_.insert(at, newChild);
  newChild->parent_ = this;
  return newChild;
}

TdomCMNode* TdomCMNode::replaceChild(TdomCMNode* newChild, TdomCMNode* oldChild) {
  checkNewChild(newChild);
  if (readOnly_ || (newChild->parent_ && newChild->parent_->readOnly_))
    throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
  if (!oldChild || oldChild->parent_ != this) throw ENot_Found_Err(u"Node not found error.");
  // Without this exit, unlinking newChild would also remove oldChild, and the search below would
  // find nothing to overwrite.
  if (newChild == oldChild) return oldChild;
  newChild->unlink();
  auto at = std::find(children_.begin(), children_.end(), oldChild);
  *at = newChild;
  newChild->parent_ = this;
  // oldChild has no parent now but stays registered with the owner, so it can be linked again or
  // freed.
  oldChild->parent_ = nullptr;
  return oldChild;
}

TdomCMNode* TdomCMNode::removeChild(TdomCMNode* oldChild) {
  if (!oldChild) throw ENot_Supported_Err(u"Not supported error.");
  checkWritable();
  if (oldChild->parent_ != this) throw ENot_Found_Err(u"Node not found error.");
  oldChild->unlink();
  return oldChild;
}

TdomCMNode* TdomCMNode::cloneNode(bool deep) { return owner_->importCMNode(this, deep); }

void TdomCMNode::clear() {
  checkWritable();
  // Takes children from the back, so nothing has to shift in the list. Each one is unlinked first
  // because freeCMNode refuses a node that has a parent.
  while (!children_.empty()) {
    TdomCMNode* child = children_.back();
    child->unlink();
    owner_->freeCMNode(child);
  }
}

TdomCMProcessingInstruction::TdomCMProcessingInstruction(TdomCMObject* owner, const std::u16string& target,
                                                         const std::u16string& data)
    : TdomCMNode(owner, CM_PROCESSING_INSTRUCTION, target, 0) {
  nodeValue_ = data;
}

TdomCMComment::TdomCMComment(TdomCMObject* owner, const std::u16string& data)
    : TdomCMNode(owner, CM_COMMENT, u"#comment", 0) {
  nodeValue_ = data;
}

// An offset equal to the length is allowed and gives an empty string. A count past the end is cut
// by substr: with "abcdef", offset 4 and count 10 give "ef".
std::u16string TdomCMComment::substringData(int offset, int count) const {
  if (offset < 0 || offset > length() || count < 0) throw EIndex_Size_Err(u"Index size error.");
  return nodeValue_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

void TdomCMComment::replaceData(int offset, int count, const std::u16string& text) {
  if (offset < 0 || offset > length() || count < 0) throw EIndex_Size_Err(u"Index size error.");
  std::size_t from = static_cast<std::size_t>(offset);
  // Limits the cut to what is left after offset. With "abcdef", offset 2, count 10 and text "X",
  // cut is 4 and the result is "abX"; without the limit, from + cut could pass the end, where
  // substr throws.
  std::size_t cut = std::min(static_cast<std::size_t>(count), nodeValue_.size() - from);
  setData(nodeValue_.substr(0, from) + text + nodeValue_.substr(from + cut));
}

TdomCMFragment::TdomCMFragment(TdomCMObject* owner) : TdomCMNode(owner, CM_FRAGMENT, u"#cm-fragment", 0) {}

TdomCustomCMIEObject::TdomCustomCMIEObject(TdomCMObject* owner, int type, const std::u16string& name)
    : TdomCMNode(owner, type, name, kSubsetChildren) {}

TdomCMElementTypeDeclaration* TdomCustomCMIEObject::findElementTypeDeclaration(const std::u16string& name) const {
  for (TdomCMNode* child : childNodes())
    if (child->CMNodeType() == CM_ELEMENT_TYPE_DECLARATION && child->nodeName() == name)
      return static_cast<TdomCMElementTypeDeclaration*>(child);
  return nullptr;
}

bool TdomCustomCMIEObject::hasNotationDeclaration(const std::u16string& name) const {
  for (TdomCMNode* child : childNodes())
    if (child->CMNodeType() == CM_NOTATION_DECLARATION && child->nodeName() == name) return true;
  return false;
}

bool TdomCustomCMIEObject::hasParameterEntityDeclaration(const std::u16string& name) const {
  for (TdomCMNode* child : childNodes())
    if (child->CMNodeType() == CM_PARAMETER_ENTITY_DECLARATION && child->nodeName() == name) return true;
  return false;
}

// Uses the first declaration of that name among the children. An internal entity answers with its
// stored value; an external one is read anew on each call, with baseURI and its two IDs. A failed
// read becomes an EParserException, and an undeclared name gives the same message as an entity
// that cannot be resolved.
std::u16string TdomCustomCMIEObject::parameterEntityReplacementText(const std::u16string& name) const {
  for (TdomCMNode* child : childNodes()) {
    if (child->CMNodeType() != CM_PARAMETER_ENTITY_DECLARATION || child->nodeName() != name) continue;
    auto* decl = static_cast<TdomCMParameterEntityDeclaration*>(child);
    if (decl->isInternal()) return decl->nodeValue();
    std::u16string text;
    switch (ReadExternalText(owner()->implementation(), baseURI, decl->publicId(), decl->systemId(), text)) {
      case TExternalTextResult::ok: return text;
      case TExternalTextResult::invalidDeclaration: throw EParserException(u"Invalid text declaration.");
      case TExternalTextResult::invalidEncoding: throw EParserException(u"Encoding not supported.");
      default: throw EParserException(u"Unresolveable parameter entity.");
    }
  }
  throw EParserException(u"Unresolveable parameter entity.");
}

TdomCMInternalObject::TdomCMInternalObject(TdomCMObject* owner)
    : TdomCustomCMIEObject(owner, CM_INTERNAL_OBJECT, u"#cm-internal-object") {}

TdomCMExternalObject::TdomCMExternalObject(TdomCMObject* owner)
    : TdomCustomCMIEObject(owner, CM_EXTERNAL_OBJECT, u"#cm-external-object") {}

TdomCMParameterEntityReference::TdomCMParameterEntityReference(TdomCMObject* owner, const std::u16string& name)
    : TdomCMNode(owner, CM_PARAMETER_ENTITY_REFERENCE, name, 0) {}

TdomCustomCMEntDecl::TdomCustomCMEntDecl(TdomCMObject* owner, int type, const std::u16string& name,
                                         bool isInternal, const std::u16string& value, std::u16string publicId,
                                         std::u16string systemId)
    : TdomCMNode(owner, type, name, 0), isInternal_(isInternal), publicId_(std::move(publicId)),
      systemId_(std::move(systemId)) {
  nodeValue_ = value;
  // Comes after the value is stored; from here on checkWritable() refuses changes to the
  // declaration. freeCMNode lifts the flag before it deletes the node.
  setReadOnly(true);
}

TdomCMEntityDeclaration::TdomCMEntityDeclaration(TdomCMObject* owner, const std::u16string& name, bool isInternal,
                                                 const std::u16string& value, const std::u16string& publicId,
                                                 const std::u16string& systemId, std::u16string notationName)
    : TdomCustomCMEntDecl(owner, CM_ENTITY_DECLARATION, name, isInternal, value, publicId, systemId),
      notationName_(std::move(notationName)) {}

// Only an unparsed entity needs a notation. The check belongs to validation because the notation
// may be declared after the entity. The handler's answer is not used: an undeclared notation fails
// the node either way.
bool TdomCMEntityDeclaration::validateNode() {
  if (isParsed() || owner()->hasNotation(notationName_)) return true;
  reportError(ET_UNDECLARED_NOTATION_NAME, this);
  return false;
}

TdomCMElementTypeDeclaration::TdomCMElementTypeDeclaration(TdomCMObject* owner, const std::u16string& name,
                                                           int contentSpec)
    : TdomCMNode(owner, CM_ELEMENT_TYPE_DECLARATION, name,
                 contentSpec == CM_MIXED      ? Bits({CM_PCDATA_CHOICE_PARTICLE})
                 : contentSpec == CM_CHILDREN ? Bits({CM_SEQUENCE_PARTICLE, CM_CHOICE_PARTICLE})
                                              : 0u),
      contentSpec_(contentSpec) {}

// A declaration holds at most one particle, and EMPTY or ANY holds none. The child already there
// is accepted again, but a different particle is accepted only after the old one has been removed.
void TdomCMElementTypeDeclaration::checkAcceptance(const TdomCMNode* newChild) const {
  bool structured = contentSpec_ == CM_MIXED || contentSpec_ == CM_CHILDREN;
  bool onlyThatChild = childNodes().empty() || (childNodes().size() == 1 && childNodes().front() == newChild);
  if (!structured || !onlyThatChild) throw ENot_Supported_Err(u"Not supported error.");
}

std::u16string TdomCMElementTypeDeclaration::contentSpecText() const {
  if (contentSpec_ == CM_EMPTY) return u"EMPTY ";
  if (contentSpec_ == CM_ANY) return u"ANY ";
  if (childNodes().empty()) throw ENot_Supported_Err(u"Not supported error.");
  return static_cast<const TdomCMParticle*>(childNodes().front())->particleText();
}

// Particles.

TdomCMParticle::TdomCMParticle(TdomCMObject* owner, int type, const std::u16string& name, unsigned allowed,
                               const std::u16string& occurrence)
    : TdomCMNode(owner, type, name, allowed) {
  CheckOccurrence(occurrence);
  occurrence_ = occurrence;
}

void TdomCMParticle::setOccurrence(const std::u16string& value) {
  CheckOccurrence(value);
  occurrence_ = value;
}

bool TdomCMParticle::test(const std::vector<std::u16string>&, std::size_t&, bool&, bool) const {
  throw EParserException(u"Parser exception in TdomCMParticle.contentModelTest");
}

// Matches as often as the occurrence sign allows and moves position past the names taken. For a*
// on a, a, b from position 0, the first test moves it to 1, the loop moves it to 2, and the next
// test fails, so it ends at 2 with success. For ? and * the first test is optional and may find
// nothing; + needs one match. Ambiguity makes the answer false in each case.
bool TdomCMParticle::testOccurrence(const std::vector<std::u16string>& names, std::size_t& position,
                                    bool& ambiguous) const {
  ambiguous = false;
  bool ok;
  if (occurrence_.empty() || occurrence_ == u"?") {
    ok = test(names, position, ambiguous, occurrence_ == u"?");
  } else {
    ok = test(names, position, ambiguous, occurrence_ == u"*");
    while (ok && !ambiguous && position < names.size()) {
      std::size_t next = position;
      // A repetition that takes nothing ends.
      if (!test(names, next, ambiguous, false) || next == position) break;
      position = next;
    }
  }
  return ok && !ambiguous;
}

// Tests one pass of this particle: its own occurrence sign plays no part, and mode "?" allows an
// empty match. On success the names taken are dropped from rest, so a true answer covers a prefix
// only, and a full match also needs rest to be empty. With (a, b) on a, b, c, rest ends as c.
bool TdomCMParticle::contentModelTest(const std::vector<std::u16string>& source, std::vector<std::u16string>& rest,
                                      bool& ambiguous, const std::u16string& mode) const {
  if (&rest != &source) rest = source;
  std::size_t position = 0;
  bool ok = test(rest, position, ambiguous, mode == u"?");
  if (ok) rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(position));
  return ok && !ambiguous;
}

// Like contentModelTest, but with the particle's occurrence sign applied: for a+ on a, a, b the
// rest is b, where contentModelTest leaves a, b.
bool TdomCMParticle::testWithOccurrence(const std::vector<std::u16string>& source, std::vector<std::u16string>& rest,
                                        bool& ambiguous) const {
  if (&rest != &source) rest = source;
  std::size_t position = 0;
  bool ok = testOccurrence(rest, position, ambiguous);
  if (ok) rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(position));
  return ok;
}

std::u16string TdomCMParticle::childTexts(const std::u16string& separator) const {
  if (childNodes().empty()) throw ENot_Supported_Err(u"Not supported error.");
  std::u16string text;
  for (TdomCMNode* child : childNodes()) {
    if (!text.empty()) text += separator;
    text += static_cast<const TdomCMParticle*>(child)->particleText();
  }
  return text;
}

TdomCMSequenceParticle::TdomCMSequenceParticle(TdomCMObject* owner, const std::u16string& occurrence)
    : TdomCMParticle(owner, CM_SEQUENCE_PARTICLE, u"#sequence-particle", kGroupChildren, occurrence) {}

std::u16string TdomCMSequenceParticle::particleText() const { return u"(" + childTexts(u", ") + u")" + occurrence(); }

// Passes a private position through the children, each starting where the one before stopped, and
// copies it back only when all of them match. For (a, b) on a, c, child a moves copy to 1, b
// fails, and position stays 0. With optional that failure still counts as an empty match, but
// ambiguity does not. A sequence without children fails unless optional.
bool TdomCMSequenceParticle::test(const std::vector<std::u16string>& names, std::size_t& position, bool& ambiguous,
                                  bool optional) const {
  ambiguous = false;
  std::size_t copy = position;
  bool ok = !childNodes().empty();
  for (TdomCMNode* child : childNodes()) {
    ok = static_cast<const TdomCMParticle*>(child)->testOccurrence(names, copy, ambiguous);
    if (ambiguous) return false;
    if (!ok) break;
  }
  if (ok) position = copy;
  return ok || optional;
}

TdomCMChoiceParticle::TdomCMChoiceParticle(TdomCMObject* owner, const std::u16string& occurrence)
    : TdomCMParticle(owner, CM_CHOICE_PARTICLE, u"#choice-particle", kGroupChildren, occurrence) {}

std::u16string TdomCMChoiceParticle::particleText() const { return u"(" + childTexts(u" | ") + u")" + occurrence(); }

// Tries every alternative from the same position instead of stopping at the first that fits, in
// order to find ambiguity. For (a | (a, b)) on a, b both alternatives take names, so the choice is
// ambiguous and the test fails. An alternative that succeeds without taking a name counts as a
// success but does not compete: for (a? | b) on b, only b advances and position becomes 1.
bool TdomCMChoiceParticle::test(const std::vector<std::u16string>& names, std::size_t& position, bool& ambiguous,
                                bool optional) const {
  ambiguous = false;
  int successes = 0, advancing = 0;
  std::size_t end = position;
  for (TdomCMNode* child : childNodes()) {
    std::size_t copy = position;
    bool ok = static_cast<const TdomCMParticle*>(child)->testOccurrence(names, copy, ambiguous);
    if (ambiguous) return false;
    if (!ok) continue;
    ++successes;
    if (copy > position) {
      if (++advancing > 1) {
        ambiguous = true;
        return false;
      }
      end = copy;
    }
  }
  if (advancing == 1) position = end;
  return successes > 0 || optional;
}

TdomCMPcdataChoiceParticle::TdomCMPcdataChoiceParticle(TdomCMObject* owner)
    : TdomCMParticle(owner, CM_PCDATA_CHOICE_PARTICLE, u"#pcdata-choice-particle", Bits({CM_ELEMENT_PARTICLE}),
                     u"*") {}

// Mixed content is not matched by position, as its elements may come in any order and number, so a
// call is refused.
bool TdomCMPcdataChoiceParticle::contentModelTest(const std::vector<std::u16string>&, std::vector<std::u16string>&,
                                                  bool&, const std::u16string&) const {
  throw EParserException(u"Parser exception in TdomCMParticle.contentModelTest");
}

// The group is built with * and keeps it, so this accepts that value only and has nothing to
// store.
void TdomCMPcdataChoiceParticle::setOccurrence(const std::u16string& value) {
  if (value != u"*") throw EInvalid_Character_Err(u"Invalid character error.");
}

std::u16string TdomCMPcdataChoiceParticle::particleText() const {
  std::u16string text = u"( #PCDATA";
  for (TdomCMNode* child : childNodes()) text += u" | " + static_cast<const TdomCMParticle*>(child)->particleText();
  return text + u" )*";
}

// A mixed model may name an element once only. The repeated child is the one reported, and the
// first repeat ends the check.
bool TdomCMPcdataChoiceParticle::validateNode() {
  std::unordered_set<std::u16string> names;
  for (TdomCMNode* child : childNodes())
    if (!names.insert(child->nodeName()).second) {
      reportError(ET_DUPLICATE_NAME_IN_MIXED_CONTENT, child);
      return false;
    }
  return true;
}

TdomCMElementParticle::TdomCMElementParticle(TdomCMObject* owner, const std::u16string& name,
                                             const std::u16string& occurrence)
    : TdomCMParticle(owner, CM_ELEMENT_PARTICLE, name, 0, occurrence) {}

// Takes one name at most; repetition is left to testOccurrence. The bounds test comes first, so
// the end of the list counts as no match.
bool TdomCMElementParticle::test(const std::vector<std::u16string>& names, std::size_t& position, bool& ambiguous,
                                 bool optional) const {
  ambiguous = false;
  if (position < names.size() && names[position] == nodeName_) {
    ++position;
    return true;
  }
  return optional;
}

// Attribute lists.

TdomCMAttrList::TdomCMAttrList(TdomCMObject* owner, const std::u16string& elementName)
    : TdomCMNode(owner, CM_ATTRIBUTE_LIST, elementName, Bits({CM_ATTRIBUTE_DEFINITION})) {}

// An empty attributeType stands for an enumeration, whose tokens are children, and NOTATION takes
// names as children; other types have none. The base is initialised first, so attributeType can be
// read for the child mask before it is moved into the member.
TdomCMAttrDefinition::TdomCMAttrDefinition(TdomCMObject* owner, const std::u16string& name,
                                           std::u16string attributeType, std::u16string defaultDeclaration,
                                           const std::u16string& defaultValue)
    : TdomCMNode(owner, CM_ATTRIBUTE_DEFINITION, name,
                 attributeType.empty()             ? Bits({CM_NMTOKEN_PARTICLE})
                 : attributeType == u"NOTATION"    ? Bits({CM_NAME_PARTICLE})
                                                   : 0u),
      attributeType_(std::move(attributeType)), defaultDeclaration_(std::move(defaultDeclaration)) {
  nodeValue_ = defaultValue;
}

// XML lets an ID attribute have no default value, so it must be #REQUIRED or #IMPLIED. A list of
// tokens may not repeat one. The first error ends the check, and the definition is reported rather
// than the token.
bool TdomCMAttrDefinition::validateNode() {
  if (attributeType_ == u"ID" && defaultDeclaration_ != u"#REQUIRED" && defaultDeclaration_ != u"#IMPLIED") {
    reportError(ET_ID_NEITHER_IMPLIED_NOR_REQUIRED, this);
    return false;
  }
  std::unordered_set<std::u16string> tokens;
  for (TdomCMNode* child : childNodes())
    if (!tokens.insert(child->nodeName()).second) {
      reportError(ET_DUPLICATE_TOKENS, this);
      return false;
    }
  return true;
}

TdomCMNotationDeclaration::TdomCMNotationDeclaration(TdomCMObject* owner, const std::u16string& name,
                                                     std::u16string publicId, std::u16string systemId)
    : TdomCMNode(owner, CM_NOTATION_DECLARATION, name, 0), publicId_(std::move(publicId)),
      systemId_(std::move(systemId)) {}

TdomCMNameParticle::TdomCMNameParticle(TdomCMObject* owner, int type, const std::u16string& name)
    : TdomCMNode(owner, type, name, 0) {}

// The owner.

TdomCMObject::TdomCMObject(TDomImplementation* implementation)
    : external_(std::make_unique<TdomCMExternalObject>(this)),
      internal_(std::make_unique<TdomCMInternalObject>(this)), implementation_(implementation) {}

TdomCMObject::~TdomCMObject() = default;

// Takes ownership of node, so it must be newly allocated and not registered before; a second entry
// would delete it twice.
TdomCMNode* TdomCMObject::registerNode(TdomCMNode* node) {
  nodes_.emplace_back(node);
  return node;
}

// The internal subset is asked first, so its declaration hides one of the same name in the
// external subset.
TdomCMElementTypeDeclaration* TdomCMObject::findElementTypeDeclaration(const std::u16string& name) const {
  if (auto* decl = internal_->findElementTypeDeclaration(name)) return decl;
  return external_->findElementTypeDeclaration(name);
}

bool TdomCMObject::hasNotation(const std::u16string& name) const {
  return internal_->hasNotationDeclaration(name) || external_->hasNotationDeclaration(name);
}

// Checks each part by its own form. Whether the default value suits the type is left to
// validateAttributeLists, since the tokens are linked only after creation. #REQUIRED and #IMPLIED
// exclude a default value, while an empty defaultDeclaration or #FIXED may come with one.
TdomCMAttrDefinition* TdomCMObject::createAttributeDefinition(const std::u16string& name,
                                                              const std::u16string& attributeType,
                                                              const std::u16string& defaultDeclaration,
                                                              const std::u16string& defaultValue) {
  CheckXmlName(name);
  if (!attributeType.empty() && attributeType != u"NOTATION" && !IsXmlStringType(attributeType) &&
      !IsXmlTokenizedType(attributeType))
    throw EInvalid_Character_Err(u"Invalid character error.");
  if (!defaultDeclaration.empty() && defaultDeclaration != u"#REQUIRED" && defaultDeclaration != u"#IMPLIED" &&
      defaultDeclaration != u"#FIXED")
    throw EInvalid_Character_Err(u"Invalid character error.");
  if ((defaultDeclaration == u"#REQUIRED" || defaultDeclaration == u"#IMPLIED") && !defaultValue.empty())
    throw EInvalid_Character_Err(u"Invalid character error.");
  // An attribute value literal in XML cannot contain its own delimiter, so the value is tried in
  // both kinds of quotation mark: say "hi" passes in apostrophes, while a value with both kinds
  // passes in neither.
  if (!IsXmlAttValue(u"\"" + defaultValue + u"\"") && !IsXmlAttValue(u"'" + defaultValue + u"'"))
    throw EInvalid_Character_Err(u"Invalid character error.");
  return make(std::make_unique<TdomCMAttrDefinition>(this, name, attributeType, defaultDeclaration, defaultValue));
}

TdomCMAttrList* TdomCMObject::createAttributeList(const std::u16string& elementName) {
  CheckXmlName(elementName);
  return make(std::make_unique<TdomCMAttrList>(this, elementName));
}

TdomCMChoiceParticle* TdomCMObject::createChoiceParticle(const std::u16string& occurrence) {
  return make(std::make_unique<TdomCMChoiceParticle>(this, occurrence));
}

TdomCMComment* TdomCMObject::createComment(const std::u16string& data) {
  return make(std::make_unique<TdomCMComment>(this, data));
}

TdomCMElementParticle* TdomCMObject::createElementParticle(const std::u16string& name,
                                                           const std::u16string& occurrence) {
  CheckXmlName(name);
  return make(std::make_unique<TdomCMElementParticle>(this, name, occurrence));
}

// contentSpec decides which children the node takes. A mixed or children declaration starts
// without its particle, which has to be added afterwards.
TdomCMElementTypeDeclaration* TdomCMObject::createElementTypeDeclaration(const std::u16string& name,
                                                                         int contentSpec) {
  CheckXmlName(name);
  return make(std::make_unique<TdomCMElementTypeDeclaration>(this, name, contentSpec));
}

TdomCMEntityDeclaration* TdomCMObject::createExternalParsedEntityDeclaration(const std::u16string& name,
                                                                             const std::u16string& publicId,
                                                                             const std::u16string& systemId) {
  CheckXmlName(name);
  CheckIds(publicId, systemId);
  return make(std::make_unique<TdomCMEntityDeclaration>(this, name, false, u"", publicId, systemId, u""));
}

TdomCMParameterEntityDeclaration* TdomCMObject::createExternalParameterEntityDeclaration(
    const std::u16string& name, const std::u16string& publicId, const std::u16string& systemId) {
  CheckXmlName(name);
  CheckIds(publicId, systemId);
  return make(std::make_unique<TdomCMParameterEntityDeclaration>(this, CM_PARAMETER_ENTITY_DECLARATION, name, false,
                                                                 u"", publicId, systemId));
}

// The notation name is checked for its form only; whether it is declared is left to the entity's
// validateNode.
TdomCMEntityDeclaration* TdomCMObject::createUnparsedEntityDeclaration(const std::u16string& name,
                                                                       const std::u16string& publicId,
                                                                       const std::u16string& systemId,
                                                                       const std::u16string& notationName) {
  CheckXmlName(name);
  CheckIds(publicId, systemId);
  CheckXmlName(notationName);
  return make(std::make_unique<TdomCMEntityDeclaration>(this, name, false, u"", publicId, systemId, notationName));
}

TdomCMFragment* TdomCMObject::createFragment() { return make(std::make_unique<TdomCMFragment>(this)); }

TdomCMEntityDeclaration* TdomCMObject::createInternalEntityDeclaration(const std::u16string& name,
                                                                       const std::u16string& value) {
  CheckXmlName(name);
  return make(std::make_unique<TdomCMEntityDeclaration>(this, name, true, value, u"", u"", u""));
}

TdomCMParameterEntityDeclaration* TdomCMObject::createInternalParameterEntityDeclaration(
    const std::u16string& name, const std::u16string& value) {
  CheckXmlName(name);
  return make(std::make_unique<TdomCMParameterEntityDeclaration>(this, CM_PARAMETER_ENTITY_DECLARATION, name, true,
                                                                 value, u"", u""));
}

TdomCMNameParticle* TdomCMObject::createNameParticle(const std::u16string& name) {
  CheckXmlName(name);
  return make(std::make_unique<TdomCMNameParticle>(this, CM_NAME_PARTICLE, name));
}

// An NMTOKEN may start with characters that a name may not, such as a digit, so it has its own
// check: 1st is valid here but not in createNameParticle.
TdomCMNameParticle* TdomCMObject::createNmtokenParticle(const std::u16string& token) {
  if (!IsXmlNmtoken(token)) throw EInvalid_Character_Err(u"Invalid character error.");
  return make(std::make_unique<TdomCMNameParticle>(this, CM_NMTOKEN_PARTICLE, token));
}

TdomCMNotationDeclaration* TdomCMObject::createNotationDeclaration(const std::u16string& name,
                                                                   const std::u16string& publicId,
                                                                   const std::u16string& systemId) {
  CheckXmlName(name);
  CheckIds(publicId, systemId);
  return make(std::make_unique<TdomCMNotationDeclaration>(this, name, publicId, systemId));
}

TdomCMParameterEntityReference* TdomCMObject::createParameterEntityReference(const std::u16string& name) {
  CheckXmlName(name);
  return make(std::make_unique<TdomCMParameterEntityReference>(this, name));
}

TdomCMPcdataChoiceParticle* TdomCMObject::createPcdataChoiceParticle() {
  return make(std::make_unique<TdomCMPcdataChoiceParticle>(this));
}

TdomCMProcessingInstruction* TdomCMObject::createProcessingInstruction(const std::u16string& target,
                                                                       const std::u16string& data) {
  if (!IsXmlPITarget(target)) throw EInvalid_Character_Err(u"Invalid character error.");
  return make(std::make_unique<TdomCMProcessingInstruction>(this, target, data));
}

TdomCMSequenceParticle* TdomCMObject::createSequenceParticle(const std::u16string& occurrence) {
  return make(std::make_unique<TdomCMSequenceParticle>(this, occurrence));
}

// Makes the copy through the create methods, so their checks run again and the copy belongs to
// this object even if node comes from another. The copy has no parent. Without deep, a mixed or
// children element declaration arrives without its particle, and contentSpecText() throws until
// one is added.
TdomCMNode* TdomCMObject::importCMNode(TdomCMNode* node, bool deep) {
  if (!node) throw ENot_Supported_Err(u"Not supported error.");
  TdomCMNode* copy = nullptr;
  switch (node->CMNodeType()) {
    case CM_PROCESSING_INSTRUCTION: copy = createProcessingInstruction(node->nodeName(), node->nodeValue()); break;
    case CM_COMMENT: copy = createComment(node->nodeValue()); break;
    case CM_FRAGMENT: copy = createFragment(); break;
    case CM_PARAMETER_ENTITY_REFERENCE: copy = createParameterEntityReference(node->nodeName()); break;
    case CM_ENTITY_DECLARATION: {
      auto* decl = static_cast<TdomCMEntityDeclaration*>(node);
      copy = decl->isInternal() ? createInternalEntityDeclaration(decl->nodeName(), decl->nodeValue())
             : decl->isParsed()
                 ? createExternalParsedEntityDeclaration(decl->nodeName(), decl->publicId(), decl->systemId())
                 : createUnparsedEntityDeclaration(decl->nodeName(), decl->publicId(), decl->systemId(),
                                                   decl->notationName());
      break;
    }
    case CM_PARAMETER_ENTITY_DECLARATION: {
      auto* decl = static_cast<TdomCMParameterEntityDeclaration*>(node);
      copy = decl->isInternal()
                 ? createInternalParameterEntityDeclaration(decl->nodeName(), decl->nodeValue())
                 : createExternalParameterEntityDeclaration(decl->nodeName(), decl->publicId(), decl->systemId());
      break;
    }
    case CM_ELEMENT_TYPE_DECLARATION:
      copy = createElementTypeDeclaration(node->nodeName(),
                                          static_cast<TdomCMElementTypeDeclaration*>(node)->contentSpec());
      break;
    case CM_SEQUENCE_PARTICLE:
      copy = createSequenceParticle(static_cast<TdomCMParticle*>(node)->occurrence());
      break;
    case CM_CHOICE_PARTICLE: copy = createChoiceParticle(static_cast<TdomCMParticle*>(node)->occurrence()); break;
    case CM_PCDATA_CHOICE_PARTICLE: copy = createPcdataChoiceParticle(); break;
    case CM_ELEMENT_PARTICLE:
      copy = createElementParticle(node->nodeName(), static_cast<TdomCMParticle*>(node)->occurrence());
      break;
    case CM_ATTRIBUTE_LIST: copy = createAttributeList(node->nodeName()); break;
    case CM_ATTRIBUTE_DEFINITION: {
      auto* definition = static_cast<TdomCMAttrDefinition*>(node);
      copy = createAttributeDefinition(definition->nodeName(), definition->attributeType(),
                                       definition->defaultDeclaration(), definition->nodeValue());
      break;
    }
    case CM_NOTATION_DECLARATION: {
      auto* decl = static_cast<TdomCMNotationDeclaration*>(node);
      copy = createNotationDeclaration(decl->nodeName(), decl->publicId(), decl->systemId());
      break;
    }
    case CM_NAME_PARTICLE: copy = createNameParticle(node->nodeName()); break;
    case CM_NMTOKEN_PARTICLE: copy = createNmtokenParticle(node->nodeName()); break;
    // The two subset objects end here too; they are made once with their owner and cannot be
    // copied as nodes.
    default: throw ENot_Supported_Err(u"Not supported error.");
  }
  // Children are copied into this object before they are linked, because checkNewChild refuses a
  // node of another owner.
  if (deep)
    for (TdomCMNode* child : node->childNodes()) copy->appendChild(importCMNode(child, true));
  return copy;
}

// Frees a whole subtree and sets the caller's pointer to null. A null pointer is ignored, while a
// node of another owner or one still linked throws, so remove it from its parent first. Other
// pointers into the subtree are invalid afterwards.
void TdomCMObject::freeCMNode(TdomCMNode*& node) {
  if (!node) return;
  if (node->owner() != this) throw EWrong_Document_Err(u"Wrong document error.");
  if (node->parentNode()) throw EInuse_Err(u"Inuse node error.");
  // removeChild() refuses a read-only parent, so the flag is lifted before the children are taken
  // off. Read-only declarations can therefore be freed without any preparation.
  node->setReadOnly(false);
  while (TdomCMNode* child = node->lastChild()) {
    child->setReadOnly(false);
    node->removeChild(child);
    freeCMNode(child);
  }
  TdomCMNode* target = node;
  // nodes_ owns the node, so erasing the entry deletes it. A subset object is not in that list: it
  // is emptied but lives on with its owner.
  auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](auto& n) { return n.get() == target; });
  if (it != nodes_.end()) nodes_.erase(it);
  node = nullptr;
}

// Checks the attribute definitions of one subset against the other declarations. Two results are
// kept apart: ok turns false with each reported error, while a false return means that the handler
// wants to stop. The two name lists come from the caller and run through both subsets, so a second
// ID attribute for element p is found even if the first was in the other subset.
bool TdomCMObject::validateAttributeLists(TdomCustomCMIEObject* subset, bool& ok,
                                          std::vector<std::u16string>& idElements,
                                          std::vector<std::u16string>& notationElements) {
  // The tests below share a pattern: a failed one calls report, and only a false answer from it
  // ends the method.
  auto report = [&](int type, TdomCMNode* definition) {
    ok = false;
    return definition->reportError(type, definition);
  };
  auto seen = [](std::vector<std::u16string>& list, const std::u16string& name) {
    if (std::find(list.begin(), list.end(), name) != list.end()) return true;
    list.push_back(name);
    return false;
  };
  for (TdomCMNode* list : subset->childNodes()) {
    if (list->CMNodeType() != CM_ATTRIBUTE_LIST) continue;
    const std::u16string element = list->nodeName();
    for (TdomCMNode* node : list->childNodes()) {
      auto* definition = static_cast<TdomCMAttrDefinition*>(node);
      const std::u16string& type = definition->attributeType();
      std::u16string value = NormalizeWhiteSpace(definition->nodeValue());
      std::vector<std::u16string> tokens;
      for (TdomCMNode* token : definition->childNodes()) tokens.push_back(token->nodeName());
      // An empty default is passed over, because here it looks the same as having no default.
      if (!value.empty()) {
        bool fits = true;
        // Types without a branch here, such as CDATA, leave fits true. For an enumeration or a
        // notation list the value has to be one of the tokens: red fits (red|green), blue does
        // not.
        if (type == u"IDREF" || type == u"ENTITY") fits = IsXmlName(value);
        else if (type == u"IDREFS" || type == u"ENTITIES") fits = IsXmlNames(value);
        else if (type == u"NMTOKEN") fits = IsXmlNmtoken(value);
        else if (type == u"NMTOKENS") fits = IsXmlNmtokens(value);
        else if (type.empty() || type == u"NOTATION") fits = std::find(tokens.begin(), tokens.end(), value) != tokens.end();
        if (!fits && !report(ET_ATTRIBUTE_DEFAULT_TYPE_MISMATCH, definition)) return false;
      }
      if (type == u"NOTATION") {
        std::unordered_set<std::u16string> names;
        for (const std::u16string& name : tokens) {
          if (!hasNotation(name) && !report(ET_UNDECLARED_NOTATION_NAME, definition)) return false;
          if (!names.insert(name).second && !report(ET_DUPLICATE_NOTATION_TOKEN, definition)) return false;
        }
        if (seen(notationElements, element) && !report(ET_DUPLICATE_NOTATION_ON_ELEMENT_TYPE, definition))
          return false;
        // An element without a declaration is passed over, as there is no content type to compare.
        TdomCMElementTypeDeclaration* decl = findElementTypeDeclaration(element);
        if (decl && decl->contentSpec() == CM_EMPTY && !report(ET_NOTATION_ON_EMPTY_ELEMENT, definition))
          return false;
      } else if (type == u"ID") {
        if (seen(idElements, element) && !report(ET_DUPLICATE_ID_ON_ELEMENT_TYPE, definition)) return false;
      } else if (type.empty()) {
        std::unordered_set<std::u16string> names;
        for (const std::u16string& token : tokens)
          if (!names.insert(token).second && !report(ET_DUPLICATE_ENUMERATION_TOKEN, definition)) return false;
      }
    }
  }
  return true;
}

// The attribute checks run only after both subsets pass validateNode, and the internal subset goes
// first, so of two ID attributes split between them the external one is reported. A handler that
// lets validation go on still gets false in the end, because ok remembers the errors.
bool TdomCMObject::validateDeclarations() {
  if (!internal_->validateNode() || !external_->validateNode()) return false;
  bool ok = true;
  std::vector<std::u16string> idElements, notationElements;
  if (!validateAttributeLists(internal_.get(), ok, idElements, notationElements)) return false;
  if (!validateAttributeLists(external_.get(), ok, idElements, notationElements)) return false;
  return ok;
}

}  // namespace xml
