#include "web/xmldoc/XmlFileParser.h"

#include "xml/Xml.h"

// The XML library's parser is not part of the build yet: every file is refused with the
// parser's own error, so a load fails cleanly instead of reading nothing.
xml::TdomDocument* ParseXmlFile(std::istream&, xml::TDomImplementation&, const QString&) {
  throw xml::EParserException(u"Parser error.");
}
