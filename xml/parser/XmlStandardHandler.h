/*
 * Declares one link of a handler chain, with an override for each document and DTD event it
 * forwards. The bool each event answers travels back up to the sender, false asking it to stop. A
 * class built on this one overrides the events it needs and calls the version here to keep later
 * handlers informed. SetNextHandler belongs before the parse, since events sent while there is no
 * next handler go no further.
 */
#pragma once
// A handler that passes every event on to the next handler of its chain (after its
// callback); the last handler of a chain answers True.
#include "xml/parser/XmlCustomHandler.h"

namespace xml {

// Adds only the link to its base class and no parse state, so nothing declared here has to be
// cleared between two parses.
class TXmlStandardHandler : public TXmlCustomHandler {
 public:
  // A new handler starts as the last of its chain until SetNextHandler gives it a next one.
  explicit TXmlStandardHandler(TDomBaseComponent* owner = nullptr) : TXmlCustomHandler(owner) {}

  // Answers nullptr at the end of the chain, and also once the next handler has been freed.
  TXmlCustomHandler* NextHandler() const { return nextHandler_; }
  // Not owned; cleared when that handler is freed.
  void SetNextHandler(TXmlCustomHandler* handler);

  // An override of this or another event that neither calls the version here nor forwards by
  // itself cuts later handlers off from that event.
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
  // Fragments have their own start and end events, so a handler that follows both kinds of parse
  // must override both pairs.
  bool StartDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& version,
                             const std::u16string& encDl, TdomStandalone sdDl) override;
  bool StartElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName,
                    const TUtilsNameValueList& attributes) override;
  bool StartPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& prefix,
                          const std::u16string& uri) override;

  // The DTD events from here on use the same link as the content events, so one chain can follow a
  // whole document.
  bool AttributeDefinition(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                           const std::u16string& attType, const std::u16string& bracket,
                           const std::u16string& defaultDecl, const std::u16string& attValue) override;
  bool DtdComment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) override;
  bool DtdProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& targ,
                                const std::u16string& data) override;
  bool ElementTypeDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                              const std::u16string& data) override;
  bool EndAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator) override;
  bool EndExtDtd(TXmlCustomReader* reader, TdomLocator* locator) override;
  bool EndIntDtd(TXmlCustomReader* reader, TdomLocator* locator) override;
  bool EntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                         const std::u16string& entityValue, const std::u16string& pubId, const std::u16string& sysId,
                         const std::u16string& notaName) override;
  bool NotationDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                           const std::u16string& pubId, const std::u16string& sysId) override;
  bool ParameterEntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                  const std::u16string& entityValue, const std::u16string& pubId,
                                  const std::u16string& sysId) override;
  // Gives only the name; the replacement text is asked for through ResolveParameterEntity.
  bool ParameterEntityRef(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) override;
  bool StartAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                               const std::u16string& elementType) override;
  bool StartExtDtd(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& pubId,
                   const std::u16string& version, const std::u16string& encDl) override;
  bool StartIntDtd(TXmlCustomReader* reader, TdomLocator* locator) override;

  // Asks the next handler; the last one answers with no text and type 33.
  bool ResolveParameterEntity(const std::u16string& name, std::u16string& replacement,
                              TdomErrorType& errorType) override;
  // Clears nothing in this handler. A subclass with state of its own clears that and also calls
  // this version, or the handlers after it keep theirs.
  void Reset() override;

 protected:
  // An override must call this version, or nextHandler_ would go on pointing at a freed handler.
  void componentFreed(TDomBaseComponent* component) override;

 private:
  // Changed only by SetNextHandler and componentFreed, which keep the pointer and the registration
  // in step: while it is set, this handler is registered with the one it points to.
  TXmlCustomHandler* nextHandler_ = nullptr;
};

}  // namespace xml
