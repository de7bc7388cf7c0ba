/*
 * Loads addresses or HTML, styles documents, waits, prints, and offers keys, clicks, dialogs and
 * close requests to the owner on top of the base browser control. The load calls only start a
 * load; WaitWhileBusy then polls the ready state, and both print calls pass through it before they
 * hand their job to RunJob. These waits run local event loops, so input, timers and handlers go on
 * working before the call returns, and the control must stay alive until then.
 */
#include "web/browser/HostedBrowser.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonValue>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <functional>
#include <tuple>

#include "foundation/EventGuard.h"
#include "web/browser/HostedBrowserPage.h"

namespace {

// The key by which SetHostCSS finds its own earlier script among the page's scripts, so a new
// sheet replaces the old one instead of piling up.
const QString kHostCssScript = QStringLiteral("kelvor-host-css");

// Lets the page work for at most the time given, returning early when a load ends.
void WaitForLoadEnd(QWebEnginePage* page, int timeoutMs) {
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  // A load end only wakes the loop early and is not passed on as a result; WaitWhileBusy reads the
  // ready state again after each round.
  QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  loop.exec();
}

// Starts a job and waits, at most the limit, for its end signal, whose last argument
// tells success; true when it ended in success.
template <class Sender, class Owner, class... Args>
bool RunJob(Sender* sender, void (Owner::*finished)(Args...), const std::function<void()>& start, int limitMs) {
  bool ended = false;
  bool ok = false;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  // The signal is connected before the job starts, so an end reported from within start() is
  // caught as well. The success flag is taken by position: with the arguments (path, success) the
  // index is 1, with (success) alone it is 0.
  const auto connection = QObject::connect(sender, finished, &loop, [&](Args... args) {
    ended = true;
    ok = std::get<sizeof...(Args) - 1>(std::forward_as_tuple(args...));
    loop.quit();
  });
  start();
  // A quit() before exec() has no effect, so a job that ended inside start() must skip the loop or
  // it would wait out the whole limit.
  if (!ended) {
    timer.start(limitMs);
    loop.exec();
  }
  // The lambda writes to locals of this call; a job that outlasts the limit must not reach them
  // later.
  QObject::disconnect(connection);
  return ended && ok;
}

// Zero and negative times both mean the default: 0 gives 30000, 500 stays 500.
int Limit(int timeoutMs) { return timeoutMs > 0 ? timeoutMs : THostedBrowser::kDefaultWaitLimit; }

}  // namespace

// The base is built first, so the profile exists when its user agent is read. That agent is kept
// as the one to return to, whatever is set later.
THostedBrowser::THostedBrowser(QWidget* parent, QWebEngineProfile* profile)
    : TCustomHostedBrowser(parent, profile), defaultUserAgent_(Profile()->httpUserAgent()) {
  connect(Page(), &QWebEnginePage::windowCloseRequested, this, [this] {
    // Starts as true, so the control closes when no handler is connected.
    bool canClose = true;
    GuardEvent([&] { emit CloseQuery(&canClose); });
    if (canClose) close();
  });
}

void THostedBrowser::SetRegisterAsDropTarget(bool on) {
  // Turning it on selects ddtMS even if another handling type was set before, while the getter
  // reports true for anything but ddtNo.
  SetDropHandlingType(on ? TDragDropHandlingType::ddtMS : TDragDropHandlingType::ddtNo);
}

void THostedBrowser::SetUserAgent(const QString& agent) {
  userAgent_ = agent;
  ApplyUserAgent();
}

void THostedBrowser::SetUserAgentMode(TUserAgentMode mode) {
  userAgentMode_ = mode;
  ApplyUserAgent();
}

void THostedBrowser::ApplyUserAgent() {
  // The own agent needs both the uaInternal mode and a text that is not empty; otherwise the
  // remembered default goes back. The setting belongs to the profile, so other pages on a profile
  // handed in are affected too.
  const bool own = userAgentMode_ == TUserAgentMode::uaInternal && !userAgent_.isEmpty();
  Profile()->setHttpUserAgent(own ? userAgent_ : defaultUserAgent_);
}

void THostedBrowser::SetHostCSS(const QString& css) {
  hostCss_ = css;
  QWebEngineScriptCollection& scripts = Page()->scripts();
  // Removal comes before the empty check, so an empty sheet just takes the old script away. The
  // document already shown keeps its style; the change applies to documents loaded afterwards.
  for (const QWebEngineScript& old : scripts.find(kHostCssScript)) scripts.remove(old);
  if (css.isEmpty()) return;
  QWebEngineScript script;
  script.setName(kHostCssScript);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setRunsOnSubFrames(true);
  // JSON does the quoting: the sheet is wrapped in a one-element array and the script takes
  // element 0, so quotes and line breaks in it cannot end the string literal. For example
  // q{content:"x"} becomes ["q{content:\"x\"}"].
  const QString text = QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{css}).toJson(QJsonDocument::Compact));
  script.setSourceCode(QStringLiteral("(function(){var s=document.createElement('style');s.textContent=%1[0];"
                                      "(document.head||document.documentElement).appendChild(s);})();")
                           .arg(text));
  scripts.insert(script);
}

void THostedBrowser::SetHTMLCode(const QStringList& lines) {
  htmlCode_ = lines;
  // This only starts the load, so HTMLCodeChange is emitted before the document is complete.
  NavigateOrLoadHTML(lines.join(QLatin1Char('\n')));
  emit HTMLCodeChange();
}

void THostedBrowser::SetVisualEffects(const TVisualEffects& effects) {
  visualEffects_ = effects;
  Page()->setAudioMuted(effects.DisableSounds);
  SetTextSize(effects.TextSize);
  // Reads the size back after clamping, so VisualEffects() reports what is in force: a requested 7
  // is stored as 4.
  visualEffects_.TextSize = TextSize();
}

void THostedBrowser::GoAboutBlank(bool wait) {
  Navigate(QStringLiteral("about:blank"));
  if (wait) WaitWhileBusy();
}

void THostedBrowser::LoadFromText(const QString& text, int waitMs) {
  const QFileInfo file(text);
  // A relative path is checked against the current directory and made absolute for the address. A
  // directory is not a file and goes on to Navigate. Blank text loads nothing, yet a wait time
  // still applies.
  if (!text.isEmpty() && file.isFile())
    Page()->load(QUrl::fromLocalFile(file.absoluteFilePath()));
  else if (!text.trimmed().isEmpty())
    Navigate(text);
  if (waitMs > 0) WaitWhileBusy(waitMs);
}

void THostedBrowser::NavigateOrLoadHTML(const QString& text) {
  const QString lower = text.trimmed().toLower();
  for (const char* prefix : {"http", "www.", "ftp:", "file", "about:"}) {
    if (lower.startsWith(QLatin1String(prefix))) {
      Navigate(text);
      return;
    }
  }
  Page()->setHtml(text, QUrl(QStringLiteral("about:blank")));
}

bool THostedBrowser::WaitWhileBusy(int timeoutMs) {
  int limit = Limit(timeoutMs);
  const qint64 start = QDateTime::currentMSecsSinceEpoch();
  QElapsedTimer elapsed;
  elapsed.start();
  while (ReadyState() != READYSTATE_COMPLETE) {
    bool cancel = false;
    // Emitted before the limit is checked, so a handler can extend a wait that is about to run
    // out. A page already complete returns true without any BusyWait.
    emit BusyWait(start, &cancel, &limit);
    if (cancel || elapsed.elapsed() >= limit) return false;
    // Rounds last at most 50 ms, which keeps BusyWait coming, and at least 1 ms. With a limit of
    // 30000 and 29980 ms gone, the last round is 20 ms.
    const int left = static_cast<int>(std::max<qint64>(1, std::min<qint64>(limit - elapsed.elapsed(), 50)));
    WaitForLoadEnd(Page(), left);
  }
  return true;
}

bool THostedBrowser::Print(QPrinter& printer, int timeoutMs) {
  // The limit counts separately for the page and for the job, so 10000 can take about 20 seconds
  // in all. The job is not cancelled when its time runs out, so the printer must stay valid until
  // printing has finished.
  if (!WaitWhileBusy(timeoutMs)) return false;
  if (PrintOptions.Enabled) {
    const TMargins& m = PrintOptions.Margins;
    printer.setPageOrientation(PrintOptions.Orientation == TPrintOrientationOption::poLandScape ? QPageLayout::Landscape
                                                                                               : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(m.Left, m.Top, m.Right, m.Bottom), QPageLayout::Inch);
  }
  return RunJob(this, &QWebEngineView::printFinished, [&] { print(&printer); }, Limit(timeoutMs));
}

bool THostedBrowser::PrintToPdf(const QString& fileName, int timeoutMs) {
  if (!WaitWhileBusy(timeoutMs)) return false;
  const TMargins& m = PrintOptions.Margins;
  // The paper is always Letter with margins in inches, and PrintOptions.Enabled plays no part
  // here, unlike in Print.
  const QPageLayout layout(QPageSize(QPageSize::Letter),
                           PrintOptions.Orientation == TPrintOrientationOption::poLandScape ? QPageLayout::Landscape
                                                                                          : QPageLayout::Portrait,
                           QMarginsF(m.Left, m.Top, m.Right, m.Bottom), QPageLayout::Inch);
  return RunJob(Page(), &QWebEnginePage::pdfPrintingFinished, [&] { Page()->printToPdf(fileName, layout); },
                Limit(timeoutMs));
}

void THostedBrowser::Undo() {
  if (ReadyState() == READYSTATE_COMPLETE) Page()->triggerAction(QWebEnginePage::Undo);
}

bool THostedBrowser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == HookedProxy()) {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Handlers get a copy of the key code, so only setting it to 0 has an effect; any other
        // changed value is ignored.
        int key = keyEvent->key();
        GuardEvent([&] {
          if (event->type() == QEvent::KeyPress)
            emit KeyDown(&key, keyEvent->modifiers(), keyEvent->count());
          else
            emit KeyUp(&key, keyEvent->modifiers(), keyEvent->count());
        });
        // A key Qt could not name arrives as 0 too; only a handler's 0 keeps it.
        if (key == 0 && keyEvent->key() != 0) return true;
        break;
      }
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons map to -1 and raise no Click. A click cannot be held back: the event goes
        // on to the base filter either way.
        const int button = mouse->button() == Qt::LeftButton ? 0 : mouse->button() == Qt::RightButton ? 1 : -1;
        const QPoint at = mapFromGlobal(mouse->globalPosition().toPoint());
        if (button >= 0) GuardEvent([&] { emit Click(button, at.x(), at.y()); });
        break;
      }
      default:
        break;
    }
  }
  return TCustomHostedBrowser::eventFilter(watched, event);
}

QString THostedBrowser::PageDialogCaption(TPageDialogKind kind) const {
  if (DialogBoxes.ReplaceCaption && !DialogBoxes.NewCaption.isEmpty()) return DialogBoxes.NewCaption;
  return TCustomHostedBrowser::PageDialogCaption(kind);
}

bool THostedBrowser::AnswerPageDialog(TPageDialogKind kind, const QString& message, const QString& defaultValue,
                                      QString* result) {
  // With every dialog disabled an alert is dismissed and a question cancelled.
  if (DialogBoxes.DisableAll) return false;
  return TCustomHostedBrowser::AnswerPageDialog(kind, message, defaultValue, result);
}
