#pragma once
// The declarations of abstract-schema models as text lines, for diagnosis tools and
// tests: content models in DTD syntax without spaces, quoted texts escaped.
#include <string>

namespace xml {

class TdomASContentModel;
class TdomASModelCollection;

// "(a,(b|c)+)?"; a mixed model reads "(#PCDATA|a)*".
std::u16string ContentModelText(const TdomASContentModel* model, bool mixed);
// The text between quotation marks with '"' and '\' escaped by a backslash, LF, CR and TAB
// as \n, \r and \t, and other units below U+0020 as \u00XX.
std::u16string QuotedText(const std::u16string& text);
// "#models", then per model its element declarations (each followed by its attributes),
// entities and notations, one per line.
std::u16string ModelsText(const TdomASModelCollection& models);

}  // namespace xml
