#pragma once
// Where an error lies (start and end line and column, the document's URI) and what it
// concerns. A line number of -1 means there is no position.
#include <string>

#include "xml/text/InputSource.h"

namespace xml {

class TdomNode;
class TdomASObject;
class TdomCMObject;
class TXmlInputSource;

class TdomLocator {
 public:
  TdomLocator(int startLine, int startColumn, int endLine, int endColumn, std::u16string uri,
              TdomASObject* relatedASObject = nullptr, TdomCMObject* relatedCMObject = nullptr,
              TdomNode* relatedNode = nullptr);
  virtual ~TdomLocator() = default;

  virtual int endColumnNumber() const { return endColumnNumber_; }
  virtual int endLineNumber() const { return endLineNumber_; }
  virtual TdomASObject* relatedASObject() const { return relatedASObject_; }
  virtual TdomCMObject* relatedCMObject() const { return relatedCMObject_; }
  virtual TdomNode* relatedNode() const { return relatedNode_; }
  virtual int startColumnNumber() const { return startColumnNumber_; }
  virtual int startLineNumber() const { return startLineNumber_; }
  virtual std::u16string uri() const { return uri_; }

 protected:
  int endColumnNumber_;
  int startColumnNumber_;
  int startLineNumber_;
  int endLineNumber_;
  TdomASObject* relatedASObject_;
  TdomCMObject* relatedCMObject_;
  TdomNode* relatedNode_;
  std::u16string uri_;
};

// Follows a live input source: the end is where the source stands now, the start where a
// reader last called UpdateStartPosition.
class TdomInputSourceLocator : public TdomLocator {
 public:
  TdomInputSourceLocator(TXmlInputSource* inputSource, int tabWidth);

  int endColumnNumber() const override;
  int endLineNumber() const override;
  std::u16string uri() const override;
  int GetTabWidth() const;
  // Inline: the reader marks the start of every construct.
  void UpdateStartPosition() {
    if (!cursor_) return;
    startColumnNumber_ = cursor_->GetColumnNumber();
    startLineNumber_ = cursor_->GetLineNumber();
  }
  TXmlInputSource* InputSource() const { return inputSource_; }
  // A fixed locator at the bytes the source has just failed to decode.
  TdomLocator AtDecodingFault() const;

 private:
  TXmlInputSource* inputSource_;
  // The same source, seen as the cursor it is.
  const TUtilsInputSource* cursor_;
};

}  // namespace xml
