#include "foundation/Shell.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <utility>

#include "foundation/MessageBoxes.h"
#include "platform/Paths.h"

namespace {
constexpr int kShellSuccess = 42;
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;
// How long the desktop's opener has to say that nothing could open the file; one still
// running after that has found a program (without a desktop environment it may run the
// program in the foreground, and never end while the agent reads).
constexpr int kOpenerVerdictMs = 3000;

bool isWebAddress(const QString& text) {
  return text.contains(QStringLiteral("://")) || text.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) ||
         text.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
}

// A program named with a folder is resolved like any other path; a bare name is looked
// up on the search path by QProcess.
QString programPath(const QString& program) {
  return program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\')) ||
                 (program.size() >= 2 && program[1] == QLatin1Char(':'))
             ? platform::resolveCaseInsensitive(program)
             : program;
}

ShellOpener& installedOpener() {
  static ShellOpener opener;
  return opener;
}

void processEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

// Hands the file or address to "xdg-open" and waits at most kOpenerVerdictMs for its exit:
// a failed start or a non-zero exit in that time is no program for that kind of file.
// The windows keep painting meanwhile; what the agent clicks waits until the verdict.
int runDesktopOpener(const QString& target, const QString& workingFolder) {
  // Owned by the application, so one still running when the program ends is stopped then.
  auto* opener = new QProcess(QCoreApplication::instance());
  opener->setProcessChannelMode(QProcess::ForwardedChannels);
  opener->setWorkingDirectory(workingFolder);
  QEventLoop verdict;
  QTimer timeOut;
  timeOut.setSingleShot(true);
  QObject::connect(&timeOut, &QTimer::timeout, &verdict, &QEventLoop::quit);
  QObject::connect(opener, &QProcess::finished, &verdict, &QEventLoop::quit);
  QObject::connect(opener, &QProcess::errorOccurred, &verdict, [&verdict](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) verdict.quit();
  });
  opener->start(QStringLiteral("xdg-open"), {target});
  if (opener->state() != QProcess::NotRunning) {
    if (QCoreApplication::instance()) {
      timeOut.start(kOpenerVerdictMs);
      verdict.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
      opener->waitForFinished(kOpenerVerdictMs);
    }
  }
  if (opener->state() == QProcess::NotRunning) {
    const bool opened = opener->error() != QProcess::FailedToStart && opener->exitStatus() == QProcess::NormalExit &&
                        opener->exitCode() == 0;
    delete opener;
    return opened ? kShellSuccess : kNoAssociation;
  }
  QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
  return kShellSuccess;
}
}  // namespace

int ShellOpen(const QString& file, const QString& parameters, const QString& folder, int showCommand) {
  if (const ShellOpener& opener = installedOpener()) return opener(file, parameters, folder, showCommand);
  return DesktopShellOpen(file, parameters, folder, showCommand);
}

bool ShellOpenOrReport(const QString& file, int showCommand) {
  const int code = ShellOpen(file, QString(), QString(), showCommand);
  if (code > 32) return true;
  ShowError(ShellOpenFailureMessage(file, code));
  return false;
}

QString ShellOpenFailureMessage(const QString& file, int resultCode) {
  return QStringLiteral("Unable to open ") + (isWebAddress(file) ? file : platform::shownPath(file)) +
         QStringLiteral(": ") + ShellOpenFailureReason(file, resultCode);
}

QString ShellOpenFailureReason(const QString& file, int resultCode) {
  if (resultCode == kFileNotFound) return QStringLiteral("the file does not exist.");
  if (isWebAddress(file))
    return QStringLiteral("no program is set to open web addresses on this computer. "
                          "Open the address in a web browser by hand.");
  return QStringLiteral("no program is set to open this kind of file on this computer. Open the file by hand.");
}

ShellOpener SetShellOpener(ShellOpener opener) { return std::exchange(installedOpener(), std::move(opener)); }

int DesktopShellOpen(const QString& file, const QString& parameters, const QString& folder, int /*showCommand*/) {
  const QString workingFolder = folder.isEmpty() ? QString() : platform::resolveCaseInsensitive(folder);
  if (isWebAddress(file)) return runDesktopOpener(file, workingFolder);
  const QString path = platform::resolveCaseInsensitive(file);
  const QFileInfo info(path);
  if (!info.exists()) return kFileNotFound;
  if (info.isFile() && info.isExecutable())
    return QProcess::startDetached(path, QProcess::splitCommand(parameters), workingFolder) ? kShellSuccess
                                                                                            : kNoAssociation;
  return runDesktopOpener(path, workingFolder);
}

int RunAndWait(const QString& commandLine) {
  QStringList arguments = QProcess::splitCommand(commandLine);
  if (arguments.isEmpty()) return -1;
  const QString program = programPath(arguments.takeFirst());
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, arguments);
  if (!process.waitForStarted()) return -1;
  while (!process.waitForFinished(10)) {
    // A failed wait (not a time-out) means the process is gone or cannot be waited for.
    if (process.state() == QProcess::NotRunning || process.error() != QProcess::Timedout) break;
    processEvents();
  }
  processEvents();
  if (process.state() != QProcess::NotRunning || process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}
