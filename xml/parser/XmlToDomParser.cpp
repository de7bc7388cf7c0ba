/*
 * Turns XML from a file, stream, string or source code object into a DOM document, or into nodes
 * under a node the caller gives. Events run from reader_ to wfTestHandler_ and on to docBuilder_,
 * which works at its reference node. An entry method checks with Enter, holds a ParseScope while
 * it runs and ends in RunReader, which opens the source and starts the reader. document_, start_
 * and busy_ belong to the running parse and EndParse clears them, so a parser can be used again
 * but runs one parse at a time.
 */
#include "xml/parser/XmlToDomParser.h"

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomExceptions.h"
#include "xml/parser/XmlDocBuilder.h"
#include "xml/parser/XmlStandardDocReader.h"
#include "xml/parser/XmlWFTestContentHandler.h"
#include "xml/text/WideText.h"

namespace xml {

TXmlToDomParser::TXmlToDomParser(TDomBaseComponent* owner)
    : TXmlCustomParser(owner),
      docBuilder_(new TXmlDocBuilder(this)),
      reader_(new TXmlStandardDocReader(this)),
      wfTestHandler_(new TXmlWFTestContentHandler(this)) {
  reader_->PrefixMapping = false;
  reader_->SuppressXmlns = false;
  // The order matters: wfTestHandler_ stands before docBuilder_, so an event gets to it before
  // anything is built from it.
  reader_->SetNextHandler(wfTestHandler_);
  wfTestHandler_->SetNextHandler(docBuilder_);
  docBuilder_->BuildNamespaceTree = false;
  // Makes the document when the start event reaches the builder. Only OnStartDocument is set, so a
  // fragment's own start event creates no document and the reference node given by RunNodeParse
  // stays.
  docBuilder_->OnStartDocument = [this](TXmlCustomHandler*, TXmlCustomReader* reader, TdomLocator* locator,
                                        std::u16string&, std::u16string&,
                                        TdomStandalone&) { StartDocumentHandler(reader, locator); };
}

// A finished document was handed out by RunDocumentParse and is no longer in document_, so the
// caller's documents are not touched here.
TXmlToDomParser::~TXmlToDomParser() {
  if (document_ && document_->domImplementation()) document_->domImplementation()->freeDocument(document_);
}

void TXmlToDomParser::SetDOMImpl(TDomImplementation* implementation) {
  // Compared before the base class stores the new value; afterwards the two would be equal and
  // reader_ would not get its copy of the setting.
  if (implementation == DOMImpl()) return;
  TXmlCustomParser::SetDOMImpl(implementation);
  reader_->SetDOMImpl(implementation);
}

bool TXmlToDomParser::KeepCDATASections() const { return docBuilder_->KeepCDATASections; }
void TXmlToDomParser::SetKeepCDATASections(bool value) { docBuilder_->KeepCDATASections = value; }
bool TXmlToDomParser::KeepComments() const { return docBuilder_->KeepComments; }
void TXmlToDomParser::SetKeepComments(bool value) { docBuilder_->KeepComments = value; }
bool TXmlToDomParser::KeepEntityRefs() const { return docBuilder_->KeepEntityRefs; }
void TXmlToDomParser::SetKeepEntityRefs(bool value) { docBuilder_->KeepEntityRefs = value; }

void TXmlToDomParser::StartDocumentHandler(TXmlCustomReader*, TdomLocator* locator) {
  // A second start event in one parse would overwrite the pointer to the first document. The
  // exception leaves document_ set, so EndParse frees it.
  if (document_) throw EParserException(u"Internal Parser error.");
  document_ = DOMImpl()->createEmptyDocument(locator ? locator->uri() : std::u16string());
  document_->Clear();
  docBuilder_->SetReferenceNode(document_);
}

// Only checks; busy_ is set later by ParseScope. It must run before the scope is made: a call from
// a callback during a parse then throws here, and no EndParse runs to wipe the outer parse's
// state.
void TXmlToDomParser::Enter() {
  if (busy_) throw EParserException(u"Internal Parser error.");
  if (!DOMImpl()) throw EAccessViolation(u"DOMImplementation not specified.");
}

void TXmlToDomParser::EndParse() noexcept {
  // Only a parse that did not succeed still has a document here. With no implementation left to
  // free it, it is deleted directly.
  if (document_) DOMImpl() ? DOMImpl()->freeDocument(document_) : delete document_;
  document_ = nullptr;
  docBuilder_->SetReferenceNode(nullptr);
  reader_->ClearPrefixStack();
  // A parse that stopped half way leaves the handlers inside a document.
  reader_->Reset();
  // Otherwise the start given to ParseWideStringIntoNode would also apply to the next parse.
  start_ = {};
  // Cleared last, so a call that comes back in during the clean-up is still refused by Enter.
  busy_ = false;
}

// However the parse ends (an answer, a report that said stop, an exception from the DOM,
// a callback or the allocator), the parser is left as a new one.
struct TXmlToDomParser::ParseScope {
  explicit ParseScope(TXmlToDomParser& parser) : parser(parser) { parser.busy_ = true; }
  ~ParseScope() { parser.EndParse(); }
  TXmlToDomParser& parser;
};

// Does not call Enter itself; each caller has done so and has checked its input before the scope
// is made.
template <class Parse>
TdomDocument* TXmlToDomParser::RunDocumentParse(Parse&& parse) {
  ParseScope scope(*this);
  if (!parse()) throw EParserException(u"Parser error.");
  TdomDocument* result = document_;
  // Taken out of document_ before the scope ends, or EndParse would free the document being
  // returned.
  document_ = nullptr;
  return result;
}

// Calls Enter itself, unlike RunDocumentParse. EndParse frees only document_, so node stays the
// caller's even when the parse fails.
template <class Parse>
void TXmlToDomParser::RunNodeParse(TdomNode* node, Parse&& parse) {
  Enter();
  ParseScope scope(*this);
  docBuilder_->SetReferenceNode(node);
  if (!parse()) throw EParserException(u"Parser error.");
}

TdomDocument* TXmlToDomParser::ParseFile(const std::u16string& fileName) {
  Enter();
  if (fileName.empty()) throw EAccessViolation(u"Filename not specified.");
  // The file name also serves as the system id.
  return RunDocumentParse([&] { return ParseFileToDocument(u"", fileName); });
}

TdomDocument* TXmlToDomParser::ParseSourceCode(const TXmlSourceCode* sourceCode) {
  Enter();
  if (!sourceCode) throw EAccessViolation(u"TXmlSourceCode not specified.");
  // ParseWideString calls Enter a second time, which passes because busy_ is not set before
  // RunDocumentParse.
  return ParseWideString(sourceCode->Text());
}

TdomDocument* TXmlToDomParser::ParseStream(ByteSource* stream) {
  Enter();
  if (!stream) throw EAccessViolation(u"Stream not specified.");
  return RunDocumentParse([&] { return ParseStreamToDocument(stream, u"", u""); });
}

TdomDocument* TXmlToDomParser::ParseString(const std::string& text) {
  Enter();
  if (text.empty()) throw EAccessViolation(u"Empty string.");
  return RunDocumentParse([&] { return ParseStringToDocument(text, u"", u""); });
}

TdomDocument* TXmlToDomParser::ParseWideString(const std::u16string& text) {
  Enter();
  if (text.empty()) throw EAccessViolation(u"Empty string.");
  return RunDocumentParse([&] { return ParseWideStringToDocument(text, u"", u""); });
}

void TXmlToDomParser::ParseSourceCodeIntoNode(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                              const std::u16string& systemId, TdomNode* node) {
  RunNodeParse(node, [&] { return ParseSourceCodeToFragment(sourceCode, publicId, systemId); });
}

void TXmlToDomParser::ParseStreamIntoNode(ByteSource* stream, const std::u16string& publicId,
                                          const std::u16string& systemId, TdomNode* node) {
  RunNodeParse(node, [&] { return ParseStreamToFragment(stream, publicId, systemId); });
}

void TXmlToDomParser::ParseStringIntoNode(const std::string& text, const std::u16string& publicId,
                                          const std::u16string& systemId, TdomNode* node) {
  RunNodeParse(node, [&] { return ParseStringToFragment(text, publicId, systemId); });
}

void TXmlToDomParser::ParseWideStringIntoNode(const std::u16string& text, const std::u16string& publicId,
                                              const std::u16string& systemId, TdomNode* node,
                                              const TTextStart& start) {
  RunNodeParse(node, [&] {
    // Set inside the scope, so a call refused by Enter leaves the running parse's start alone, and
    // EndParse clears it.
    start_ = start;
    return ParseWideStringToFragment(text, publicId, systemId);
  });
}

bool TXmlToDomParser::ParseFileToDocument(const std::u16string& publicId, const std::u16string& fileName) {
  if (fileName.empty()) throw EAccessViolation(u"Filename not specified.");
  // Lives on the stack until the parse returns, so the source reading from it must not outlive
  // this call.
  FileByteSource file(Utf16ToUtf8(fileName));
  return ParseStreamToDocument(&file, publicId, fileName);
}

// Where all the entry methods meet: fragment chooses the reader's method, and wide marks text that
// came as UTF-16. A false answer becomes the "Parser error." exception in the callers that hold
// the scope.
bool TXmlToDomParser::RunReader(ByteSource* stream, const std::u16string& publicId, const std::u16string& systemId,
                                bool fragment, bool wide) {
  if (!stream) throw EAccessViolation(u"Stream not specified.");
  std::unique_ptr<TXmlInputSource> source = OpenSource(stream, publicId, systemId, fragment, true, wide, start_);
  if (!source) return false;
  if (fragment) return reader_->ParseDocumentFragment(*source);
  if (!reader_->ParseDocument(*source)) return false;
  // Read only after a successful parse, and only for documents, as fragments have returned above.
  if (document_) document_->sourceSize = source->TextSize();
  return true;
}

bool TXmlToDomParser::ParseStreamToFragment(ByteSource* stream, const std::u16string& publicId,
                                            const std::u16string& systemId) {
  return RunReader(stream, publicId, systemId, true, false);
}

bool TXmlToDomParser::ParseStreamToDocument(ByteSource* stream, const std::u16string& publicId,
                                            const std::u16string& systemId) {
  return RunReader(stream, publicId, systemId, false, false);
}

bool TXmlToDomParser::ParseStringToFragment(const std::string& text, const std::u16string& publicId,
                                            const std::u16string& systemId) {
  if (text.empty()) throw EAccessViolation(u"Empty string.");
  // The temporary byte source lives until the end of the full expression, so the pointer from
  // get() stays valid for the whole of RunReader.
  return RunReader(StringByteSource(text).get(), publicId, systemId, true, false);
}

bool TXmlToDomParser::ParseStringToDocument(const std::string& text, const std::u16string& publicId,
                                            const std::u16string& systemId) {
  if (text.empty()) throw EAccessViolation(u"Empty string.");
  return RunReader(StringByteSource(text).get(), publicId, systemId, false, false);
}

bool TXmlToDomParser::ParseWideStringToFragment(const std::u16string& text, const std::u16string& publicId,
                                                const std::u16string& systemId) {
  if (text.empty()) throw EAccessViolation(u"Empty string.");
  return RunReader(WideStringByteSource(text).get(), publicId, systemId, true, true);
}

bool TXmlToDomParser::ParseWideStringToDocument(const std::u16string& text, const std::u16string& publicId,
                                                const std::u16string& systemId) {
  if (text.empty()) throw EAccessViolation(u"Empty string.");
  return RunReader(WideStringByteSource(text).get(), publicId, systemId, false, true);
}

// Source code is joined into one wide text: no piece goes through an 8-bit code page.
bool TXmlToDomParser::ParseSourceCodeToFragment(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                                const std::u16string& systemId) {
  if (!sourceCode) throw EAccessViolation(u"TXmlSourceCode not specified.");
  return ParseWideStringToFragment(sourceCode->Text(), publicId, systemId);
}

bool TXmlToDomParser::ParseSourceCodeToDocument(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                                const std::u16string& systemId) {
  if (!sourceCode) throw EAccessViolation(u"TXmlSourceCode not specified.");
  return ParseWideStringToDocument(sourceCode->Text(), publicId, systemId);
}

}  // namespace xml
