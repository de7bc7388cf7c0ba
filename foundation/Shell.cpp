#include "foundation/Shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <utility>

#include "foundation/MessageBoxes.h"
#include "platform/Paths.h"

namespace {
constexpr int kShellSuccess = 42;
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;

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
  const QString unable = QStringLiteral("Unable to open ") + (isWebAddress(file) ? file : platform::shownPath(file)) +
                         QStringLiteral(": ");
  if (resultCode == kFileNotFound) return unable + QStringLiteral("the file does not exist.");
  if (isWebAddress(file))
    return unable + QStringLiteral("no program is set to open web addresses on this computer. "
                                   "Open the address in a web browser by hand.");
  return unable + QStringLiteral("no program is set to open this kind of file on this computer. Open the file by hand.");
}

ShellOpener SetShellOpener(ShellOpener opener) { return std::exchange(installedOpener(), std::move(opener)); }

int DesktopShellOpen(const QString& file, const QString& parameters, const QString& folder, int /*showCommand*/) {
  const QString workingFolder = folder.isEmpty() ? QString() : platform::resolveCaseInsensitive(folder);
  if (isWebAddress(file))
    return QProcess::startDetached(QStringLiteral("xdg-open"), {file}, workingFolder) ? kShellSuccess : kNoAssociation;
  const QString path = platform::resolveCaseInsensitive(file);
  const QFileInfo info(path);
  if (!info.exists()) return kFileNotFound;
  bool started = false;
  if (info.isFile() && info.isExecutable())
    started = QProcess::startDetached(path, QProcess::splitCommand(parameters), workingFolder);
  else
    started = QProcess::startDetached(QStringLiteral("xdg-open"), {path}, workingFolder);
  return started ? kShellSuccess : kNoAssociation;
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
