#pragma once
// Reads XML into a DOM document: reader -> well-formedness test -> DOM builder. The
// caller owns each document returned (it is freed through its implementation); a parse
// that fails leaves no document behind. A parser runs one parse at a time.
#include <memory>
#include <string>

#include "xml/parser/XmlCustomParser.h"
#include "xml/parser/XmlSourceCode.h"
#include "xml/text/TextStart.h"

namespace xml {

class TdomDocument;
class TdomNode;
class TXmlCustomReader;
class TXmlDocBuilder;
class TXmlStandardDocReader;
class TXmlWFTestContentHandler;

class TXmlToDomParser : public TXmlCustomParser {
 public:
  explicit TXmlToDomParser(TDomBaseComponent* owner = nullptr);
  ~TXmlToDomParser() override;

  void SetDOMImpl(TDomImplementation* implementation) override;

  bool KeepCDATASections() const;
  void SetKeepCDATASections(bool value);
  bool KeepComments() const;
  void SetKeepComments(bool value);
  bool KeepEntityRefs() const;
  void SetKeepEntityRefs(bool value);

  TdomDocument* ParseFile(const std::u16string& fileName);
  TdomDocument* ParseSourceCode(const TXmlSourceCode* sourceCode);
  TdomDocument* ParseStream(ByteSource* stream);
  TdomDocument* ParseString(const std::string& text);
  TdomDocument* ParseWideString(const std::u16string& text);

  // Parse into an existing node (a fragment, an element, an entity reference); a failure
  // raises EParserException "Parser error.".
  void ParseSourceCodeIntoNode(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                               const std::u16string& systemId, TdomNode* node);
  void ParseStreamIntoNode(ByteSource* stream, const std::u16string& publicId, const std::u16string& systemId,
                           TdomNode* node);
  void ParseStringIntoNode(const std::string& text, const std::u16string& publicId, const std::u16string& systemId,
                           TdomNode* node);
  // The text may stand inside a file (an entity's literal where its reference stands): its
  // errors are counted from start there.
  void ParseWideStringIntoNode(const std::u16string& text, const std::u16string& publicId,
                               const std::u16string& systemId, TdomNode* node, const TTextStart& start = {});

  TXmlStandardDocReader* Reader() const { return reader_; }
  TXmlWFTestContentHandler* WFTestHandler() const { return wfTestHandler_; }
  TXmlDocBuilder* DocBuilder() const { return docBuilder_; }

 protected:
  virtual void StartDocumentHandler(TXmlCustomReader* reader, TdomLocator* locator);
  virtual bool ParseFileToDocument(const std::u16string& publicId, const std::u16string& fileName);
  virtual bool ParseSourceCodeToFragment(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                         const std::u16string& systemId);
  virtual bool ParseStreamToFragment(ByteSource* stream, const std::u16string& publicId,
                                     const std::u16string& systemId);
  virtual bool ParseStringToFragment(const std::string& text, const std::u16string& publicId,
                                     const std::u16string& systemId);
  virtual bool ParseWideStringToFragment(const std::u16string& text, const std::u16string& publicId,
                                         const std::u16string& systemId);
  virtual bool ParseSourceCodeToDocument(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                         const std::u16string& systemId);
  virtual bool ParseStreamToDocument(ByteSource* stream, const std::u16string& publicId,
                                     const std::u16string& systemId);
  virtual bool ParseStringToDocument(const std::string& text, const std::u16string& publicId,
                                     const std::u16string& systemId);
  virtual bool ParseWideStringToDocument(const std::u16string& text, const std::u16string& publicId,
                                         const std::u16string& systemId);

 private:
  bool RunReader(ByteSource* stream, const std::u16string& publicId, const std::u16string& systemId, bool fragment,
                 bool wide);
  // One parse at a time: a busy parser refuses before it touches anything.
  void Enter();
  struct ParseScope;
  // Frees a document left under construction and resets the builder, the reader and the
  // handler chain.
  void EndParse() noexcept;
  template <class Parse>
  TdomDocument* RunDocumentParse(Parse&& parse);
  template <class Parse>
  void RunNodeParse(TdomNode* node, Parse&& parse);

  TXmlDocBuilder* docBuilder_;
  TXmlStandardDocReader* reader_;
  // Where the text of the parse running stands in its file.
  TTextStart start_;
  TdomDocument* document_ = nullptr;
  TXmlWFTestContentHandler* wfTestHandler_;
  bool busy_ = false;
};

}  // namespace xml
