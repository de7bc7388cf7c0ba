#pragma once
// The timer that repeats a held button's click. Buttons make a QTimer-backed one on
// first need; tests put in one they fire by hand.
#include <functional>
#include <memory>

class IRepeatTimer {
 public:
  virtual ~IRepeatTimer() = default;
  // (Re)starts with this interval in milliseconds.
  virtual void Start(int milliseconds) = 0;
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
  virtual int Interval() const = 0;
  // Called on each expiry.
  std::function<void()> OnTimer;
};

std::unique_ptr<IRepeatTimer> MakeRepeatTimer();
