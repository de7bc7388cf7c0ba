/*
 * Routes each beep through one replaceable function held in a function-local static, created on
 * first use.
 */
#include "controls/Beep.h"

#include <QApplication>

namespace kit {

namespace {
std::function<void()>& beepFunction() {
  static std::function<void()> function;
  return function;
}
}  // namespace

void Beep() {
  if (beepFunction())
    beepFunction()();
  else
    QApplication::beep();
}

std::function<void()> SetBeepFunction(std::function<void()> beep) {
  // The moved-from slot is unspecified until the next line refills it.
  std::function<void()> previous = std::move(beepFunction());
  beepFunction() = std::move(beep);
  return previous;
}

}  // namespace kit
