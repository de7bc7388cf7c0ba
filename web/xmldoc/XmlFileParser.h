#pragma once
// The step of a load that turns a file's bytes into a library document.
#include <QString>
#include <istream>

namespace xml {
class TDomImplementation;
class TdomDocument;
}  // namespace xml

// A new document of the implementation; a file the parser refuses raises EParserException.
xml::TdomDocument* ParseXmlFile(std::istream& stream, xml::TDomImplementation& implementation, const QString& uri);
