/*
 * Renders an error record as text. GetMessage picks the getter of the current language, which
 * hands Build a Frame with that language's phrases and type texts; Build joins severity, URI,
 * position and type text, and GetMessage closes the line. The numeric value of the error type
 * drives this: it indexes the name and text tables, and its range decides the severity.
 */
#include "xml/text/DomError.h"

#include "xml/text/ErrorTypeTexts.h"
#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

namespace {

// Indexed by the numeric type, so the order must follow TdomErrorType. A new type needs its name
// here, a higher kLastErrorType and an entry in the eight language tables; a name missing at the
// end would be a null pointer.
const char* const kTypeNames[kLastErrorType + 1] = {
    "ET_NONE",
    "ET_DOUBLE_ATTDEF",
    "ET_DOUBLE_ENTITY_DECL",
    "ET_DOUBLE_PARAMETER_ENTITY_DECL",
    "ET_UNUSABLE_ENTITY_DECL",
    "ET_ATTRIBUTE_DEFAULT_TYPE_MISMATCH",
    "ET_ATTRIBUTE_DEFINITION_NOT_FOUND",
    "ET_ATTRIBUTE_TYPE_MISMATCH",
    "ET_DOUBLE_ELEMENT_TYPE_DECL",
    "ET_DUPLICATE_ENUMERATION_TOKEN",
    "ET_DUPLICATE_ID_ON_ELEMENT_TYPE",
    "ET_DUPLICATE_ID_VALUE",
    "ET_DUPLICATE_NAME_IN_MIXED_CONTENT",
    "ET_DUPLICATE_NOTATION_DECL",
    "ET_DUPLICATE_NOTATION_ON_ELEMENT_TYPE",
    "ET_DUPLICATE_NOTATION_TOKEN",
    "ET_DUPLICATE_TOKENS",
    "ET_FIXED_ATTRIBUTE_MISMATCH",
    "ET_ID_NEITHER_IMPLIED_NOR_REQUIRED",
    "ET_ELEMENT_DECLARED_EMPTY_HAS_CONTENT",
    "ET_ELEMENT_TYPE_DECL_NOT_FOUND",
    "ET_ELEMENT_WITH_ELEMENT_CONTENT_MISMATCH",
    "ET_ELEMENT_WITH_MIXED_CONTENT_MISMATCH",
    "ET_ENTITY_DECL_NOT_FOUND",
    "ET_EXTERNAL_SUBSET_NOT_FOUND",
    "ET_NONDETERMINISTIC_ELEMENT_CONTENT_MODEL",
    "ET_NOTATION_ON_EMPTY_ELEMENT",
    "ET_PARAMETER_ENTITY_DECL_NOT_FOUND",
    "ET_REQUIRED_ATTRIBUTE_NOT_FOUND",
    "ET_TARGET_ID_VALUE_NOT_FOUND",
    "ET_TARGET_UNPARSED_ENTITY_NOT_FOUND",
    "ET_UNDECLARED_NOTATION_NAME",
    "ET_UNRESOLVABLE_ENTITY_REFERENCE",
    "ET_UNRESOLVABLE_PARAMETER_ENTITY_REFERENCE",
    "ET_WRONG_DECL_OF_PREDEFINED_ENTITY",
    "ET_WRONG_ROOT_ELEMENT_TYPE",
    "ET_ATTRIBUTE_VALUE_REFERS_TO_EXTERNAL_ENTITY",
    "ET_DOUBLE_ATTRIBUTE_NAME",
    "ET_DOUBLE_EQUALITY_SIGN",
    "ET_DOUBLE_ROOT_ELEMENT",
    "ET_INVALID_ATTRIBUTE_NAME",
    "ET_INVALID_ATTRIBUTE_VALUE",
    "ET_INVALID_CDATA_SECTION",
    "ET_INVALID_CHARACTER",
    "ET_INVALID_CHARREF",
    "ET_INVALID_COMMENT",
    "ET_INVALID_ELEMENT_NAME",
    "ET_INVALID_ENTITY_NAME",
    "ET_INVALID_PROCESSING_INSTRUCTION",
    "ET_INVALID_PUBID_LITERAL",
    "ET_INVALID_SYSTEM_LITERAL",
    "ET_INVALID_TEXT_DECL",
    "ET_INVALID_XML_DECL",
    "ET_LT_IN_ATTRIBUTE_VALUE",
    "ET_MISSING_END_TAG",
    "ET_MISSING_EQUALITY_SIGN",
    "ET_MISSING_QUOTATION_MARK",
    "ET_MISSING_START_TAG",
    "ET_MISSING_WHITE_SPACE",
    "ET_NOT_IN_ROOT",
    "ET_ROOT_NOT_FOUND",
    "ET_NO_PROPER_MARKUP_REFERENCED",
    "ET_RECURSIVE_REFERENCE",
    "ET_UNPARSED_ENTITY_REFERENCED",
    "ET_WRONG_ORDER",
    "ET_DOUBLE_DOCTYPE",
    "ET_INVALID_ATTRIBUTE_DECL",
    "ET_INVALID_CONDITIONAL_SECTION",
    "ET_INVALID_DOCTYPE",
    "ET_INVALID_ELEMENT_DECL",
    "ET_INVALID_ENTITY_DECL",
    "ET_INVALID_NOTATION_DECL",
    "ET_UNKNOWN_DECL_TYPE",
    "ET_INVALID_NAMESPACE_URI",
    "ET_INVALID_PREFIX",
    "ET_INVALID_QUALIFIED_NAME",
    "ET_NAMESPACE_URI_NOT_FOUND",
    "ET_WRONG_PREFIX_MAPPING_NESTING",
    "ET_ENCODING_NOT_SUPPORTED",};

// Leaves out 0, so that ET_NONE gets the general text of entry 0 in Build, just like a value above
// 78.
bool InRange(int type) { return type >= 1 && type <= kLastErrorType; }

}  // namespace

// Accepts 0, unlike InRange: 0 gives "ET_NONE", while -1 and 79 give the empty string, so the
// result is never null.
const char* ErrorTypeName(int type) { return type >= 0 && type <= kLastErrorType ? kTypeNames[type] : ""; }

// One language's strings.
struct TdomError::Frame {
  // The getters fill these fields by position, so the order here is the order of their
  // initialisers. The first four end in a blank because Build joins them without separators.
  const char16_t* warning;
  const char16_t* error;
  const char16_t* fatal;
  const char16_t* document;
  // The three patterns take two, three and four numbers. A translation must keep line before
  // column and start before end, since the values are passed by position.
  const char16_t* onePoint;
  const char16_t* sameLine;
  const char16_t* twoLines;
  const TdomErrorTypeTexts& texts;
};

// The record owns the locator it builds here, but holds the related objects through plain pointers
// and doesn't keep them alive.
TdomError::TdomError(TdomErrorType errorType, int startLine, int startColumn, int endLine, int endColumn,
                     std::u16string uri, TdomASObject* relatedASObject, TdomCMObject* relatedCMObject,
                     TdomNode* relatedNode, std::u16string code)
    : code_(std::move(code)),
      locator_(std::make_unique<TdomLocator>(startLine, startColumn, endLine, endColumn, std::move(uri),
                                             relatedASObject, relatedCMObject, relatedNode)),
      errorType_(errorType) {
  // These bits are what SetLanguage checks. A language added here also needs a case in GetMessage,
  // or its message would consist of the closing part alone.
  for (int language : {iso639_de, iso639_en, iso639_es, iso639_fr, iso639_it, iso639_nl, iso639_pl, iso639_pt})
    supportedLanguages_.set(static_cast<std::size_t>(language));
}

std::unique_ptr<TdomError> TdomError::CreateFromLocator(TdomErrorType errorType, const TdomLocator* locator,
                                                        std::u16string code) {
  if (!locator) return std::make_unique<TdomError>(errorType, 0, 0, 0, 0, u"", nullptr, nullptr, nullptr, code);
  // The accessors are virtual: a locator that follows an input source gives its position at this
  // moment, and the new record keeps those numbers while the source reads on.
  return std::make_unique<TdomError>(errorType, locator->startLineNumber(), locator->startColumnNumber(),
                                     locator->endLineNumber(), locator->endColumnNumber(), locator->uri(),
                                     locator->relatedASObject(), locator->relatedCMObject(), locator->relatedNode(),
                                     std::move(code));
}

// The severity comes from blocks of the enumeration: 36-78 fatal, 5-35 error, the rest warning.
// Type 35 is an error and type 36 is fatal, so renumbering a type can change its severity.
TdomSeverity TdomError::GetSeverity() const {
  if (errorType_ >= 36 && errorType_ <= 78) return DOM_SEVERITY_FATAL_ERROR;
  if (errorType_ >= 5 && errorType_ <= 35) return DOM_SEVERITY_ERROR;
  return DOM_SEVERITY_WARNING;
}

std::u16string TdomError::Build(const Frame& frame) const {
  std::u16string text;
  switch (GetSeverity()) {
    case DOM_SEVERITY_WARNING: text = frame.warning; break;
    case DOM_SEVERITY_ERROR: text = frame.error; break;
    case DOM_SEVERITY_FATAL_ERROR: text = frame.fatal; break;
  }
  text += frame.document;
  text += locator_->uri();
  text += u" ";
  const TdomLocator& l = *locator_;
  // The end line alone decides whether a position is shown; the start line is not tested for -1.
  if (l.endLineNumber() != -1) {
    if (l.startLineNumber() != l.endLineNumber()) {
      text += FormatWide(frame.twoLines, {IntToWide(l.startLineNumber()), IntToWide(l.startColumnNumber()),
                                          IntToWide(l.endLineNumber()), IntToWide(l.endColumnNumber())});
    } else if (l.startColumnNumber() != l.endColumnNumber()) {
      text += FormatWide(frame.sameLine, {IntToWide(l.endLineNumber()), IntToWide(l.startColumnNumber()),
                                          IntToWide(l.endColumnNumber())});
    } else {
      text += FormatWide(frame.onePoint, {IntToWide(l.endLineNumber()), IntToWide(l.endColumnNumber())});
    }
  }
  text += u" -- ";
  if (!InRange(errorType_)) text += frame.texts[0];
  else if (const char16_t* typeText = frame.texts[errorType_]) text += typeText;
  else text += Latin1ToUtf16(kTypeNames[errorType_]);  // no translation: the type's name
  // No closing mark yet: GetMessage adds it, so a direct call of a language getter returns the
  // line without the detail text.
  return text;
}

std::u16string TdomError::GetDutchText() const {
  // Static, so built once on the first call and reused; Build only reads it.
  static const Frame f{u"WAARSCHUWING: ", u"FOUT: ", u"FATALE FOUT: ", u"in document ", u"in regel %d, positie %d",
                       u"in regel %d, tussen positie %d en %d",
                       u"tussen regel %d, positie %d en regel %d, positie %d", kDutchErrorTexts};
  return Build(f);
}

std::u16string TdomError::GetEnglishText() const {
  static const Frame f{u"WARNING: ", u"ERROR: ", u"FATAL ERROR: ", u"in document ", u"in line %d, position %d",
                       u"in line %d, between position %d and %d",
                       u"between line %d, position %d and line %d, position %d", kEnglishErrorTexts};
  return Build(f);
}

std::u16string TdomError::GetFrenchText() const {
  // The accented letters need the compiler to read this source in the encoding it is saved in.
  static const Frame f{u"ATTENTION: ", u"ERREUR: ", u"ERREUR FATALE: ", u"dans le document ",
                       u"à la ligne %d, position %d", u"à la ligne %d, entre la position %d et %d",
                       u"entre la ligne %d, position %d et la ligne %d, position %d", kFrenchErrorTexts};
  return Build(f);
}

std::u16string TdomError::GetGermanText() const {
  static const Frame f{u"WARNUNG: ", u"FEHLER: ", u"KRITISCHER FEHLER: ", u"im Dokument ",
                       u"in Zeile %d, Position %d", u"in Zeile %d, zwischen Position %d und %d",
                       u"zwischen Zeile %d, Position %d und Zeile %d, Position %d", kGermanErrorTexts};
  return Build(f);
}

std::u16string TdomError::GetItalianText() const {
  static const Frame f{u"ATTENZIONE: ", u"ERRORE: ", u"ERRORE CRITICO: ", u"nel documento ",
                       u"nella linea %d, posizione %d", u"nella linea %d, tra la posizione %d e %d",
                       u"tra la linea %d, posizione %d e la linea %d, posizione %d", kItalianErrorTexts};
  return Build(f);
}

std::u16string TdomError::GetPolishText() const {
  static const Frame f{u"OSTRZEŻENIE: ", u"BŁĄD: ", u"FATALNY BŁĄD: ", u"w dokumencie ", u"w linii %d, znak %d",
                       u"w linii %d, pomiędzy znakiem %d i %d", u"pomiędzy linią %d, znak %d i linią %d, znak %d",
                       kPolishErrorTexts};
  return Build(f);
}

std::u16string TdomError::GetPortugueseText() const {
  static const Frame f{u"ATENÇÃO: ", u"ERRO: ", u"ERRO FATAL: ", u"no documento ", u"na linha %d, posição %d",
                       u"na linha %d, entre posição %d e %d", u"entre linha %d, posição %d e linha %d, posição %d",
                       kPortugueseErrorTexts};
  return Build(f);
}

std::u16string TdomError::GetSpanishText() const {
  static const Frame f{u"AVISO: ", u"ERROR: ", u"ERROR FATAL: ", u"en el documento ", u"en la linea %d, posición %d",
                       u"en la linea %d, entre las posiciones %d y %d",
                       u"entre la linea %d, posición %d y la linea %d, posición %d", kSpanishErrorTexts};
  return Build(f);
}

void TdomError::SetLanguage(int language) {
  // The range test comes first: bitset::test throws std::out_of_range from 136 up, and a negative
  // number would turn into a huge index. Throwing before the assignment keeps the former language.
  if (language < 0 || language >= kIso639CodeCount || !supportedLanguages_.test(static_cast<std::size_t>(language)))
    throw ENot_Supported_Err(u"Not supported error.");
  language_ = static_cast<TIso639Code>(language);
}

std::u16string TdomError::GetMessage() const {
  std::u16string text;
  // No default case: language_ starts as English and changes through SetLanguage alone, which lets
  // in just these eight.
  switch (language_) {
    case iso639_de: text = GetGermanText(); break;
    case iso639_en: text = GetEnglishText(); break;
    case iso639_es: text = GetSpanishText(); break;
    case iso639_fr: text = GetFrenchText(); break;
    case iso639_it: text = GetItalianText(); break;
    case iso639_nl: text = GetDutchText(); break;
    case iso639_pl: text = GetPolishText(); break;
    case iso639_pt: text = GetPortugueseText(); break;
  }
  if (code_.empty()) return text + u".";
  return text + u": " + ShownText(code_);
}

}  // namespace xml
