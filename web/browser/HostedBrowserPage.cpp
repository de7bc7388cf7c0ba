/*
 * Passes the web engine's callbacks on to the browser control that owns the page, and lets the
 * script bridge take part in navigation and console output. The control decides on navigation,
 * windows and dialogs; the page itself decides only to refuse bad certificates.
 */
#include "web/browser/HostedBrowserPage.h"

#include <QWebEngineCertificateError>

#include "web/browser/BrowserBridge.h"
#include "web/browser/CustomHostedBrowser.h"

THostedBrowserPage::THostedBrowserPage(QWebEngineProfile* profile, TCustomHostedBrowser* browser)
    : QWebEnginePage(profile, browser), browser_(browser), bridge_(new TBrowserBridge(this)) {
  // A page whose certificate does not hold is never shown.
  connect(this, &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
    // The signal hands over a const reference and rejecting is not const, so a copy is used;
    // copies share the same pending decision.
    QWebEngineCertificateError refused = error;
    refused.rejectCertificate();
  });
}

bool THostedBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  const bool accepted = browser_->PageNavigationRequest(url, type, isMainFrame);
  // The bridge hears only of navigations the control accepted, so a cancelled one leaves its state
  // alone.
  if (accepted) bridge_->NoteNavigationRequest(url, isMainFrame, type == NavigationTypeRedirect);
  return accepted;
}

QWebEnginePage* THostedBrowserPage::createWindow(WebWindowType type) { return browser_->PageNewWindow(type); }

void THostedBrowserPage::javaScriptAlert(const QUrl&, const QString& message) {
  // Alerts and confirmations pass no result pointer; only a prompt has a text to return.
  browser_->PageDialog(TPageDialogKind::Alert, message, QString(), nullptr);
}

bool THostedBrowserPage::javaScriptConfirm(const QUrl&, const QString& message) {
  return browser_->PageDialog(TPageDialogKind::Confirm, message, QString(), nullptr);
}

bool THostedBrowserPage::javaScriptPrompt(const QUrl&, const QString& message, const QString& defaultValue,
                                          QString* result) {
  return browser_->PageDialog(TPageDialogKind::Prompt, message, defaultValue, result);
}

void THostedBrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                                  int lineNumber, const QString& sourceID) {
  // The bridge sees every message first, and one it claims is never reported as a script error. Of
  // the rest, only error level goes on; warnings and plain output are dropped.
  if (bridge_->HandleConsoleMessage(message)) return;
  if (level == ErrorMessageLevel) browser_->PageScriptError(lineNumber, message, sourceID);
}
