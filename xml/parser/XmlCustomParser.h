#pragma once
// The base of the parser components: bound to a DOM implementation (not owned), which
// decides on every error reported and receives the documents built.
#include <memory>
#include <string>

#include "xml/dom/DomImplementation.h"
#include "xml/text/ByteSource.h"
#include "xml/text/DomError.h"
#include "xml/text/XmlInputSource.h"

namespace xml {

class TXmlCustomParser : public TDomBaseComponent {
 public:
  explicit TXmlCustomParser(TDomBaseComponent* owner = nullptr) : TDomBaseComponent(owner) {}
  ~TXmlCustomParser() override;

  TDomImplementation* DOMImpl() const { return domImpl_; }
  virtual void SetDOMImpl(TDomImplementation* implementation);

  int BufferSize() const { return bufferSize_; }
  // Below 1024 raises ENot_Supported_Err "BufferSize must not be less than 1024.".
  virtual void SetBufferSize(int value);
  int TabWidth() const { return tabWidth_; }
  virtual void SetTabWidth(int value) { tabWidth_ = value; }

  // An error found before a reader runs: no position; the implementation decides.
  virtual bool SendErrorNotification(TdomErrorType errorType, const std::u16string& code = {});

 protected:
  void componentFreed(TDomBaseComponent* component) override;
  // The input source over a stream, its declaration judged for the target: false (after
  // the report) when it is malformed, of a kind the target does not take, or names an
  // encoding that cannot be read (unless the text is already wide), or when its first
  // character does not decode (error 43 where it stands). Lines and columns count from
  // start, where the text stands in the file that holds it.
  std::unique_ptr<TXmlInputSource> OpenSource(ByteSource* stream, const std::u16string& publicId,
                                              const std::u16string& systemId, bool textDeclaration, bool xmlDeclaration,
                                              bool wide, const TTextStart& start = {});

 private:
  TDomImplementation* domImpl_ = nullptr;
  int bufferSize_ = 4096;
  int tabWidth_ = 1;
};

// The 8-bit text's bytes as a stream.
std::unique_ptr<ByteSource> StringByteSource(const std::string& text);
// The wide text as a UTF-16 stream with its byte-order mark (added unless present).
std::unique_ptr<ByteSource> WideStringByteSource(const std::u16string& text);

}  // namespace xml
