#pragma once
// The text of an external entity or subset, opened through the implementation's one
// resource operation and decoded after its text declaration.
#include <string>

namespace xml {

class TDomImplementation;

enum class TExternalTextResult { ok, notFound, invalidDeclaration, invalidEncoding };

// Opens the resource (base, public id, system id) and reads its whole text after the
// declaration; a decoding fault raises EConvertError.
TExternalTextResult ReadExternalText(TDomImplementation* implementation, const std::u16string& base,
                                     const std::u16string& publicId, const std::u16string& systemId,
                                     std::u16string& text);

}  // namespace xml
