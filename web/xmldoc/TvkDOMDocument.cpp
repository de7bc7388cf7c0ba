/*
 * Binds a wrapper tree to a library document and makes new elements and text nodes in it.
 * SetDocument must supply a document before CreateElement or CreateTextNode, which otherwise throw
 * code -903; BuildASModels just returns false.
 */
#include "web/xmldoc/TvkDOMDocument.h"

#include "web/xmldoc/TvkXMLDocException.h"
#include "xml/Xml.h"

TtvkDOMDocument::TtvkDOMDocument(TtvkXMLDocument* owningDocument)
    : TtvkXMLNode(this, nullptr), owningDocument_(owningDocument), root_(std::make_unique<TtvkXMLNode>(this, nullptr)) {}

TtvkDOMDocument::~TtvkDOMDocument() = default;

void TtvkDOMDocument::SetDocument(xml::TdomDocument* document) {
  document_ = document;
  SetDomNode(document);
  // The root wrapper is replaced even when there is no document, so Root is not null; pointers
  // from an earlier Root call die here.
  root_ = std::make_unique<TtvkXMLNode>(this, document ? document->documentElement() : nullptr);
}

TtvkXMLNode* TtvkDOMDocument::CreateElement(const QString& name) {
  if (!document_) throw EtvkXMLDocException(-903, QStringLiteral("TtvkDOMDocument.CreateElement"));
  return Adopt(document_->createElement(name.toStdU16String()));
}

TtvkXMLNode* TtvkDOMDocument::CreateTextNode(const QString& text) {
  if (!document_) throw EtvkXMLDocException(-903, QStringLiteral("TtvkDOMDocument.CreateTextNode"));
  return Adopt(document_->createTextNode(text.toStdU16String()));
}

bool TtvkDOMDocument::BuildASModels() { return document_ && document_->buildASModels(); }
