/*
 * Lets C++ call a script library inside the page and wait for the answer, and follows the page's
 * navigations. The constructor installs the library, so the bridge has to exist before the
 * documents it serves are loaded. Calls go out through EvaluateSync, which spins a local event
 * loop, so other events and handlers can run before it returns. Reports come back as console
 * messages and update the same pending-frame count that navigation requests raise.
 */
#include "web/browser/BrowserBridge.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <memory>

namespace {

QString LibrarySource() {
  // Read from the resource once; later bridges start from the same text.
  static const QString source = [] {
    QFile file(QStringLiteral(":/web/browser/BridgeScript.js"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
  }();
  return source;
}

QString NewSecret() {
  QString secret = QStringLiteral("kelvor-bridge-");
  for (int i = 0; i < 4; ++i) secret += QString::number(QRandomGenerator::system()->generate64(), 36);
  // The colon ends the marker; the JSON of a report follows it directly.
  return secret + QLatin1Char(':');
}

}  // namespace

TBrowserBridge::TBrowserBridge(QWebEnginePage* page) : QObject(page), page_(page), secret_(NewSecret()) {
  QWebEngineScript script;
  script.setName(QStringLiteral("kelvor-bridge"));
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  // The library is in place before the document's own content is parsed, and the setting below
  // puts it into frames too.
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(true);
  QString source = LibrarySource();
  source.replace(QLatin1String("@SECRET@"), secret_);
  script.setSourceCode(source);
  page_->scripts().insert(script);
}

QVariant TBrowserBridge::EvaluateSync(const QString& script, int timeoutMs) {
  struct Answer {
    bool arrived = false;
    QVariant value;
  };
  // Shared with the callback, because an answer may arrive after the time has run out and this
  // call has returned. The guarded loop pointer is null by then, so a late answer touches nothing
  // that is gone.
  auto answer = std::make_shared<Answer>();
  QEventLoop loop;
  QPointer<QEventLoop> guard(&loop);
  page_->runJavaScript(script, QWebEngineScript::ApplicationWorld, [answer, guard](const QVariant& value) {
    answer->arrived = true;
    answer->value = value;
    if (guard) guard->quit();
  });
  // An answer that came before the loop started must skip it: quit has no effect on a loop that is
  // not running, and the wait would last the full time.
  if (!answer->arrived) {
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
  }
  if (!answer->arrived) throw EWebPageError(QStringLiteral("The web page did not answer in time."));
  return answer->value;
}

QVariant TBrowserBridge::Call(const QString& function, const QVariantList& arguments) {
  const QString json = QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(arguments)).toJson(QJsonDocument::Compact));
  // The name goes into the script as it stands, and the arguments become an array literal:
  // function "f" with "a" and 1 runs K.f.apply(K,["a",1]). Errors are caught in the script and
  // sent back as data, so that their message reaches the caller.
  const QString script = QStringLiteral(
                             "(function(){var K=window.__kelvorBridge;"
                             "if(!K)return{ok:false,e:'The web page has no document the program can read.'};"
                             "try{return{ok:true,v:K.%1.apply(K,%2)};}"
                             "catch(e){return{ok:false,e:String(e&&e.message||e)};}})()")
                             .arg(function, json);
  // The wrapper returns an object on each of its paths, so an empty map means the script gave no
  // result.
  const QVariantMap answer = EvaluateSync(script).toMap();
  if (answer.isEmpty()) throw EWebPageError(QStringLiteral("The web page was replaced before it answered."));
  if (!answer.value(QStringLiteral("ok")).toBool()) throw EWebPageError(answer.value(QStringLiteral("e")).toString());
  return answer.value(QStringLiteral("v"));
}

bool TBrowserBridge::HandleConsoleMessage(const QString& message) {
  // False leaves the message to the caller as ordinary console output.
  if (!message.startsWith(secret_)) return false;
  const QJsonObject report = QJsonDocument::fromJson(message.mid(secret_.size()).toUtf8()).object();
  const QString kind = report.value(QStringLiteral("kind")).toString();
  const bool top = report.value(QStringLiteral("top")).toBool();
  // Frames at about: or data: addresses are not counted when requested, so the count must not be
  // lowered past zero when such a frame reports.
  if (kind == QLatin1String("created") && !top && pendingFrames_ > 0) --pendingFrames_;
  emit FrameReport(kind, report.value(QStringLiteral("name")).toString(), QUrl(report.value(QStringLiteral("url")).toString()), top);
  return true;
}

void TBrowserBridge::NoteNavigationRequest(const QUrl& url, bool mainFrame, bool redirect) {
  ++navigationCount_;
  // A new main document discards the old one's frames. A redirect continues a frame request
  // already counted: two frame requests, one of them redirected, leave 2 pending.
  if (mainFrame)
    pendingFrames_ = 0;
  else if (!redirect && url.scheme() != QLatin1String("about") && url.scheme() != QLatin1String("data"))
    ++pendingFrames_;
  emit NavigationNoted();
}

void TBrowserBridge::NoteLoadStarted() {
  ++navigationCount_;
  emit NavigationNoted();
}

void TBrowserBridge::WaitForNavigation(quint64 countBefore, int timeoutMs) {
  // The count is compared for change and not by how much, since one navigation can raise it at
  // both the request and the load start. Running out of time is no error; the wait simply ends.
  if (navigationCount_ != countBefore) return;
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(this, &TBrowserBridge::NavigationNoted, &loop, &QEventLoop::quit);
  timer.start(timeoutMs);
  loop.exec();
}
