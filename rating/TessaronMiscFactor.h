#pragma once
// A row of MISCFACT: a value by type and index.
#include <QtGlobal>
#include <vector>

struct TTessaronMiscFactor {
  bool Flag = false;
  quint8 Type = 0;
  qint32 Index = 0;
  double Value = 0;
};

using TMiscFactorList = std::vector<TTessaronMiscFactor>;
