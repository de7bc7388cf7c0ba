/*
 * Looks for installed services on every call, so ones set later take precedence over the object's
 * own.
 */
#include "xml/dom/DomOperationParser.h"

#include "xml/dom/DomImplementation.h"

namespace xml {

TdomParserServices* TdomOperationParser::get() {
  if (!implementation_) return nullptr;
  if (TdomParserServices* installed = implementation_->parserServices()) return installed;
  if (!own_) own_ = MakeStandardParserServices(implementation_);
  return own_.get();
}

}  // namespace xml
