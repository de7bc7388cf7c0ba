/*
 * Gives error positions, either fixed or live. TdomLocator returns what it was built with;
 * TdomInputSourceLocator asks its source anew for the end position and URI, while the start stays
 * at the stored value until UpdateStartPosition moves it. With a null source it falls back to
 * zeros and an empty URI.
 */
#include "xml/text/DomLocator.h"

#include "xml/text/XmlInputSource.h"

namespace xml {

TdomLocator::TdomLocator(int startLine, int startColumn, int endLine, int endColumn, std::u16string uri,
                         TdomASObject* relatedASObject, TdomCMObject* relatedCMObject, TdomNode* relatedNode)
    : endColumnNumber_(endColumn),
      startColumnNumber_(startColumn),
      startLineNumber_(startLine),
      endLineNumber_(endLine),
      relatedASObject_(relatedASObject),
      relatedCMObject_(relatedCMObject),
      relatedNode_(relatedNode),
      uri_(std::move(uri)) {}

// The base is built before inputSource_ is set, so these null tests use the parameter.
TdomInputSourceLocator::TdomInputSourceLocator(TXmlInputSource* inputSource, int tabWidth)
    : TdomLocator(inputSource ? inputSource->GetLineNumber() : 0, inputSource ? inputSource->GetColumnNumber() : 0,
                  inputSource ? inputSource->GetLineNumber() : 0, inputSource ? inputSource->GetColumnNumber() : 0,
                  std::u16string()),
      inputSource_(inputSource),
      cursor_(inputSource) {
  if (inputSource_) inputSource_->SetTabWidth(tabWidth);
}

int TdomInputSourceLocator::endColumnNumber() const {
  return inputSource_ ? inputSource_->GetColumnNumber() : endColumnNumber_;
}

int TdomInputSourceLocator::endLineNumber() const {
  return inputSource_ ? inputSource_->GetLineNumber() : endLineNumber_;
}

std::u16string TdomInputSourceLocator::uri() const {
  return inputSource_ ? inputSource_->SystemId() : std::u16string();
}

// The result holds copies, so it stays at the fault when the source reads on. The two numbers set
// first are the answer for a null source.
TdomLocator TdomInputSourceLocator::AtDecodingFault() const {
  int line = endLineNumber(), column = endColumnNumber();
  if (cursor_) cursor_->GetFaultPosition(line, column);
  return TdomLocator(line, column, line, column, uri());
}

int TdomInputSourceLocator::GetTabWidth() const { return inputSource_ ? inputSource_->TabWidth() : 0; }

}  // namespace xml
