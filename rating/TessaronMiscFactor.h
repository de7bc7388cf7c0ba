#pragma once
// A row of MISCFACT: a value by type and index.
#include <QtGlobal>

struct TTessaronMiscFactor {
  bool Flag = false;
  quint8 Type = 0;
  qint32 Index = 0;
  double Value = 0;
};
