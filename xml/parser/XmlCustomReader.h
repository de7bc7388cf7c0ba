#pragma once
// The base of the readers: they tokenize an input source and send the events to their
// first handler, reporting every problem as an error record.
#include <functional>
#include <string>
#include <string_view>

#include "xml/dom/DomImplementation.h"
#include "xml/text/DomError.h"
#include "xml/text/TextStart.h"

namespace xml {

class TXmlStandardHandler;

using TdomErrorNotifyEvent = std::function<void(void* sender, const TdomError& error)>;

// What the readers add to an error's offending text where the text alone would mislead.
inline constexpr std::u16string_view kSixteenBitWithoutMark = u" (a UTF-16 document needs its byte-order mark)";
inline constexpr std::u16string_view kConditionalSectionInInternalSubset =
    u"<![ (conditional sections belong to the external subset, not the internal subset)";

class TXmlCustomReader : public TDomBaseComponent {
 public:
  explicit TXmlCustomReader(TDomBaseComponent* owner = nullptr) : TDomBaseComponent(owner) {}

  TDomImplementation* DOMImpl() const { return domImpl_; }
  void SetDOMImpl(TDomImplementation* implementation);
  TXmlStandardHandler* NextHandler() const { return nextHandler_; }
  void SetNextHandler(TXmlStandardHandler* handler);
  TdomErrorNotifyEvent OnError;

  // Builds the error record, tells OnError, and lets the implementation decide whether to
  // go on (without one: go on unless fatal). A stop resets the handler chain.
  virtual bool SendErrorNotification(TdomErrorType errorType, TdomLocator* locator, const std::u16string& code);
  // While a document type declaration is sent: where its internal subset (the text after
  // its "[") stands in the text read. Line 1, column 0 from a reader that does not know.
  virtual TTextStart InternalSubsetStart() const { return {}; }
  // While an entity declaration is sent: where its literal's text (past the quotation mark)
  // stands in the text read. Line 1, column 0 from a reader that does not know.
  virtual TTextStart EntityLiteralStart() const { return {}; }

 protected:
  void componentFreed(TDomBaseComponent* component) override;

 private:
  TDomImplementation* domImpl_ = nullptr;
  TXmlStandardHandler* nextHandler_ = nullptr;
};

}  // namespace xml
