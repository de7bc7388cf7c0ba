// The embedded browser: load reports of frames and the top document, the script bridge,
// navigation and new-window events, the page's dialogs, options and printing.
#include <QFile>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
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
  // The answer is shared with the callback rather than kept on the stack, because the callback may
  // run after the wait below has given up and this function has returned.
  struct Answer {
    bool done = false;
    QVariant value;
  };
  auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  // Becomes null once the loop is destroyed, so a late answer fills the shared record without
  // calling quit on a dead object.
  QPointer<QEventLoop> guard(&loop);
  browser.Page()->runJavaScript(script, QWebEngineScript::MainWorld, [answer, guard](const QVariant& v) {
    answer->done = true;
    answer->value = v;
    if (guard) guard->quit();
  });
  QTimer limit;
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(10000);
  // A quit before exec would be lost, so the loop is entered only while no answer has come. After
  // ten seconds the timer ends the wait: the test fails but goes on, and the caller gets an
  // invalid QVariant.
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
  // Raised while a frame's handler waits for its title. Another report delivered during that wait
  // would find 1 here and fail the check at the top of the handler.
  int handling = 0;        // and no other report reaches a handler still at work
  QObject::connect(browser.get(), &TCustomHostedBrowser::DocumentComplete,
                   [&](bool top, const QString& name, const QUrl&) {
                     EXPECT_EQ(handling, 0) << qPrintable(name);
                     reports << (top ? QStringLiteral("TOP") : name);
                     if (top) return;
                     ++handling;
                     // As long as a load may take: a loaded machine answers late. Nothing
                     // may leave a slot, so a page that never answers fails here.
                     try {
                       titlesSeen << browser->Bridge().EvaluateSync(QStringLiteral("document.title"), 20000).toString();
                     } catch (const EWebPageError& e) {
                       ADD_FAILURE() << qPrintable(e.Message());
                     }
                     --handling;
                   });
  ASSERT_TRUE(Load(QStringLiteral("/frames.html")));
  // Three frames and the top document. The count is asserted, since the lines below take the last
  // report and the range before it, which an empty list does not have.
  ASSERT_EQ(reports.size(), 4) << qPrintable(reports.join(' '));
  // Each frame's handler asked for document.title and must get the top document's title, not its
  // own frame's.
  EXPECT_EQ(titlesSeen, QStringList(3, QStringLiteral("Frames")));
  EXPECT_EQ(reports.last(), QStringLiteral("TOP"));
  // Compared as a set because the frames may finish in differing order; the one order required
  // among them is checked next.
  EXPECT_EQ(QSet<QString>(reports.begin(), reports.end() - 1),
            (QSet<QString>{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("inner")}));
  EXPECT_LT(reports.indexOf(QStringLiteral("inner")), reports.indexOf(QStringLiteral("left")));
  EXPECT_EQ(browser->ReadyState(), 4);

  EXPECT_EQ(browser->Bridge().EvaluateSync(QStringLiteral("document.title")).toString(), QStringLiteral("Frames"));
  EXPECT_EQ(browser->Bridge().EvaluateSync(QStringLiteral("navigator.userAgent")).toString(),
            QStringLiteral("KelvorTest/1.0"));
  // The page's own scripts never see the bridge, and spoiling their own global changes nothing.
  EXPECT_EQ(RunAsPage(*browser, QStringLiteral("window.pageSawBridge")).toString(), QStringLiteral("undefined"));
  // Three frames reported above, yet 2 is expected here: the count does not take in every frame
  // below the top document.
  EXPECT_EQ(GetFrameCount(TBrowserRef(browser.get())), 2);
  // A page busy for longer than the time allowed does not answer in time.
  try {
    // The script spins for 400 ms against an allowance of 50 ms, so the call has to leave by the
    // exception; returning a value is the failure.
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
  // The count is read with no wait in between, so NewWindow2 must have been raised and answered
  // before ClickElement returns.
  ClickElement(link);
  EXPECT_EQ(newWindows, 1);

  TWebElement company;
  ASSERT_TRUE(FindPageElement(top, QStringLiteral("company"), QStringLiteral("company"), QString(),
                              QStringLiteral("input"), QStringLiteral("text"), QString(), QString(), company));
  // The ampersand separates fields in form data and starts an entity in HTML, so the text comes
  // back whole only if it is encoded properly on the way out and in the echoed page.
  SetInputValue(company, QStringLiteral("Smith & Sons"));
  TWebElement next;
  ASSERT_TRUE(FindPageElement(top, QString(), QString(), QString(), QStringLiteral("INPUT"), QStringLiteral("submit"),
                              QStringLiteral("Next"), QString(), next));
  // Created before the click, because the load could end while ClickElement is still at work.
  // WaitForLoad accepts a signal the spy already holds.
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
  // Both BeforeNavigate2 handlers run for this address. The first only records it; the second sets
  // cancel because the path ends in "tables.html", and the browser must keep its present address.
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
  // The page changes its title after its alert, so the change shows that the script ran on past a
  // dialog nobody was shown. The spy precedes the click since the title may change before
  // ClickElement returns.
  QSignalSpy titles(browser->Page(), &QWebEnginePage::titleChanged);
  ClickElement(button);
  ASSERT_TRUE(!titles.isEmpty() || titles.wait(10000));
  EXPECT_EQ(browser->title(), QStringLiteral("After alert"));
  EXPECT_TRUE(interaction.messages.empty());

  browser->DialogBoxes.DisableAll = false;
  // One answer is enough for the two dialogs below: the alert is recorded as a message and only
  // the confirm asks a question.
  interaction.answers = {true};
  // A script's result is that of its last expression, here confirm, so true means the queued
  // answer travelled back into the page.
  EXPECT_TRUE(RunAsPage(*browser, QStringLiteral("alert('Shown'); confirm('Sure?')")).toBool());
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Shown")});
  EXPECT_EQ(interaction.questions, QStringList{QStringLiteral("Sure?")});
}

TEST_F(BrowserTest, TheBridgeAnswersWithThePagesScriptsOffAndPrintsToPdf) {
  // The present options are read, extended and set back, so the others keep their values. This
  // comes before the load so that the page starts with its scripts off.
  TDownloadControlOptions options = browser->DownloadOptions();
  options.insert(TDownloadControlOption::DontExecuteScripts);
  browser->SetDownloadOptions(options);
  ASSERT_TRUE(Load(QStringLiteral("/frames.html")));
  // typeof yields a string wherever a script runs, even for a missing name. An invalid QVariant
  // therefore shows that nothing ran in the page's world, while the callback was still called.
  EXPECT_EQ(RunAsPage(*browser, QStringLiteral("typeof window.pageSawBridge")), QVariant());
  const TBrowserRef top(browser.get());
  // Page text, including that of a frame, and the element search below must work without the
  // page's world.
  EXPECT_TRUE(GetPageText(top, true, true).contains(QStringLiteral("Left frame text")));
  TWebElement who;
  EXPECT_TRUE(FindPageElement(top, QStringLiteral("who"), QStringLiteral("who"), QString(), QStringLiteral("INPUT"),
                              QStringLiteral("text"), QString(), QString(), who));

  bool handled = false;
  QObject::connect(browser.get(), &TCustomHostedBrowser::TranslateAccelerator, [&](QKeyEvent* key, bool* h) {
    handled = key->key() == Qt::Key_F5;
    *h = handled;
  });
  // The web view takes its input through the child widget that is its focus proxy, so keys are
  // sent there and not to the browser widget. sendEvent delivers at once, so the result can be
  // read straight after it.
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

  // The percentage is capped at 500, which is the factor 5.0, the largest zoom Qt WebEngine
  // accepts.
  browser->SetZoomPercent(1000);
  EXPECT_EQ(browser->ZoomPercent(), 500);
  EXPECT_DOUBLE_EQ(browser->zoomFactor(), 5.0);
}

TEST_F(BrowserTest, MovesSizesAndCloseOfAWindowThePageOpenedReachTheOwner) {
  // Chromium lets a page move, size and close only a window it opened.
  ASSERT_TRUE(Load(QStringLiteral("/form.html")));
  // Sharing the profile puts the popup's requests under the same guard, which is installed on the
  // profile. As a local the popup is destroyed before TearDown releases the browser it was given
  // the profile from.
  THostedBrowser popup(nullptr, browser->Profile());
  popup.resize(300, 300);
  popup.show();
  QObject::connect(browser.get(), &TCustomHostedBrowser::NewWindow2,
                   [&](TCustomHostedBrowser** target, bool*) { *target = &popup; });
  QSignalSpy opened(popup.Page(), &QWebEnginePage::loadFinished);
  // The window is kept in the page's global w for the later scripts to address. The closing 1
  // makes the script's result a plain number instead of a window object.
  RunAsPage(*browser, QStringLiteral("window.w = window.open('/tables.html', 'w', 'width=300,height=300'); 1"));
  ASSERT_TRUE(WaitForLoad(opened));
  QSignalSpy moves(&popup, &TCustomHostedBrowser::Move);
  QSignalSpy sizes(&popup, &TCustomHostedBrowser::Resize);
  // Takes the oldest unread signal, waiting up to ten seconds for one. A timeout gives an empty
  // list, which fails the comparison, where takeFirst on an empty spy would be invalid. Since each
  // signal is consumed, a spy left non-empty reveals an extra report.
  auto next = [](QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(10000) ? spy.takeFirst() : QVariantList(); };

  // Floating, the page's moves and sizes are the window's, by absolute values or by offsets.
  popup.FloatingHosting = true;
  RunAsPage(*browser, QStringLiteral("w.moveTo(40, 50)"));
  EXPECT_EQ(next(moves), (QVariantList{40, 50}));
  EXPECT_EQ(popup.frameGeometry().topLeft(), QPoint(40, 50));
  RunAsPage(*browser, QStringLiteral("w.resizeTo(500, 400)"));
  EXPECT_EQ(next(sizes), (QVariantList{500, 400}));
  EXPECT_EQ(popup.frameGeometry().size(), QSize(500, 400));
  RunAsPage(*browser, QStringLiteral("w.moveBy(30, 20)"));
  // Offsets are reported as the resulting position: 40 + 30 and 50 + 20 give 70, 70. The size must
  // stay as it was, with no size report.
  EXPECT_EQ(next(moves), (QVariantList{70, 70}));
  EXPECT_EQ(popup.frameGeometry(), QRect(70, 70, 500, 400));
  EXPECT_TRUE(sizes.isEmpty());

  // Otherwise they are only reported.
  popup.FloatingHosting = false;
  RunAsPage(*browser, QStringLiteral("w.resizeBy(-100, -100)"));
  // The report carries the size asked for, 500 - 100 by 400 - 100, while the window keeps its 500
  // by 400.
  EXPECT_EQ(next(sizes), (QVariantList{400, 300}));
  EXPECT_EQ(popup.frameGeometry(), QRect(70, 70, 500, 400));

  // window.close asks first; refused, the window stays.
  bool allow = false;
  int asked = 0;
  QObject::connect(&popup, &THostedBrowser::CloseQuery, [&](bool* canClose) {
    ++asked;
    *canClose = allow;
  });
  QSignalSpy closeRequests(popup.Page(), &QWebEnginePage::windowCloseRequested);
  // Run in the popup itself, unlike the moves and sizes, which its opener's page asked for through
  // w.
  RunAsPage(popup, QStringLiteral("window.close()"));
  ASSERT_TRUE(!closeRequests.isEmpty() || closeRequests.wait(10000));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(popup.isVisible());
  allow = true;
  RunAsPage(popup, QStringLiteral("window.close()"));
  // The spy still holds the refused request, so the second one brings it to two; the wait is
  // needed only if it has not arrived yet.
  ASSERT_TRUE(closeRequests.size() == 2 || closeRequests.wait(10000));
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(popup.isVisible());
}

TEST_F(BrowserTest, KeysAndClicksReachTheOwnerFirstAndTextSizeZooms) {
  ASSERT_TRUE(Load(QStringLiteral("/form.html")));
  QWidget* proxy = browser->focusProxy();
  ASSERT_NE(proxy, nullptr);
  QStringList keys;
  QObject::connect(browser.get(), &THostedBrowser::KeyDown, [&](int* key, Qt::KeyboardModifiers shift, int) {
    // The key comes by pointer so that the handler can change it. It is recorded before B is set
    // to zero, which is why the list still shows B going down.
    keys << QStringLiteral("down %1%2").arg(*key).arg(shift & Qt::ShiftModifier ? "+shift" : "");
    if (*key == Qt::Key_B) *key = 0;  // kept from the page
  });
  QObject::connect(browser.get(), &THostedBrowser::KeyUp,
                   [&](int* key, Qt::KeyboardModifiers, int) { keys << QStringLiteral("up %1").arg(*key); });
  bool accelerated = false;
  QObject::connect(browser.get(), &TCustomHostedBrowser::TranslateAccelerator,
                   [&](QKeyEvent* key, bool*) { accelerated = accelerated || key->key() == Qt::Key_B; });
  // The field shows what it took in the title, so the test can wait for the last key.
  RunAsPage(*browser, QStringLiteral("var f = document.getElementById('company');"
                                     "f.oninput = function() { document.title = f.value; }; f.focus();"));
  QSignalSpy titles(browser->Page(), &QWebEnginePage::titleChanged);
  for (const auto& [key, text] : {std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_B, "b"}, std::pair{Qt::Key_C, "c"}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString::fromLatin1(text));
    QCoreApplication::sendEvent(proxy, &press);
    QCoreApplication::sendEvent(proxy, &release);
  }
  // Checked without waiting: the owner's handlers run inside sendEvent. B's release is still
  // reported although its press was withheld.
  EXPECT_EQ(keys, (QStringList{QStringLiteral("down %1").arg(Qt::Key_A), QStringLiteral("up %1").arg(Qt::Key_A),
                               QStringLiteral("down %1").arg(Qt::Key_B), QStringLiteral("up %1").arg(Qt::Key_B),
                               QStringLiteral("down %1").arg(Qt::Key_C), QStringLiteral("up %1").arg(Qt::Key_C)}));
  EXPECT_FALSE(accelerated);
  // Typing reaches the page asynchronously, and the title passes through "a" first. C was sent
  // last, so once it shows, a B that had slipped through would show as well. The loop gives up
  // after ten seconds without a change.
  while (!browser->title().endsWith(QLatin1Char('c')) && titles.wait(10000)) {
  }
  EXPECT_EQ(browser->title(), QStringLiteral("ac"));

  QList<QVariantList> clicks;
  QObject::connect(browser.get(), &THostedBrowser::Click,
                   [&](int button, int x, int y) { clicks << QVariantList{button, x, y}; });
  QTest::mousePress(proxy, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mouseRelease(proxy, Qt::LeftButton, {}, QPoint(10, 20));
  QTest::mousePress(proxy, Qt::RightButton, {}, QPoint(30, 40));
  QTest::mouseRelease(proxy, Qt::RightButton, {}, QPoint(30, 40));
  // The left button is reported as 0 and the right as 1, once for each press and release, with the
  // position unchanged.
  EXPECT_EQ(clicks, (QList<QVariantList>{{0, 10, 20}, {1, 30, 40}}));

  // The text size zooms the page by its share of the medium size, on top of the zoom.
  struct Case {
    int textSize, zoomPercent, expectedTextSize;
    double factor;
  };
  // The factor is the zoom times the text size's share of 12: size 4 gives 16/12, size 2 gives
  // 12/12 and size 0 gives 8/12. Size 0 at 150 percent is thus 8/12 * 1.5 = 1.0. Sizes outside 0
  // to 4 are clamped, so 9 acts as 4 and -3 as 0.
  for (const Case& c : {Case{4, 100, 4, 16.0 / 12}, Case{0, 150, 0, 1.0}, Case{9, 100, 4, 16.0 / 12},
                        Case{-3, 100, 0, 8.0 / 12}, Case{2, 100, 2, 1.0}}) {
    TVisualEffects effects = browser->VisualEffects();
    effects.TextSize = c.textSize;
    browser->SetVisualEffects(effects);
    browser->SetZoomPercent(c.zoomPercent);
    EXPECT_EQ(browser->VisualEffects().TextSize, c.expectedTextSize) << c.textSize;
    EXPECT_NEAR(browser->zoomFactor(), c.factor, 1e-9) << c.textSize;
  }
  browser->SetZoomPercent(100);
  TVisualEffects largest = browser->VisualEffects();
  largest.TextSize = 4;
  browser->SetVisualEffects(largest);
  ASSERT_TRUE(Load(QStringLiteral("/tables.html")));
  // The widget is 800 pixels wide and the zoom is 16/12, so the page sees about 600 of its own
  // pixels; 2 are allowed for rounding. The page was loaded after the zoom was set, so the zoom
  // must also hold across a navigation.
  EXPECT_NEAR(RunAsPage(*browser, QStringLiteral("window.innerWidth")).toDouble(), 800 * 12.0 / 16, 2);
}

TEST_F(BrowserTest, PageDialogsCarryTheBrowsersCaptionOrTheNewOne) {
  ASSERT_TRUE(Load(QStringLiteral("/form.html")));
  QStringList captions;
  QObject::connect(browser.get(), &TCustomHostedBrowser::ShowDialog,
                   [&](TPageDialogKind, const QString&, const QString& caption, bool* handled, bool* answer) {
                     // Marking the dialog as handled, with true as its answer, lets the page's
                     // script go on without the program showing anything.
                     captions << caption;
                     *handled = *answer = true;
                   });
  RunAsPage(*browser, QStringLiteral("alert('one')"));
  browser->DialogBoxes.NewCaption = QStringLiteral("Kelvor WC");
  RunAsPage(*browser, QStringLiteral("confirm('two')"));
  // NewCaption keeps its text from the step before, yet with this off the browser's own caption
  // must come back.
  browser->DialogBoxes.ReplaceCaption = false;
  RunAsPage(*browser, QStringLiteral("confirm('three')"));
  EXPECT_EQ(captions, (QStringList{QStringLiteral("JavaScript Alert - ") + server.Origin(), QStringLiteral("Kelvor WC"),
                                   QStringLiteral("JavaScript Confirm - ") + server.Origin()}));
}

