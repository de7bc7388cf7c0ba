/*
 * Holds the location of an outside builder program and its script, checks them, runs the program
 * and tells where its output lies. FromSettings fills the object, SettingsRefusal is to be asked
 * before Run, and OutputFolder is derived from the script's path alone. The paths are kept as read
 * and resolved without regard to case at each use, so messages about the program or script start
 * from the configured text.
 */
#include "workspace/maintenance/InstallationBuilder.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

#include "foundation/EmptySettingMessage.h"
#include "foundation/Exception.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

TInstallationBuilder TInstallationBuilder::FromSettings() {
  const platform::IniFile ini(QStringLiteral("Tessaron.ini"));
  const QString section = QStringLiteral("Distribution");
  // A missing key reads as an empty string and a blank one is trimmed to it, so SettingsRefusal
  // treats both alike.
  return {ini.ReadString(section, QStringLiteral("WiseLocation"), QString()).trimmed(),
          ini.ReadString(section, QStringLiteral("WiseScript"), QString()).trimmed(), ini.FileName()};
}

QString TInstallationBuilder::SettingsRefusal() const {
  const QString section = QStringLiteral("Distribution");
  if (Program.isEmpty()) return EmptySettingMessage(SettingsFile, section, QStringLiteral("WiseLocation"));
  if (Script.isEmpty()) return EmptySettingMessage(SettingsFile, section, QStringLiteral("WiseScript"));
  // A folder of that name is refused too, because isFile holds for files only.
  for (const QString& file : {Program, Script})
    if (!QFileInfo(platform::resolveCaseInsensitive(file)).isFile())
      return QStringLiteral("The installation builder's file %1 (set in %2) does not exist.")
          .arg(platform::shownPath(file), platform::shownPath(SettingsFile));
  return QString();
}

void TInstallationBuilder::Run() const {
  QProcess process;
  process.setProgram(platform::resolveCaseInsensitive(Program));
  // Switch and path form a single argument with no space between: the script "/sets/a.wse" is
  // passed as "/c/sets/a.wse".
  process.setArguments({QStringLiteral("/c") + platform::resolveCaseInsensitive(Script)});
  process.start();
  // -1 waits without a time limit.
  if (!process.waitForStarted(-1))
    throw Exception(QStringLiteral("The installation builder \"%1\" could not be started: %2")
                        .arg(Program, process.errorString()));
  // A process that has already ended sends no further finished signal, so a loop entered then
  // would have nothing to quit it.
  if (process.state() != QProcess::NotRunning) {
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // It may have ended while the connection was made.
    if (process.state() != QProcess::NotRunning) loop.exec();
  }
  // Only a crash raises here; the exit code plays no part.
  if (process.exitStatus() != QProcess::NormalExit)
    throw Exception(QStringLiteral("The installation builder \"%1\" did not end normally.").arg(Program));
}

QString TInstallationBuilder::OutputFolder() const {
  return QFileInfo(platform::resolveCaseInsensitive(Script)).absolutePath() + QLatin1Char('/');
}
