#pragma once
// Runs handler code inside a Qt event handler: an exception never leaves it; it is shown
// to the user as an error box instead.
#include <QString>
#include <exception>

#include "foundation/Exception.h"
#include "foundation/FailureLog.h"
#include "foundation/Interaction.h"

// Shows the error of the exception being handled.
inline void ShowEventError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    Interaction().ShowMessage(e.Message(), TMsgDlgType::mtError);
  } catch (const std::exception& e) {
    Interaction().ShowMessage(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError);
  } catch (...) {
    Interaction().ShowMessage(QStringLiteral("Unknown error"), TMsgDlgType::mtError);
  }
}

// Runs f; true when it finished without an exception.
template <class F>
bool GuardEvent(F&& f) {
  try {
    f();
    return true;
  } catch (...) {
    ShowEventError(std::current_exception());
    return false;
  }
}

// Runs paint code: an exception never leaves it and goes to the application log, since a
// box shown from a paint would paint again.
template <class F>
void GuardPaint(const char* what, F&& f) noexcept {
  try {
    f();
  } catch (...) {
    LogFailure(QString::fromLatin1(what), std::current_exception());
  }
}
