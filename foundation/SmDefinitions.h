#pragma once
// Definitions with their field container and the data source their owner hands them.
#include "foundation/SmAlternateDataSource.h"
#include "foundation/TvkDefinitions.h"

class TSmDefinitions : public TTvkDefinitions {
 public:
  // Owned by the definitions.
  TtvkContainer Fields;
  // Not owned: set and kept alive by the definitions' owner.
  IsmAlternateDataSource* AlternateDataSource = nullptr;
};
