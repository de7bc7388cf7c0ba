#pragma once
// The standard parser of a DOM operation (made for the operation and freed with it):
// entity text parsed into nodes, and the document type's subsets read into
// abstract-schema models. It parses with parsers of its own, so that a parse it serves
// never meets a busy one.
#include <memory>
#include <string>

#include "xml/dom/DomParserServices.h"

namespace xml {

class TDomImplementation;
class TXmlToDomParser;
class TDtdToASParser;

class TXmlParserServices : public TdomParserServices {
 public:
  explicit TXmlParserServices(TDomImplementation* implementation);
  ~TXmlParserServices() override;

  void parseEntityText(const std::u16string& text, TdomNode* parent, const std::u16string& systemId,
                       const TTextStart& start) override;
  void parseSubset(const std::u16string& text, const std::u16string& systemId, TdomASModel* model,
                   const TTextStart& start) override;
  void parseExternalSubset(std::istream& stream, const std::u16string& systemId, TdomASModel* model,
                           bool keepParameterEntities) override;

 private:
  TDtdToASParser* dtdParser();
  TDomImplementation* implementation_;
  std::unique_ptr<TXmlToDomParser> entityParser_;
  // One parser for both subsets of a document: it keeps the internal subset's parameter
  // entities for the external one.
  std::unique_ptr<TDtdToASParser> dtdParser_;
};

}  // namespace xml
