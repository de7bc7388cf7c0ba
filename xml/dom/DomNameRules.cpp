/*
 * Each check tests the characters of a name before its namespace rules and throws at the first
 * rule broken, so the exception type tells the caller which kind of fault was met.
 */
#include "xml/dom/DomNameRules.h"

#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomNode.h"
#include "xml/text/CharRules.h"

namespace xml {

void CheckXmlName(const std::u16string& name) {
  if (!IsXmlName(name)) throw EInvalid_Character_Err(u"Invalid character error.");
}

void CheckQualifiedName(const std::u16string& namespaceURI, const std::u16string& qualifiedName,
                        std::u16string& prefix, std::u16string& localName) {
  if (!IsXmlName(qualifiedName)) throw EInvalid_Character_Err(u"Invalid character error.");
  if (!IsXmlQName(qualifiedName)) throw ENamespace_Err(u"Namespace error.");
  // "a:b" gives prefix "a" and local name "b"; "b" alone gives an empty prefix and itself as local
  // name. Both outputs are written before the checks below, so they have changed even when one of
  // those throws.
  std::size_t colon = qualifiedName.find(u':');
  prefix = colon == std::u16string::npos ? std::u16string() : qualifiedName.substr(0, colon);
  localName = colon == std::u16string::npos ? qualifiedName : qualifiedName.substr(colon + 1);
  // A bare "xmlns" has an empty prefix, so the whole name is compared too.
  if ((prefix == u"xmlns" || qualifiedName == u"xmlns") && namespaceURI != kXmlnsNamespace)
    throw ENamespace_Err(u"Namespace error.");
  if (!prefix.empty() && namespaceURI.empty()) throw ENamespace_Err(u"Namespace error.");
  if (prefix == u"xml" && namespaceURI != kXmlNamespace) throw ENamespace_Err(u"Namespace error.");
}

void CheckPrefix(const std::u16string& namespaceURI, const std::u16string& prefix) {
  if (!IsXmlName(prefix)) throw EInvalid_Character_Err(u"Invalid character error.");
  if (!IsXmlNCName(prefix) || namespaceURI.empty()) throw ENamespace_Err(u"Namespace error.");
  if (prefix == u"xml" && namespaceURI != kXmlNamespace) throw ENamespace_Err(u"Namespace error.");
}

}  // namespace xml
