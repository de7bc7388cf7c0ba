/*
 * Narrows a standard handler to the declaration side of a parse. The class overrides the fifteen
 * content events of TXmlCustomHandler, each of which throws, and leaves the declaration events,
 * ResolveParameterEntity, Reset and error notification to TXmlStandardHandler. It declares no
 * fields, so whatever a parse leaves behind is kept by the base class.
 */
#pragma once
// A handler of declaration text only: a content event means it was wired into the wrong
// chain, a programming error ("Parser error.").
#include "xml/parser/XmlStandardHandler.h"

namespace xml {

// A content event added to TXmlCustomHandler needs an override here too, otherwise the inherited
// one would accept it silently.
class TXmlCustomDTDHandler : public TXmlStandardHandler {
 public:
  explicit TXmlCustomDTDHandler(TDomBaseComponent* owner = nullptr) : TXmlStandardHandler(owner) {}

  bool CDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) override;
  bool Comment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) override;
  // Doctype counts as content although it concerns the DTD: this handler takes what is declared
  // inside a subset, such as StartIntDtd and the events after it, not the event for the document
  // type declaration itself.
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
};

}  // namespace xml
