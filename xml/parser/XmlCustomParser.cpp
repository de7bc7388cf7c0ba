/*
 * Holds what the parsers share: the link to the DOM implementation, the buffer size, error reports
 * made before a reader runs, and the opening of input. OpenSource turns a byte stream into a
 * placed and checked input source, or reports an error and returns null. The two functions at the
 * end wrap text in memory as such a stream.
 */
#include "xml/parser/XmlCustomParser.h"

#include "xml/dom/DomExceptions.h"
#include "xml/text/DomLocator.h"
#include "xml/text/XmlException.h"
#include "xml/text/WideStringStream.h"

namespace xml {

TXmlCustomParser::~TXmlCustomParser() = default;

void TXmlCustomParser::SetDOMImpl(TDomImplementation* implementation) {
  // Setting the same implementation again must not register a second free notification.
  if (domImpl_ == implementation) return;
  if (domImpl_) domImpl_->removeFreeNotification(this);
  domImpl_ = implementation;
  if (domImpl_) domImpl_->addFreeNotification(this);
}

void TXmlCustomParser::componentFreed(TDomBaseComponent* component) {
  // Drops the pointer when the implementation goes away, so later reports take the path without
  // one.
  if (component == domImpl_) domImpl_ = nullptr;
}

void TXmlCustomParser::SetBufferSize(int value) {
  // 1024 is accepted; 1023 throws and leaves the old size in place.
  if (value < 1024) throw ENot_Supported_Err(u"BufferSize must not be less than 1024.");
  bufferSize_ = value;
}

bool TXmlCustomParser::SendErrorNotification(TdomErrorType errorType, const std::u16string& code) {
  // No position is known here, hence the -1 values. The error is a local, so a handler must not
  // keep its address.
  TdomError error(errorType, -1, -1, -1, -1, u"", nullptr, nullptr, nullptr, code);
  if (domImpl_) return domImpl_->handleError(this, &error);
  return error.GetSeverity() != DOM_SEVERITY_FATAL_ERROR;
}

std::unique_ptr<TXmlInputSource> TXmlCustomParser::OpenSource(ByteSource* stream, const std::u16string& publicId,
                                                              const std::u16string& systemId, bool textDeclaration,
                                                              bool xmlDeclaration, bool wide, const TTextStart& start) {
  std::unique_ptr<TXmlInputSource> source;
  try {
    source = std::make_unique<TXmlInputSource>(stream, bufferSize_, tabWidth_, publicId, systemId);
  } catch (const EConvertError& e) {
    // The first character does not decode: reported where it stands, as the reader reports
    // any later one.
    const TdomLocator at(start.line, start.column + 1, start.line, start.column + 1, systemId);
    std::unique_ptr<TdomError> error = TdomError::CreateFromLocator(ET_INVALID_CHARACTER, &at, e.Message());
    // The answer is ignored, since there is no source to go on with.
    if (domImpl_) domImpl_->handleError(this, error.get());
    return nullptr;
  }
  source->PlaceAt(start);
  TdomDeclarationType type = source->DeclType();
  // Input without a declaration passes, as does one that fits both kinds; the flags decide only
  // about the two specific kinds.
  bool accepted = type == DT_XML_OR_TEXT_DECLARATION || type == DT_UNSPECIFIED ||
                  (xmlDeclaration && type == DT_XML_DECLARATION) || (textDeclaration && type == DT_TEXT_DECLARATION);
  if (source->HasMalformedDecl() || !accepted) {
    SendErrorNotification(xmlDeclaration ? ET_INVALID_XML_DECL : ET_INVALID_TEXT_DECL);
    return nullptr;
  }
  // A wide text is decoded already: the name it declares only has to be well formed.
  if (source->InvalidEncoding() && !wide) {
    SendErrorNotification(ET_ENCODING_NOT_SUPPORTED, source->XmlEncoding());
    return nullptr;
  }
  return source;
}

std::unique_ptr<ByteSource> StringByteSource(const std::string& text) {
  return std::make_unique<MemoryByteSource>(text);
}

std::unique_ptr<ByteSource> WideStringByteSource(const std::u16string& text) {
  auto stream = std::make_unique<TUtilsWideStringStream>();
  // A text that already begins with the mark does not get a second one.
  if (text.empty() || text.front() != 0xFEFF) {
    char16_t mark = 0xFEFF;
    stream->Write(&mark, 2);
  }
  // Sizes are in bytes: "ab" gives 2 for the mark and 4 for the text.
  stream->Write(text.data(), text.size() * 2);
  // Writing leaves the position at the end, so reading needs it set back to the mark.
  stream->Seek(0);
  return stream;
}

}  // namespace xml
