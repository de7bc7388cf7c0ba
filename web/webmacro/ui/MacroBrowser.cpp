/*
 * Runs one macro window from start to end on behalf of a caller who gives the script and the data
 * lists. The frame gets its fields, builds its macro in Setup, and the form then runs modally.
 * Afterwards the call waits for windows the page opened and frees them. The profile hook and the
 * bureau server are held in function-local statics, which Setup reads, so they have to be set
 * before a window is prepared.
 */
#include "web/webmacro/ui/MacroBrowser.h"

#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <memory>

#include "controls/ModalRunner.h"
#include "web/webmacro/WebMacro.h"
#include "web/webmacro/ui/MacroBrowserSeams.h"
#include "web/webmacro/ui/frameMacroBrowser.h"
#include "web/webmacro/ui/frmMacroBrowser.h"

namespace {

std::function<void(QWebEngineProfile*)>& profileHook() {
  static std::function<void(QWebEngineProfile*)> hook;
  return hook;
}

QString& bureauServer() {
  static QString server;
  return server;
}

// Waits until no window the page opened is open any more (new ones included).
void WaitForNewWindows(TframeMacroBrowser& frame) {
  // The list is taken anew after each wake-up, since a window may have closed or opened another
  // meanwhile. No events run between taking it and entering the loop, so no closing is missed.
  for (;;) {
    const QList<TfrmMacroBrowser*> open = frame.OpenNewWindows();
    if (open.isEmpty()) return;
    QEventLoop loop;
    for (TfrmMacroBrowser* window : open) {
      QObject::connect(window, &QDialog::finished, &loop, &QEventLoop::quit);
      // A copy can open windows of its own; waking on that puts the new one on the next round's
      // list.
      QObject::connect(window->MacroFrame(), &TframeMacroBrowser::NewWindowOpened, &loop, &QEventLoop::quit);
    }
    QObject::connect(&frame, &TframeMacroBrowser::NewWindowOpened, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

}  // namespace

void SetMacroBrowserProfileHook(std::function<void(QWebEngineProfile*)> hook) { profileHook() = std::move(hook); }
void SetMacroBrowserBureauServer(const QString& server) { bureauServer() = server; }

// Called from each frame's Setup, also for windows opened by a page, so a hook can get the same
// profile more than once.
void ApplyMacroBrowserProfileHook(QWebEngineProfile* profile) {
  if (profileHook()) profileHook()(profile);
}

QString MacroBrowserBureauServer() { return bureauServer(); }

void RunMacroBrowser(const QString& scriptsFolder, const QString& scriptID, QStringList& dataIn, QStringList& dataOut,
                     qint32 scriptKind, TMacroBrowserCallback callback, int startStep, const QString& caption,
                     quint8 /*unused*/, bool showChooser, bool autoPlay, bool closeWhenFinished, bool askToClose,
                     bool followNewWindow, bool handleBackspace) {
  auto form = std::make_unique<TfrmMacroBrowser>();
  if (!caption.isEmpty()) form->setWindowTitle(caption);
  TframeMacroBrowser& frame = *form->MacroFrame();
  frame.lstMacros->setVisible(showChooser);
  frame.AutoPlay = autoPlay;
  frame.CloseWhenFinished = closeWhenFinished;
  frame.AskToClose = askToClose;
  frame.ScriptsFolder = scriptsFolder;
  // The frame keeps pointers to the caller's lists, not copies: values collected or scraped appear
  // there directly, and the lists must live until this call returns.
  frame.DataIn = &dataIn;
  frame.DataOut = &dataOut;
  frame.ScriptKind = scriptKind;
  frame.ShowAllData = false;
  frame.ScriptID = scriptID;
  frame.StartStep = startStep;
  // Reads the folder, kind and script name set above, so those assignments have to come before it.
  frame.Setup();
  // Can only follow Setup, which makes a new macro and would discard a callback set on an earlier
  // one.
  frame.Macro().OnCallback = std::move(callback);
  frame.btnPlay->setVisible(!autoPlay);
  frame.FollowNewWindow = followNewWindow;
  frame.HandleBackspace = handleBackspace;
  form->setWindowState(Qt::WindowMaximized);
  kit::RunModal(*form);
  // The windows the page opened work on the caller's lists: the call ends after them.
  WaitForNewWindows(frame);
  // Comes last because it deletes the opened windows and then ends the browser session they shared
  // with this one.
  frame.FreeNewWindows();
}
