/*
 * Takes the declaration half of the event interface away from a standard handler. The class
 * replaces the fourteen declaration events of TXmlCustomHandler and inherits the rest from
 * TXmlStandardHandler: the content events, error notification, parameter entity lookup and Reset.
 * It declares no state of its own, so an instance fits wherever a TXmlCustomHandler is expected,
 * as long as the reader feeding it sends no declarations. TXmlCustomDTDHandler is its mirror image
 * and overrides the content events instead.
 */
#pragma once
// A handler of document content only: a declaration event means it was wired into the
// wrong chain, a programming error ("Parser error.").
#include "xml/parser/XmlStandardHandler.h"

namespace xml {

// The overrides follow the "Declaration events" group of TXmlCustomHandler one for one. A
// declaration event added there needs an override here as well, or the inherited version would
// take it without complaint.
class TXmlCustomContentHandler : public TXmlStandardHandler {
 public:
  explicit TXmlCustomContentHandler(TDomBaseComponent* owner = nullptr) : TXmlStandardHandler(owner) {}

  bool AttributeDefinition(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                           const std::u16string& attType, const std::u16string& bracket,
                           const std::u16string& defaultDecl, const std::u16string& attValue) override;
  // Covers comments in declaration text only; the content event Comment is not overridden and
  // keeps its inherited behaviour.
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
  bool ParameterEntityRef(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) override;
  bool StartAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                               const std::u16string& elementType) override;
  bool StartExtDtd(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& pubId,
                   const std::u16string& version, const std::u16string& encDl) override;
  bool StartIntDtd(TXmlCustomReader* reader, TdomLocator* locator) override;
};

}  // namespace xml
