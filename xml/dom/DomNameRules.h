#pragma once
// The name rules the DOM and the DTD models apply to the names they are given: an XML
// name, and the namespace rules every namespace-aware factory applies to a qualified name.
#include <string>

namespace xml {

// Not an XML name: "Invalid character error.".
void CheckXmlName(const std::u16string& name);

// Splits qualifiedName into prefix and local name. Not an XML name: "Invalid character
// error."; an XML name that does not split, "xmlns" (as prefix or name) without the xmlns
// namespace name, a prefix without a namespace URI, or "xml" without the XML namespace
// name: "Namespace error.".
void CheckQualifiedName(const std::u16string& namespaceURI, const std::u16string& qualifiedName,
                        std::u16string& prefix, std::u16string& localName);

// A new prefix for a node of namespaceURI: an XML name ("Invalid character error."), a
// name without colon with a namespace URI present and "xml" only with the XML namespace
// name ("Namespace error.").
void CheckPrefix(const std::u16string& namespaceURI, const std::u16string& prefix);

}  // namespace xml
