// The macro window on the tests' page server, through RunMacroBrowser as the program calls
// it: the start notice and the script's callbacks, how a run ends by its stop reason, the
// data-collection form, Stop, and a page that opens a new window.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "BrowserTestKit.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "foundation/NameValueLines.h"
#include "web/webmacro/WebMacro.h"
#include "web/webmacro/ui/MacroBrowser.h"
#include "web/webmacro/ui/frameMacroBrowser.h"
#include "web/webmacro/ui/frmCollectMacroData.h"
#include "web/webmacro/ui/frmMacroBrowser.h"

namespace {

constexpr int kRunWaitMs = 30000;

const QString kElementNotFound = QStringLiteral(
    "The Webpage is different than what we expected so we couldn't find the field or button we were looking for.  "
    "Please try the process again");

// One Command element of a script file.
QString ScriptCommand(int objectType, int commandType, const QList<QPair<QString, QString>>& elements) {
  QString xml = QStringLiteral("<Command><ObjectType>%1</ObjectType><CommandType>%2</CommandType>")
                    .arg(objectType)
                    .arg(commandType);
  for (const auto& [name, value] : elements) xml += QStringLiteral("<%1>%2</%1>").arg(name, value.toHtmlEscaped());
  return xml + QStringLiteral("</Command>");
}
QString CallbackStep(const QString& identifier) { return ScriptCommand(214, 214, {{"Identifier", identifier}}); }
QString SetStep(const QString& name, const QString& value) {
  return ScriptCommand(209, 209, {{"VarName", name}, {"VarValue", value}});
}
QString ClickStep(const QString& tag, const QString& id) {
  return ScriptCommand(201, 201, {{"Tagname", tag}, {"ElementID", id}, {"Name", id}});
}

}  // namespace

struct RecordedMacroCallback {
  QString identifier;
  bool hasDataIn;
  QStringList dataIn;
  QStringList dataOut;
};

class MacroBrowser : public ::testing::Test, private BrowserApplicationFirst {
 protected:
  void SetUp() override {
    SetMacroBrowserProfileHook([this](QWebEngineProfile* profile) { profile->setUrlRequestInterceptor(&guard); });
    SetMacroBrowserBureauServer(server.Origin());
  }
  void TearDown() override {
    SetMacroBrowserProfileHook({});
    SetMacroBrowserBureauServer(QString());
    EXPECT_TRUE(guard.Refused().isEmpty()) << qPrintable(guard.Refused().join(QLatin1Char(' ')));
  }

  // A script file of the scripts folder; with a start address the run opens it first.
  void WriteScript(const QString& id, const QStringList& commands, const QString& startUrl = QString()) {
    QFile file(scripts.file(id + QStringLiteral(".xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Macro><UseCurrentURL>%1</UseCurrentURL>"
                              "<StartURL>%2</StartURL><Commands>%3</Commands></Macro>\n")
                   .arg(startUrl.isEmpty() ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), startUrl,
                        commands.join(QString()))
                   .toUtf8());
  }

  // Runs the script in the window as the bureau submission does (auto-play, no chooser).
  void Run(const QString& id, bool closeWhenFinished = false, bool followNewWindow = false) {
    RunMacroBrowser(scripts.path(), id, dataIn, dataOut, 0,
                    [this](TMacro&, const QString& identifier, QStringList* in, QStringList* out) {
                      callbacks.push_back({identifier, in != nullptr, in ? *in : QStringList(), out ? *out : QStringList()});
                    },
                    0, QString(), 2, false, true, closeWhenFinished, false, followNewWindow, true);
  }

  QStringList Identifiers() const {
    QStringList ids;
    for (const auto& c : callbacks) ids << c.identifier;
    return ids;
  }

  // A window of the test's own rather than RunMacroBrowser's: its frame on the script, with
  // what more sets before the frame is set up, and the callbacks recorded.
  void SetUpFrame(TframeMacroBrowser& frame, const QString& id, const std::function<void()>& more = {}) {
    frame.ScriptsFolder = scripts.path();
    frame.ScriptID = id;
    frame.DataIn = &dataIn;
    frame.DataOut = &dataOut;
    if (more) more();
    frame.Setup();
    frame.Macro().OnCallback = [this](TMacro&, const QString& identifier, QStringList*, QStringList*) {
      callbacks.push_back({identifier, false, {}, {}});
    };
  }

  static TframeMacroBrowser& Frame(QDialog& window) { return *static_cast<TfrmMacroBrowser&>(window).MacroFrame(); }

  // Answers the window: waits until its run has ended and lets the test look at it, then
  // closes it when it is still open.
  void WhenRunEnds(std::function<void(QDialog&, TframeMacroBrowser&)> check) {
    script.answer(QStringLiteral("frmMacroBrowser"), [check](QDialog& window) {
      TframeMacroBrowser& frame = Frame(window);
      QSignalSpy ended(&frame, &TframeMacroBrowser::RunEnded);
      ASSERT_TRUE(ended.wait(kRunWaitMs + 15000)) << "the run did not end";
      check(window, frame);
      if (window.isVisible()) window.reject();
    });
  }

  TestPageServer server;
  LoopbackGuard guard;
  RecordingInteraction interaction;
  ModalScript script;
  TempFolder scripts;
  QStringList dataIn, dataOut;
  std::vector<RecordedMacroCallback> callbacks;
};

// The run asks for the missing value, gives the start notice and the script's callbacks,
// shows "Finished" and stays open; a script that sets CLOSE_UI to "1" closes the window;
// a script ID that is not installed plays nothing; a failing command shows an error.
TEST_F(MacroBrowser, RunsToItsEndAndClosesOnlyWhenTheScriptAsks) {
  WriteScript(QStringLiteral("flow"),
              {CallbackStep("FIRST"),
               ScriptCommand(201, 200,
                             {{"Tagname", "INPUT"}, {"ElementID", "company"}, {"Name", "company"}, {"ElementType", "text"},
                              {"ExternalDataID", "COMPANY"}, {"ExternalDataDescription", "Company name"},
                              {"ExternalDataAlways", "1"}}),
               CallbackStep("SECOND"), SetStep("DONE", "1")},
              QStringLiteral("/form.html"));
  // The field is left empty: asked whether to go on anyway, the user says yes.
  script.answer(QStringLiteral("frmCollectMacroData"), [](QDialog& form) {
    static_cast<TfrmCollectMacroData&>(form).BuildRows();
    ModalScript::clickButton(form, QStringLiteral("btnDone"));
  });
  interaction.answers = {true};
  const QString printed = scripts.file(QStringLiteral("printed.pdf"));
  script.answer(QStringLiteral("PrintDialog"), [&](QDialog& dialog) {
    QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printed);
    // Accepted as the dialog's OK would be, without its page settings replacing these.
    dialog.setResult(QDialog::Accepted);
    dialog.hide();
  });
  WhenRunEnds([&](QDialog& window, TframeMacroBrowser& frame) {
    EXPECT_EQ(frame.lblProgress->text(), QStringLiteral("Finished"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Web Browser Scripting"));
    EXPECT_FALSE(frame.lstMacros->isVisible());
    EXPECT_FALSE(frame.btnPlay->isVisible());
    // Auto-play runs on the first showing only.
    window.hide();
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(callbacks.size(), 3u);
    frame.btnPrint->click();
    EXPECT_GT(QFileInfo(printed).size(), 0);
    // The fill left the focus in the company field: Backspace edits there; the history
    // keys never reach the page.
    bool handled = false;
    QObject::connect(frame.WB, &TCustomHostedBrowser::TranslateAccelerator,
                     [&](QKeyEvent*, bool* answer) { handled = *answer; });
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(frame.WB->focusProxy(), &backspace);
    EXPECT_FALSE(handled);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QCoreApplication::sendEvent(frame.WB->focusProxy(), &back);
    EXPECT_TRUE(handled);
    // A double click on the label opens the bureau's login page.
    QSignalSpy loaded(frame.WB->Page(), &QWebEnginePage::loadFinished);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(frame.Label1, &click);
    ASSERT_TRUE(loaded.wait(kRunWaitMs));
    EXPECT_EQ(frame.WB->url().path(), QStringLiteral("/mass/Products/Membership/login.aspx"));
  });
  Run(QStringLiteral("flow"));
  ASSERT_EQ(Identifiers(), (QStringList{"BROWSER_RUN", "FIRST", "SECOND"}));
  EXPECT_TRUE(callbacks[0].hasDataIn);
  EXPECT_TRUE(callbacks[0].dataIn.isEmpty());
  EXPECT_EQ(callbacks[0].dataOut, QStringList{"flow"});
  EXPECT_EQ(TNameValueLines(dataIn).Lines(), QStringList{"COMPANY= "});
  EXPECT_EQ(TNameValueLines(dataOut).Value(QStringLiteral("DONE")), QStringLiteral("1"));
  EXPECT_TRUE(server.RequestedPaths().contains(QStringLiteral("/form.html")));

  WriteScript(QStringLiteral("closing"), {SetStep("CLOSE_UI", "1")});
  script.answer(QStringLiteral("frmMacroBrowser"), [](QDialog& window) {
    QSignalSpy closed(&window, &QDialog::finished);
    ASSERT_TRUE(closed.wait(kRunWaitMs));
    EXPECT_EQ(window.result(), QDialog::Accepted);
  });
  Run(QStringLiteral("closing"));

  callbacks.clear();
  WhenRunEnds([](QDialog& window, TframeMacroBrowser&) { EXPECT_TRUE(window.isVisible()); });
  Run(QStringLiteral("nowhere"));
  EXPECT_TRUE(callbacks.empty());
  EXPECT_EQ(interaction.texts().last(), QStringLiteral("The script \"nowhere\" is not installed."));

  // Without a bureau server an address beginning "/" is not opened: the run halts.
  SetMacroBrowserBureauServer(QString());
  WriteScript(QStringLiteral("halting"),
              {CallbackStep("FIRST"), ScriptCommand(201, 202, {{"Link", "/form.html"}}), CallbackStep("NEVER")});
  const QString noServer = QStringLiteral("The setting \"BureauServer\" of section \"Web\" is empty.");
  WhenRunEnds([&](QDialog& window, TframeMacroBrowser& frame) {
    EXPECT_EQ(frame.lblProgress->text(), QStringLiteral("Error has occurred"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(interaction.texts().last(), noServer);
    // The login page is not opened either.
    const qsizetype shown = interaction.messages.size();
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(frame.Label1, &click);
    ASSERT_EQ(interaction.messages.size(), size_t(shown + 1));
    EXPECT_EQ(interaction.texts().last(), noServer);
  });
  Run(QStringLiteral("halting"), true);
  EXPECT_EQ(Identifiers(), (QStringList{"BROWSER_RUN", "FIRST"}));
}

// An element that never comes halts the run after its seek: the message, and the window stays.
TEST_F(MacroBrowser, AMissingElementShowsTheMessageAndKeepsTheWindow) {
  WriteScript(QStringLiteral("missing"), {ClickStep("INPUT", "nowhere"), CallbackStep("NEVER")},
              QStringLiteral("/form.html"));
  WhenRunEnds([&](QDialog& window, TframeMacroBrowser& frame) {
    EXPECT_EQ(frame.lblProgress->text(), QStringLiteral("Error has occurred"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(interaction.texts(), QStringList{kElementNotFound});
  });
  Run(QStringLiteral("missing"), true);
  EXPECT_EQ(Identifiers(), QStringList{"BROWSER_RUN"});
}

// Stop while the run waits for its page: No leaves it waiting (the page resumes it, not the
// answer); Yes aborts it, and the window stays open.
TEST_F(MacroBrowser, StopWhileWaitingAsksAndAborts) {
  WriteScript(QStringLiteral("waiting"), {CallbackStep("AFTER")}, QStringLiteral("/form.html?delay=8000"));
  interaction.answers = {false, true};
  script.answer(QStringLiteral("frmMacroBrowser"), [&](QDialog& window) {
    TframeMacroBrowser& frame = Frame(window);
    QSignalSpy navigating(frame.WB, &TCustomHostedBrowser::BeforeNavigate2);
    QSignalSpy ended(&frame, &TframeMacroBrowser::RunEnded);
    ASSERT_TRUE(navigating.wait(kRunWaitMs));
    ASSERT_TRUE(frame.Macro().IsPaused());
    frame.btnStop->click();
    EXPECT_TRUE(frame.Macro().IsRunning());
    EXPECT_TRUE(frame.Macro().IsPaused());
    EXPECT_EQ(Identifiers(), QStringList{"BROWSER_RUN"});
    frame.btnStop->click();
    ASSERT_TRUE(ended.wait(kRunWaitMs));
    EXPECT_EQ(frame.lblProgress->text(), QStringLiteral("Aborted"));
    EXPECT_TRUE(window.isVisible());
    window.reject();
  });
  Run(QStringLiteral("waiting"), true);
  EXPECT_EQ(interaction.questions.size(), 2);
  EXPECT_EQ(Identifiers(), QStringList{"BROWSER_RUN"});
}

// A link that opens a window: the script goes on there with its next command, and the call
// returns only once that window has closed too.
TEST_F(MacroBrowser, FollowsTheScriptIntoANewWindowAndReturnsAfterIt) {
  WriteScript(QStringLiteral("popup"),
              {ScriptCommand(201, 201, {{"Tagname", "A"}, {"ElementID", "newwin"}, {"Value", "Open a window"}}),
               ScriptCommand(202, 202, {{"ScrapeType", "3"}, {"FirstCondition", "Inner frame"}, {"ValueName", "INNER"}}),
               CallbackStep("IN_COPY"), SetStep("CLOSE_UI", "1")},
              QStringLiteral("/popup.html"));
  script.answer(QStringLiteral("frmMacroBrowser"), [](QDialog& window) {
    QSignalSpy closed(&window, &QDialog::finished);
    ASSERT_TRUE(closed.wait(kRunWaitMs));
    EXPECT_EQ(Frame(window).lblProgress->text(), QStringLiteral("Finished"));
  });
  Run(QStringLiteral("popup"), true, true);
  EXPECT_EQ(Identifiers(), (QStringList{"BROWSER_RUN", "IN_COPY"}));
  EXPECT_EQ(TNameValueLines(dataOut).Value(QStringLiteral("INNER")), QStringLiteral("1"));
  EXPECT_EQ(TNameValueLines(dataOut).Value(QStringLiteral("CLOSE_UI")), QStringLiteral("1"));
  EXPECT_TRUE(server.RequestedPaths().contains(QStringLiteral("/frame_inner.html")));
  EXPECT_TRUE(interaction.messages.empty()) << qPrintable(interaction.texts().join(QLatin1Char('|')));
}

// A page in the window the script followed that closes itself (window.close) closes that
// whole "New Window" form, not only the browser in it, and the call returns after it.
TEST_F(MacroBrowser, APageClosingItsNewWindowClosesTheWholeForm) {
  server.AddHandler([](const TestPageServer::Request& r) -> std::optional<TestPageServer::Response> {
    TestPageServer::Response page;
    if (r.Path == QLatin1String("/opens_closing.html"))
      page.Body = "<html><body><a id=\"newwin\" href=\"closes_itself.html\" target=\"_blank\">Open</a></body></html>";
    else if (r.Path == QLatin1String("/closes_itself.html"))
      page.Body = "<html><body onload=\"setTimeout(function(){window.close();},200)\">Done here</body></html>";
    else
      return std::nullopt;
    return page;
  });
  WriteScript(QStringLiteral("closing"),
              {ScriptCommand(201, 201, {{"Tagname", "A"}, {"ElementID", "newwin"}, {"Value", "Open"}})},
              QStringLiteral("/opens_closing.html"));
  script.answer(QStringLiteral("frmMacroBrowser"), [](QDialog& window) {
    TfrmMacroBrowser* copy = nullptr;
    const auto watch = QObject::connect(&Frame(window), &TframeMacroBrowser::NewWindowOpened, &window,
                                        [&](TfrmMacroBrowser* opened) { copy = opened; });
    const bool opened = QTest::qWaitFor([&] { return copy != nullptr; }, kRunWaitMs);
    QObject::disconnect(watch);
    if (!opened) window.reject();
    ASSERT_TRUE(opened) << "no new window";
    EXPECT_EQ(copy->windowTitle(), QStringLiteral("New Window"));
    const bool closed = QTest::qWaitFor([&] { return !copy->isVisible(); }, kRunWaitMs);
    EXPECT_TRUE(closed) << "the form stayed open; its browser shown: " << copy->MacroFrame()->WB->isVisible();
    if (!closed) copy->close();
    window.reject();
  });
  Run(QStringLiteral("closing"), false, true);
  EXPECT_TRUE(server.RequestedPaths().contains(QStringLiteral("/closes_itself.html")));
  EXPECT_TRUE(interaction.messages.empty()) << qPrintable(interaction.texts().join(QLatin1Char('|')));
}

// A frame that loads while the run waits at a restart-on-frame command for that frame
// resumes the run; while it waits at any other command, a frame's load leaves it waiting.
TEST_F(MacroBrowser, AFrameResumesTheRunOnlyAtItsRestartCommand) {
  const QString clickResults =
      ScriptCommand(201, 201, {{"Tagname", "A"}, {"ElementID", "results"}, {"Value", "Load results"}});
  WriteScript(QStringLiteral("framed"),
              {clickResults, ScriptCommand(204, 204, {{"FrameName", " results "}}), CallbackStep("FRAME_DONE")},
              QStringLiteral("/frame_target.html"));
  WhenRunEnds([](QDialog&, TframeMacroBrowser& frame) {
    EXPECT_EQ(frame.lblProgress->text(), QStringLiteral("Finished"));
  });
  Run(QStringLiteral("framed"));
  EXPECT_EQ(Identifiers(), (QStringList{"BROWSER_RUN", "FRAME_DONE"}));

  callbacks.clear();
  WriteScript(QStringLiteral("unframed"), {clickResults, CallbackStep("NEVER")}, QStringLiteral("/frame_target.html"));
  script.answer(QStringLiteral("frmMacroBrowser"), [&](QDialog& window) {
    TframeMacroBrowser& frame = Frame(window);
    QSignalSpy completed(frame.WB, &TCustomHostedBrowser::DocumentComplete);
    // The frame the link loads reports its address with the delay asked of the server.
    auto resultsLoaded = [&] {
      for (const auto& args : completed)
        if (!args.at(0).toBool() && args.at(2).toUrl().path() == QLatin1String("/frame_right.html")) return true;
      return false;
    };
    while (!resultsLoaded()) ASSERT_TRUE(completed.wait(kRunWaitMs));
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame.Macro().IsRunning());
    EXPECT_TRUE(frame.Macro().IsPaused());
    window.reject();
  });
  Run(QStringLiteral("unframed"));
  EXPECT_EQ(Identifiers(), QStringList{"BROWSER_RUN"});
}

// With per-run lists the script runs once per data-in list, each run's variables in a list
// of its own with its iteration and the total.
TEST_F(MacroBrowser, RunsOncePerDataInListOfTheIterations) {
  WriteScript(QStringLiteral("each"), {SetStep("OUT", "%NAME%"), CallbackStep("EACH")});
  std::deque<QStringList> runDataIns{{QStringLiteral("NAME=first")}, {QStringLiteral("NAME=second")}};
  std::deque<QStringList> runDataOuts;
  TfrmMacroBrowser form;
  TframeMacroBrowser& frame = *form.MacroFrame();
  SetUpFrame(frame, QStringLiteral("each"), [&] {
    frame.RunDataIns = &runDataIns;
    frame.RunDataOuts = &runDataOuts;
  });
  form.show();
  QSignalSpy ended(&frame, &TframeMacroBrowser::RunEnded);
  frame.btnPlay->click();
  ASSERT_TRUE(ended.wait(kRunWaitMs));
  EXPECT_EQ(ended.size(), 1);
  EXPECT_EQ(frame.lblProgress->text(), QStringLiteral("Finished"));
  EXPECT_EQ(Identifiers(), (QStringList{"BROWSER_RUN", "EACH", "BROWSER_RUN", "EACH"}));
  ASSERT_EQ(runDataOuts.size(), 2u);
  EXPECT_EQ(runDataOuts[0], (QStringList{"ITERATION=0", "TOTAL_ITERATIONS=2", "OUT=first"}));
  EXPECT_EQ(runDataOuts[1], (QStringList{"ITERATION=1", "TOTAL_ITERATIONS=2", "OUT=second"}));
  EXPECT_TRUE(dataOut.isEmpty());
  EXPECT_TRUE(form.isVisible());
}

// A run that Raise Error ended leaves its stop reason behind; the next Play starts without it
// and runs the script again, from its first step.
TEST_F(MacroBrowser, EachRunStartsWithoutTheStopReasonOfTheLast) {
  WriteScript(QStringLiteral("raising"),
              {CallbackStep("BEFORE"), ScriptCommand(215, 215, {{"Caption", "Stopped here"}}), CallbackStep("NEVER")});
  TfrmMacroBrowser form;
  TframeMacroBrowser& frame = *form.MacroFrame();
  SetUpFrame(frame, QStringLiteral("raising"));
  form.show();
  QSignalSpy ended(&frame, &TframeMacroBrowser::RunEnded);
  for (int run = 1; run <= 2; ++run) {
    frame.btnPlay->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == run; }, kRunWaitMs)) << "run " << run;
    EXPECT_EQ(frame.Macro().StopReason(), msrRaiseError);
    EXPECT_EQ(frame.lblProgress->text(), QStringLiteral("Error has occurred"));
  }
  EXPECT_EQ(Identifiers(), (QStringList{"BROWSER_RUN", "BEFORE", "BROWSER_RUN", "BEFORE"}));
  EXPECT_EQ(interaction.texts().count(QStringLiteral("Stopped here")), 2);
}
