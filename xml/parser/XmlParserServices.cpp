#include "xml/parser/XmlParserServices.h"

#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomImplementation.h"
#include "xml/parser/XmlToDomParser.h"

namespace xml {

TXmlParserServices::TXmlParserServices(TDomImplementation* implementation) : implementation_(implementation) {}

TXmlParserServices::~TXmlParserServices() = default;

void TXmlParserServices::parseEntityText(const std::u16string& text, TdomNode* parent) {
  if (!entityParser_) {
    entityParser_ = std::make_unique<TXmlToDomParser>();
    entityParser_->SetDOMImpl(implementation_);
  }
  entityParser_->ParseWideStringIntoNode(text, u"", u"", parent);
}

void TXmlParserServices::parseSubset(const std::u16string&, const std::u16string&, TdomASModel*) {
  throw EParserException(u"Parser error.");
}

void TXmlParserServices::parseExternalSubset(std::istream&, const std::u16string&, TdomASModel*) {
  throw EParserException(u"Parser error.");
}

}  // namespace xml
