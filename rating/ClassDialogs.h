#pragma once
// The dialogs a class opens for itself: the class entry, the contractor-type entry and the
// class information. The quote workspace implements them; a class fills in what they
// show and reads back what the agent left on OK (TTessaronClass::Edit, ShowInfo), so the
// rules of entry stay with the class and work without a window.
#include <QList>
#include <QString>
#include <QStringList>

// TfrmEditClass.
struct TClassEntryValues {
  QString Caption;        // the class's display phrase
  double Payroll = 0;     // the payroll edit's value
  QString EmployeesText;  // the employees edit
  bool IfAny = false;     // the "If Any" box
  bool ForbidsIfAny = false;  // a survey class: no "If Any" box at all
};

// TfrmMultiTypeContractorClass: one payroll edit per entry and their total.
struct TContractorEntryValues {
  QString Caption;
  QString EmployeesText;
  double TotalPayroll = 0;
  QStringList EntryNames;       // the label of each entry
  QStringList EntrySeparators;  // where a long label breaks onto its second line ("": none)
  QList<double> EntryPayrolls;
};

// TfrmClassInfo: every value as the dialog shows it.
struct TClassInfoValues {
  QString Phrase;
  QString Code;
  QString StateRate;    // fixed notation, 2 decimals
  QString CarrierRate;  // fixed notation, 2 decimals
  QString LossConstant;
  QString TableH;
  QString ConstructionCredit;  // "Yes" or "No"
  QString MinimumPremium;
};

class IClassDialogs {
 public:
  virtual ~IClassDialogs() = default;
  // Each shows the values and lets the agent change them; true for OK (the values as the
  // agent left them), false for Cancel.
  virtual bool EditClass(TClassEntryValues& values) = 0;
  virtual bool EditContractorClass(TContractorEntryValues& values) = 0;
  // Every value read-only unless editable.
  virtual bool ShowClassInfo(TClassInfoValues& values, bool editable) = 0;
};
