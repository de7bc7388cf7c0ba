#pragma once
// The check every command passes before it hands a quote to the outside world (print,
// PDF, e-mail, the bureau submission): an agency profile with a name, a quote with a
// premium, and a customer with a company name (and an address when asked for). What is
// missing is asked for once through the dialogs the opener gives.
#include <QString>
#include <functional>

class TAgencyInformationStorage;
class TTessaronQuote;

class TActionGate {
 public:
  // The agency profile dialog (modal); the name is read again afterwards.
  std::function<void()> EditAgencyProfile;
  // The customer dialog of the quote, given when the active window shows it (none: the
  // customer is not asked for).
  std::function<void(TTessaronQuote& quote, bool requireAddress)> EditCustomer;

  // True when the action is refused; each refusal has been told in an information box.
  // action: the word the messages use ("print", "Export to WCRIB").
  bool Refuses(const TAgencyInformationStorage& profile, TTessaronQuote* quote, const QString& action,
               bool requireAddress) const;
};
