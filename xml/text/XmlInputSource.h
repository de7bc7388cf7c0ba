#pragma once
// The input source of one XML entity: a byte-order mark and the XML or text declaration
// at the very start are read at creation; the cursor then stands on the declaration's
// closing ">" (or before the text when there is none).
#include <memory>
#include <string>

#include "xml/text/InputSource.h"

namespace xml {

class TdomInputSourceLocator;

enum class TdomStandalone { STANDALONE_YES, STANDALONE_NO, STANDALONE_UNSPECIFIED };

enum TdomDeclarationType : std::uint8_t {
  DT_UNDETERMINED = 0,
  DT_XML_DECLARATION = 1,          // version without encoding
  DT_TEXT_DECLARATION = 2,         // encoding without version
  DT_XML_OR_TEXT_DECLARATION = 3,  // version and encoding
  DT_UNSPECIFIED = 4,              // no declaration
};

class TXmlInputSource : public TUtilsAutoDetectInputSource {
 public:
  TXmlInputSource(ByteSource* stream, int bufferSize, int tabWidth, std::u16string publicId, std::u16string systemId);
  ~TXmlInputSource() override;

  bool HasMalformedDecl() const { return hasMalformedDecl_; }
  bool InvalidEncoding() const { return invalidEncoding_; }
  TdomInputSourceLocator& Locator() const { return *locator_; }
  TdomStandalone XmlStandalone() const { return xmlStandalone_; }
  TdomDeclarationType DeclType() const { return declType_; }
  const std::u16string& XmlVersion() const { return xmlVersion_; }
  const std::u16string& PublicId() const { return publicId_; }
  const std::u16string& XmlEncoding() const { return xmlEncoding_; }
  const std::u16string& SystemId() const { return systemId_; }
  // The text reads as "<" and NUL or begins with NUL, with no byte-order mark: UTF-16
  // written without the mark it needs.
  bool SixteenBitWithoutMark() const { return sixteenBitWithoutMark_; }

 private:
  // False when the declaration is malformed; decoding faults inside count as malformed.
  bool ReadDeclaration();
  // The rest of a pseudo-attribute's name, "=" and the opening quotation mark; the cursor
  // ends on the value's first character.
  bool ReadUpToValue(std::u16string_view rest, std::int32_t& quote);
  bool ReadPseudoAttributeValue(std::u16string_view rest, std::u16string& value, bool (*first)(std::uint32_t),
                                bool (*following)(std::uint32_t));
  bool ReadStandalone();
  void JudgeEncoding();

  bool hasMalformedDecl_ = false;
  bool invalidEncoding_ = false;
  bool sixteenBitWithoutMark_ = false;
  std::unique_ptr<TdomInputSourceLocator> locator_;
  TdomStandalone xmlStandalone_ = TdomStandalone::STANDALONE_UNSPECIFIED;
  TdomDeclarationType declType_ = DT_UNDETERMINED;
  std::u16string xmlVersion_;
  std::u16string publicId_;
  std::u16string xmlEncoding_;
  std::u16string systemId_;
};

const char* DeclTypeName(TdomDeclarationType type);
const char* StandaloneName(TdomStandalone standalone);

}  // namespace xml
