/*
 * Gives the DTD events of the handler base class a body that raises EParserException, so an event
 * that a derived handler does not override stops with an error instead of being silently lost.
 * TXmlASBuilder overrides all of them but ParameterEntityRef and forwards events through
 * NextHandler rather than to these bodies.
 */
#include "xml/parser/XmlCustomContentHandler.h"

#include "xml/dom/DomExceptions.h"

namespace xml {

// Throwing rather than returning false keeps an unhandled event apart from a handler that asks to
// stop. An override must therefore not end by calling this version.
bool TXmlCustomContentHandler::AttributeDefinition(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                                   const std::u16string&, const std::u16string&, const std::u16string&,
                                                   const std::u16string&) {
  throw EParserException(u"Parser error.");
}

// Comments are no exception: a next handler without this override raises on the first comment
// TXmlASBuilder forwards to it.
bool TXmlCustomContentHandler::DtdComment(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomContentHandler::DtdProcessingInstruction(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                                        const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomContentHandler::ElementTypeDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                                      const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomContentHandler::EndAttListDeclaration(TXmlCustomReader*, TdomLocator*) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomContentHandler::EndExtDtd(TXmlCustomReader*, TdomLocator*) { throw EParserException(u"Parser error."); }

bool TXmlCustomContentHandler::EndIntDtd(TXmlCustomReader*, TdomLocator*) { throw EParserException(u"Parser error."); }

// TXmlASBuilder forwards declarations outside its own try blocks, so an exception from here is not
// reported there as an invalid declaration.
bool TXmlCustomContentHandler::EntityDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                                 const std::u16string&, const std::u16string&, const std::u16string&,
                                                 const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomContentHandler::NotationDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                                   const std::u16string&, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomContentHandler::ParameterEntityDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                                          const std::u16string&, const std::u16string&,
                                                          const std::u16string&) {
  throw EParserException(u"Parser error.");
}

// TXmlASBuilder leaves this one as it is, since it answers references through
// ResolveParameterEntity.
bool TXmlCustomContentHandler::ParameterEntityRef(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomContentHandler::StartAttListDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

// A handler that is to follow TXmlASBuilder needs both the Start and the End event of each kind of
// subset it will meet.
bool TXmlCustomContentHandler::StartExtDtd(TXmlCustomReader*, TdomLocator*, const std::u16string&,
                                           const std::u16string&, const std::u16string&) {
  throw EParserException(u"Parser error.");
}

bool TXmlCustomContentHandler::StartIntDtd(TXmlCustomReader*, TdomLocator*) {
  throw EParserException(u"Parser error.");
}

}  // namespace xml
