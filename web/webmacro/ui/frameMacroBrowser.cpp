/*
 * Drives a script on an embedded browser page and shows its progress. Setup builds the macro from
 * fields the host has filled; Play selects the script and runs it once per data-in list. A
 * navigation pauses the run, and the completed page or an awaited frame resumes it. The end of a
 * run arrives through a queued call that starts the next list or reports the outcome. A window the
 * page opens can take over the remaining steps in a copy of the form that shares profile and data
 * lists. Closing sets a flag that the run's handlers test first.
 */
#include "web/webmacro/ui/frameMacroBrowser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "controls/ModalRunner.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NameValueLines.h"
#include "web/browser/BrowserWebPage.h"
#include "web/browser/HostedBrowser.h"
#include "web/browser/IESupp.h"
#include "web/webmacro/WebMacro.h"
#include "web/webmacro/WebMacroCommands.h"
#include "web/webmacro/ui/MacroBrowserKeys.h"
#include "web/webmacro/ui/MacroBrowserSeams.h"
#include "web/webmacro/ui/frmCollectMacroData.h"
#include "web/webmacro/ui/frmMacroBrowser.h"

namespace {

const QString kLoginPath = QStringLiteral("/mass/Products/Membership/login.aspx");

QPushButton* frameButton(QWidget* parent, const QString& text, const QString& name) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

// Used on frame names and addresses alike, so both compare without regard to case or outer blanks.
QString comparable(const QString& text) { return text.trimmed().toUpper(); }

}  // namespace

// Without a given profile the frame owns the browser session and has to end it; a copy made for a
// new window gets its opener's profile and leaves the session alone.
TframeMacroBrowser::TframeMacroBrowser(QWidget* parent, QWebEngineProfile* profile)
    : QWidget(parent), ownsSession_(profile == nullptr) {
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(45);
  lstMacros = new QComboBox(Panel1);
  lstMacros->setObjectName(QStringLiteral("lstMacros"));
  lstMacros->setMinimumWidth(220);
  Label1 = new QLabel(QStringLiteral("Website to use for Integration"), Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->installEventFilter(this);
  btnPlay = frameButton(Panel1, QStringLiteral("Play"), QStringLiteral("btnPlay"));
  btnStop = frameButton(Panel1, QStringLiteral("Stop"), QStringLiteral("btnStop"));
  btnPrint = frameButton(Panel1, QStringLiteral("Print"), QStringLiteral("btnPrint"));
  pnlProgress = new QFrame(Panel1);
  pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
  lblProgress = new QLabel(QStringLiteral("Intializing..."), pnlProgress);
  lblProgress->setObjectName(QStringLiteral("lblProgress"));
  ProgressBar = new QProgressBar(pnlProgress);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setTextVisible(false);
  ProgressBar->setFixedWidth(200);
  auto* progressLayout = new QHBoxLayout(pnlProgress);
  progressLayout->setContentsMargins(0, 0, 0, 0);
  progressLayout->addWidget(lblProgress);
  progressLayout->addWidget(ProgressBar);
  pnlProgress->hide();
  auto* topLayout = new QHBoxLayout(Panel1);
  topLayout->setContentsMargins(6, 4, 6, 4);
  topLayout->addWidget(Label1);
  topLayout->addWidget(lstMacros);
  topLayout->addWidget(btnPlay);
  topLayout->addWidget(btnStop);
  topLayout->addWidget(btnPrint);
  topLayout->addStretch();
  topLayout->addWidget(pnlProgress);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  WB = new THostedBrowser(Panel2, profile);
  WB->setObjectName(QStringLiteral("WB"));
  auto* clientLayout = new QVBoxLayout(Panel2);
  clientLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->addWidget(WB);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(Panel2, 1);

  TimerComplete = new QTimer(this);
  TimerComplete->setObjectName(QStringLiteral("TimerComplete"));
  // The last progress text stays readable for two seconds after a run, then the panel is hidden.
  TimerComplete->setInterval(2000);
  connect(TimerComplete, &QTimer::timeout, this, [this] {
    GuardEvent([&] {
      TimerComplete->stop();
      ProgressReset();
    });
  });
  connect(btnPlay, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnPlayClick(); }); });
  connect(btnStop, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnStopClick(); }); });
  connect(btnPrint, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnPrintClick(); }); });
  connect(WB, &TCustomHostedBrowser::DocumentComplete, this, [this](bool top, const QString&, const QUrl& url) {
    GuardEvent([&] { WBDocumentComplete(top, url); });
  });
  connect(WB, &TCustomHostedBrowser::BeforeNavigate2, this,
          [this](const QUrl&, bool, int, bool*) { GuardEvent([&] { WBBeforeNavigate2(); }); });
  connect(WB, &TCustomHostedBrowser::NewWindow2, this, [this](TCustomHostedBrowser** target, bool* cancel) {
    GuardEvent([&] { WBNewWindow2(target, cancel); });
  });
  // A page that closes its window closes the whole form, not just the browser inside it.
  connect(WB, &THostedBrowser::CloseQuery, this, [this](bool* canClose) {
    *canClose = false;
    GuardEvent([&] { window()->close(); });
  });
  connect(WB, &TCustomHostedBrowser::TranslateAccelerator, this, [this](QKeyEvent* event, bool* handled) {
    GuardEvent([&] { WBTranslateAccelerator(event, handled); });
  });
  webPage_ = std::make_unique<TBrowserWebPage>(WB);
}

TframeMacroBrowser::~TframeMacroBrowser() {
  // The macro's seek timers and page go before the browser they work on.
  macro_.reset();
  webPage_.reset();
}

// Expects ScriptsFolder, ScriptKind and ScriptID to be set. It may be called again, but each call
// replaces the macro, so whatever a host put on the old one, such as OnCallback, must be set again
// afterwards.
void TframeMacroBrowser::Setup() {
  QWidget* form = window();
  QString title = form->windowTitle();
  const TScriptList list = LoadScriptList(ScriptsFolder, QString(), ScriptKind, title);
  form->setWindowTitle(title);
  scripts_ = list.Entries;
  lstMacros->clear();
  for (const TScriptDefinition& script : scripts_) lstMacros->addItem(script.Caption);
  // Only the script asked for is preselected: another would run in its place.
  int selected = ScriptID.isEmpty() ? list.Selected : -1;
  for (int i = 0; !ScriptID.isEmpty() && i < int(scripts_.size()); ++i)
    if (scripts_[size_t(i)].Caption.compare(ScriptID, Qt::CaseInsensitive) == 0) {
      selected = i;
      break;
    }
  // Stays at -1 when the requested script is not in the list; btnPlayClick then names it in an
  // error instead of running a different one.
  lstMacros->setCurrentIndex(selected);

  // The old macro is gone before the new one is made, so the two never work on the page together.
  macro_.reset();
  macro_ = std::make_unique<TWebMacro>();
  macro_->SetScriptsFolder(ScriptsFolder);
  macro_->SetWebPage(webPage_.get());
  if (const QString server = MacroBrowserBureauServer(); !server.isEmpty()) macro_->BureauServer = server;
  macro_->OnStep = [this](TMacro&, TMacroCommand&, int step, int count, bool&) { ShowStep(step, count); };
  macro_->OnChange = [this](TMacro&) { StartNotice(); };
  // The run's end is handled once the run loop has let go of the macro.
  macro_->OnStop = [this](TMacro&) { QTimer::singleShot(0, this, [this] { GuardEvent([&] { FinishRun(); }); }); };
  macro_->OnDataSupplied = [this](TMacroInterface&, TMacroCommand& command) { StoreValue(command); };
  ApplyMacroBrowserProfileHook(WB->Profile());
}

// Gives the list of the current iteration, or the single DataIn when there are no lists or the
// count has passed them. DataIn has to be set in that case, as it is dereferenced untested.
QStringList& TframeMacroBrowser::RunDataIn() {
  if (RunDataIns && currentIteration_ < int(RunDataIns->size())) return (*RunDataIns)[size_t(currentIteration_)];
  return *DataIn;
}

// Starts a series from its first data list. Every way out before a run begins emits RunEnded, so
// whoever waits for the end is not left hanging; a click during a run does nothing.
void TframeMacroBrowser::btnPlayClick() {
  if (!macro_ || closed_ || macro_->IsRunning()) return;
  currentIteration_ = 0;
  handedOver_ = false;
  if (lstMacros->count() == 0) {
    ShowInformation(QStringLiteral("No Macros are installed"));
    emit RunEnded();
    return;
  }
  const int index = lstMacros->currentIndex();
  if (index < 0) {
    ShowError(QStringLiteral("The script \"%1\" is not installed.").arg(ScriptID));
    emit RunEnded();
    return;
  }
  const TScriptDefinition& script = scripts_[size_t(index)];
  macro_->SetScriptsFolder(ScriptsFolder);
  macro_->SetScriptFileName(script.File);
  macro_->SecondName = script.Caption;
  macro_->SetWebPage(webPage_.get());
  try {
    macro_->Reload(true);
  } catch (...) {
    // The end is announced first, then the error goes on to the guard around the event.
    emit RunEnded();
    throw;
  }
  StartIteration();
}

// Runs the script for the data list at currentIteration_. It is entered from Play for the first
// list and from FinishRun for each later one.
void TframeMacroBrowser::StartIteration() {
  try {
    macro_->Reload(true);
    QCoreApplication::processEvents();
    const int total = RunDataIns ? int(RunDataIns->size()) : 1;
    QStringList& dataIn = RunDataIn();
    macro_->DataIn = &dataIn;
    macro_->Debug = DebugMode;
    // Missing values are asked for once, before the first list runs. With three lists the answers
    // go to list 0 through dataIn and to lists 1 and 2 in the loop, so later iterations need no
    // question.
    if (currentIteration_ == 0 && macro_->HasMissingRequiredData()) {
      QStringList collected;
      if (!CollectMacroData(*macro_, dataIn, ShowAllData, collected)) {
        emit RunEnded();
        return;
      }
      dataIn << collected;
      if (RunDataIns && total > 1)
        for (size_t i = 1; i < RunDataIns->size(); ++i) (*RunDataIns)[i] << collected;
    }
    QStringList* dataOut = DataOut;
    if (RunDataOuts) {
      // Each iteration gets a data-out list of its own, and its address is taken only after the
      // container has grown.
      RunDataOuts->emplace_back();
      dataOut = &RunDataOuts->back();
    }
    macro_->DataOut = dataOut;
    TNameValueLines out(*dataOut);
    // The iteration counts from 0 but the total is a plain count: three lists give 0, 1 and 2 with
    // a total of 3.
    out.SetValue(QStringLiteral("ITERATION"), QString::number(currentIteration_));
    out.SetValue(QStringLiteral("TOTAL_ITERATIONS"), QString::number(total));
    ProgressReset();
    // Cleared before the start, since FinishRun judges the run by it and would otherwise see the
    // previous run's reason.
    macro_->SetStopReason(msrNone);
    noticeGiven_ = false;
    macro_->StartRunAt(StartStep);
  } catch (...) {
    // If the macro is still running, its own stop will report the end; emitting here as well would
    // announce it twice.
    if (!macro_->IsRunning()) emit RunEnded();
    throw;
  }
}

void TframeMacroBrowser::ProgressReset() {
  pnlProgress->hide();
  lblProgress->setText(QStringLiteral("Starting"));
  ProgressBar->setValue(0);
}

void TframeMacroBrowser::ShowStep(int step, int count) {
  // Kept for WBNewWindow2, which starts the copy's script from it.
  lastStep_ = step;
  // The maximum goes first because the progress bar ignores a value outside its range.
  ProgressBar->setMaximum(count);
  ProgressBar->setValue(step);
  lblProgress->setText(QStringLiteral("Step %1 of %2").arg(step).arg(count));
  // Painted at once, as the next command may run before the event loop gets to it.
  pnlProgress->repaint();
}

void TframeMacroBrowser::StartNotice() {
  // The run loop plays again each time it resumes at the first step (a page or an element
  // it waited for): the notice is given once a run.
  if (!macro_ || !macro_->IsPlaying() || noticeGiven_) return;
  // Set before the callback, so a change reported while the callback runs gives no second notice.
  // StartIteration clears it, so each data list has its own.
  noticeGiven_ = true;
  ProgressReset();
  pnlProgress->show();
  if (!macro_->OnCallback) return;
  // The notice carries no data in; its data-out names the script.
  QStringList noData;
  QStringList scriptName{lstMacros->currentText()};
  macro_->OnCallback(*macro_, QStringLiteral("BROWSER_RUN"), &noData, &scriptName);
}

// Reached through a queued call, so the form may have closed in between; the first test covers
// that.
void TframeMacroBrowser::FinishRun() {
  if (closed_ || !macro_) return;
  // After a hand-over the macro was aborted here, but the script lives on in the new window, so
  // the run counts as finished and not as aborted.
  TMacroRunOutcome outcome = handedOver_ ? MacroRunOutcome(msrNone, false)
                                         : MacroRunOutcome(macro_->StopReason(), macro_->Halted());
  lblProgress->setText(outcome.Progress);
  // Only a completed run moves on to the next list; an error or abort ends the series. With two
  // lists the counter goes to 1 and starts the second, then to 2 and falls through to the closing
  // steps.
  if (outcome.Completed && !handedOver_ && RunDataIns) {
    ++currentIteration_;
    if (currentIteration_ < int(RunDataIns->size())) {
      StartIteration();
      return;
    }
  }
  if (!outcome.Message.isEmpty()) ShowInformation(outcome.Message);
  TimerComplete->start();
  lastOutcome_ = outcome;
  // The closing decision looks at the last iteration's data-out, where the script may have set
  // CLOSE_UI.
  QStringList out = macro_->DataOut ? *macro_->DataOut : QStringList();
  const bool closes =
      MacroWindowCloses(outcome, CloseWhenFinished, TNameValueLines(out).Value(QStringLiteral("CLOSE_UI")), AskToClose);
  // The end is reported before the request to close, so listeners hear of it while the window is
  // still there.
  emit RunEnded();
  if (closes) emit CloseRequested();
}

// Keeps a value supplied during the run, so it is not asked for again. With several lists it goes
// into all of them, the later iterations' included. Commands that are no element commands have no
// such value and are passed over.
void TframeMacroBrowser::StoreValue(TMacroCommand& command) {
  auto* element = dynamic_cast<TWebElementMacroCommand*>(&command);
  if (!element) return;
  const QString name = command.ExternalData.ExternalDataID.trimmed();
  if (RunDataIns) {
    for (QStringList& list : *RunDataIns) TNameValueLines(list).SetValue(name, element->Value);
  } else if (DataIn) {
    TNameValueLines(*DataIn).SetValue(name, element->Value);
  }
}

// Sorts page completions: a top document starts a handed-over script or resumes a paused one,
// while any other document matters only to a command waiting for its frame.
void TframeMacroBrowser::WBDocumentComplete(bool topDocument, const QUrl& url) {
  if (!macro_ || closed_) return;
  if (topDocument && playWhenLoaded_) {
    // Cleared before playing, so the pages the script itself loads do not start it again.
    playWhenLoaded_ = false;
    btnPlayClick();
    return;
  }
  if (topDocument) {
    if (macro_->IsPlaying() && macro_->IsRunning() && macro_->IsPaused()) ResumeForPage();
    return;
  }
  FrameComplete(url);
}

// Resumes a paused run only if its current command waits for a frame and this is that frame.
void TframeMacroBrowser::FrameComplete(const QUrl& url) {
  if (!macro_ || closed_ || !macro_->IsPlaying() || !macro_->IsPaused()) return;
  auto* restart = dynamic_cast<TWebRestartOnFrameMacroCommand*>(macro_->CurrentCommand());
  if (!restart) return;
  const TBrowserRef frame = FindFrameByName(TBrowserRef(WB), comparable(restart->FrameName));
  // A name that finds nothing, or the top document, does not count as the awaited frame.
  if (frame.IsEmpty() || frame.IsTop()) return;
  // Completions of other frames arrive here too; the address tells whether the named frame is the
  // one that loaded.
  if (comparable(DocumentLocation(frame)) == comparable(url.toString())) ResumeForPage();
}

// While the Stop question is up, the page's resume waits for its answer.
void TframeMacroBrowser::ResumeForPage() {
  if (asking_)
    resumeAsked_ = true;
  else
    macro_->Resume();
}

void TframeMacroBrowser::WBBeforeNavigate2() {
  // A navigation holds the run until its page completes.
  if (macro_ && macro_->IsPlaying()) macro_->Pause();
}

// Holds the run while the user is asked, then aborts it or puts it back as it was.
void TframeMacroBrowser::btnStopClick() {
  if (!macro_ || !macro_->IsRunning()) return;
  // Tells a pause of this click from one already there. If the run was waiting for a page and the
  // user answers No, it resumes only if that page completed during the question, which
  // resumeAsked_ records.
  const bool wasPaused = macro_->IsPaused();
  macro_->Pause();
  resumeAsked_ = false;
  bool stop = false;
  {
    // The flag returns to its old value even if the question throws; left set, it would hold back
    // every later resume.
    const QScopedValueRollback asking(asking_, true);
    stop = ConfirmYesNo(QStringLiteral(
        "This will stop the script and abort any data from being retrieved.  Are you sure you want to stop?"));
  }
  if (stop) {
    macro_->Abort();
    return;
  }
  // Only what the click held goes on; a page still loading resumes the run when it completes.
  if (!wasPaused || resumeAsked_) macro_->Resume();
}

void TframeMacroBrowser::btnPrintClick() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  if (kit::RunModal(dialog) != QDialog::Accepted) return;
  if (!WB->Print(printer)) ShowError(QStringLiteral("The page could not be printed."));
}

void TframeMacroBrowser::Label1DblClick() {
  if (!macro_) return;
  QString address;
  // Without a resolved address the browser stays on its page.
  if (macro_->ResolveAddress(kLoginPath, address)) WB->Navigate(address);
}

bool TframeMacroBrowser::eventFilter(QObject* watched, QEvent* event) {
  // QLabel has no double-click signal, so the event is caught here; returning true ends its
  // handling.
  if (watched == Label1 && event->type() == QEvent::MouseButtonDblClick) {
    GuardEvent([&] { Label1DblClick(); });
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Without FollowNewWindow both arguments stay untouched and the browser's own handling applies.
// Otherwise a second macro window takes the page and, if a script is running, its remaining steps.
void TframeMacroBrowser::WBNewWindow2(TCustomHostedBrowser** target, bool* cancel) {
  if (!FollowNewWindow || !macro_ || closed_) return;
  // The shared profile keeps cookies and logins valid in the new window.
  auto* copy = new TfrmMacroBrowser(window(), WB->Profile());
  copy->setWindowTitle(QStringLiteral("New Window"));
  TframeMacroBrowser* frame = copy->MacroFrame();
  frame->lstMacros->setVisible(false);
  frame->CloseWhenFinished = CloseWhenFinished;
  frame->AskToClose = AskToClose;
  frame->ScriptsFolder = ScriptsFolder;
  // The running macro's lists come first, since with several data lists they are those of the
  // current iteration. The copy gets just this one pair and so runs a single iteration.
  frame->DataIn = macro_->DataIn ? macro_->DataIn : DataIn;
  frame->DataOut = macro_->DataOut ? macro_->DataOut : DataOut;
  frame->ScriptKind = ScriptKind;
  frame->ShowAllData = false;
  frame->ScriptID = ScriptID;
  // The command after the one that opened the page (the step counter may have moved on).
  frame->StartStep = lastStep_;
  frame->Setup();
  // Set after Setup, because Setup has just made the copy's macro.
  frame->Macro().OnCallback = macro_->OnCallback;
  frame->btnPlay->setVisible(false);
  // The script goes on there with its next command once the page has loaded.
  frame->playWhenLoaded_ = macro_->IsRunning();
  frame->FollowNewWindow = FollowNewWindow;
  frame->HandleBackspace = HandleBackspace;
  copy->setWindowState(Qt::WindowMaximized);
  newWindows_.emplace_back(copy);
  *target = frame->WB;
  *cancel = false;
  copy->show();
  // Stopped at the run loop's next test, never under the command that opened the page.
  if (macro_->IsRunning()) {
    // Set ahead of the abort, so that FinishRun finds it when the stop is reported.
    handedOver_ = true;
    macro_->Pause();
    macro_->Abort();
  }
  emit NewWindowOpened(copy);
}

// Empty when no document has the focus, which makes Backspace count as pressed outside a field.
QString TframeMacroBrowser::FocusedElementTag() {
  int frameIndex = 0;
  const TBrowserRef focused = GetFocusedDocument(TBrowserRef(WB), frameIndex);
  return focused.IsEmpty() ? QString() : ActiveElementTag(focused);
}

void TframeMacroBrowser::WBTranslateAccelerator(QKeyEvent* event, bool* handled) {
  // Fields edit with Backspace as the page's own editing does (at the caret); the window
  // only keeps the page from going back in its history.
  const QString tag = MacroBrowserKeyNeedsFocus(event->key()) ? FocusedElementTag() : QString();
  if (MacroBrowserSwallowsKey(event->key(), event->modifiers(), tag)) *handled = true;
}

// Shuts the run down once; further calls return at the flag. The macro itself stays until the
// frame is destroyed.
void TframeMacroBrowser::FormClose() {
  if (closed_) return;
  closed_ = true;
  TimerComplete->stop();
  if (macro_) {
    // Taken off before the abort, so closing queues no FinishRun and gives no notice.
    macro_->OnStop = nullptr;
    macro_->OnChange = nullptr;
    macro_->Abort();
  }
  // Copies still open use the same session, so ending it is then left to FreeNewWindows.
  if (ownsSession_ && OpenNewWindows().isEmpty()) EndBrowserSession(TBrowserRef(WB));
}

// Collects the visible windows at every depth. A closed copy is not listed itself, but windows
// opened from it still are.
QList<TfrmMacroBrowser*> TframeMacroBrowser::OpenNewWindows() const {
  QList<TfrmMacroBrowser*> open;
  for (const auto& copy : newWindows_) {
    if (!copy) continue;
    if (copy->isVisible()) open << copy.data();
    open << copy->MacroFrame()->OpenNewWindows();
  }
  return open;
}

void TframeMacroBrowser::FreeNewWindows() {
  for (auto& copy : newWindows_) {
    // An entry can be null when its window was already deleted elsewhere.
    if (!copy) continue;
    // Windows opened by the copy go first, as they are reached through its frame, which the delete
    // below destroys.
    copy->MacroFrame()->FreeNewWindows();
    delete copy.data();
  }
  newWindows_.clear();
  // Ended only after the pages that shared the session are gone.
  if (ownsSession_) EndBrowserSession(TBrowserRef(WB));
}
