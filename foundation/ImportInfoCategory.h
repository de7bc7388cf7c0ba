#pragma once
// One category of the import information: a named node that lists itself in its parent.
#include <QString>

#include "foundation/TvkContainer.h"

class TImportInfoCategory : public TtvkContainer {
 public:
  // Adds itself to the parent (which then owns it); Index is its 1-based place there.
  TImportInfoCategory(const QString& name, TtvkContainer* parent);

  int Index = 0;
  TtvkContainer* Parent = nullptr;
  QString Name;
  qint32 Tag = 0;
  // The category's own items, owned by it.
  TtvkContainer ItemsList;
};
