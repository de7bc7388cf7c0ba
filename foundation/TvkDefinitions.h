#pragma once
// A container of definitions with their text lines.
#include <QStringList>

#include "foundation/TvkContainer.h"

class TTvkDefinitions : public TtvkContainer {
 public:
  qint16 Version = 5;
  QStringList Definitions;
};
