#pragma once
// The checks of "Customer/Quote Information" before it closes with OK.
#include <QString>

// The text a required field is judged by: trimmed, and of a masked edit only its digits
// (a phone holding only the mask's literals is empty).
QString RequiredFieldText(const QString& text, bool masked);
// "Please provide a " + the field name when the judged text is empty; "" otherwise.
QString RequireField(const QString& text, bool masked, const QString& fieldName);

struct TCustInfoEntries {
  QString Company, First, Last, Street, City, State, Zip, Work;  // Work as shown, with its mask
  QString Description;
  bool Same = false;       // "Quote Information is Same as Customer"
  bool Required = false;   // the opener made the contact, address and work phone compulsory
};
// The first refusal of Done: its message and the object name of the field at fault; an
// empty message when the window may close.
struct TCustInfoFault {
  QString Message;
  QString Field;
};
TCustInfoFault CheckCustInfo(const TCustInfoEntries& entries);
