/*
 * Implements the repeat timer on a QTimer whose expiries call OnTimer until Stop.
 */
#include "controls/RepeatTimer.h"

#include <QTimer>

#include "foundation/EventGuard.h"

namespace {

class TQtRepeatTimer final : public IRepeatTimer {
 public:
  TQtRepeatTimer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // OnTimer is looked up at each expiry, so it may be set or replaced after Start; while it is
      // empty an expiry does nothing.
      if (OnTimer) GuardEvent([this] { OnTimer(); });
    });
  }
  void Start(int milliseconds) override { timer_.start(milliseconds); }
  void Stop() override { timer_.stop(); }
  bool Active() const override { return timer_.isActive(); }
  int Interval() const override { return timer_.interval(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<IRepeatTimer> MakeRepeatTimer() { return std::make_unique<TQtRepeatTimer>(); }
