/*
 * Builds the root of the category tree and keeps it through Clear until destruction.
 */
#include "foundation/ImportInfo.h"

TImportInfo::TImportInfo() {
  Root = new TImportInfoCategory(QStringLiteral("CategoryTree"), this);
  Root->Index = 0;
  Root->Tag = 0;
  Add(Root);
}

TImportInfo::~TImportInfo() {
  Items.Clear();
  delete Root;
}

void TImportInfo::Clear() {
  Root->Clear();
  Root->ItemsList.Clear();
}
