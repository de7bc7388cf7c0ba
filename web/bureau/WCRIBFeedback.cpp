/*
 * Sends a message with a fixed subject through a process-wide sender, which starts as the
 * plug-in's SendEmail and can be exchanged.
 */
#include "web/bureau/WCRIBFeedback.h"

#include "web/bureau/TvkEmailIntf.h"

namespace {

TEmailSender& Sender() {
  static TEmailSender sender = SendEmail;
  return sender;
}

}  // namespace

TEmailSender SetEmailSender(TEmailSender sender) {
  TEmailSender previous = std::move(Sender());
  // Calling an empty std::function would throw, so the stored sender is never left empty.
  Sender() = sender ? std::move(sender) : TEmailSender(SendEmail);
  return previous;
}

bool SendWCRIBFeedback(const QString& supportAddress) {
  return Sender()(supportAddress, QString(), QString::fromLatin1(kWCRIBFeedbackSubject), QString(), QString(),
                  QString());
}
