#include "web/bureau/WCRIBFeedback.h"

#include "foundation/Exception.h"

namespace {

TEmailSender& Sender() {
  static TEmailSender sender;
  return sender;
}

}  // namespace

TEmailSender SetEmailSender(TEmailSender sender) {
  TEmailSender previous = std::move(Sender());
  Sender() = std::move(sender);
  return previous;
}

bool SendWCRIBFeedback(const QString& supportAddress) {
  if (!Sender())
    throw Exception(QStringLiteral("Attempt to access TVK Send Email library when plugin not available"));
  return Sender()(supportAddress, QString(), QString::fromLatin1(kWCRIBFeedbackSubject), QString(), QString(),
                  QString());
}
