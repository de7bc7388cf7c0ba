#include "MacroWebRun.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>
#include <cstdio>
#include <memory>

#include "ToolInteraction.h"
#include "foundation/Interaction.h"
#include "foundation/NameValueList.h"
#include "platform/Paths.h"
#include "tests/support/BureauSite.h"
#include "tests/support/LoopbackGuard.h"
#include "tests/support/PageServer.h"
#include "web/browser/BrowserWebPage.h"
#include "web/browser/HostedBrowser.h"
#include "web/browser/HostedBrowserPage.h"
#include "web/webmacro/WebMacro.h"

namespace {

void Out(const QString& text) { std::printf("%s\n", text.toLocal8Bit().constData()); }
void Err(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }


constexpr int kRunLimitMs = 120000;

}  // namespace

int RunWebScript(const QString& urlText, const QString& folder, const QString& file, const QString& inFile, bool serve) {
  TToolInteraction interaction;
  SetInteraction(&interaction);
  std::unique_ptr<TestPageServer> server;
  QString address = urlText;
  if (serve) {
    server = std::make_unique<TestPageServer>(QStringLiteral(KELVOR_SOURCE_DIR "/tests/fixtures/web"));
    BureauSite::Install(*server);
    if (address.startsWith(QLatin1Char('/'))) address = server->Url(address);
  }
  const QUrl url(address);
  if (!url.isValid() || !LoopbackGuard::IsLoopbackHost(url.host())) {
    Err(QStringLiteral("Only an address of this machine (127.0.0.1, localhost or ::1) is opened: %1").arg(urlText));
    return 1;
  }
  QStringList dataIn, dataOut;
  if (!inFile.isEmpty() && !TNameValueList(dataIn).LoadFromFile(platform::resolveCaseInsensitive(inFile))) {
    Err(QStringLiteral("The data-in file %1 cannot be read.").arg(inFile));
    return 1;
  }
  LoopbackGuard guard(true);
  THostedBrowser browser;
  browser.Profile()->setUrlRequestInterceptor(&guard);
  browser.DialogBoxes.DisableAll = true;
  browser.resize(1024, 768);
  browser.show();
  QSignalSpy loaded(browser.Page(), &QWebEnginePage::loadFinished);
  browser.Navigate(url.toString());
  if (!loaded.wait(30000) || !loaded.last().value(0).toBool()) {
    Err(QStringLiteral("The page %1 could not be loaded.").arg(url.toString()));
    return 1;
  }

  TWebMacro macro;
  TBrowserWebPage page(&browser);
  macro.SetWebPage(&page);
  macro.DataIn = &dataIn;
  macro.DataOut = &dataOut;
  macro.BureauServer = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
  macro.SetScriptsFolder(folder);
  macro.SetScriptFileName(file);
  macro.OnCallback = [](TMacro&, const QString& identifier, QStringList*, QStringList*) {
    Out(QStringLiteral("Callback: ") + identifier);
  };
  if (!QFileInfo(platform::resolveCaseInsensitive(macro.GetScriptsFolder() + file)).isFile()) {
    Err(QStringLiteral("The script \"%1\" is not installed.").arg(QFileInfo(file).completeBaseName()));
    return 1;
  }
  // The start notice, with an empty data-in list.
  QStringList noData, noOut;
  Out(QStringLiteral("Callback: BROWSER_RUN"));
  QEventLoop loop;
  bool stopped = false;
  macro.OnStop = [&](TMacro&) {
    stopped = true;
    loop.quit();
  };
  QObject::connect(&browser, &TCustomHostedBrowser::DocumentComplete, [&](bool top) {
    if (top && macro.IsRunning()) macro.Resume();
  });
  try {
    macro.Run();
  } catch (const std::exception& e) {
    Err(QString::fromLocal8Bit(e.what()));
    return 1;
  }
  QTimer limit;
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(kRunLimitMs);
  if (!stopped && macro.IsRunning()) loop.exec();
  macro.SetWebPage(nullptr);
  for (const QString& line : dataOut) Out(line);
  SetInteraction(nullptr);
  return !stopped || macro.Halted() || macro.StopReason() != msrNone || interaction.errorShown ? 2 : 0;
}
