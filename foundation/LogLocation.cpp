/*
 * Builds the full path of the log file by trying folders in order of preference. An alternate
 * folder that exists wins; an empty string from that branch is the signal to fall back to the
 * default folder. Only the default branch may create a directory, and both branches take the
 * file's own name from the same function.
 */
#include "foundation/LogLocation.h"

#include <QDir>
#include <QFileInfo>

#include "platform/Paths.h"

namespace {

QString withSlash(QString folder) {
  // An empty folder stays empty, because a lone slash would mean the root folder.
  if (!folder.isEmpty() && !platform::isPathSeparator(folder.back())) folder += QLatin1Char('/');
  return folder;
}

bool folderExists(const QString& folder) {
  return !folder.isEmpty() && QFileInfo(platform::resolveCaseInsensitive(folder)).isDir();
}

}  // namespace

QString LogFileOwnName(const QString& programFileName) {
  const QFileInfo exe(platform::toLocalPath(programFileName));
  // Only the last extension is replaced, so "a.b.exe" gives "a.b.log"; a name without one is kept
  // whole.
  return (exe.suffix().isEmpty() ? exe.fileName() : exe.completeBaseName()) + QStringLiteral(".log");
}

QString DefaultLogFolder(const QString& appPath) {
  const QString kelvor = platform::resolveCaseInsensitive(QStringLiteral("c:\\Kelvor\\"));
  if (!QFileInfo(kelvor).isDir()) return withSlash(platform::resolveCaseInsensitive(appPath));
  const QString logs = platform::resolveCaseInsensitive(QStringLiteral("c:\\Kelvor\\Logs\\"));
  return QDir().mkpath(logs) ? logs : kelvor;
}

QString NormalizeAlternateLogFilePath(const QString& alternateLogFilePath) {
  QString path = alternateLogFilePath.trimmed();
  if (!path.isEmpty() && !platform::isPathSeparator(path.back())) path += QLatin1Char('\\');
  return path;
}

QString AlternateLogFileName(const QString& programFileName, const QString& alternateLogFilePath) {
  const QString alternate = NormalizeAlternateLogFilePath(alternateLogFilePath);
  if (!folderExists(alternate)) return QString();
  return platform::resolveCaseInsensitive(alternate + LogFileOwnName(programFileName));
}

QString LogFileNameFor(const QString& programFileName, const QString& appPath, const QString& alternateLogFilePath) {
  const QString alternate = AlternateLogFileName(programFileName, alternateLogFilePath);
  return alternate.isEmpty() ? DefaultLogFolder(appPath) + LogFileOwnName(programFileName) : alternate;
}
