/*
 * Checks agency profile, premium and customer in that order and stops at the first refusal. A
 * missing profile name or customer detail opens its dialog, if one is set, and is then tested
 * again; a missing premium refuses at once.
 */
#include "workspace/ActionGate.h"

#include "foundation/AgencyInformationStorage.h"
#include "foundation/MessageBoxes.h"
#include "rating/TessaronQuote.h"

namespace {

// A field of blanks counts as missing, and one missing part is enough.
bool lacksAddress(const TCustInfo& customer) {
  return customer.Street().trimmed().isEmpty() || customer.City().trimmed().isEmpty() ||
         customer.State().trimmed().isEmpty() || customer.Zip().trimmed().isEmpty();
}

}  // namespace

bool TActionGate::Refuses(const TAgencyInformationStorage& profile, TTessaronQuote* quote, const QString& action,
                          bool requireAddress) const {
  if (profile.GetName().trimmed().isEmpty()) {
    ShowInformation(QStringLiteral("Your Agency Profile isn't complete.  Please fill it out before ") + action +
                    QStringLiteral("ing."));
    if (EditAgencyProfile) EditAgencyProfile();
    // The name is read again because the dialog may have been cancelled or not set at all.
    if (profile.GetName().trimmed().isEmpty()) {
      ShowInformation(QStringLiteral("Cannot ") + action + QStringLiteral(" Quote without an Agency Profile"));
      return true;
    }
  }
  // Testing the pointer first lets callers pass null when there is no quote.
  if (!quote || !quote->HasPremium()) {
    ShowInformation(QStringLiteral("Cannot ") + action + QStringLiteral(" Quote without a valid premium"));
    return true;
  }
  const TCustInfo& customer = quote->Customer();
  if (customer.Company().trimmed().isEmpty() || (requireAddress && lacksAddress(customer))) {
    if (EditCustomer) EditCustomer(*quote, requireAddress);
    // An address left incomplete does not refuse: only the company name is needed.
    if (quote->Customer().Company().trimmed().isEmpty()) {
      ShowInformation(QStringLiteral("Unable to ") + action + QStringLiteral(" without a Company Name"));
      return true;
    }
  }
  return false;
}
