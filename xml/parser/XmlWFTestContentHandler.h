#pragma once
// Tests each content event against the well-formedness rules the reader leaves open
// (names, literals, comments, processing instructions, the order of the document type
// and the root, element nesting) and passes it on only when every test passed.
#include <string>
#include <string_view>
#include <vector>

#include "xml/parser/XmlCustomContentHandler.h"
#include "xml/text/AttributeNameSet.h"

namespace xml {

class TXmlWFTestContentHandler : public TXmlCustomContentHandler {
 public:
  explicit TXmlWFTestContentHandler(TDomBaseComponent* owner = nullptr) : TXmlCustomContentHandler(owner) {}

  bool CDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) override;
  bool Comment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) override;
  bool Doctype(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name, const std::u16string& pubId,
               const std::u16string& sysId, const std::u16string& data) override;
  bool EndDocument(TXmlCustomReader* reader, TdomLocator* locator) override;
  bool EndDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator) override;
  bool EndElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName) override;
  bool EndPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& prefix) override;
  bool EntityRef(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) override;
  bool PCDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) override;
  bool ProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& targ,
                             const std::u16string& data) override;
  bool SkippedEntity(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) override;
  bool StartDocument(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& version,
                     const std::u16string& encDl, TdomStandalone sdDl) override;
  bool StartDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& version,
                             const std::u16string& encDl, TdomStandalone sdDl) override;
  bool StartElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName,
                    const TUtilsNameValueList& attributes) override;
  bool StartPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& prefix,
                          const std::u16string& uri) override;
  void Reset() override;

 private:
  // Content outside any started document is the chain's fault, not the document's.
  void RequireStarted() const {
    if (!started_) RaiseNotStarted();
  }
  [[noreturn]] static void RaiseNotStarted();
  // In a document, outside the root element (before it or after it).
  bool OutsideRoot() const { return documentMode_ && stack_.empty(); }
  bool StartCommon(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& version,
                   const std::u16string& encDl, bool documentMode);
  // Tests a reference in an attribute value (the text between "&" and ";"); when it
  // fails, reports it and gives the error's go-on answer.
  bool ReferenceFails(TXmlCustomReader* reader, TdomLocator* locator, std::u16string_view reference, bool& answer);
  // Each answers the last report's go-on answer (true when nothing was reported).
  bool TestAttributes(TXmlCustomReader* reader, TdomLocator* locator, const TUtilsNameValueList& attributes);
  bool TestAttributeValue(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& value);

  bool started_ = false, doctypeSeen_ = false, rootSeen_ = false;
  bool documentMode_ = true;
  std::vector<std::u16string> stack_;
  // The attribute names of the tag under test, views into its list.
  TAttributeNameSet seenNames_;
};

}  // namespace xml
