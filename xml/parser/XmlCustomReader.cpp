/*
 * Holds a reader's links to the DOM implementation and the first handler, and passes each error to
 * them. The setters move the free notification along with the link, so that componentFreed can
 * clear a link whose target goes away.
 */
#include "xml/parser/XmlCustomReader.h"

#include "xml/parser/XmlStandardHandler.h"

namespace xml {

void TXmlCustomReader::SetDOMImpl(TDomImplementation* implementation) {
  if (domImpl_ == implementation) return;
  if (domImpl_) domImpl_->removeFreeNotification(this);
  domImpl_ = implementation;
  if (domImpl_) domImpl_->addFreeNotification(this);
}

void TXmlCustomReader::SetNextHandler(TXmlStandardHandler* handler) {
  if (nextHandler_ == handler) return;
  if (nextHandler_) nextHandler_->removeFreeNotification(this);
  nextHandler_ = handler;
  if (nextHandler_) nextHandler_->addFreeNotification(this);
}

void TXmlCustomReader::componentFreed(TDomBaseComponent* component) {
  if (component == domImpl_) domImpl_ = nullptr;
  if (component == nextHandler_) nextHandler_ = nullptr;
}

bool TXmlCustomReader::SendErrorNotification(TdomErrorType errorType, TdomLocator* locator,
                                             const std::u16string& code) {
  std::unique_ptr<TdomError> error = TdomError::CreateFromLocator(errorType, locator, code);
  // OnError sees the record before the decision is made but cannot change it: the event returns
  // nothing and takes the error as const.
  if (OnError) OnError(this, *error);
  bool go = domImpl_ ? domImpl_->handleError(this, error.get()) : error->GetSeverity() != DOM_SEVERITY_FATAL_ERROR;
  if (!go && nextHandler_) nextHandler_->Reset();
  return go;
}

}  // namespace xml
