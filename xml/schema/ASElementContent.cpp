/*
 * Keeps the content models made for one element declaration and links them into trees. A model is
 * adopted first, then hung either as the declaration's content model or below another model; both
 * ways set the same in-use mark, which keeps it from hanging in two places or being freed while it
 * hangs. Ownership stays with the flat list owned_ whatever the tree looks like, so clear deletes
 * straight from that list without walking any tree.
 */
#include "xml/schema/ASElementContent.h"

#include <algorithm>

#include "xml/dom/DomExceptions.h"
#include "xml/schema/ASModel.h"
#include "xml/schema/ASModelNS.h"

namespace xml {

template <class Model>
TdomASElementContent<Model>::TdomASElementContent(void* owner)
    : contentType_(AS_UNKNOWN_CONTENTTYPE), owned_(owner) {}

template <class Model>
TdomASElementContent<Model>::~TdomASElementContent() {
  clear();
}

template <class Model>
void TdomASElementContent<Model>::setContentType(int type) {
  if (contentType_ != AS_UNKNOWN_CONTENTTYPE) throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
  contentType_ = type;
  bool structured = type == AS_ANY_CONTENTTYPE || type == AS_MIXED_CONTENTTYPE || type == AS_ELEMENT_CONTENTTYPE;
  // The mask has one bit per operator: type 4 gives 1 + 2 + 8 = 11, so 0, 1 and 3 pass, while a
  // bare AS_NAME (2) cannot be the top model.
  allowedOperators_ = structured ? (1u << 0) | (1u << AS_CHOICE) | (1u << AS_SEQUENCE) : 0;
}

template <class Model>
Model* TdomASElementContent<Model>::adopt(Model* cm) {
  owned_.appendASObject(cm);
  return cm;
}

template <class Model>
Model* TdomASElementContent<Model>::setContentModel(Model* cm, const TdomCustomASModel* ownerModel) {
  // Setting the current model again must return here, or its own in-use mark would make it fail
  // below. The checks come before any change, so a refused cm leaves the old model in place; null
  // just detaches it.
  if (cm == contentModel_) return cm;
  if (cm) {
    if (cm->customOwnerModel() != ownerModel) throw EAS_Wrong_Element_Decl_Err(u"Wrong element declaration error.");
    if (!allowsOperator(cm->listOperator())) throw ENot_Supported_Err(u"Not supported error.");
    if (cm->inUse()) throw EInuse_Err(u"Content model in use error.");
    cm->setInUse(true);
  }
  Model* previous = contentModel_;
  if (previous) previous->setInUse(false);
  contentModel_ = cm;
  return previous;
}

template <class Model>
void TdomASElementContent<Model>::freeContentModel(Model*& cm) {
  if (!cm) return;
  if (cm->inUse()) throw EInuse_Err(u"Content model in use error.");
  while (cm->subModels().length() > 0) {
    auto* sub = static_cast<Model*>(cm->subModels().item(cm->subModels().length() - 1));
    // Taking the sub-model off clears its in-use mark, without which the recursive call would
    // throw.
    cm->removesubModel(sub);
    freeContentModel(sub);
  }
  if (owned_.indexOf(cm) >= 0) {
    owned_.removeASObject(cm);
    delete cm;
  }
  cm = nullptr;
}

template <class Model>
void TdomASElementContent<Model>::clear() {
  contentModel_ = nullptr;
  for (TdomCustomASObject* cm : owned_.items()) delete cm;
  owned_.clear();
}

template <class Model>
void InsertSubModel(Model* parent, TdomASObjectList& subModels, Model* cm, int index) {
  if (!cm) throw ENot_Supported_Err(u"Not supported error.");
  // The root of a loose tree is not in use, so this test alone would let it be hung below its own
  // descendant. The walk up from parent finds that case, and cm being parent itself.
  if (cm->inUse()) throw EInuse_Err(u"Content model in use error.");
  // A model hung below itself would make every match and every release go round for ever.
  for (const Model* above = parent; above; above = above->parentModel())
    if (above == cm) throw EHierarchy_Request_Err(u"Hierarchy request error.");
  index = std::clamp(index, 0, subModels.length());
  subModels.insertBefore(cm, subModels.item(index));
  cm->setInUse(true);
  cm->setParentModel(parent);
}

template <class Model>
void RemoveSubModel(TdomASObjectList& subModels, Model* cm) {
  if (subModels.indexOf(cm) < 0) throw ENot_Found_Err(u"Node not found error.");
  subModels.removeASObject(cm);
  cm->setInUse(false);
  cm->setParentModel(nullptr);
}

// The template bodies are visible only here, so another model class needs its own instantiations
// in this place to link.
template class TdomASElementContent<TdomASContentModel>;
template class TdomASElementContent<TdomASContentModelNS>;
template void InsertSubModel(TdomASContentModel*, TdomASObjectList&, TdomASContentModel*, int);
template void InsertSubModel(TdomASContentModelNS*, TdomASObjectList&, TdomASContentModelNS*, int);
template void RemoveSubModel(TdomASObjectList&, TdomASContentModel*);
template void RemoveSubModel(TdomASObjectList&, TdomASContentModelNS*);

}  // namespace xml
