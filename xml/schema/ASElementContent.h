#pragma once
// What an element declaration keeps of its content, the plain one and the namespace-aware
// one alike: its content type, the list operators that type allows, the content models made
// for it (freed with it) and the one in use. Model is the declaration's content-model class.
#include "xml/schema/ASObjectList.h"

namespace xml {

template <class Model>
class TdomASElementContent {
 public:
  // owner: the declaration, the owner of the list of its content models.
  explicit TdomASElementContent(void* owner);
  ~TdomASElementContent();
  TdomASElementContent(const TdomASElementContent&) = delete;
  TdomASElementContent& operator=(const TdomASElementContent&) = delete;

  int contentType() const { return contentType_; }
  // Operators a content model may carry: {0, 1, 3} for ANY, MIXED and ELEMENTS, none else.
  bool allowsOperator(int listOperator) const { return (allowedOperators_ >> listOperator) & 1u; }
  // Only a placeholder (content type 5) takes a content type ("No modification allowed error.").
  void setContentType(int type);
  // Keeps a content model made for the declaration, to be freed with it.
  Model* adopt(Model* cm);
  Model* contentModel() const { return contentModel_; }
  // Returns the previous content model, no longer in use (not freed). cm must belong to
  // ownerModel, the declaration's model.
  Model* setContentModel(Model* cm, const TdomCustomASModel* ownerModel);
  // Frees cm and its sub-models, depth first ("Content model in use error." while in use).
  void freeContentModel(Model*& cm);
  // Frees every content model made for the declaration.
  void clear();
  const TdomASObjectList& owned() const { return owned_; }

 private:
  int contentType_;
  unsigned allowedOperators_ = 0;
  Model* contentModel_ = nullptr;
  TdomASObjectList owned_;
};

// A content model's sub-models: a model hangs under one parent only ("Content model in use
// error."), and neither below itself nor below one of its own sub-models ("Hierarchy request
// error."); removing one that is not there is "Node not found error.".
template <class Model>
void InsertSubModel(Model* parent, TdomASObjectList& subModels, Model* cm, int index);
template <class Model>
void RemoveSubModel(TdomASObjectList& subModels, Model* cm);

}  // namespace xml
