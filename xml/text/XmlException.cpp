/*
 * Converts the message to UTF-8 at construction, so what() merely returns it.
 */
#include "xml/text/XmlException.h"

#include "xml/text/WideText.h"

namespace xml {

// Converts message_, not message, which has already been moved from.
XmlException::XmlException(std::u16string message)
    : message_(std::move(message)), utf8_(Utf16ToUtf8(message_)) {}

}  // namespace xml
