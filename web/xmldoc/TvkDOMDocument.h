#pragma once
// The wrapper of a loaded library document: its own node is the document node, and its
// root wrapper stands for the document element.
#include <QString>
#include <memory>

#include "web/xmldoc/TvkXMLNode.h"

namespace xml {
class TdomDocument;
}

class TtvkXMLDocument;

class TtvkDOMDocument : public TtvkXMLNode {
 public:
  explicit TtvkDOMDocument(TtvkXMLDocument* owningDocument);
  ~TtvkDOMDocument() override;

  TtvkXMLDocument* OwningDocument() const { return owningDocument_; }
  TtvkXMLNode* Root() const { return root_.get(); }
  xml::TdomDocument* Document() const { return document_; }
  // Binds a library document (none unbinds); every wrapper handed out so far is freed.
  void SetDocument(xml::TdomDocument* document);
  // New wrappers owned by this one; both need a document.
  TtvkXMLNode* CreateElement(const QString& name);
  TtvkXMLNode* CreateTextNode(const QString& text);
  bool BuildASModels();
  // While set, AppendChild lays new elements out one per line, indented by tabs.
  bool Indent() const { return indent_; }

 private:
  TtvkXMLDocument* owningDocument_;
  std::unique_ptr<TtvkXMLNode> root_;
  xml::TdomDocument* document_ = nullptr;
  bool indent_ = true;
};
