/*
 * Wraps single nodes of a library document to look up, read, change and add nodes by element path.
 * Navigation methods return wrappers made by Adopt, which the called wrapper owns until
 * ReleaseNode, SetDomNode or its own destruction frees them. Lookup works on bare library nodes,
 * so reading a text by path creates no wrapper. With no node bound, readers give empty results,
 * SetNodeText and SetNodeValue do nothing, and AppendChild throws.
 */
#include "web/xmldoc/TvkXMLNode.h"

#include <algorithm>

#include "foundation/StringUtils.h"
#include "web/xmldoc/TvkDOMDocument.h"
#include "web/xmldoc/TvkXMLDocException.h"
#include "xml/Xml.h"

namespace {

std::u16string wide(const QString& text) { return text.toStdU16String(); }
QString narrow(const std::u16string& text) { return QString::fromStdU16String(text); }

// Entity references are resolved in place before text is read; an element whose children
// are all text holds none, and resolving would change nothing.
void resolveReferences(xml::TdomNode* node) {
  if (node->nodeType() == xml::ntElement_Node) {
    bool onlyText = true;
    for (xml::TdomNode* child = node->firstChild(); child && onlyText; child = child->nextSibling())
      onlyText = child->nodeType() == xml::ntText_Node;
    if (onlyText) return;
  }
  node->resolveEntityReferences(0);
}

xml::TdomNode* childElementNamed(xml::TdomNode* node, const QString& name) {
  const std::u16string tag = wide(name);
  for (xml::TdomNode* child = node->firstChild(); child; child = child->nextSibling())
    if (child->nodeType() == xml::ntElement_Node && child->nodeName() == tag) return child;
  return nullptr;
}

// A negative count becomes 0: AppendChild passes depth - 1, which is -1 for a node without a
// parent.
QString tabs(int count) { return QString(std::max(count, 0), QLatin1Char('\t')); }

}  // namespace

TtvkXMLNode::TtvkXMLNode(TtvkDOMDocument* owner, xml::TdomNode* node) : owner_(owner), node_(node) {}

TtvkXMLNode::~TtvkXMLNode() = default;

TtvkXMLNode* TtvkXMLNode::Adopt(xml::TdomNode* node) {
  if (!node) return nullptr;
  // Each wrapper sits behind its own pointer, so addresses handed out stay valid while the list
  // grows. Adopting the same node twice gives two separate wrappers.
  owned_.push_back(std::make_unique<TtvkXMLNode>(owner_, node));
  return owned_.back().get();
}

void TtvkXMLNode::SetDomNode(xml::TdomNode* node) {
  owned_.clear();
  node_ = node;
  // Both caches describe the previous node, so they are reset with the binding; otherwise look-ups
  // could return nodes of the former tree.
  childElements_ = false;
  indexBuilt_ = false;
}

void TtvkXMLNode::ReleaseNode(TtvkXMLNode* wrapper) {
  const auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == wrapper; });
  if (it != owned_.end()) owned_.erase(it);
}

xml::TdomNode* TtvkXMLNode::ChildElement(QStringView name) const {
  // The names of the children are kept while the tree keeps its shape: scripts read a
  // dozen elements of each command.
  xml::TdomDocument* document =
      node_->nodeType() == xml::ntDocument_Node ? static_cast<xml::TdomDocument*>(node_) : node_->ownerDocument();
  // The index holds raw node pointers, so it is rebuilt once the document's tree stamp differs
  // from the one it was made under. Without a document there is no stamp to compare, and each call
  // rebuilds it.
  if (!document || !indexBuilt_ || indexStamp_ != document->treeStamp()) {
    childIndex_.clear();
    for (xml::TdomNode* child = node_->firstChild(); child; child = child->nextSibling())
      if (child->nodeType() == xml::ntElement_Node) childIndex_.emplace_back(narrow(child->nodeName()), child);
    indexBuilt_ = document != nullptr;
    if (document) indexStamp_ = document->treeStamp();
  }
  for (const auto& [childName, child] : childIndex_)
    if (childName == name) return child;
  return nullptr;
}

// For "Commands/Command" the first pass takes the child Commands and leaves "Command" as the rest;
// the second takes its child Command and returns it. "Commands/" ends after one pass. The search
// follows the first match of each step and does not go back to try a later one.
xml::TdomNode* TtvkXMLNode::Lookup(const QString& path) const {
  // Steps split as SplitXMLPath does: one leading "/" dropped, the end taken as a "/".
  QStringView text(path);
  xml::TdomNode* node = nullptr;
  for (bool first = true;; first = false) {
    if (text.startsWith(u'/')) text = text.mid(1);
    const qsizetype slash = text.indexOf(u'/');
    const QStringView step = slash < 0 ? text : text.left(slash);
    const QStringView rest = slash < 0 ? QStringView() : text.mid(slash + 1);
    node = first ? ChildElement(step) : childElementNamed(node, step.toString());
    if (!node || rest.isEmpty()) return node;
    text = rest;
  }
}

TtvkXMLNode* TtvkXMLNode::FindNode(const QString& path) { return node_ ? Adopt(Lookup(path)) : nullptr; }

bool TtvkXMLNode::NodeExists(const QString& path) const { return node_ && Lookup(path); }

QString TtvkXMLNode::GetNodeText(const QString& path) {
  bool found = false;
  return GetNodeText(path, found);
}

QString TtvkXMLNode::GetNodeText(const QString& path, bool& found) {
  // As GetText of the node's wrapper, without making one.
  xml::TdomNode* node = node_ ? Lookup(path) : nullptr;
  found = node != nullptr;
  if (!node) return {};
  resolveReferences(node);
  return TrimControls(narrow(node->textContent()));
}

void TtvkXMLNode::SetNodeText(const QString& path, const QString& value) {
  if (!node_) return;
  TtvkXMLNode* node = FindNode(path);
  if (!node) {
    node = owner_->CreateElement(path);
    AppendChild(node);
    // The element wrapper belongs to the document wrapper; this node takes one of its own.
    xml::TdomNode* element = node->DomNode();
    owner_->ReleaseNode(node);
    node = Adopt(element);
  }
  TtvkNodeRelease release(*this, node);
  xml::TdomNode* text = nullptr;
  for (xml::TdomNode* child = node->DomNode()->firstChild(); child && !text; child = child->nextSibling())
    if (child->nodeType() == xml::ntText_Node) text = child;
  // An element without a text child gets an empty one, appended after any children it has, so that
  // the value has a node to go into.
  if (!text) text = node->DomNode()->appendChild(node->DomNode()->ownerDocument()->createTextNode(u""));
  text->setNodeValue(wide(value));
}

TtvkXMLNode* TtvkXMLNode::FindChild(const QString& name) { return node_ ? Adopt(ChildElement(name)) : nullptr; }

TtvkXMLNode* TtvkXMLNode::FirstChildElement() { return node_ ? Adopt(node_->findFirstChildElement()) : nullptr; }

TtvkXMLNode* TtvkXMLNode::NextSiblingElement() { return node_ ? Adopt(node_->findNextSiblingElement()) : nullptr; }

TtvkXMLNode* TtvkXMLNode::NextSibling() { return node_ ? Adopt(node_->nextSibling()) : nullptr; }

TtvkXMLNode* TtvkXMLNode::ParentNode() { return node_ ? Adopt(node_->parentNode()) : nullptr; }

// This node only owns the result; the search runs along child's own siblings, and nodes of every
// type are compared, not just elements.
TtvkXMLNode* TtvkXMLNode::NextSiblingByName(TtvkXMLNode* child) {
  if (!node_ || !child || !child->DomNode()) return nullptr;
  const QString name = UpperCaseAZ(child->GetNodeName());
  for (xml::TdomNode* next = child->DomNode()->nextSibling(); next; next = next->nextSibling())
    if (UpperCaseAZ(narrow(next->nodeName())) == name) return Adopt(next);
  return nullptr;
}

// Both public searches share this walk over the candidates: read extracts the text to compare, and
// context points to the arguments it needs, which must outlive the call. Since read gives "" for a
// missing child, an empty value matches such a candidate.
TtvkXMLNode* TtvkXMLNode::FindElementByValue(const QString& path, const QString& value,
                                             QString (*read)(TtvkXMLNode&, const void*), const void* context) {
  if (!node_) return nullptr;
  xml::TdomNode* start = path.isEmpty() ? node_ : Lookup(path);
  if (!start) return nullptr;
  const QString wanted = UpperCaseAZ(value);
  const std::u16string name = start->nodeName();
  const QString upperName = UpperCaseAZ(narrow(name));
  for (xml::TdomNode* candidate = start; candidate; candidate = candidate->nextSibling()) {
    if (candidate != start && UpperCaseAZ(narrow(candidate->nodeName())) != upperName) continue;
    // A probe on the stack frees whatever read makes it own before the next candidate; a match is
    // adopted anew, since the probe dies with the loop pass.
    TtvkXMLNode probe(owner_, candidate);
    if (UpperCaseAZ(read(probe, context)) == wanted) return Adopt(candidate);
  }
  return nullptr;
}

TtvkXMLNode* TtvkXMLNode::FindElementByChildValue(const QString& path, const QString& childName,
                                                  const QString& value) {
  if (childName.isEmpty())
    throw EtvkXMLDocException(-906, QStringLiteral("search cannot be empty on FindElementByChildValue"));
  return FindElementByValue(
      path, value, [](TtvkXMLNode& node, const void* name) { return node.GetNodeText(*static_cast<const QString*>(name)); },
      &childName);
}

TtvkXMLNode* TtvkXMLNode::FindElementByAttributeValue(const QString& path, const QString& childPath,
                                                      const QString& attributeName, const QString& value) {
  const QString* context[] = {&childPath, &attributeName};
  return FindElementByValue(
      path, value,
      [](TtvkXMLNode& node, const void* raw) {
        // The pointers arrive in the order of the context array: child path, then attribute name.
        // An empty child path means the candidate's own attribute.
        const auto* args = static_cast<const QString* const*>(raw);
        if (args[0]->isEmpty()) return node.GetAttribute(*args[1]);
        TtvkXMLNode* child = node.FindNode(*args[0]);
        if (!child) return QString();
        TtvkNodeRelease release(node, child);
        return child->GetAttribute(*args[1]);
      },
      context);
}

QString TtvkXMLNode::GetAttribute(const QString& name) const {
  if (!node_ || node_->nodeType() != xml::ntElement_Node) return {};
  return narrow(static_cast<xml::TdomElement*>(node_)->getAttribute(wide(name)));
}

TtvkXMLNode* TtvkXMLNode::GetAttributeNode(const QString& name) {
  if (!node_ || !node_->attributes()) return nullptr;
  return Adopt(node_->attributes()->getNamedItem(wide(name)));
}

bool TtvkXMLNode::HasAttributes() const { return node_ && node_->hasAttributes(); }

QString TtvkXMLNode::GetNodeName() const { return node_ ? narrow(node_->nodeName()) : QString(); }

int TtvkXMLNode::GetNodeType() const { return node_ ? int(node_->nodeType()) : 0; }

QString TtvkXMLNode::GetNodeValue() {
  if (!node_) return {};
  resolveReferences(node_);
  return narrow(node_->nodeValue());
}

QString TtvkXMLNode::GetText() {
  if (!node_) return {};
  resolveReferences(node_);
  return narrow(node_->textContent());
}

QString TtvkXMLNode::GetCDATA() const {
  if (!node_) return {};
  for (xml::TdomNode* child = node_->firstChild(); child; child = child->nextSibling())
    if (child->nodeType() == xml::ntCDATA_Section_Node) return narrow(child->nodeValue());
  return {};
}

bool TtvkXMLNode::HasCDATA() const { return IndexOfChildType(xml::ntCDATA_Section_Node) >= 0; }

// Positions count children of every type: an indenting text before a CDATA section puts the
// section at 1. HasCDATA relies on -1 for none.
int TtvkXMLNode::IndexOfChildType(int type) const {
  if (!node_) return -1;
  int index = 0;
  for (xml::TdomNode* child = node_->firstChild(); child; child = child->nextSibling(), ++index)
    if (int(child->nodeType()) == type) return index;
  return -1;
}

bool TtvkXMLNode::HasChildElements() {
  if (!node_) return false;
  // Only a found element is remembered; a negative answer is checked again on the next call, so an
  // element added later is noticed.
  if (!childElements_) childElements_ = node_->findFirstChildElement() != nullptr;
  return childElements_;
}

int TtvkXMLNode::GetDepth() const {
  if (!node_) return 0;
  int depth = 0;
  for (xml::TdomNode* parent = node_->parentNode(); parent; parent = parent->parentNode()) ++depth;
  return depth;
}

void TtvkXMLNode::SetNodeValue(const QString& value) {
  if (node_) node_->setNodeValue(wide(value));
}

xml::TdomNode* TtvkXMLNode::AppendChild(TtvkXMLNode* child) {
  if (!node_) throw EtvkXMLDocException(-903, QStringLiteral("TtvkXMLNode.AppendChild"));
  xml::TdomNode* node = child ? child->DomNode() : nullptr;
  const int type = node ? int(node->nodeType()) : 0;
  // The document node takes its child without added whitespace, and text and CDATA go in bare so
  // that no layout characters join the content.
  if (this == owner_ || !owner_->Indent() || type == xml::ntText_Node || type == xml::ntCDATA_Section_Node)
    return node_->appendChild(node);
  xml::TdomDocument* document = owner_->Document();
  // Take an empty Commands directly below the root, depth 2. It first gets a closing text of a
  // newline and 1 tab; then a newline with 2 tabs and the new node go in front of that text. The
  // next child also goes before the closing text, which keeps the closing tag on its own line,
  // level with the opening one.
  const int depth = GetDepth();
  // The whitespace before this node's closing tag, once.
  if (!node_->findFirstChildElement() && !node_->hasChildNodes())
    node_->appendChild(document->createTextNode(wide(QLatin1Char('\n') + tabs(depth - 1))));
  xml::TdomNode* before = nullptr;
  for (xml::TdomNode* last = node_->lastChild(); last && !before; last = last->previousSibling())
    if (last->nodeType() == xml::ntText_Node) before = last;
  xml::TdomNode* indent = document->createTextNode(wide(QLatin1Char('\n') + tabs(depth)));
  // There are children but no text among them, as in XML written on one line: the node goes last,
  // and no line break is added before the closing tag.
  if (!before) {
    node_->appendChild(indent);
    return node_->appendChild(node);
  }
  node_->insertBefore(indent, before);
  return node_->insertBefore(node, before);
}
