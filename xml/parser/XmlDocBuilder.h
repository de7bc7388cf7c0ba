#pragma once
// The last handler of the document chain: turns content events into DOM nodes below a
// current node (the new document, or the node a fragment is parsed into).
#include <string>
#include <unordered_map>
#include <vector>

#include "xml/parser/XmlCustomContentHandler.h"
#include "xml/text/AttributeNameSet.h"
#include "xml/text/NameValueList.h"

namespace xml {

class TdomNode;

class TXmlDocBuilder : public TXmlCustomContentHandler {
 public:
  explicit TXmlDocBuilder(TDomBaseComponent* owner = nullptr) : TXmlCustomContentHandler(owner) {}

  bool BuildNamespaceTree = false;
  bool KeepCDATASections = true;
  bool KeepComments = true;
  bool KeepDocumentTypeDecl = true;
  bool KeepEntityRefs = true;

  TdomNode* ReferenceNode() const { return current_; }
  // Where new nodes go; elements open below it may nest to the library's limit counted
  // from its own depth.
  void SetReferenceNode(TdomNode* node);

  virtual bool AppendText(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& text);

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
  bool AtDocumentLevel() const;
  // A template, not a std::function: the call stays inline on every event.
  template <class Next>
  bool Forward(bool ok, const Next& next) {
    return ok && (!NextHandler() || next());
  }
  bool StartCommon(TdomLocator* locator, const std::u16string& version, const std::u16string& encDl,
                   TdomStandalone sdDl);
  bool StartElementNS(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName,
                      const TUtilsNameValueList& attributes);
  // The URI a prefix is bound to; false when it is not.
  bool MappedUri(const std::u16string& prefix, std::u16string& uri) const;

  TdomNode* current_ = nullptr;
  int depth_ = 0;
  TUtilsNameValueList prefixMappings_;
  // Where each prefix stands in prefixMappings_, innermost last: a tag that declares many
  // prefixes and uses them need not search the list once per name.
  std::unordered_map<std::u16string, std::vector<int>> mappingsOf_;
  void ClearPrefixMappings() {
    prefixMappings_.Clear();
    mappingsOf_.clear();
  }
  // The attribute names of the element being built, views into the event's list.
  TAttributeNameSet seenNames_;
};

}  // namespace xml
