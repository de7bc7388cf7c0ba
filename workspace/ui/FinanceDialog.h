#pragma once
// The finance agreement's question for the quote's form commands: "Financing Options"
// shown over the minimum down payment and the surcharge.
#include <QWidget>

#include "rating/AcordServices.h"

class TFinanceDialog : public IFinanceDialog {
 public:
  explicit TFinanceDialog(QWidget* owner = nullptr) : owner_(owner) {}
  // down: the minimum down payment in, the total cash required out; charge: the surcharge.
  bool Run(const QString& downLabel, double& down, double& charge) override;

 private:
  QWidget* owner_;
};
