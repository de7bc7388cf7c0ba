/*
 * Runs the rules from top to bottom and returns at the first failure, changing the caller's
 * entries where a rule also corrects them.
 */
#include "web/bureau/WCRIBSubmitChecks.h"

#include "foundation/NumberText.h"

TWCRIBCheckResult CheckWCRIBSubmit(TWCRIBSubmitEntries& entries) {
  if (entries.UserID.isEmpty()) return {QStringLiteral("Please provide a User ID"), TWCRIBField::UserID};
  if (entries.Password.isEmpty()) return {QStringLiteral("Please provide a Password"), TWCRIBField::Password};
  if (!entries.TaxID.isEmpty() && entries.TaxReasonIndex > 0) {
    entries.TaxReasonIndex = 0;
    return {QStringLiteral("Since you've provided a Tax ID, the field describing the Reason a Tax ID was not "
                           "provided must be blank"),
            TWCRIBField::TaxReason};
  }
  // An index of -1, a combo box with nothing selected, counts as no reason, as the empty item 0
  // does.
  if (entries.TaxID.isEmpty() && entries.TaxReasonIndex <= 0)
    return {QStringLiteral("You must either provide the Tax ID or the Reason why there is none"), TWCRIBField::TaxID};
  // Any count that is no whole number of at least one is refused here, so the form's
  // integer conversion on OK cannot fail.
  int locations = 0;
  // "abc" fails the conversion, "0" and "-2" fail the range test, and "3" passes both.
  if (!TryStrToInt(entries.Locations, locations) || locations < 1) {
    entries.Locations = QStringLiteral("1");
    return {QStringLiteral("There must be at least One location"), TWCRIBField::Locations};
  }
  if (entries.BusinessType.isEmpty())
    return {QStringLiteral("Please Provide a Business Type"), TWCRIBField::BusinessType};
  return {};
}
