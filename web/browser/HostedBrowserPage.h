#pragma once
// The browser's own page: it hands navigation requests, new windows, the page's dialogs,
// console messages and certificate errors to the browser control that shows it, and
// carries the script bridge.
#include <QWebEnginePage>

class TCustomHostedBrowser;
class TBrowserBridge;

class THostedBrowserPage : public QWebEnginePage {
  Q_OBJECT
 public:
  THostedBrowserPage(QWebEngineProfile* profile, TCustomHostedBrowser* browser);

  TBrowserBridge& Bridge() const { return *bridge_; }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptAlert(const QUrl& securityOrigin, const QString& message) override;
  bool javaScriptConfirm(const QUrl& securityOrigin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& securityOrigin, const QString& message, const QString& defaultValue,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                const QString& sourceID) override;

 private:
  TCustomHostedBrowser* browser_;
  TBrowserBridge* bridge_;
};
