/*
 * Links a new category into its parent; without one, Index stays 0.
 */
#include "foundation/ImportInfoCategory.h"

TImportInfoCategory::TImportInfoCategory(const QString& name, TtvkContainer* parent)
    : Parent(parent), Name(name) {
  if (parent) {
    parent->Add(this);
    Index = parent->Count();
  }
}
