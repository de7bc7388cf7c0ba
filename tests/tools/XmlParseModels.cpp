#include "tests/tools/XmlParseModels.h"

#include "xml/Xml.h"

// The declarations of each model follow once the abstract-schema builder fills them.
void WriteModels(std::ostream& out, xml::TdomDocument*) { out << "#models\n"; }
