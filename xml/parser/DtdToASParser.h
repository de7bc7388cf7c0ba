#pragma once
// Reads declaration text into an abstract-schema model: DTD reader, well-formedness test
// and the abstract-schema builder. The builder's parameter entities outlive a parse, so
// an internal subset read first supplies them to the external subset read next.
#include <memory>

#include "xml/parser/XmlASBuilder.h"
#include "xml/parser/XmlCustomDtdParser.h"
#include "xml/parser/XmlWFTestDTDHandler.h"

namespace xml {

class TDtdToASParser : public TXmlCustomDtdParser {
 public:
  explicit TDtdToASParser(TDomBaseComponent* owner = nullptr);
  TXmlASBuilder* Builder() const { return builder_.get(); }

  // Each fills model; clearParameterEntities forgets those of earlier parses first. A
  // stopped parse raises EParserException "Parser error.".
  void ParseStreamAsExtSubset(ByteSource* stream, const std::u16string& publicId, const std::u16string& systemId,
                              TdomASModel* model, bool clearParameterEntities);
  void ParseStringAsExtSubset(const std::string& text, const std::u16string& publicId,
                              const std::u16string& systemId, TdomASModel* model, bool clearParameterEntities);
  void ParseWideStringAsExtSubset(const std::u16string& text, const std::u16string& publicId,
                                  const std::u16string& systemId, TdomASModel* model, bool clearParameterEntities);
  void ParseSourceCodeAsExtSubset(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                  const std::u16string& systemId, TdomASModel* model, bool clearParameterEntities);
  void ParseStreamAsIntSubset(ByteSource* stream, const std::u16string& publicId, const std::u16string& systemId,
                              TdomASModel* model, bool resolve, bool clearParameterEntities);
  void ParseStringAsIntSubset(const std::string& text, const std::u16string& publicId,
                              const std::u16string& systemId, TdomASModel* model, bool resolve,
                              bool clearParameterEntities);
  // start: where the subset stands in its document (its errors name the document's lines).
  void ParseWideStringAsIntSubset(const std::u16string& text, const std::u16string& publicId,
                                  const std::u16string& systemId, TdomASModel* model, bool resolve,
                                  bool clearParameterEntities, const TTextStart& start = {});
  void ParseSourceCodeAsIntSubset(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                  const std::u16string& systemId, TdomASModel* model, bool resolve,
                                  bool clearParameterEntities);

 private:
  template <class Parse>
  void into(TdomASModel* model, bool clearParameterEntities, Parse parse);
  std::unique_ptr<TXmlWFTestDTDHandler> wellFormedness_;
  std::unique_ptr<TXmlASBuilder> builder_;
};

}  // namespace xml
