#include "xml/schema/ASModel.h"

#include <algorithm>

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomExceptions.h"
#include "xml/text/CharRules.h"
#include "xml/text/WideText.h"

namespace xml {

namespace {
void CheckName(const std::u16string& name) {
  if (!IsXmlName(name)) throw EInvalid_Character_Err(u"Invalid character error.");
}
}  // namespace

TdomASAttributeDecl::TdomASAttributeDecl(TdomASElementDecl* ownerElementDecl, const std::u16string& name)
    : TdomASObject(ownerElementDecl->ownerModel(), name), owner_(ownerElementDecl) {
  CheckName(name);
}

TdomASElementDecl::TdomASElementDecl(TdomASModel* model, int contentType, const std::u16string& name)
    : TdomASObject(model, name) {
  CheckName(name);
  setContentType(contentType);
}

void TdomASElementDecl::setContentType(int type) {
  if (contentType_ != AS_UNKNOWN_CONTENTTYPE)
    throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
  contentType_ = type;
  bool structured = type == AS_ANY_CONTENTTYPE || type == AS_MIXED_CONTENTTYPE || type == AS_ELEMENT_CONTENTTYPE;
  allowedOperators_ = structured ? (1u << 0) | (1u << AS_CHOICE) | (1u << AS_SEQUENCE) : 0;
}

TdomASContentModel* TdomASElementDecl::createContentModel(int listOperator, const std::u16string& name) {
  ownedModels_.push_back(std::make_unique<TdomASContentModel>(this, listOperator, name));
  return ownedModels_.back().get();
}

TdomASContentModel* TdomASElementDecl::setContentModel(TdomASContentModel* cm) {
  if (cm == contentModel_) return cm;
  if (cm) {
    if (cm->ownerModel() != ownerModel())
      throw EAS_Wrong_Element_Decl_Err(u"Wrong element declaration error.");
    if (!allowsOperator(cm->listOperator())) throw ENot_Supported_Err(u"Not supported error.");
    if (cm->inUse()) throw EInuse_Err(u"Content model in use error.");
    cm->setInUse(true);
  }
  TdomASContentModel* previous = contentModel_;
  if (previous) previous->setInUse(false);
  contentModel_ = cm;
  return previous;
}

void TdomASElementDecl::freeContentModel(TdomASContentModel*& cm) {
  if (!cm) return;
  if (cm->inUse()) throw EInuse_Err(u"Content model in use error.");
  while (!cm->subModels().empty()) {
    TdomASContentModel* sub = cm->subModels().back();
    cm->removesubModel(sub);
    freeContentModel(sub);
  }
  TdomASContentModel* target = cm;
  auto it = std::find_if(ownedModels_.begin(), ownedModels_.end(), [&](auto& m) { return m.get() == target; });
  if (it != ownedModels_.end()) ownedModels_.erase(it);
  cm = nullptr;
}

void TdomASElementDecl::clear() {
  contentModel_ = nullptr;
  ownedModels_.clear();
  attributes_.clear();
}

TdomASContentModel::TdomASContentModel(TdomASElementDecl* ownerElementDecl, int listOperator,
                                       const std::u16string& name)
    : TdomASObject(ownerElementDecl->ownerModel(), listOperator == AS_NAME ? name : std::u16string()),
      listOperator_(listOperator), owner_(ownerElementDecl) {
  if (listOperator < AS_CHOICE || listOperator > AS_SEQUENCE) throw ENot_Supported_Err(u"Not supported error.");
}

void TdomASContentModel::insertsubModel(TdomASContentModel* cm, int index) {
  if (!cm) throw ENot_Supported_Err(u"Not supported error.");
  if (cm->inUse()) throw EInuse_Err(u"Content model in use error.");
  index = std::clamp(index, 0, static_cast<int>(subModels_.size()));
  subModels_.insert(subModels_.begin() + index, cm);
  cm->setInUse(true);
}

void TdomASContentModel::removesubModel(TdomASContentModel* cm) {
  auto it = std::find(subModels_.begin(), subModels_.end(), cm);
  if (it == subModels_.end()) throw ENot_Found_Err(u"Node not found error.");
  subModels_.erase(it);
  cm->setInUse(false);
}

bool TdomASElementDecl::addAttributeDecl(const std::u16string& name, TdomASAttributeDecl*& decl) {
  if ((decl = getAttributeDecl(name))) return false;
  attributes_.push_back(std::make_unique<TdomASAttributeDecl>(this, name));
  decl = attributes_.back().get();
  return true;
}

TdomASAttributeDecl* TdomASElementDecl::getAttributeDecl(const std::u16string& name) const {
  for (auto& decl : attributes_)
    if (decl->name() == name) return decl.get();
  return nullptr;
}

bool TdomASElementDecl::removeAttributeDecl(const std::u16string& name) {
  auto it = std::find_if(attributes_.begin(), attributes_.end(), [&](auto& d) { return d->name() == name; });
  if (it == attributes_.end()) return false;
  attributes_.erase(it);
  return true;
}

TdomASEntityDecl::TdomASEntityDecl(TdomASModel* model, const std::u16string& name, std::u16string literalValue,
                                   std::u16string publicId, std::u16string systemId, std::u16string notationName)
    : TdomASObject(model, name), publicId_(std::move(publicId)), systemId_(std::move(systemId)),
      notationName_(std::move(notationName)) {
  CheckName(name);
  if (!isExternal()) literalValue_ = std::move(literalValue);
}

TdomASNotationDecl::TdomASNotationDecl(TdomASModel* model, const std::u16string& name, std::u16string publicId,
                                       std::u16string systemId)
    : TdomASObject(model, name), publicId_(std::move(publicId)), systemId_(std::move(systemId)) {
  CheckName(name);
  if (!IsXmlPubidChars(publicId_) || !IsXmlSystemChars(systemId_))
    throw EInvalid_Character_Err(u"Invalid character error.");
}

TdomASModel::~TdomASModel() {
  while (!collections_.empty()) collections_.back()->removeModel(this);
}

void TdomASModel::clearModel() {
  while (!collections_.empty()) collections_.back()->removeModel(this);
  elements_.clear();
  entities_.clear();
  notations_.clear();
}

bool TdomASModel::addElementDecl(const std::u16string& name, int contentType, TdomASElementDecl*& decl) {
  if ((decl = elements_.get(name))) {
    if (decl->contentType() != AS_UNKNOWN_CONTENTTYPE) return false;
    decl->setContentType(contentType);
    return true;
  }
  decl = elements_.add(std::make_unique<TdomASElementDecl>(this, contentType, name));
  return true;
}

bool TdomASModel::addEntityDecl(const std::u16string& name, const std::u16string& value,
                                const std::u16string& publicId, const std::u16string& systemId,
                                const std::u16string& notationName, TdomASEntityDecl*& decl) {
  if ((decl = entities_.get(name))) return false;
  decl = entities_.add(std::make_unique<TdomASEntityDecl>(this, name, value, publicId, systemId, notationName));
  return true;
}

bool TdomASModel::addNotationDecl(const std::u16string& name, const std::u16string& publicId,
                                  const std::u16string& systemId, TdomASNotationDecl*& decl) {
  if ((decl = notations_.get(name))) return false;
  decl = notations_.add(std::make_unique<TdomASNotationDecl>(this, name, publicId, systemId));
  return true;
}

TdomASAttributeDecl* TdomASModel::findAttributeDecl(const std::u16string& elementName,
                                                    const std::u16string& attrName) const {
  TdomASElementDecl* element = elements_.get(elementName);
  return element ? element->getAttributeDecl(attrName) : nullptr;
}

void TdomASModelCollection::checkNew(TdomASModel* model) const {
  if (!model) throw ENot_Supported_Err(u"Not supported error.");
  if (!owner_ || model->implementation() != owner_->domImplementation())
    throw EWrong_DOM_Implementation_Err(u"Wrong DOM implementation error.");
  if (std::find(models_.begin(), models_.end(), model) != models_.end()) throw EInuse_Err(u"Inuse ASModel error.");
}

void TdomASModelCollection::addModel(TdomASModel* model) { insertModel(length(), model); }

void TdomASModelCollection::insertModel(int index, TdomASModel* model) {
  checkNew(model);
  if (index < 0 || index > length()) throw EListError(u"List index out of bounds (" + IntToWide(index) + u")");
  models_.insert(models_.begin() + index, model);
  model->collections_.push_back(this);
}

void TdomASModelCollection::removeModel(TdomASModel* model) {
  if (!model) throw ENot_Supported_Err(u"Not supported error.");
  models_.erase(std::remove(models_.begin(), models_.end(), model), models_.end());
  auto& holders = model->collections_;
  holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
}

void TdomASModelCollection::clearModels() {
  while (!models_.empty()) removeModel(models_.back());
}

TdomASModel* TdomASModelCollection::item(int index) const {
  if (index < 0 || index >= length()) throw EListError(u"List index out of bounds (" + IntToWide(index) + u")");
  return models_[static_cast<std::size_t>(index)];
}

TdomASAttributeDecl* TdomASModelCollection::findAttributeDecl(const std::u16string& elementName,
                                                              const std::u16string& attrName) const {
  for (TdomASModel* model : models_)
    if (TdomASAttributeDecl* decl = model->findAttributeDecl(elementName, attrName)) return decl;
  return nullptr;
}

TdomASElementDecl* TdomASModelCollection::getElementDecl(const std::u16string& name) const {
  for (TdomASModel* model : models_)
    if (TdomASElementDecl* decl = model->getElementDecl(name)) return decl;
  return nullptr;
}

TdomASEntityDecl* TdomASModelCollection::getEntityDecl(const std::u16string& name) const {
  for (TdomASModel* model : models_)
    if (TdomASEntityDecl* decl = model->getEntityDecl(name)) return decl;
  return nullptr;
}

TdomASNotationDecl* TdomASModelCollection::getNotationDecl(const std::u16string& name) const {
  for (TdomASModel* model : models_)
    if (TdomASNotationDecl* decl = model->getNotationDecl(name)) return decl;
  return nullptr;
}

bool TdomASModelCollection::getEntityValue(const std::u16string& name, std::u16string& value) const {
  TdomASEntityDecl* decl = getEntityDecl(name);
  value = decl ? decl->literalValue() : std::u16string();
  return decl != nullptr;
}

}  // namespace xml
