#pragma once
// What every browser test starts from: the browser suite's start-up before the one
// application object of the test program, the tests' page server, and a browser whose
// profile refuses (and records) every request that would leave this machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QWebEngineProfile>
#include <memory>

#include "LoopbackGuard.h"
#include "PageServer.h"
#include "web/browser/BrowserSupport.h"
#include "web/browser/HostedBrowser.h"
#include "web/browser/HostedBrowserPage.h"

// The application ends before the program does, so WebEngine shuts down in its order.
class BrowserApplication : public ::testing::Environment {
 public:
  void TearDown() override { delete QCoreApplication::instance(); }
};

inline void EnsureBrowserApplication() {
  if (QCoreApplication::instance()) return;
  LoopbackGuard::StartSealedBrowserSuite();
  static int argc = 1;
  static char name[] = "web_browser_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
  ::testing::AddGlobalTestEnvironment(new BrowserApplication);
}

// The application comes before the page server, whose thread needs it.
struct BrowserApplicationFirst {
  BrowserApplicationFirst() { EnsureBrowserApplication(); }
};

class BrowserTest : public ::testing::Test, private BrowserApplicationFirst {
 protected:

  void SetUp() override { browser = NewBrowser(); }
  void TearDown() override {
    browser.reset();
    EXPECT_TRUE(guard.Refused().isEmpty()) << qPrintable(guard.Refused().join(QLatin1Char(' ')));
  }

  std::unique_ptr<THostedBrowser> NewBrowser() {
    auto b = std::make_unique<THostedBrowser>();
    b->Profile()->setUrlRequestInterceptor(&guard);
    b->resize(800, 600);
    b->show();
    return b;
  }

  // Loads the server's page and waits for the load to end; true when it succeeded.
  bool Load(const QString& path, THostedBrowser* on = nullptr) {
    THostedBrowser* b = on ? on : browser.get();
    QSignalSpy finished(b->Page(), &QWebEnginePage::loadFinished);
    b->Navigate(server.Url(path));
    return finished.wait(20000) && finished.last().value(0).toBool();
  }
  // Waits for the next load of the top document to end.
  bool WaitForLoad(QSignalSpy& finished) { return !finished.isEmpty() || finished.wait(20000); }

  TestPageServer server;
  LoopbackGuard guard;
  std::unique_ptr<THostedBrowser> browser;
};
