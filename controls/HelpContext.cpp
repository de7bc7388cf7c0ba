/*
 * Keeps one replaceable help function in a function-local static, created on first use; showing a
 * context calls it, or does nothing while it is empty.
 */
#include "controls/HelpContext.h"

namespace kit {

namespace {
std::function<void(int)>& helpFunction() {
  static std::function<void(int)> function;
  return function;
}
}  // namespace

void ShowHelpContext(int context) {
  if (helpFunction()) helpFunction()(context);
}

std::function<void(int)> SetHelpFunction(std::function<void(int)> help) {
  std::function<void(int)> previous = std::move(helpFunction());
  helpFunction() = std::move(help);
  return previous;
}

}  // namespace kit
