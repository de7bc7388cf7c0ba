#include "controls/KillMessage.h"

#include <QCoreApplication>

namespace kit {

void KillMessage(QObject* receiver, QEvent::Type type) {
  // A quit request is never dropped: it would only be posted again.
  if (!receiver || type == QEvent::Quit) return;
  QCoreApplication::removePostedEvents(receiver, int(type));
}

}  // namespace kit
