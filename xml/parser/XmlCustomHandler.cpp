/*
 * Decides whether a parse goes on after an error, asking the reader first and falling back on the
 * error type.
 */
#include "xml/parser/XmlCustomHandler.h"

#include "xml/parser/XmlCustomReader.h"

namespace xml {

bool IsFatalErrorType(TdomErrorType type) {
  // Both ends are included, so the test depends on the enumerators' order.
  return type >= ET_ATTRIBUTE_VALUE_REFERS_TO_EXTERNAL_ENTITY && type <= ET_ENCODING_NOT_SUPPORTED;
}

bool TXmlCustomHandler::SendErrorNotification(TXmlCustomReader* reader, TdomErrorType errorType,
                                              const std::u16string& code, TdomLocator* locator) {
  if (reader) return reader->SendErrorNotification(errorType, locator, code);
  return !IsFatalErrorType(errorType);
}

}  // namespace xml
