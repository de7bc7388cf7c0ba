/*
 * Loads one web page in an invisible browser and then disposes of that browser. Navigate starts
 * the overall limit, the end of the load starts a shorter delay, and whichever timer fires first
 * runs TearDown.
 */
#include "web/bureau/TVKBrowserLogger.h"

#include <QWebEnginePage>

#include "web/browser/HostedBrowserPage.h"
#include "web/webmacro/WebSettings.h"

TTVKBrowserLogger::TTVKBrowserLogger(QObject* owner) : QObject(owner) {
  // An owner that is no widget leaves the browser without a parent; it is then not shown, as it
  // would become a window of its own.
  auto* parentWidget = qobject_cast<QWidget*>(owner);
  browser_ = new THostedBrowser(parentWidget);
  browser_->Silent = true;
  browser_->setFocusPolicy(Qt::NoFocus);
  browser_->setGeometry(-1000, -1000, 1, 1);
  if (parentWidget) browser_->show();
  teardown_.setSingleShot(true);
  teardown_.setInterval(kTeardownDelayMs);
  limit_.setSingleShot(true);
  limit_.setInterval(kLoadLimitMs);
  connect(&teardown_, &QTimer::timeout, this, &TTVKBrowserLogger::TearDown);
  connect(&limit_, &QTimer::timeout, this, &TTVKBrowserLogger::TearDown);
  // A failed load ends the wait as well: the browser never stays behind.
  connect(browser_->Page(), &QWebEnginePage::loadFinished, this, [this] { teardown_.start(); });
}

// The QPointer is null when TearDown has run or the parent widget has already deleted the browser,
// and deleting null does nothing.
TTVKBrowserLogger::~TTVKBrowserLogger() { delete browser_.data(); }

void TTVKBrowserLogger::Navigate(const QString& address) {
  if (navigated_ || !browser_ || address.isEmpty()) return;
  navigated_ = true;
  limit_.start();
  browser_->Navigate(address);
}

void TTVKBrowserLogger::TearDown() {
  // Both timers stop so that the other one cannot fire later. The pointer is cleared before the
  // signal, so a receiver already sees Browser() as null.
  teardown_.stop();
  limit_.stop();
  if (!browser_) return;
  browser_->hide();
  browser_->setParent(nullptr);
  browser_->deleteLater();
  browser_.clear();
  emit BrowserGone();
}

QString MaintenancePageAddress(const QString& server, const QString& page) {
  if (page.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
      page.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
    return page;
  return ServerAddress(server, QStringLiteral("/webapps/maintenance/") + page);
}

void LogWebPage(QObject* owner, const QString& page) {
  const QString server = ProgramWebSettings().MaintenanceServer;
  if (server.isEmpty() || page.isEmpty()) return;
  // The logger outlives its browser and stays until its owner deletes it.
  auto* logger = new TTVKBrowserLogger(owner);
  logger->Navigate(MaintenancePageAddress(server, page));
}
