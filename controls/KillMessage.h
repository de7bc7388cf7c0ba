#pragma once
// Dropping a queued event before it is delivered (a key already handled by a pop-up, a
// repeated click). Keyboard and mouse input reach Qt widgets directly from the window
// system, so only events posted to the application's queue can be dropped this way.
#include <QEvent>

class QObject;

namespace kit {

// Removes the queued events of that type for that receiver (Qt drops them all, not one);
// nothing happens when none is queued. A quit request is left in the queue.
void KillMessage(QObject* receiver, QEvent::Type type);

}  // namespace kit
