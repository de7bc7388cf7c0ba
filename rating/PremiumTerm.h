#pragma once
// One amount of a rated quote by the name of its field, as the rating tools and tests list
// them in the order they are computed.
#include <QString>
#include <QtGlobal>
#include <vector>

struct TPremiumTerm {
  QString Name;
  qint32 Amount = 0;
};

using TPremiumTerms = std::vector<TPremiumTerm>;
