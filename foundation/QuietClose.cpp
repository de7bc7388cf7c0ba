/*
 * Runs a closing callback and logs whatever it throws.
 */
#include "foundation/QuietClose.h"

#include "foundation/FailureLog.h"

void CloseQuietly(const QString& what, const std::function<void()>& close) noexcept {
  try {
    close();
  } catch (...) {
    LogFailure(what, std::current_exception());
  }
}
