#pragma once
// The text of every error type in each language of the error records, one table per
// language indexed by the type; entry 0 is the text for a value outside 1-78. A null
// Polish entry marks a type without translation: the message shows the type's name.
#include "xml/text/DomError.h"

namespace xml {

using TdomErrorTypeTexts = const char16_t* const[kLastErrorType + 1];

extern TdomErrorTypeTexts kDutchErrorTexts;
extern TdomErrorTypeTexts kEnglishErrorTexts;
extern TdomErrorTypeTexts kFrenchErrorTexts;
extern TdomErrorTypeTexts kGermanErrorTexts;
extern TdomErrorTypeTexts kItalianErrorTexts;
extern TdomErrorTypeTexts kPolishErrorTexts;
extern TdomErrorTypeTexts kPortugueseErrorTexts;
extern TdomErrorTypeTexts kSpanishErrorTexts;

}  // namespace xml
