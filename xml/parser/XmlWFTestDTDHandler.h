/*
 * Declares a link in a chain of DTD event handlers, built on TXmlCustomDTDHandler, whose only
 * state of its own is three flags kept from one call to the next. The internal subset, the
 * external subset and an attribute-list declaration each come as a start and an end event with
 * other events between them, so the order of calls matters. Each event is given the reader and the
 * locator and answers with a bool. RequireSubset is const and returns nothing, so it neither
 * changes the flags nor hands back a verdict.
 */
#pragma once
// Tests each declaration event against the well-formedness rules the DTD reader leaves
// open (names, literals, comments, processing instructions, the nesting of subsets and
// attribute-list declarations) and passes it on only when every test passed.
#include "xml/parser/XmlCustomDTDHandler.h"

namespace xml {

class TXmlWFTestDTDHandler : public TXmlCustomDTDHandler {
 public:
  explicit TXmlWFTestDTDHandler(TDomBaseComponent* owner = nullptr) : TXmlCustomDTDHandler(owner) {}

  // The event carries no element type, so which element the attribute belongs to is known only
  // from the StartAttListDeclaration that came before.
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
  // Takes what EntityDeclaration takes except notaName: in XML only a general entity can be
  // unparsed and so name a notation.
  bool ParameterEntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                  const std::u16string& entityValue, const std::u16string& pubId,
                                  const std::u16string& sysId) override;
  bool ParameterEntityRef(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) override;
  bool StartAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                               const std::u16string& elementType) override;
  // An external subset may open with a text declaration, hence version and encDl here and not in
  // StartIntDtd.
  bool StartExtDtd(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& pubId,
                   const std::u16string& version, const std::u16string& encDl) override;
  bool StartIntDtd(TXmlCustomReader* reader, TdomLocator* locator) override;
  void Reset() override;

 private:
  // Declarations outside any subset are the chain's fault, not the text's.
  void RequireSubset() const;

  bool attListOpen_ = false, inExternal_ = false, inInternal_ = false;
};

}  // namespace xml
