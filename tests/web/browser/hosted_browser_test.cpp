// The embedded browser: load reports of frames and the top document, the script bridge,
// navigation and new-window events, the page's dialogs, options and printing.
#include <QFile>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWebEngineScript>
#include <iostream>

#include "BrowserTestKit.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "web/browser/BrowserBridge.h"
#include "web/browser/IESupp.h"

namespace {

// Runs a script in the page's own world, as one of its scripts would.
QVariant RunAsPage(THostedBrowser& browser, const QString& script) {
  struct Answer {
    bool done = false;
    QVariant value;
  };
  auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  QPointer<QEventLoop> guard(&loop);
  browser.Page()->runJavaScript(script, QWebEngineScript::MainWorld, [answer, guard](const QVariant& v) {
    answer->done = true;
    answer->value = v;
    if (guard) guard->quit();
  });
  QTimer limit;
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(10000);
  if (!answer->done) loop.exec();
  EXPECT_TRUE(answer->done) << qPrintable(script);
  return answer->value;
}

}  // namespace

TEST_F(BrowserTest, FramesReportBeforeTheTopDocumentAndTheBridgeStaysThePrograms) {
  std::cout << "Browser: " << qPrintable(BrowserVersions()) << std::endl;
  browser->SetUserAgentMode(TUserAgentMode::uaInternal);
  browser->SetUserAgent(QStringLiteral("KelvorTest/1.0"));
  QStringList reports;
  QStringList titlesSeen;  // a frame's handler may query the page at once
  QObject::connect(browser.get(), &TCustomHostedBrowser::DocumentComplete,
                   [&](bool top, const QString& name, const QUrl&) {
                     reports << (top ? QStringLiteral("TOP") : name);
                     if (!top) titlesSeen << browser->Bridge().EvaluateSync(QStringLiteral("document.title")).toString();
                   });
  ASSERT_TRUE(Load(QStringLiteral("/frames.html")));
  ASSERT_EQ(reports.size(), 4) << qPrintable(reports.join(' '));
  EXPECT_EQ(titlesSeen, QStringList(3, QStringLiteral("Frames")));
  EXPECT_EQ(reports.last(), QStringLiteral("TOP"));
  EXPECT_EQ(QSet<QString>(reports.begin(), reports.end() - 1),
            (QSet<QString>{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("inner")}));
  EXPECT_LT(reports.indexOf(QStringLiteral("inner")), reports.indexOf(QStringLiteral("left")));
  EXPECT_EQ(browser->ReadyState(), 4);

  EXPECT_EQ(browser->Bridge().EvaluateSync(QStringLiteral("document.title")).toString(), QStringLiteral("Frames"));
  EXPECT_EQ(browser->Bridge().EvaluateSync(QStringLiteral("navigator.userAgent")).toString(),
            QStringLiteral("KelvorTest/1.0"));
  // The page's own scripts never see the bridge, and spoiling their own global changes nothing.
  EXPECT_EQ(RunAsPage(*browser, QStringLiteral("window.pageSawBridge")).toString(), QStringLiteral("undefined"));
  EXPECT_EQ(GetFrameCount(TBrowserRef(browser.get())), 2);
  // A page busy for longer than the time allowed does not answer in time.
  try {
    browser->Bridge().EvaluateSync(QStringLiteral("(function(){var t=Date.now();while(Date.now()-t<400){}return 1;})()"), 50);
    ADD_FAILURE() << "a busy page answered";
  } catch (const EWebPageError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The web page did not answer in time."));
  }
}

TEST_F(BrowserTest, ClickedSubmitNavigatesBeforeTheNextStepAndNewWindowsAskFirst) {
  ASSERT_TRUE(Load(QStringLiteral("/form.html")));
  const TBrowserRef top(browser.get());
  QList<QUrl> requests;
  QObject::connect(browser.get(), &TCustomHostedBrowser::BeforeNavigate2,
                   [&](const QUrl& url, bool topDocument, int, bool*) {
                     if (topDocument) requests << url;
                   });
  int newWindows = 0;
  QObject::connect(browser.get(), &TCustomHostedBrowser::NewWindow2, [&](TCustomHostedBrowser**, bool* cancel) {
    ++newWindows;
    *cancel = true;
  });

  TWebElement link;
  ASSERT_TRUE(FindPageElement(top, QStringLiteral("newwin"), QString(), QString(), QStringLiteral("A"), QString(),
                              QStringLiteral("Open a window"), QString(), link));
  ClickElement(link);
  EXPECT_EQ(newWindows, 1);

  TWebElement company;
  ASSERT_TRUE(FindPageElement(top, QStringLiteral("company"), QStringLiteral("company"), QString(),
                              QStringLiteral("input"), QStringLiteral("text"), QString(), QString(), company));
  SetInputValue(company, QStringLiteral("Smith & Sons"));
  TWebElement next;
  ASSERT_TRUE(FindPageElement(top, QString(), QString(), QString(), QStringLiteral("INPUT"), QStringLiteral("submit"),
                              QStringLiteral("Next"), QString(), next));
  QSignalSpy finished(browser->Page(), &QWebEnginePage::loadFinished);
  ClickElement(next);
  // The navigation has begun by the time the click returns.
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].path(), QStringLiteral("/echo"));
  ASSERT_TRUE(WaitForLoad(finished));
  EXPECT_EQ(GetTableCellText(top, QStringLiteral("company"), QStringLiteral("!ORIGIN!"), QStringLiteral("1")),
            QStringLiteral("Smith & Sons"));

  // A navigation the handler cancels never starts.
  QObject::connect(browser.get(), &TCustomHostedBrowser::BeforeNavigate2,
                   [](const QUrl& url, bool, int, bool* cancel) { *cancel = url.path().endsWith("tables.html"); });
  const QUrl before = browser->url();
  NavigateBrowser(top, server.Url(QStringLiteral("/tables.html")));
  EXPECT_EQ(browser->url(), before);
}

TEST_F(BrowserTest, PageDialogsAreAnsweredOrShownThroughTheProgram) {
  RecordingInteraction interaction;
  ASSERT_TRUE(Load(QStringLiteral("/form.html")));
  const TBrowserRef top(browser.get());
  TWebElement button;
  ASSERT_TRUE(FindPageElement(top, QStringLiteral("alerter"), QString(), QString(), QStringLiteral("button"), QString(),
                              QString(), QString(), button));
  browser->DialogBoxes.DisableAll = true;
  QSignalSpy titles(browser->Page(), &QWebEnginePage::titleChanged);
  ClickElement(button);
  ASSERT_TRUE(!titles.isEmpty() || titles.wait(10000));
  EXPECT_EQ(browser->title(), QStringLiteral("After alert"));
  EXPECT_TRUE(interaction.messages.empty());

  browser->DialogBoxes.DisableAll = false;
  interaction.answers = {true};
  EXPECT_TRUE(RunAsPage(*browser, QStringLiteral("alert('Shown'); confirm('Sure?')")).toBool());
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Shown")});
  EXPECT_EQ(interaction.questions, QStringList{QStringLiteral("Sure?")});
}

TEST_F(BrowserTest, TheBridgeAnswersWithThePagesScriptsOffAndPrintsToPdf) {
  TDownloadControlOptions options = browser->DownloadOptions();
  options.insert(TDownloadControlOption::DontExecuteScripts);
  browser->SetDownloadOptions(options);
  ASSERT_TRUE(Load(QStringLiteral("/frames.html")));
  EXPECT_EQ(RunAsPage(*browser, QStringLiteral("typeof window.pageSawBridge")), QVariant());
  const TBrowserRef top(browser.get());
  EXPECT_TRUE(GetPageText(top, true, true).contains(QStringLiteral("Left frame text")));
  TWebElement who;
  EXPECT_TRUE(FindPageElement(top, QStringLiteral("who"), QStringLiteral("who"), QString(), QStringLiteral("INPUT"),
                              QStringLiteral("text"), QString(), QString(), who));

  bool handled = false;
  QObject::connect(browser.get(), &TCustomHostedBrowser::TranslateAccelerator, [&](QKeyEvent* key, bool* h) {
    handled = key->key() == Qt::Key_F5;
    *h = handled;
  });
  ASSERT_NE(browser->focusProxy(), nullptr);
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QCoreApplication::sendEvent(browser->focusProxy(), &f5);
  EXPECT_TRUE(handled);

  TempFolder folder;
  browser->PrintOptions.Orientation = TPrintOrientationOption::poLandScape;
  ASSERT_TRUE(browser->PrintToPdf(folder.file(QStringLiteral("page.pdf"))));
  QFile pdf(folder.file(QStringLiteral("page.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));

  browser->SetZoomPercent(1000);
  EXPECT_EQ(browser->ZoomPercent(), 500);
  EXPECT_DOUBLE_EQ(browser->zoomFactor(), 5.0);
}
