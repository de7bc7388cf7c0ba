#pragma once
// The last handler of the declaration chain: turns DTD events into the declarations of
// an abstract-schema model, and keeps the parameter entities it has seen so that the
// reader can resolve references to them.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/parser/XmlCustomContentHandler.h"
#include "xml/schema/ASModel.h"
#include "xml/schema/ParameterEntityInfo.h"

namespace xml {

class TXmlASBuilder : public TXmlCustomContentHandler {
 public:
  explicit TXmlASBuilder(TDomBaseComponent* owner = nullptr) : TXmlCustomContentHandler(owner) {}

  TdomASModel* GetASModel() const { return model_; }
  // "TXmlASBuilder -- Content Model is active." while a subset is being read.
  void SetASModel(TdomASModel* model);
  void clearParameterEntities() { parameterEntities_.clear(); }
  bool active() const { return active_; }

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
  bool StartAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                               const std::u16string& elementType) override;
  bool StartExtDtd(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& pubId,
                   const std::u16string& version, const std::u16string& encDl) override;
  bool StartIntDtd(TXmlCustomReader* reader, TdomLocator* locator) override;
  // A declared name answers its text (type 0); another answers type 27 and false.
  bool ResolveParameterEntity(const std::u16string& name, std::u16string& replacement,
                              TdomErrorType& errorType) override;
  void Reset() override;

  // Content specifications into content models of decl; false for a malformed one.
  bool ParseMixedContent(TdomASElementDecl* decl, const std::u16string& text);
  bool ParseElementContent(TdomASElementDecl* decl, const std::u16string& text);
  // "(a|b)" into its tokens; false for a malformed list.
  static bool ParseEnumeration(const std::u16string& bracket, std::vector<std::u16string>& tokens);

 private:
  void requireActive() const;
  bool startSubset(TXmlCustomReader* reader);
  // One particle of element content from text at position at (moved past it): a name or
  // a group, with its occurrence indicator; null for a malformed one.
  TdomASContentModel* parseParticle(TdomASElementDecl* decl, std::u16string_view text, std::size_t& at, int depth);
  TdomASModel* model_ = nullptr;
  TdomASElementDecl* currentAttList_ = nullptr;
  bool attListOpen_ = false;
  bool active_ = false;
  std::map<std::u16string, std::unique_ptr<TdomParameterEntityInfoObject>> parameterEntities_;
};

}  // namespace xml
