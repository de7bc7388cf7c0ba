#pragma once
// An error record: what went wrong (the type, with a severity that follows from it), an
// optional detail text and where (a locator it owns). It renders itself as one line in
// one of eight languages.
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "xml/text/DomLocator.h"

namespace xml {

enum TdomErrorType : std::uint8_t {
  ET_NONE = 0,
  ET_DOUBLE_ATTDEF = 1,
  ET_DOUBLE_ENTITY_DECL = 2,
  ET_DOUBLE_PARAMETER_ENTITY_DECL = 3,
  ET_UNUSABLE_ENTITY_DECL = 4,
  ET_ATTRIBUTE_DEFAULT_TYPE_MISMATCH = 5,
  ET_ATTRIBUTE_DEFINITION_NOT_FOUND = 6,
  ET_ATTRIBUTE_TYPE_MISMATCH = 7,
  ET_DOUBLE_ELEMENT_TYPE_DECL = 8,
  ET_DUPLICATE_ENUMERATION_TOKEN = 9,
  ET_DUPLICATE_ID_ON_ELEMENT_TYPE = 10,
  ET_DUPLICATE_ID_VALUE = 11,
  ET_DUPLICATE_NAME_IN_MIXED_CONTENT = 12,
  ET_DUPLICATE_NOTATION_DECL = 13,
  ET_DUPLICATE_NOTATION_ON_ELEMENT_TYPE = 14,
  ET_DUPLICATE_NOTATION_TOKEN = 15,
  ET_DUPLICATE_TOKENS = 16,
  ET_FIXED_ATTRIBUTE_MISMATCH = 17,
  ET_ID_NEITHER_IMPLIED_NOR_REQUIRED = 18,
  ET_ELEMENT_DECLARED_EMPTY_HAS_CONTENT = 19,
  ET_ELEMENT_TYPE_DECL_NOT_FOUND = 20,
  ET_ELEMENT_WITH_ELEMENT_CONTENT_MISMATCH = 21,
  ET_ELEMENT_WITH_MIXED_CONTENT_MISMATCH = 22,
  ET_ENTITY_DECL_NOT_FOUND = 23,
  ET_EXTERNAL_SUBSET_NOT_FOUND = 24,
  ET_NONDETERMINISTIC_ELEMENT_CONTENT_MODEL = 25,
  ET_NOTATION_ON_EMPTY_ELEMENT = 26,
  ET_PARAMETER_ENTITY_DECL_NOT_FOUND = 27,
  ET_REQUIRED_ATTRIBUTE_NOT_FOUND = 28,
  ET_TARGET_ID_VALUE_NOT_FOUND = 29,
  ET_TARGET_UNPARSED_ENTITY_NOT_FOUND = 30,
  ET_UNDECLARED_NOTATION_NAME = 31,
  ET_UNRESOLVABLE_ENTITY_REFERENCE = 32,
  ET_UNRESOLVABLE_PARAMETER_ENTITY_REFERENCE = 33,
  ET_WRONG_DECL_OF_PREDEFINED_ENTITY = 34,
  ET_WRONG_ROOT_ELEMENT_TYPE = 35,
  ET_ATTRIBUTE_VALUE_REFERS_TO_EXTERNAL_ENTITY = 36,
  ET_DOUBLE_ATTRIBUTE_NAME = 37,
  ET_DOUBLE_EQUALITY_SIGN = 38,
  ET_DOUBLE_ROOT_ELEMENT = 39,
  ET_INVALID_ATTRIBUTE_NAME = 40,
  ET_INVALID_ATTRIBUTE_VALUE = 41,
  ET_INVALID_CDATA_SECTION = 42,
  ET_INVALID_CHARACTER = 43,
  ET_INVALID_CHARREF = 44,
  ET_INVALID_COMMENT = 45,
  ET_INVALID_ELEMENT_NAME = 46,
  ET_INVALID_ENTITY_NAME = 47,
  ET_INVALID_PROCESSING_INSTRUCTION = 48,
  ET_INVALID_PUBID_LITERAL = 49,
  ET_INVALID_SYSTEM_LITERAL = 50,
  ET_INVALID_TEXT_DECL = 51,
  ET_INVALID_XML_DECL = 52,
  ET_LT_IN_ATTRIBUTE_VALUE = 53,
  ET_MISSING_END_TAG = 54,
  ET_MISSING_EQUALITY_SIGN = 55,
  ET_MISSING_QUOTATION_MARK = 56,
  ET_MISSING_START_TAG = 57,
  ET_MISSING_WHITE_SPACE = 58,
  ET_NOT_IN_ROOT = 59,
  ET_ROOT_NOT_FOUND = 60,
  ET_NO_PROPER_MARKUP_REFERENCED = 61,
  ET_RECURSIVE_REFERENCE = 62,
  ET_UNPARSED_ENTITY_REFERENCED = 63,
  ET_WRONG_ORDER = 64,
  ET_DOUBLE_DOCTYPE = 65,
  ET_INVALID_ATTRIBUTE_DECL = 66,
  ET_INVALID_CONDITIONAL_SECTION = 67,
  ET_INVALID_DOCTYPE = 68,
  ET_INVALID_ELEMENT_DECL = 69,
  ET_INVALID_ENTITY_DECL = 70,
  ET_INVALID_NOTATION_DECL = 71,
  ET_UNKNOWN_DECL_TYPE = 72,
  ET_INVALID_NAMESPACE_URI = 73,
  ET_INVALID_PREFIX = 74,
  ET_INVALID_QUALIFIED_NAME = 75,
  ET_NAMESPACE_URI_NOT_FOUND = 76,
  ET_WRONG_PREFIX_MAPPING_NESTING = 77,
  ET_ENCODING_NOT_SUPPORTED = 78,};
constexpr int kLastErrorType = 78;

// The type's name ("ET_ROOT_NOT_FOUND"); empty outside 0-78.
const char* ErrorTypeName(int type);

enum TdomSeverity { DOM_SEVERITY_WARNING = 0, DOM_SEVERITY_ERROR = 1, DOM_SEVERITY_FATAL_ERROR = 2 };

// The two-letter codes of ISO 639:1988 in alphabetical order, aa = 0 to zu = 135; the
// codes of the supported languages are named.
enum TIso639Code : std::uint8_t {
  iso639_de = 21,
  iso639_en = 24,
  iso639_es = 26,
  iso639_fr = 33,
  iso639_it = 50,
  iso639_nl = 81,
  iso639_pl = 87,
  iso639_pt = 89,
};
constexpr int kIso639CodeCount = 136;

class TdomError {
 public:
  TdomError(TdomErrorType errorType, int startLine, int startColumn, int endLine, int endColumn, std::u16string uri,
            TdomASObject* relatedASObject, TdomCMObject* relatedCMObject, TdomNode* relatedNode,
            std::u16string code);
  // Copies the locator's values as they are now; without a locator all positions are 0.
  static std::unique_ptr<TdomError> CreateFromLocator(TdomErrorType errorType, const TdomLocator* locator,
                                                      std::u16string code);
  virtual ~TdomError() = default;

  virtual std::u16string GetDutchText() const;
  virtual std::u16string GetEnglishText() const;
  virtual std::u16string GetFrenchText() const;
  virtual std::u16string GetGermanText() const;
  virtual std::u16string GetItalianText() const;
  virtual std::u16string GetPolishText() const;
  virtual std::u16string GetPortugueseText() const;
  virtual std::u16string GetSpanishText() const;
  // A language outside the supported ones raises ENot_Supported_Err; the language stays.
  virtual void SetLanguage(int language);
  // The message in the current language, then ": " and the detail text, or ".".
  virtual std::u16string GetMessage() const;
  virtual TdomSeverity GetSeverity() const;

  const std::u16string& Code() const { return code_; }
  TIso639Code Language() const { return language_; }
  const TdomLocator& Locator() const { return *locator_; }
  TdomErrorType ErrorType() const { return errorType_; }
  const std::bitset<kIso639CodeCount>& SupportedLanguages() const { return supportedLanguages_; }

 private:
  struct Frame;
  std::u16string Build(const Frame& frame) const;

  std::u16string code_;
  TIso639Code language_ = iso639_en;
  std::unique_ptr<TdomLocator> locator_;
  TdomErrorType errorType_;
  std::bitset<kIso639CodeCount> supportedLanguages_;
};

}  // namespace xml
