#pragma once
// Records an event with the maker by loading one page of its maintenance web application
// in a hidden browser. Nothing is shown or reported; the browser goes by itself once the
// page has loaded (or failed), and at the latest after a time limit.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "web/browser/HostedBrowser.h"

class TTVKBrowserLogger : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTeardownDelayMs = 2000;  // after the load ends
  static constexpr int kLoadLimitMs = 30000;     // after navigating, whatever happens

  // A 1 x 1 browser out of sight on the owner (when it is a widget), owned by it.
  explicit TTVKBrowserLogger(QObject* owner);
  ~TTVKBrowserLogger() override;

  // Loads the address once; later calls and an empty address do nothing.
  void Navigate(const QString& address);
  THostedBrowser* Browser() const { return browser_; }

 signals:
  void BrowserGone();

 private:
  void TearDown();

  QPointer<THostedBrowser> browser_;
  QTimer teardown_;
  QTimer limit_;
  bool navigated_ = false;
};

// The full address of a page of the maintenance web application: a page holding a web
// address is used as it stands, any other lies under server + "/webapps/maintenance/".
QString MaintenancePageAddress(const QString& server, const QString& page);

// Loads the page in a new logger owned by owner. Does nothing when the program's
// MaintenanceServer setting is empty or the page is.
void LogWebPage(QObject* owner, const QString& page);
