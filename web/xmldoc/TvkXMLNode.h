#pragma once
// One node of a loaded XML document, read and written by "/"-separated element paths
// ("Commands/Command"): steps are tag names, matched exactly. Every wrapper a node hands
// out belongs to it and is freed with it, or earlier through ReleaseNode.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace xml {
class TdomNode;
}

class TtvkDOMDocument;

class TtvkXMLNode {
 public:
  TtvkXMLNode(TtvkDOMDocument* owner, xml::TdomNode* node);
  virtual ~TtvkXMLNode();
  TtvkXMLNode(const TtvkXMLNode&) = delete;
  TtvkXMLNode& operator=(const TtvkXMLNode&) = delete;

  xml::TdomNode* DomNode() const { return node_; }
  TtvkDOMDocument* Owner() const { return owner_; }

  // Path look-up below this node; none when a step is missing.
  TtvkXMLNode* FindNode(const QString& path);
  bool NodeExists(const QString& path) const;
  // The text of the node at the path, trimmed of characters 0-32; "" when missing.
  QString GetNodeText(const QString& path);
  // The same; found tells whether the path leads to a node.
  QString GetNodeText(const QString& path, bool& found);
  // Sets the first text child of the node at the path; a missing node is created as one
  // element named by the whole path, so only a single step can be created.
  void SetNodeText(const QString& path, const QString& value);

  TtvkXMLNode* FindChild(const QString& name);
  TtvkXMLNode* FirstChildElement();
  TtvkXMLNode* NextSiblingElement();
  TtvkXMLNode* NextSibling();
  TtvkXMLNode* ParentNode();
  // The next child after child with child's name (letters a-z compared in upper case).
  TtvkXMLNode* NextSiblingByName(TtvkXMLNode* child);
  // The node at path (this one for ""), or a later sibling of the same name, whose child
  // text equals value (a-z compared in upper case).
  TtvkXMLNode* FindElementByChildValue(const QString& path, const QString& childName, const QString& value);
  // As FindElementByChildValue with an attribute of the candidate, or of the node at
  // childPath below it.
  TtvkXMLNode* FindElementByAttributeValue(const QString& path, const QString& childPath,
                                           const QString& attributeName, const QString& value);

  // The attribute's value exactly as written; "" for a non-element or a missing attribute.
  QString GetAttribute(const QString& name) const;
  TtvkXMLNode* GetAttributeNode(const QString& name);
  bool HasAttributes() const;
  QString GetNodeName() const;
  int GetNodeType() const;
  // Both resolve the node's entity references first (a change to the loaded document).
  QString GetNodeValue();
  QString GetText();
  QString GetCDATA() const;
  bool HasCDATA() const;
  int IndexOfChildType(int type) const;
  bool HasChildElements();
  // Ancestors: the root element has 1 (the document node), the document node 0.
  int GetDepth() const;
  void SetNodeValue(const QString& value);
  // Appends child's node, indenting a new element by the document's rule; returns the
  // library's answer.
  xml::TdomNode* AppendChild(TtvkXMLNode* child);
  // Frees a wrapper this node handed out; any other is left alone.
  void ReleaseNode(TtvkXMLNode* wrapper);
  // A new wrapper of the node owned by this one; none for no node.
  TtvkXMLNode* Adopt(xml::TdomNode* node);

 protected:
  void SetDomNode(xml::TdomNode* node);
  void ReleaseAll() { owned_.clear(); }

 private:
  xml::TdomNode* Lookup(const QString& path) const;
  // The first child element of the name.
  xml::TdomNode* ChildElement(QStringView name) const;
  TtvkXMLNode* FindElementByValue(const QString& path, const QString& value,
                                  QString (*read)(TtvkXMLNode&, const void*), const void* context);

  TtvkDOMDocument* owner_;
  xml::TdomNode* node_;
  bool childElements_ = false;
  std::vector<std::unique_ptr<TtvkXMLNode>> owned_;
  mutable std::vector<std::pair<QString, xml::TdomNode*>> childIndex_;
  mutable std::uint64_t indexStamp_ = 0;
  mutable bool indexBuilt_ = false;
};

// Wrappers freed at the end of a scope.
class TtvkNodeRelease {
 public:
  TtvkNodeRelease(TtvkXMLNode& owner, TtvkXMLNode* node) : owner_(owner), node_(node) {}
  ~TtvkNodeRelease() { owner_.ReleaseNode(node_); }
  TtvkNodeRelease(const TtvkNodeRelease&) = delete;
  TtvkNodeRelease& operator=(const TtvkNodeRelease&) = delete;

 private:
  TtvkXMLNode& owner_;
  TtvkXMLNode* node_;
};
