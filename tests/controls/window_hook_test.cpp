/*
 * Attaches hooks to a widget and checks, through one shared log, who sees an event and in which
 * order. The fixture's send delivers a user event directly, and the hooks' handlers and the widget
 * each append a line. The order in which watch is called matters, since the hook attached last is
 * asked first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>

#include "WidgetTestApp.h"
#include "controls/KitWindowHook.h"

// Named, not anonymous: the tests derive from the fixture at file scope.
namespace window_hook_test {

// Records the custom events it receives.
class Recorder : public QWidget {
 public:
  // Has to be set before the first user event arrives, because event writes through it.
  QStringList* log = nullptr;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) *log << QStringLiteral("widget");
    return QWidget::event(e);
  }
};

class WindowHook : public ::testing::Test, WithWidgetTestApp {
 protected:
  WindowHook() { widget.log = &log; }

  void send() {
    // sendEvent returns only after delivery, so the event can live on the stack and the log is
    // complete when send returns.
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&widget, &e);
  }

  // A hook that logs before and after, and sets Handled when told to.
  void watch(TKitWindowHook& hook, const QString& name, bool handles = false) {
    // The name and the flag are captured by value because the handler runs long after watch has
    // returned.
    hook.BeforeMessage = [this, name, handles](TKitWindowHook&, QEvent* e, bool& handled) {
      if (e->type() != QEvent::User) return;
      log << name + QStringLiteral(" before");
      handled = handles;
    };
    hook.AfterMessage = [this, name](TKitWindowHook&, QEvent* e, bool&) {
      if (e->type() == QEvent::User) log << name + QStringLiteral(" after");
    };
    hook.SetWinControl(&widget);
  }

  // Declared before the widget, so it outlives the widget that points to it.
  QStringList log;
  Recorder widget;
};

}  // namespace window_hook_test
using window_hook_test::WindowHook;

TEST_F(WindowHook, NewestHookSeesEachEventFirstAndAfterHandlersFollowTheWidget) {
  TKitWindowHook first, second;
  watch(first, "first");
  watch(second, "second");
  send();
  EXPECT_EQ(log, QStringList({"second before", "first before", "widget", "second after", "first after"}));
}

// The hook that handles the event also gets no after call of its own: a single entry is all that
// is logged.
TEST_F(WindowHook, HandledStopsTheEventBeforeOlderHooksAndTheWidget) {
  TKitWindowHook first, second;
  watch(first, "first");
  watch(second, "second", true);
  send();
  EXPECT_EQ(log, QStringList({"second before"}));
}

TEST_F(WindowHook, InactiveOrRemovedHooksSeeNothingAndTheWidgetGetsItsEventsBack) {
  TKitWindowHook first, second;
  // This hook swallows the event, so the single entry shows both that the inactive newer hook was
  // passed over and that the widget got nothing.
  watch(first, "first", true);
  watch(second, "second");
  second.SetActive(false);
  send();
  EXPECT_EQ(log, QStringList({"first before"}));
  log.clear();
  first.SetWinControl(nullptr);  // one hook left (inactive): nothing watches
  second.SetActive(true);
  second.SetActive(false);
  send();
  EXPECT_EQ(log, QStringList({"widget"}));
  log.clear();
  second.SetActive(true);  // re-attaches
  send();
  EXPECT_EQ(log, QStringList({"second before", "widget", "second after"}));
}

TEST_F(WindowHook, AWidgetDestroyedUnderItsHooksClearsThem) {
  // Outlives the widget in the inner block, so its pointer must be cleared when that widget goes;
  // the rest shows that the same hook can be attached again.
  TKitWindowHook hook;
  {
    QWidget doomed;
    hook.SetWinControl(&doomed);
    EXPECT_EQ(hook.WinControl(), &doomed);
  }
  EXPECT_EQ(hook.WinControl(), nullptr);
  QCoreApplication::processEvents();
  watch(hook, "again");
  send();
  EXPECT_EQ(log, QStringList({"again before", "widget", "again after"}));
}

TEST_F(WindowHook, AfterHandlersLimitedToSomeEventsLeaveTheOthersToTheWidgetsOwnDelivery) {
  // A filter installed before the hook sees the events the hook does not deliver itself.
  struct Older : QObject {
    QStringList* log;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::User || e->type() == QEvent::Type(QEvent::User + 1)) *log << QStringLiteral("older");
      return false;
    }
  } older;
  older.log = &log;
  widget.installEventFilter(&older);
  TKitWindowHook hook;
  watch(hook, "hook");
  // The event sent below is not in this set, so the hook's before handler runs, the event goes on
  // to the older filter and the widget, and no after entry appears.
  hook.AfterEvents = {QEvent::Type(QEvent::User + 1)};
  send();
  EXPECT_EQ(log, QStringList({"hook before", "older", "widget"}));
}
