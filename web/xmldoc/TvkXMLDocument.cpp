/*
 * Loads an XML file through the parser into a library document and answers path look-ups on it.
 * Load reads the bytes, LoadFromBytes parses them, and the resulting tree is bound to the DOM
 * wrapper, from whose root FindNode and GetNodeText start. One document is held at a time, and
 * FreeDocument drops the old one before another is bound.
 */
#include "web/xmldoc/TvkXMLDocument.h"

#include <QFile>
#include <QFileInfo>

#include "foundation/StringUtils.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "web/xmldoc/TvkXMLDocException.h"
#include "web/xmldoc/TvkXMLPath.h"
#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

TtvkXMLDocument::TtvkXMLDocument()
    : implementation_(std::make_unique<xml::TDomImplementation>()),
      parser_(std::make_unique<xml::TXmlToDomParser>()),
      domDocument_(std::make_unique<TtvkDOMDocument>(this)) {
  parser_->SetDOMImpl(implementation_.get());
}

TtvkXMLDocument::~TtvkXMLDocument() {
  domDocument_.reset();
  parser_.reset();
}

void TtvkXMLDocument::FreeDocument() {
  xml::TdomDocument* document = domDocument_->Document();
  // The wrappers are unbound before the tree is freed, since they hold raw pointers into it; the
  // document pointer is saved first because unbinding clears it.
  domDocument_->SetDocument(nullptr);
  if (document) implementation_->freeDocument(document);
}

void TtvkXMLDocument::SetDocument(xml::TdomDocument* document) {
  FreeDocument();
  domDocument_->SetDocument(document);
}

void TtvkXMLDocument::Load(const QString& fileName) {
  if (!fileName.isEmpty()) SetFileName(fileName);
  if (fileName_.isEmpty()) throw EtvkXMLDocException(-900, QStringLiteral("TtvkXMLDocument"));
  // Read-only; other readers and writers of the file are not locked out.
  const platform::FileBytes file = platform::readRegularFile(platform::resolveCaseInsensitive(fileName_));
  if (file.Missing) throw EtvkXMLDocException(-902, fileName_);
  if (!file.Read) throw Exception(file.Why);
  LoadFromBytes(file.Bytes, fileName_);
}

void TtvkXMLDocument::LoadFromBytes(const QByteArray& bytes, const QString& fileName) {
  SetFileName(fileName);
  // Nothing reads the previous file once a load has begun.
  FreeDocument();
  const std::u16string failure = u" Error reading file " + fileName_.toStdU16String();
  xml::TdomDocument* document = nullptr;
  try {
    xml::MemoryByteSource stream(bytes.toStdString());
    document = parser_->ParseStream(&stream);
  } catch (const xml::EParserException& e) {
    throw xml::EParserException(e.Message() + failure);
  }
  if (!document) throw xml::EParserException(u"Parser error." + failure);
  domDocument_->SetDocument(document);
  domDocument_->BuildASModels();
}

TtvkXMLNode* TtvkXMLDocument::FindNode(const QString& path) {
  TtvkXMLNode* root = GetRoot();
  if (!root->DomNode()) return nullptr;  // nothing loaded: no root element to compare with
  QString text = path;
  if (text.startsWith(QLatin1Char('/'))) text.remove(0, 1);
  const QString rootName = root->GetNodeName();
  // The root element gets a fresh wrapper, so the caller can release it like any other result
  // without touching the root wrapper itself.
  if (UpperCaseAZ(text) == UpperCaseAZ(rootName)) return root->Adopt(root->DomNode());
  QString first, rest;
  SplitXMLPath(text, first, rest);
  // With root "Macro", "Macro/Commands" splits into "Macro" and "Commands/", and only "Commands/"
  // is searched for below the root; a child also named Macro needs "Macro/Macro".
  if (UpperCaseAZ(first) == UpperCaseAZ(rootName)) text = rest;
  return root->FindNode(text);
}

QString TtvkXMLDocument::GetNodeText(const QString& path) {
  TtvkXMLNode* node = FindNode(path);
  if (!node) return {};
  const QString text = TrimControls(node->GetText());
  // Released once the text is taken, so repeated reads do not pile up wrappers under the root.
  ReleaseNode(node);
  return text;
}

void TtvkXMLDocument::ReleaseNode(TtvkXMLNode* node) { GetRoot()->ReleaseNode(node); }
