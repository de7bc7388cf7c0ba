#pragma once
// What the XML tools share: loading a file as the program does, with each error record
// printed as a line.
#include <string>

namespace xml {
class TDomImplementation;
class TdomDocument;
class TXmlToDomParser;
}  // namespace xml

// One line of UTF-8 on stdout.
void PrintToolLine(const std::u16string& text);
// Parses file, builds its models and, with resolve, resolves its entity references,
// printing each error record; a failure's message is printed last and gives none.
xml::TdomDocument* LoadToolDocument(xml::TDomImplementation& implementation, xml::TXmlToDomParser& parser,
                                    const std::string& file, bool resolve);
