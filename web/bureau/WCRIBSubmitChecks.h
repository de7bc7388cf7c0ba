#pragma once
// The rules of the bureau submission dialog's Continue, without the window: the first
// entry that fails names its message and the field to focus, and some are corrected.
#include <QString>

enum class TWCRIBField { None, UserID, Password, TaxID, TaxReason, Locations, BusinessType };

struct TWCRIBSubmitEntries {
  QString UserID;
  QString Password;
  QString TaxID;
  int TaxReasonIndex = 0;  // 0: the empty first item
  QString Locations;
  QString BusinessType;
};

struct TWCRIBCheckResult {
  QString Message;  // "" when every entry is present
  TWCRIBField Focus = TWCRIBField::None;
};

// Stops at the first failure. A tax ID with a reason resets the reason to the empty item;
// a location count that is empty or not a whole number of at least 1 becomes "1".
TWCRIBCheckResult CheckWCRIBSubmit(TWCRIBSubmitEntries& entries);
