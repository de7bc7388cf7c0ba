#pragma once
// A rating plan of the general framework. No plan of this program derives from it and no
// quote makes one; the quote's plan list stays empty.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "rating/QuoteWarnings.h"
#include "rating/UserDefinedEndorsements.h"

class TPlan {
 public:
  virtual ~TPlan() = default;

  QString PlanNumber = QStringLiteral("0");
  int Id = 0;
  QStringList Strings;
  TUserDefinedEndorsements Endorsements;
  TQuoteWarnings Warnings;
};

// Owns its plans.
using TPlanList = std::vector<std::unique_ptr<TPlan>>;
