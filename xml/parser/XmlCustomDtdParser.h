#pragma once
// Reads declaration text (an external subset, or a document's internal subset) from a
// stream, a string, a wide string or source code through the DTD reader.
#include <memory>
#include <string>

#include "xml/parser/XmlCustomParser.h"
#include "xml/parser/XmlSourceCode.h"
#include "xml/parser/XmlStandardDtdReader.h"

namespace xml {

class TXmlCustomDtdParser : public TXmlCustomParser {
 public:
  explicit TXmlCustomDtdParser(TDomBaseComponent* owner = nullptr);
  void SetDOMImpl(TDomImplementation* implementation) override;
  TXmlStandardDtdReader* Reader() const { return reader_.get(); }

  // Each false when a report or a handler stopped the reading. A missing stream, an empty
  // string or missing source code raise EAccessViolation.
  bool ParseStreamToExtSubset(ByteSource* stream, const std::u16string& publicId, const std::u16string& systemId);
  bool ParseStringToExtSubset(const std::string& text, const std::u16string& publicId,
                              const std::u16string& systemId);
  bool ParseWideStringToExtSubset(const std::u16string& text, const std::u16string& publicId,
                                  const std::u16string& systemId);
  bool ParseSourceCodeToExtSubset(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                  const std::u16string& systemId);
  bool ParseStreamToIntSubset(ByteSource* stream, const std::u16string& publicId, const std::u16string& systemId,
                              bool resolve);
  bool ParseStringToIntSubset(const std::string& text, const std::u16string& publicId,
                              const std::u16string& systemId, bool resolve);
  // start: where the subset stands in its document (its errors name the document's lines).
  bool ParseWideStringToIntSubset(const std::u16string& text, const std::u16string& publicId,
                                  const std::u16string& systemId, bool resolve, const TTextStart& start = {});
  bool ParseSourceCodeToIntSubset(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                  const std::u16string& systemId, bool resolve);

 private:
  bool parseStream(ByteSource* stream, const std::u16string& publicId, const std::u16string& systemId, bool external,
                   bool resolve, bool wide, const TTextStart& start = {});
  bool parseString(const std::string& text, const std::u16string& publicId, const std::u16string& systemId,
                   bool external, bool resolve);
  bool parseWide(const std::u16string& text, const std::u16string& publicId, const std::u16string& systemId,
                 bool external, bool resolve, const TTextStart& start = {});
  std::unique_ptr<TXmlStandardDtdReader> reader_;
};

}  // namespace xml
