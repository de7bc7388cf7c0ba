#pragma once
// The models section of xmlparse --dtd: "#models", then each model's declarations.
#include <ostream>

namespace xml {
class TdomDocument;
}

void WriteModels(std::ostream& out, xml::TdomDocument* document);
