/*
 * Opens the macro window on a page of this machine and runs one installed script there with nobody
 * at the screen. RunWebScript checks the address, the data-in file and the script before it
 * installs the profile hook's guard, the bureau address and the modal runner that the window
 * depends on. RunMacroBrowser then brings its dialogs to that runner, which hands the macro window
 * to RunWindow and gets the load result, the end of the run and its outcome back through captured
 * variables. Those variables, with any error box shown, decide the exit code.
 */
#include "MacroWebRun.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QWebEngineProfile>
#include <cstdio>
#include <memory>

#include "ToolInteraction.h"
#include "foundation/Interaction.h"
#include "foundation/NameValueLines.h"
#include "platform/Paths.h"
#include "tests/support/BureauSite.h"
#include "tests/support/LoopbackGuard.h"
#include "tests/support/PageServer.h"
#include "controls/ModalRunner.h"
#include "web/browser/HostedBrowser.h"
#include "web/browser/HostedBrowserPage.h"
#include "web/webmacro/ui/MacroBrowser.h"
#include "web/webmacro/ui/MacroRunOutcome.h"
#include "web/webmacro/ui/frameMacroBrowser.h"
#include "web/webmacro/ui/frmCollectMacroData.h"
#include "web/webmacro/ui/frmMacroBrowser.h"
#include "web/webmacro/WebMacro.h"

namespace {

void Out(const QString& text) { std::printf("%s\n", text.toLocal8Bit().constData()); }
void Err(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }


// This limits the script's run only; the page load before it has its own 30 seconds.
constexpr int kRunLimitMs = 120000;

// Shows the macro window once the URL has loaded in its browser; auto-play then runs the
// script. Ends when the window closes or the run ended and the window stays open.
int RunWindow(TfrmMacroBrowser& form, const QUrl& url, bool& loadFailed, bool& ended, TMacroRunOutcome& outcome) {
  TframeMacroBrowser& frame = *form.MacroFrame();
  frame.WB->DialogBoxes.DisableAll = true;
  // The spy is made before Navigate so that a load that finishes early is still counted. No signal
  // in time and a signal carrying false both count as a failed load.
  QSignalSpy loaded(frame.WB->Page(), &QWebEnginePage::loadFinished);
  frame.WB->Navigate(url.toString());
  if (!loaded.wait(30000) || !loaded.last().value(0).toBool()) {
    loadFailed = true;
    return QDialog::Rejected;
  }
  QEventLoop loop;
  // Only this handler sets ended, so a window closed early or a run past the limit leaves it false
  // and the tool exits with 2.
  QObject::connect(&frame, &TframeMacroBrowser::RunEnded, &loop, [&] {
    ended = true;
    outcome = frame.LastOutcome();
    for (const QString& line : frame.Macro().FilesNotRead()) Err(line);
    loop.quit();
  });
  QObject::connect(&form, &QDialog::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(kRunLimitMs, &loop, &QEventLoop::quit);
  form.setResult(QDialog::Rejected);
  form.show();
  loop.exec();
  // After the limit, or a run that leaves its window open, the window is still visible and is
  // closed here as rejected.
  if (form.isVisible()) form.done(QDialog::Rejected);
  return form.result();
}

}  // namespace

int RunWebScript(const QString& urlText, const QString& folder, const QString& file, const QString& inFile, bool serve) {
  TToolInteraction interaction;
  SetInteraction(&interaction);
  std::unique_ptr<TestPageServer> server;
  QString address = urlText;
  if (serve) {
    server = std::make_unique<TestPageServer>(QStringLiteral(KELVOR_SOURCE_DIR "/tests/fixtures/web"));
    BureauSite::Install(*server);
    // With serve, "/x" becomes an address on the test server, while a full address is left as
    // given.
    if (address.startsWith(QLatin1Char('/'))) address = server->Url(address);
  }
  const QUrl url(address);
  if (!url.isValid() || !LoopbackGuard::IsLoopbackHost(url.host())) {
    Err(QStringLiteral("Only an address of this machine (127.0.0.1, localhost or ::1) is opened: %1").arg(urlText));
    return 1;
  }
  QStringList dataIn, dataOut;
  if (!inFile.isEmpty() && !TNameValueLines(dataIn).LoadFromFile(platform::resolveCaseInsensitive(inFile))) {
    Err(QStringLiteral("The data-in file %1 cannot be read.").arg(inFile));
    return 1;
  }
  LoopbackGuard guard(true);
  SetMacroBrowserProfileHook([&guard](QWebEngineProfile* profile) { profile->setUrlRequestInterceptor(&guard); });
  SetMacroBrowserBureauServer(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString());
  // Only the last extension is dropped, so "a.b.xml" gives the id "a.b".
  const QString scriptId = QFileInfo(file).completeBaseName();
  if (!QFileInfo(platform::resolveCaseInsensitive(QDir(folder).filePath(file))).isFile()) {
    Err(QStringLiteral("The script \"%1\" is not installed.").arg(scriptId));
    return 1;
  }
  // The window's dialogs are answered here, so nothing waits for a person.
  bool loadFailed = false;
  bool ended = false;
  TMacroRunOutcome outcome;
  // The runner captures locals of this function by reference, so the previous one must be put back
  // before they go.
  const auto previous = kit::SetModalRunner([&](QDialog& dialog) -> int {
    if (auto* form = qobject_cast<TfrmMacroBrowser*>(&dialog))
      return RunWindow(*form, url, loadFailed, ended, outcome);
    // The data-collection form closes with Done: what was not given stays a blank.
    if (auto* collect = qobject_cast<TfrmCollectMacroData*>(&dialog)) {
      collect->BuildRows();
      return QDialog::Accepted;
    }
    return QDialog::Rejected;
  });
  RunMacroBrowser(folder, scriptId, dataIn, dataOut, 0,
                  [](TMacro&, const QString& identifier, QStringList*, QStringList*) {
                    Out(QStringLiteral("Callback: ") + identifier);
                  },
                  0, QString(), 2, false, true, true, false, false, true);
  kit::SetModalRunner(previous);
  SetMacroBrowserProfileHook({});
  SetMacroBrowserBureauServer(QString());
  if (loadFailed) {
    Err(QStringLiteral("The page %1 could not be loaded.").arg(url.toString()));
    return 1;
  }
  // The window's own run counters are no variables of the script.
  TNameValueLines out(dataOut);
  // IndexOfName gives the line's position in dataOut, since out works on that same list; a name
  // that is absent gives a negative index and is skipped.
  for (const QString& name : {QStringLiteral("ITERATION"), QStringLiteral("TOTAL_ITERATIONS")})
    if (const int index = out.IndexOfName(name); index >= 0) dataOut.removeAt(index);
  for (const QString& line : dataOut) Out(line);
  SetInteraction(nullptr);
  // The conditional applies to the whole "or": a run that never ended, did not complete or showed
  // an error box gives 2.
  return !ended || !outcome.Completed || interaction.errorShown ? 2 : 0;
}
