#pragma once
// The form commands' windows for the quotes of the workspace: the form window, the
// question about a saved form and (when the quote dialogs give one) the finance dialog.
// The main window makes one and hands Services() to each quote's context.
#include <QWidget>

#include "rating/AcordServices.h"
#include "rating/ui/AcordOptions.h"
#include "workspace/ui/AcordFormFactory.h"

class TAcordWindowServices {
 public:
  explicit TAcordWindowServices(QWidget* owner = nullptr, IFinanceDialog* finance = nullptr)
      : forms_(owner), options_(owner) {
    services_.Forms = &forms_;
    services_.Options = &options_;
    services_.Finance = finance;
  }
  const TAcordServices& Services() const { return services_; }

 private:
  TAcordFormFactory forms_;
  TAcordOptionsDialog options_;
  TAcordServices services_;
};
