#pragma once
// One amount of a rated quote by the name of its field, as the rating tools and tests list
// them in the order they are computed, with how it stands to the total.
#include <QString>
#include <QtGlobal>
#include <vector>

enum class TTermRole {
  // Changes the total by its amount: every such term has a data item of its name and a
  // line of the premium detail, so the lines add up to the total.
  Addend,
  // The addends before it added up (unmodified, modified, standard premium, subtotal, total).
  Sum,
  // A figure the others are judged by, not added (the minimum premium).
  Basis,
};

struct TPremiumTerm {
  QString Name;
  qint32 Amount = 0;
  TTermRole Role = TTermRole::Addend;
};

using TPremiumTerms = std::vector<TPremiumTerm>;
