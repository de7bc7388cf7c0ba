#pragma once
// The macro window's content: the script chooser, Play, Stop and Print, the progress of a
// run and the browser the script works on. It owns the run's macro, starts a run (after
// asking for data the script lacks), moves it on as pages complete, ends it by its stop
// reason and, when asked, follows a page into a new window where the script goes on.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <memory>
#include <vector>

#include "web/macro/ScriptCatalogue.h"
#include "web/webmacro/ui/MacroRunOutcome.h"

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWebEngineProfile;
class TBrowserWebPage;
class TCustomHostedBrowser;
class THostedBrowser;
class TMacroCommand;
class TWebMacro;
class TfrmMacroBrowser;

class TframeMacroBrowser : public QWidget {
  Q_OBJECT

 public:
  // A profile given is shared with the window the page opened from (not owned).
  explicit TframeMacroBrowser(QWidget* parent = nullptr, QWebEngineProfile* profile = nullptr);
  ~TframeMacroBrowser() override;

  QFrame* Panel1;
  QComboBox* lstMacros;
  QWidget* Panel2;
  QFrame* pnlProgress;
  QLabel* lblProgress;
  QProgressBar* ProgressBar;
  QTimer* TimerComplete;
  QLabel* Label1;
  QPushButton* btnPlay;
  QPushButton* btnStop;
  THostedBrowser* WB;
  QPushButton* btnPrint;

  // Set by the window's opener before Setup.
  QString ScriptsFolder;
  QString ScriptID;
  QStringList* DataIn = nullptr;   // the caller's
  QStringList* DataOut = nullptr;  // the caller's
  // Iterations: with per-run data-in lists the script runs once per list; each run's
  // variables go to a new list of the per-run data-out lists when those are given.
  std::deque<QStringList>* RunDataIns = nullptr;
  std::deque<QStringList>* RunDataOuts = nullptr;
  qint32 ScriptKind = 0;
  bool ShowAllData = false;
  bool DebugMode = false;
  int StartStep = 0;
  bool CloseWhenFinished = false;
  bool AskToClose = false;
  bool AutoPlay = false;
  bool HandleBackspace = false;
  bool FollowNewWindow = false;

  // Lists the scripts (the catalogue's title may become the window's caption), selects the
  // script ID's entry and makes a new macro with its events.
  void Setup();
  TWebMacro& Macro() const { return *macro_; }
  int CurrentIteration() const { return currentIteration_; }
  // How the last run ended (Progress empty while none has).
  const TMacroRunOutcome& LastOutcome() const { return lastOutcome_; }

  void btnPlayClick();
  void btnStopClick();
  void btnPrintClick();
  void Label1DblClick();

  // The window closes: the run stops for good and the browser session ends (unless a
  // window the page opened still shares it).
  void FormClose();
  // The windows the page opened that are still open, with theirs, at any depth.
  QList<TfrmMacroBrowser*> OpenNewWindows() const;
  // Frees the windows the page opened (each after its own), then ends the session.
  void FreeNewWindows();

 signals:
  // A Play ended: the run finished, stopped or halted, or it never started.
  void RunEnded();
  // The run's end closes the window with OK.
  void CloseRequested();
  // The page opened a window in which the script goes on.
  void NewWindowOpened(TfrmMacroBrowser* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StartIteration();
  void ProgressReset();
  void ShowStep(int step, int count);
  void StartNotice();
  void FinishRun();
  void StoreValue(TMacroCommand& command);
  void WBDocumentComplete(bool topDocument, const QUrl& url);
  void FrameComplete(const QUrl& url);
  void ResumeForPage();
  void WBBeforeNavigate2();
  void WBNewWindow2(TCustomHostedBrowser** target, bool* cancel);
  void WBTranslateAccelerator(QKeyEvent* event, bool* handled);
  QString FocusedElementTag();
  QStringList& RunDataIn();

  std::unique_ptr<TBrowserWebPage> webPage_;
  std::unique_ptr<TWebMacro> macro_;
  std::vector<TScriptDefinition> scripts_;
  std::vector<QPointer<TfrmMacroBrowser>> newWindows_;
  TMacroRunOutcome lastOutcome_;
  int currentIteration_ = 0;
  int lastStep_ = 0;  // the number (from 1) of the command last started
  bool ownsSession_;
  bool closed_ = false;
  bool handedOver_ = false;  // the script went on in a new window
  bool asking_ = false;      // the Stop question is up
  bool resumeAsked_ = false; // a page completed while it was
  bool noticeGiven_ = false; // BROWSER_RUN went out for this run
  bool playWhenLoaded_ = false;  // a new window's script goes on once its page is there
};
