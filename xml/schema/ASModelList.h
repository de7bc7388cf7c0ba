#pragma once
// The models a document's collection attaches, kept in step with each model's own list
// of the collections that hold it; the plain and the namespace-aware collections share it.
#include <algorithm>
#include <vector>

#include "xml/dom/DomExceptions.h"
#include "xml/text/WideText.h"

namespace xml {

class TDomImplementation;
class TdomDocument;

// The implementation that made the document.
TDomImplementation* DocumentImplementation(const TdomDocument* document);

template <class Model, class Collection>
class TdomASModelList {
 public:
  TdomASModelList(Collection* collection, TdomDocument* owner) : collection_(collection), owner_(owner) {}
  int length() const { return static_cast<int>(models_.size()); }
  // "List index out of bounds (%d)" outside the list.
  Model* item(int index) const {
    if (index < 0 || index >= length()) throw EListError(u"List index out of bounds (" + IntToWide(index) + u")");
    return models_[static_cast<std::size_t>(index)];
  }
  // Refuses none ("Not supported error."), a model of another implementation ("Wrong DOM
  // implementation error.") and a model held already ("Inuse ASModel error.").
  void insert(int index, Model* model) {
    if (!model) throw ENot_Supported_Err(u"Not supported error.");
    if (!owner_ || model->implementation() != DocumentImplementation(owner_))
      throw EWrong_DOM_Implementation_Err(u"Wrong DOM implementation error.");
    if (std::find(models_.begin(), models_.end(), model) != models_.end()) throw EInuse_Err(u"Inuse ASModel error.");
    if (index < 0 || index > length()) throw EListError(u"List index out of bounds (" + IntToWide(index) + u")");
    models_.insert(models_.begin() + index, model);
    model->collections_.push_back(collection_);
  }
  void remove(Model* model) {
    if (!model) throw ENot_Supported_Err(u"Not supported error.");
    models_.erase(std::remove(models_.begin(), models_.end(), model), models_.end());
    auto& holders = model->collections_;
    holders.erase(std::remove(holders.begin(), holders.end(), collection_), holders.end());
  }
  void clear() {
    while (!models_.empty()) remove(models_.back());
  }
  // The first answer of lookup over the models in order, or none.
  template <class Lookup>
  auto first(Lookup lookup) const -> decltype(lookup(static_cast<Model*>(nullptr))) {
    for (Model* model : models_)
      if (auto found = lookup(model)) return found;
    return nullptr;
  }
  TdomDocument* owner() const { return owner_; }
  const std::vector<Model*>& models() const { return models_; }

 private:
  Collection* collection_;
  TdomDocument* owner_;
  std::vector<Model*> models_;
};

}  // namespace xml
