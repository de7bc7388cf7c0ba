#pragma once
// Makes and owns documents, document types and abstract-schema models, answers feature
// queries and dispatches every document's changes and errors to the application.
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomParserServices.h"
#include "xml/schema/ASModelNS.h"
#include "xml/schema/CMObject.h"

namespace xml {

enum TXmlParserAction { paFail, paRetry, paOK };

class TXPathExpression;
class TdomXPathCustomResult;
class TdomXPathSyntaxNode;

using TdomErrorEvent = std::function<void(void* sender, const TdomError& error, bool& go)>;
using TXmlParserEvent = std::function<void(void* sender, const std::u16string& parentSystemId, std::u16string& publicId,
                                           std::u16string& systemId, std::unique_ptr<std::istream>& stream,
                                           TXmlParserAction& action)>;
// The handler hands over a fresh result that the evaluator then owns (none: unknown).
using TdomRequestXPathFunctionResultEvent = std::function<void(
    const std::u16string& namespaceUri, const std::u16string& localName, TdomNode* contextNode, int contextPosition,
    int contextSize, const std::vector<TdomXPathSyntaxNode*>& arguments, std::unique_ptr<TdomXPathCustomResult>& value)>;
using TdomRequestXPathVariableEvent =
    std::function<void(TXPathExpression* sender, const std::u16string& namespaceURI, const std::u16string& localName,
                       std::unique_ptr<TdomXPathCustomResult>& value)>;

// The library's component base: an owner component told when this one is freed.
class TDomBaseComponent {
 public:
  explicit TDomBaseComponent(TDomBaseComponent* owner = nullptr);
  virtual ~TDomBaseComponent();
  TDomBaseComponent(const TDomBaseComponent&) = delete;
  TDomBaseComponent& operator=(const TDomBaseComponent&) = delete;
  TDomBaseComponent* owner() const { return owner_; }
  // Asks that component be told (componentFreed) when this one is freed: for references
  // to components not owned.
  void addFreeNotification(TDomBaseComponent* component);
  void removeFreeNotification(TDomBaseComponent* component);
  std::u16string Name;
  std::intptr_t Tag = 0;

 protected:
  // An owned component is being freed.
  virtual void freeNotification(TDomBaseComponent* component);
  // A component this one asked to watch is being freed.
  virtual void componentFreed(TDomBaseComponent* /*component*/) {}

 private:
  TDomBaseComponent* owner_;
  std::vector<TDomBaseComponent*> components_;
  std::vector<TDomBaseComponent*> watchers_;
};

class TDomImplementation : public TDomBaseComponent {
 public:
  explicit TDomImplementation(TDomBaseComponent* owner = nullptr);
  ~TDomImplementation() override;

  TdomAttrModifiedEvent OnAttrModified;
  TdomNotifyNodeEvent OnCharacterDataModified;
  TdomErrorEvent OnError;
  TXmlParserEvent OnExternalParsedEntity;
  TdomNotifyNodeEvent OnNodeClearing, OnNodeInserted, OnNodeRemoving;
  TdomRequestXPathFunctionResultEvent OnRequestXPathFunctionResult;
  TdomRequestXPathVariableEvent OnRequestXPathVariable;

  virtual void doAttrModified(TdomNode* modifiedNode, TdomAttrChange attrChange, TdomAttr* relatedAttr);
  virtual void doCharacterDataModified(TdomNode* node);
  virtual void doError(void* sender, const TdomError& error, bool& go);
  // Asks the handler again while it answers paRetry; after kMaxExternalEntityRetries calls the
  // answer is paFail.
  virtual void doExternalParsedEntity(const std::u16string& parentSystemId, std::u16string& publicId,
                                      std::u16string& systemId, std::unique_ptr<std::istream>& stream,
                                      TXmlParserAction& action);
  virtual void doNodeClearing(TdomNode* node);
  virtual void doNodeInserted(TdomNode* node);
  virtual void doNodeRemoving(TdomNode* node);
  virtual void doRequestXPathFunctionResult(const std::u16string& namespaceUri, const std::u16string& localName,
                                            TdomNode* contextNode, int contextPosition, int contextSize,
                                            const std::vector<TdomXPathSyntaxNode*>& arguments,
                                            std::unique_ptr<TdomXPathCustomResult>& value);
  virtual void doRequestXPathVariable(TXPathExpression* sender, const std::u16string& namespaceURI,
                                      const std::u16string& localName, std::unique_ptr<TdomXPathCustomResult>& value);
  // Opens an external resource through OnExternalParsedEntity; none (paFail) without a handler.
  std::unique_ptr<std::istream> openExternalResource(const std::u16string& base, const std::u16string& publicId,
                                                     const std::u16string& systemId, TXmlParserAction& action);

  virtual TdomDocument* createDocumentInstance();
  virtual TdomDocument* createDocumentInstance(TdomDocumentType* doctype);
  virtual TdomDocument* createDocumentInstanceNS(const std::u16string& namespaceURI,
                                                 const std::u16string& qualifiedName, TdomDocumentType* doctype);
  TdomNodeList* documents() { return &documentsView_; }
  TdomNodeList* documentTypes() { return &documentTypesView_; }
  void clear();
  TdomASModel* createASModel();
  TdomASModelNS* createASModelNS();
  TdomCMObject* createCMObject();
  TdomDocument* createEmptyDocument(const std::u16string& uri);
  TdomDocument* createDocument(const std::u16string& qualifiedName, TdomDocumentType* doctype);
  TdomDocument* createDocumentNS(const std::u16string& namespaceURI, const std::u16string& qualifiedName,
                                 TdomDocumentType* doctype);
  TdomDocumentType* createDocumentType(const std::u16string& qualifiedName, const std::u16string& publicId,
                                       const std::u16string& systemId);
  void freeASModel(TdomASModel*& model);
  void freeASModelNS(TdomASModelNS*& model);
  // "Content model not found error." for an object made elsewhere.
  void freeCMObject(TdomCMObject*& object);
  void freeDocument(TdomDocument*& document);
  void freeDocumentType(TdomDocumentType*& doctype);
  void freeUnusedASModels();
  void freeUnusedASModelsNS();
  bool hasFeature(const std::u16string& feature, const std::u16string& version) const;
  bool handleError(void* sender, const TdomError* error);
  const std::vector<std::unique_ptr<TdomASModel>>& asModels() const { return asModels_; }
  const std::vector<std::unique_ptr<TdomASModelNS>>& asModelsNS() const { return asModelsNS_; }
  const std::vector<std::unique_ptr<TdomCMObject>>& contentModels() const { return contentModels_; }

  // A parser set here (not owned) serves entity expansion and model building in place of
  // the standard one each such operation makes for itself.
  TdomParserServices* parserServices() const { return parserServices_; }
  void setParserServices(TdomParserServices* services) { parserServices_ = services; }

 protected:
  // Registers a document made by an instance factory (once).
  TdomDocument* adopt(TdomDocument* document);

 private:
  std::vector<std::unique_ptr<TdomASModel>> asModels_;
  std::vector<std::unique_ptr<TdomASModelNS>> asModelsNS_;
  std::vector<std::unique_ptr<TdomCMObject>> contentModels_;
  std::vector<TCustomOwnedNode*> documentList_;
  TdomNodeList documentsView_{&documentList_};
  std::vector<TCustomOwnedNode*> documentTypeList_;
  TdomNodeList documentTypesView_{&documentTypeList_};
  TdomParserServices* parserServices_ = nullptr;
};

}  // namespace xml
