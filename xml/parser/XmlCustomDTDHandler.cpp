/*
 * Refuses document content: every method here throws EParserException as its only action. No
 * argument is read, which is why the parameters have no names, and no callback runs, so OnPCDATA
 * or OnStartElement set on such an object is not called by these events. Throwing, instead of
 * returning false, keeps a wiring mistake apart from an ordinary stop, which events signal by
 * their result. Declaration events are not touched and run as TXmlStandardHandler defines them.
 */
#include "xml/parser/XmlCustomDTDHandler.h"

#include "xml/dom/DomExceptions.h"

namespace xml {

bool TXmlCustomDTDHandler::CDATA(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

// Concerns comments in content; one in declaration text has its own event, DtdComment, which stays
// inherited.
bool TXmlCustomDTDHandler::Comment(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::Doctype(TXmlCustomReader*, TdomLocator*, const std::u16string&, const std::u16string&,
                                   const std::u16string&, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::EndDocument(TXmlCustomReader*, TdomLocator*) { throw EParserException(u"Parser error."); }

bool TXmlCustomDTDHandler::EndDocumentFragment(TXmlCustomReader*, TdomLocator*) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::EndElement(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::EndPrefixMapping(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

// Concerns references in content. A reference to a parameter entity has its own event,
// ParameterEntityRef, which is not refused.
bool TXmlCustomDTDHandler::EntityRef(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::PCDATA(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

// As with comments, the declaration side has a separate event, DtdProcessingInstruction, and that
// one still works.
bool TXmlCustomDTDHandler::ProcessingInstruction(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                                 const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::SkippedEntity(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::StartDocument(TXmlCustomReader*, TdomLocator*, const std::u16string&, const std::u16string&,
                                         TdomStandalone) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::StartDocumentFragment(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                                 const std::u16string&, TdomStandalone) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::StartElement(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                        const TUtilsNameValueList&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomDTDHandler::StartPrefixMapping(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                              const std::u16string&) {
  throw EParserException(u"Parser error.");
}

}  // namespace xml
