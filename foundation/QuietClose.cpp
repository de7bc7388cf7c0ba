#include "foundation/QuietClose.h"

#include <QDebug>
#include <exception>

#include "foundation/AppInfo.h"
#include "foundation/Exception.h"

namespace {

void logFailure(const QString& what, QString message) noexcept {
  try {
    message.replace(QLatin1String("\r\n"), QLatin1String(" "));
    const QString line = what + QStringLiteral(" failed: ") + message;
    if (TAppInfo* info = AppInfo())
      info->Log(line);
    else
      qWarning().noquote() << line;
  } catch (...) {
    // Not even the log can take it; the close is given up all the same.
  }
}

}  // namespace

void CloseQuietly(const QString& what, const std::function<void()>& close) noexcept {
  try {
    close();
  } catch (const Exception& error) {
    logFailure(what, error.Message());
  } catch (const std::exception& error) {
    logFailure(what, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    logFailure(what, QStringLiteral("an unknown error"));
  }
}
