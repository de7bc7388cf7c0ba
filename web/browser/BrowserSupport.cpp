/*
 * Sets the process environment Chromium reads when it starts, and reports the engine versions.
 * BrowserSuiteStartup must run before the application object is created, as later changes to these
 * settings come too late.
 */
#include "web/browser/BrowserSupport.h"

#include <QCoreApplication>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <unistd.h>

#include "foundation/AppInfo.h"

void BrowserSuiteStartup(const TProxySettings& proxy) {
  // A value already in the environment is left alone.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (proxy.Address.trimmed().isEmpty()) return;
  // Flags already set are kept and the proxy is added after them. Address "proxy", port 80 and no
  // bypass give "--proxy-server=proxy:80 --proxy-bypass-list=<local>"; "<local>" exempts host
  // names without a dot.
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  const QString bypass = proxy.Bypass.trimmed().isEmpty() ? QStringLiteral("<local>") : proxy.Bypass.trimmed();
  flags += QStringLiteral(" --proxy-server=%1:%2 --proxy-bypass-list=%3")
               .arg(proxy.Address.trimmed())
               .arg(proxy.Port)
               .arg(bypass)
               .toUtf8();
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

QString BrowserVersions() {
  return QStringLiteral("Qt WebEngine %1, Chromium %2")
      .arg(QString::fromLatin1(qWebEngineVersion()), QString::fromLatin1(qWebEngineChromiumVersion()));
}

void LogBrowserVersions() {
  if (TAppInfo* info = AppInfo()) info->Log(QStringLiteral("HostedBrowser - Start - ") + BrowserVersions());
}
