/*
 * Recovers the message by rethrowing the stored exception, then writes one line to whichever log
 * exists at that moment.
 */
#include "foundation/FailureLog.h"

#include <QDebug>

#include "foundation/AppInfo.h"
#include "foundation/Exception.h"

namespace {

// The order of the handlers matters: Exception derives from std::exception, so the general handler
// placed first would take its errors and read them through the local 8-bit encoding.
QString messageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromLocal8Bit(e.what());
  } catch (...) {
    return QStringLiteral("an unknown error");
  }
}

}  // namespace

void LogFailure(const QString& what, const std::exception_ptr& error) noexcept {
  try {
    QString message = messageOf(error);
    message.replace(QLatin1String("\r\n"), QLatin1String(" "));
    const QString line = what + QStringLiteral(" failed: ") + message;
    if (TAppInfo* info = AppInfo())
      info->Log(line);
    else
      qWarning().noquote() << line;
  } catch (...) {
    // Not even the log can take it.
  }
}
