/*
 * Writes the text of a document's models to a stream as UTF-8.
 */
#include "tests/tools/XmlParseModels.h"

#include "xml/Xml.h"
#include "xml/schema/ASModelText.h"

void WriteModels(std::ostream& out, xml::TdomDocument* document) {
  out << xml::Utf16ToUtf8(xml::ModelsText(*document->asModels()));
}
