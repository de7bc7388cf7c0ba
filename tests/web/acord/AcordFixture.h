#pragma once
// Response fixtures of tests/fixtures/acord parsed into a reader's document, so the
// model is read as after a load.
#include <QString>

#include "web/acord/AcordInsuranceSvcMsg.h"
#include "web/xmldoc/TvkXMLDocument.h"
#include "xml/Xml.h"

inline QString AcordFixturePath(const char* name) {
  return QStringLiteral(KELVOR_SOURCE_DIR "/tests/fixtures/acord/") + QString::fromLatin1(name);
}

// The fixture becomes the reader's document; returns its root element for edits.
inline TtvkXMLNode& LoadAcordFixture(AcordInsuranceSvcMsg& reader, const char* name) {
  TtvkXMLDocument& document = *reader.GetXMLDocument();
  xml::TXmlToDomParser parser;
  parser.SetDOMImpl(document.Implementation());
  document.SetDocument(parser.ParseFile(AcordFixturePath(name).toStdU16String()));
  return *document.GetRoot();
}

// Replaces the text of the element at the path below root (each step must exist).
inline void SetFixtureText(TtvkXMLNode& root, const QString& path, const QString& text) {
  TtvkXMLNode* node = root.FindNode(path);
  if (!node) throw std::runtime_error(("no element " + path).toStdString());
  xml::TdomNode* dom = node->DomNode();
  while (dom->firstChild()) dom->removeChild(dom->firstChild());
  dom->appendChild(dom->ownerDocument()->createTextNode(text.toStdU16String()));
  root.ReleaseNode(node);
}
