#pragma once
// One document of a state, plan or form (a notice printed with a quote and the like).
#include <QString>

struct TDocument {
  QString Name;
  QString Path;       // full file name
  int Index = 0;      // its number within its owner and type
  int ReqOption = 0;
};
