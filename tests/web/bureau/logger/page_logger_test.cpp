/*
 * Tests that a maintenance page is requested through an off-screen browser, which goes away a set
 * time after its load ends, whether that load succeeded or failed. The fixture answers maintenance
 * paths from a local server and redirects the program's INI source to a temporary file. Its tests
 * write the server address there before calling LogWebPage, then look for the logger among the
 * owner widget's children. The last test checks how page addresses are built, with no browser
 * involved.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QWidget>

#include "../../browser/BrowserTestKit.h"
#include "TempFolder.h"
#include "web/bureau/TVKBrowserLogger.h"
#include "web/webmacro/WebSettings.h"
#include "web/bureau/frmWCRIBComplete.h"

namespace {

class PageLogger : public ::testing::Test, private BrowserApplicationFirst {
 protected:
  PageLogger() {
    server.AddHandler([](const TestPageServer::Request& request) -> std::optional<TestPageServer::Response> {
      if (!request.Path.startsWith(QLatin1String("/webapps/maintenance/"))) return std::nullopt;
      TestPageServer::Response response;
      response.Body = "<html><body>noted</body></html>";
      return response;
    });
  }
  // This body runs before the members are destroyed, so the INI source is put back while the
  // folder it points into still exists.
  ~PageLogger() override { SetProgramIniFileSource(std::move(previous)); }

  // The program's INI file names this maintenance server.
  void SetMaintenanceServer(const QString& address) {
    const QString path = folder.path() + QStringLiteral("/kelvorwc.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("[Web]\r\nMaintenanceServer=" + address + "\r\n").toLatin1());
    // The lambda keeps its own copy of the path because it is called after this function has
    // returned. Call this once per test: a second call would put the first test source into
    // previous, and the destructor would restore that one.
    previous = SetProgramIniFileSource([path] { return path; });
  }

  QStringList MaintenanceRequests() const {
    QStringList out;
    // Requests for other paths are dropped so they cannot upset the exact comparisons. The
    // question mark is added even when the query is empty.
    for (const auto& r : server.Requests())
      if (r.Path.startsWith(QLatin1String("/webapps/maintenance/"))) out << r.Path + QLatin1Char('?') + r.Query;
    return out;
  }

  // Waits for the load to end and then for the browser to go; the time between them.
  static qint64 LoadThenGone(TTVKBrowserLogger& logger, bool& loadOk) {
    // Both spies are attached before the event loop runs, so neither signal can slip past. A
    // timeout in either wait gives -1.
    QSignalSpy loaded(logger.Browser()->Page(), &QWebEnginePage::loadFinished);
    QSignalSpy gone(&logger, &TTVKBrowserLogger::BrowserGone);
    if (!loaded.wait(20000)) return -1;
    loadOk = loaded.first().value(0).toBool();
    QElapsedTimer clock;
    clock.start();
    // Well inside the 30 s limit: only the teardown after the load can end this wait.
    if (!gone.wait(10000)) return -1;
    return clock.elapsed();
  }

  TestPageServer server;
  TempFolder folder;
  TIniFileSource previous;
};

TEST_F(PageLogger, TheAgencysPageIsLoggedOnceAndTheBrowserGoesAfterTheLoad) {
  SetMaintenanceServer(server.Url(QStringLiteral("/")));
  QWidget owner;
  owner.show();
  LogWebPage(&owner, TfrmWCRIBComplete::LogPageName(QStringLiteral("Smith & Sons")));
  auto* logger = owner.findChild<TTVKBrowserLogger*>();
  ASSERT_TRUE(logger);
  EXPECT_EQ(logger->Browser()->parentWidget(), &owner);
  EXPECT_EQ(logger->Browser()->geometry(), QRect(-1000, -1000, 1, 1));
  EXPECT_EQ(logger->Browser()->focusPolicy(), Qt::NoFocus);
  logger->Navigate(QStringLiteral("GeneralDiagnostic.htm?again"));  // a logger loads once
  bool ok = false;
  const qint64 waited = LoadThenGone(*logger, ok);
  EXPECT_TRUE(ok);
  // The clock starts slightly after the load has ended, so the measured time may fall a little
  // short of the full delay; 100 ms allows for that.
  EXPECT_GE(waited, TTVKBrowserLogger::kTeardownDelayMs - 100);
  EXPECT_EQ(logger->Browser(), nullptr);
  // One entry shows that the second Navigate sent nothing. The ampersand in the name arrives as
  // %26, so it does not begin another query parameter.
  EXPECT_EQ(MaintenanceRequests(),
            QStringList({QStringLiteral("/webapps/maintenance/GeneralDiagnostic.htm?topic=WCSubmit&user=Smith%20%26%20Sons")}));
}

TEST_F(PageLogger, ARefusedLoadAlsoEndsTheBrowser) {
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  // Port 0 lets the system pick a free port; closing the listener then leaves an address that
  // refuses connections.
  const quint16 port = closed.serverPort();
  closed.close();
  SetMaintenanceServer(QStringLiteral("http://127.0.0.1:%1").arg(port));
  QWidget owner;
  LogWebPage(&owner, QStringLiteral("GeneralDiagnostic.htm?topic=WCSubmit&user=x"));
  auto* logger = owner.findChild<TTVKBrowserLogger*>();
  ASSERT_TRUE(logger);
  bool ok = true;
  const qint64 waited = LoadThenGone(*logger, ok);
  EXPECT_FALSE(ok);
  EXPECT_GE(waited, TTVKBrowserLogger::kTeardownDelayMs - 100);
}

TEST_F(PageLogger, NothingWithoutAMaintenanceServer) {
  SetMaintenanceServer(QString());
  QWidget owner;
  LogWebPage(&owner, QStringLiteral("GeneralDiagnostic.htm?topic=WCSubmit&user=x"));
  EXPECT_EQ(owner.findChild<TTVKBrowserLogger*>(), nullptr);
  EXPECT_TRUE(MaintenanceRequests().isEmpty());
}

TEST(PageLoggerAddress, RelativePagesLieUnderTheMaintenanceApplication) {
  struct Case {
    const char* server;
    const char* page;
    const char* address;
  };
  // Trailing slashes on the server are dropped before joining, and an absolute address is kept
  // whatever the case of its scheme. "httpnotes.htm" merely begins with "http", so it still counts
  // as relative.
  for (const Case& c : {Case{"http://maint.example", "a.htm?x=1", "http://maint.example/webapps/maintenance/a.htm?x=1"},
                        Case{"http://maint.example//", "a.htm", "http://maint.example/webapps/maintenance/a.htm"},
                        Case{"http://maint.example", "HTTPS://other.example/b.htm", "HTTPS://other.example/b.htm"},
                        Case{"http://maint.example", "httpnotes.htm", "http://maint.example/webapps/maintenance/httpnotes.htm"}})
    EXPECT_EQ(MaintenancePageAddress(QString::fromLatin1(c.server), QString::fromLatin1(c.page)),
              QString::fromLatin1(c.address));
}

}  // namespace
