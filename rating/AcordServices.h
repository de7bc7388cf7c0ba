#pragma once
// What the quote's form commands need besides the form window (IAcordFormFactory in
// PrintServices.h): the dialog that asks what to do with a form saved before, and the
// finance dialog of a New York agreement. The windows implement them; tests script them.
#include <QString>

class IAcordFormFactory;

// The choices of the options dialog (TfrmAcordOptions).
enum class TAcordDataChoice {
  ShowSaved,     // "Show the previously saved file as is"
  SavedAndNew,   // "Show the saved file, but use this new data where applicable" (default)
  NewOnly,       // "Ignore the old file and use only new data and empty fields"
  Cancelled,     // "&Cancel"
};

class IAcordOptionsDialog {
 public:
  virtual ~IAcordOptionsDialog() = default;
  // Shown modally.
  virtual TAcordDataChoice Choose() = 0;
};

// The finance dialog (TfrmFinance): the down payment and the surcharge, editable.
class IFinanceDialog {
 public:
  virtual ~IFinanceDialog() = default;
  // Shows the values with the down-payment label; true on "&Done" with the values the
  // agent left (txtCash, txtSurcharge), false on "&Cancel".
  virtual bool Run(const QString& downLabel, double& down, double& charge) = 0;
};

struct TAcordServices {
  IAcordFormFactory* Forms = nullptr;
  IAcordOptionsDialog* Options = nullptr;
  IFinanceDialog* Finance = nullptr;
};
