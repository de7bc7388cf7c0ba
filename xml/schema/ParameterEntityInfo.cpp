/*
 * Holds a parameter entity in one of two forms, fixed by the constructor used. An internal entity
 * carries its value, while an external one carries identifiers and a base URI that
 * getParameterEntityValue hands to ReadExternalText. Names and identifiers are checked on
 * construction, so a failed check leaves no object behind.
 */
#include "xml/schema/ParameterEntityInfo.h"

#include "xml/dom/DomExceptions.h"
#include "xml/schema/ExternalText.h"
#include "xml/text/CharRules.h"

namespace xml {

TdomParameterEntityInfoObject::TdomParameterEntityInfoObject(TDomImplementation* implementation,
                                                             const std::u16string& value, const std::u16string& name)
    : implementation_(implementation), isInternal_(true), literalValue_(value), name_(name) {
  if (!IsXmlName(name)) throw EInvalid_Character_Err(u"Invalid character error.");
}

TdomParameterEntityInfoObject::TdomParameterEntityInfoObject(TDomImplementation* implementation,
                                                             const std::u16string& systemId,
                                                             const std::u16string& publicId,
                                                             const std::u16string& baseURI,
                                                             const std::u16string& name)
    : baseURI_(baseURI), implementation_(implementation), isInternal_(false), name_(name), publicId_(publicId),
      systemId_(systemId) {
  // The base URI is stored without a check.
  if (!IsXmlName(name) || !IsXmlPubidChars(publicId) || !IsXmlSystemChars(systemId))
    throw EInvalid_Character_Err(u"Invalid character error.");
}

// Nothing is cached: each call on an external entity opens and decodes the resource again. The
// implementation pointer is not owned and must still be valid then.
std::u16string TdomParameterEntityInfoObject::getParameterEntityValue() const {
  if (isInternal_) return literalValue_;
  std::u16string text;
  // The public id goes before the system id here, the reverse of the constructor; both are
  // strings, so a swap would still compile.
  switch (ReadExternalText(implementation_, baseURI_, publicId_, systemId_, text)) {
    case TExternalTextResult::ok: return text;
    case TExternalTextResult::invalidDeclaration: throw EParserException(u"Invalid text declaration.");
    case TExternalTextResult::invalidEncoding: throw EParserException(u"Encoding not supported.");
    // Reached for notFound, which also covers a null implementation.
    default: throw EParserException(u"Unresolveable parameter entity.");
  }
}

}  // namespace xml
