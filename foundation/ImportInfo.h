#pragma once
// The quote's import information: a category tree under a root named "CategoryTree".
#include "foundation/ImportInfoCategory.h"

class TImportInfo : public TtvkContainer {
 public:
  TImportInfo();
  ~TImportInfo() override;

  // Empties the tree below the root; the root stays.
  void Clear() override;

  // Listed twice in Items, freed once.
  TImportInfoCategory* Root = nullptr;
};
