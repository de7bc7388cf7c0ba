#pragma once
// An XML file loaded into a library document and read by element paths. Nothing writes
// the file back: callers edit the loaded document in memory.
#include <QByteArray>
#include <QString>
#include <memory>

#include "web/xmldoc/TvkDOMDocument.h"

namespace xml {
class TDomImplementation;
class TdomDocument;
class TXmlToDomParser;
}  // namespace xml

class TtvkXMLDocument {
 public:
  TtvkXMLDocument();
  ~TtvkXMLDocument();
  TtvkXMLDocument(const TtvkXMLDocument&) = delete;
  TtvkXMLDocument& operator=(const TtvkXMLDocument&) = delete;

  // Reads the file (a non-empty name replaces the stored one). -900 without a name, -902
  // for a missing file or a folder; a parser error comes back as EParserException "<the
  // parser's message> Error reading file <name>". After a failed load no document is held.
  void Load(const QString& fileName = QString());
  // The same from the bytes of a file read already; fileName names it in messages.
  void LoadFromBytes(const QByteArray& bytes, const QString& fileName);
  const QString& FileName() const { return fileName_; }
  void SetFileName(const QString& fileName) { fileName_ = fileName; }

  // Takes a document made by the implementation, in place of a loaded one (tests and
  // callers that build trees in memory).
  void SetDocument(xml::TdomDocument* document);

  // Document-level look-up: the root element's name may open the path or stand alone
  // (compared without regard to case), so "Macro/Commands", "/Macro/Commands" and
  // "Commands" name the same element. The wrapper belongs to the root wrapper.
  TtvkXMLNode* FindNode(const QString& path);
  QString GetNodeText(const QString& path);
  void ReleaseNode(TtvkXMLNode* node);
  TtvkDOMDocument* GetDOMDocument() const { return domDocument_.get(); }
  TtvkXMLNode* GetRoot() const { return domDocument_->Root(); }
  xml::TDomImplementation* Implementation() const { return implementation_.get(); }

 private:
  void FreeDocument();

  // Freed in the reverse order: the wrappers, the parser, then the implementation.
  std::unique_ptr<xml::TDomImplementation> implementation_;
  std::unique_ptr<xml::TXmlToDomParser> parser_;
  std::unique_ptr<TtvkDOMDocument> domDocument_;
  QString fileName_;
};
