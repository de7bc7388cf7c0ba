#pragma once
// The program's way into the page: one script library in the application world of every
// document (out of reach of the page's own scripts), called synchronously from C++, and
// the load reports each document and frame sends over the console, marked with a secret
// of this page.
#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>

#include "foundation/Exception.h"

// A page that refused or failed a request of the program.
class EWebPageError : public Exception {
 public:
  using Exception::Exception;
};

class TBrowserBridge : public QObject {
  Q_OBJECT
 public:
  static constexpr int kAnswerTimeout = 5000;
  static constexpr int kNavigationStartWait = 500;

  // Installs the library into the page's scripts (the page outlives the bridge).
  explicit TBrowserBridge(QWebEnginePage* page);

  // Runs the script in the application world of the top document and waits for its value
  // in a local event loop; raises "The web page did not answer in time." after the time.
  QVariant EvaluateSync(const QString& script, int timeoutMs = kAnswerTimeout);
  // Calls a function of the library with the arguments (sent as JSON); an error the
  // function throws is raised as EWebPageError with its message.
  QVariant Call(const QString& function, const QVariantList& arguments = {});

  // Handles the message when it is one of the bridge's reports.
  bool HandleConsoleMessage(const QString& message);
  // The page's navigation requests and load starts, as the page class sees them.
  void NoteNavigationRequest(const QUrl& url, bool mainFrame, bool redirect);
  void NoteLoadStarted();
  // Counts navigation requests and load starts; WaitForNavigation waits, at most the
  // time given, until it passes the count taken before a click, submit or navigate.
  quint64 NavigationCount() const { return navigationCount_; }
  void WaitForNavigation(quint64 countBefore, int timeoutMs = kNavigationStartWait);
  // Frame documents requested but not created yet.
  int PendingFrameLoads() const { return pendingFrames_; }

 signals:
  // A document or frame was created or has loaded ("created", "load").
  void FrameReport(const QString& kind, const QString& name, const QUrl& url, bool top);
  void NavigationNoted();

 private:
  QWebEnginePage* page_;
  QString secret_;
  quint64 navigationCount_ = 0;
  int pendingFrames_ = 0;
};
