/*
 * Serves a DOM operation with two parsers, each made on first use, tied to the same implementation
 * and kept for later calls. Entity text becomes nodes below the given parent, while both subsets
 * go through the one DTD parser into a model. The internal subset has to be parsed first, so that
 * its parameter entities are there for the external one.
 */
#include "xml/parser/XmlParserServices.h"

#include <iterator>

#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomImplementation.h"
#include "xml/dom/DomOperationParser.h"
#include "xml/parser/DtdToASParser.h"
#include "xml/parser/XmlToDomParser.h"

namespace xml {

TXmlParserServices::TXmlParserServices(TDomImplementation* implementation) : implementation_(implementation) {}

TXmlParserServices::~TXmlParserServices() = default;

std::unique_ptr<TdomParserServices> MakeStandardParserServices(TDomImplementation* implementation) {
  return std::make_unique<TXmlParserServices>(implementation);
}

void TXmlParserServices::parseEntityText(const std::u16string& text, TdomNode* parent,
                                         const std::u16string& systemId, const TTextStart& start) {
  if (!entityParser_) {
    entityParser_ = std::make_unique<TXmlToDomParser>();
    entityParser_->SetDOMImpl(implementation_);
  }
  entityParser_->ParseWideStringIntoNode(text, u"", systemId, parent, start);
}

TDtdToASParser* TXmlParserServices::dtdParser() {
  if (!dtdParser_) {
    dtdParser_ = std::make_unique<TDtdToASParser>();
    dtdParser_->SetDOMImpl(implementation_);
  }
  return dtdParser_.get();
}

void TXmlParserServices::parseSubset(const std::u16string& text, const std::u16string& systemId, TdomASModel* model,
                                     const TTextStart& start) {
  // Set before the parse, so that the model already has its location while declarations are read.
  model->location = systemId;
  dtdParser()->ParseWideStringAsIntSubset(text, u"", systemId, model, true, true, start);
}

void TXmlParserServices::parseExternalSubset(std::istream& stream, const std::u16string& systemId,
                                             TdomASModel* model, bool keepParameterEntities) {
  model->location = systemId;
  // Reads from the stream's present position to its end, since the parser takes a byte source and
  // not a stream.
  std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (bytes.empty()) return;  // an empty subset declares nothing
  MemoryByteSource source(std::move(bytes));
  // The flag is passed on inverted.
  dtdParser()->ParseStreamAsExtSubset(&source, u"", systemId, model, !keepParameterEntities);
}

}  // namespace xml
