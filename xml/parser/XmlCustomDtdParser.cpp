/*
 * Brings four kinds of input down to one path. Strings and wide strings are wrapped in a byte
 * source, source code is first joined into a wide string, and all of them end in parseStream,
 * which opens an input source and hands it to the DTD reader. The public methods only fix the
 * flags: external picks the subset kind, and wide tells OpenSource that the text was decoded
 * beforehand. Errors found while opening are reported by this parser, later ones by the reader.
 */
#include "xml/parser/XmlCustomDtdParser.h"

#include "xml/dom/DomExceptions.h"

namespace xml {

// The reader exists from construction on and belongs to the parser; the pointer that Reader()
// returns is valid only as long as the parser lives.
TXmlCustomDtdParser::TXmlCustomDtdParser(TDomBaseComponent* owner)
    : TXmlCustomParser(owner), reader_(std::make_unique<TXmlStandardDtdReader>()) {}

// Parser and reader each get the implementation, because each reports for itself. Setting only one
// would send the errors of opening and those of reading to different places.
void TXmlCustomDtdParser::SetDOMImpl(TDomImplementation* implementation) {
  TXmlCustomParser::SetDOMImpl(implementation);
  reader_->SetDOMImpl(implementation);
}

bool TXmlCustomDtdParser::parseStream(ByteSource* stream, const std::u16string& publicId,
                                      const std::u16string& systemId, bool external, bool resolve, bool wide,
                                      const TTextStart& start) {
  if (!stream) throw EAccessViolation(u"Stream not specified.");
  // The flags true, false accept a text declaration and refuse a plain XML declaration:
  // DT_XML_DECLARATION is reported as ET_INVALID_TEXT_DECL and gives null.
  std::unique_ptr<TXmlInputSource> source = OpenSource(stream, publicId, systemId, true, false, wide, start);
  // OpenSource has already reported the reason, so nothing is added here.
  if (!source) return false;
  // resolve matters only for an internal subset; the external branch ignores it.
  return external ? reader_->ParseExternalSubset(*source) : reader_->ParseInternalSubset(*source, resolve);
}

bool TXmlCustomDtdParser::parseString(const std::string& text, const std::u16string& publicId,
                                      const std::u16string& systemId, bool external, bool resolve) {
  if (text.empty()) throw EAccessViolation(u"Empty string.");
  std::unique_ptr<ByteSource> stream = StringByteSource(text);
  // wide is false, so an unsupported declared encoding stops the parse. The local stream outlives
  // the call that reads it.
  return parseStream(stream.get(), publicId, systemId, external, resolve, false);
}

bool TXmlCustomDtdParser::parseWide(const std::u16string& text, const std::u16string& publicId,
                                    const std::u16string& systemId, bool external, bool resolve,
                                    const TTextStart& start) {
  if (text.empty()) throw EAccessViolation(u"Empty string.");
  std::unique_ptr<ByteSource> stream = WideStringByteSource(text);
  // wide is true: the characters are decoded already, so an encoding name that is not supported
  // does not stop the parse.
  return parseStream(stream.get(), publicId, systemId, external, resolve, true, start);
}

namespace {
// Source code is joined into one wide text, so no character is lost to an 8-bit code page.
std::u16string Joined(const TXmlSourceCode* sourceCode) {
  if (!sourceCode) throw EAccessViolation(u"TXmlSourceCode not specified.");
  return sourceCode->Text();
}
}  // namespace

bool TXmlCustomDtdParser::ParseStreamToExtSubset(ByteSource* stream, const std::u16string& publicId,
                                                 const std::u16string& systemId) {
  return parseStream(stream, publicId, systemId, true, true, false);
}

bool TXmlCustomDtdParser::ParseStringToExtSubset(const std::string& text, const std::u16string& publicId,
                                                 const std::u16string& systemId) {
  return parseString(text, publicId, systemId, true, true);
}

bool TXmlCustomDtdParser::ParseWideStringToExtSubset(const std::u16string& text, const std::u16string& publicId,
                                                     const std::u16string& systemId) {
  return parseWide(text, publicId, systemId, true, true);
}

bool TXmlCustomDtdParser::ParseSourceCodeToExtSubset(const TXmlSourceCode* sourceCode,
                                                     const std::u16string& publicId,
                                                     const std::u16string& systemId) {
  // The joined text is a temporary that lives until parseWide returns. Source code that joins to
  // an empty text raises "Empty string." there.
  return parseWide(Joined(sourceCode), publicId, systemId, true, true);
}

bool TXmlCustomDtdParser::ParseStreamToIntSubset(ByteSource* stream, const std::u16string& publicId,
                                                 const std::u16string& systemId, bool resolve) {
  return parseStream(stream, publicId, systemId, false, resolve, false);
}

bool TXmlCustomDtdParser::ParseStringToIntSubset(const std::string& text, const std::u16string& publicId,
                                                 const std::u16string& systemId, bool resolve) {
  return parseString(text, publicId, systemId, false, resolve);
}

bool TXmlCustomDtdParser::ParseWideStringToIntSubset(const std::u16string& text, const std::u16string& publicId,
                                                     const std::u16string& systemId, bool resolve,
                                                     const TTextStart& start) {
  return parseWide(text, publicId, systemId, false, resolve, start);
}

bool TXmlCustomDtdParser::ParseSourceCodeToIntSubset(const TXmlSourceCode* sourceCode,
                                                     const std::u16string& publicId,
                                                     const std::u16string& systemId, bool resolve) {
  return parseWide(Joined(sourceCode), publicId, systemId, false, resolve);
}

}  // namespace xml
