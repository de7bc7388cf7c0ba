/*
 * Maps a Windows path in two stages: toLocalPath rewrites the text without touching the disk, then
 * resolveCaseInsensitive searches the disk for the real spelling of each component. The folder
 * functions read the environment on every call, and kelvorHome is the base of the drive folders
 * and of the default Windows folder. Folder results end in a slash, so callers append names
 * directly.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QtGlobal>

namespace platform {
namespace {
QString withSlash(QString path) {
  if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  return path;
}
QString fromEnv(const char* name) { return qEnvironmentVariable(name); }
}  // namespace

QString kelvorHome() {
  QString home = fromEnv("KELVOR_HOME");
  if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.kelvor");
  return withSlash(home);
}

QString windowsFolder() {
  QString dir = fromEnv("KELVOR_WINDOWS_DIR");
  if (dir.isEmpty()) dir = kelvorHome() + QStringLiteral("windows");
  return withSlash(dir);
}

QString driveFolder(QChar letter) {
  return kelvorHome() + QStringLiteral("drive_") + letter.toLower() + QLatin1Char('/');
}

QString programFolder() {
  QString dir = fromEnv("KELVOR_PROGRAM_DIR");
  if (dir.isEmpty()) dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
  return withSlash(dir);
}

bool isPathSeparator(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

QString toLocalPath(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter()) {
    QString rest = p.mid(2);
    while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
    // Leading slashes are stripped because driveFolder ends in one. "C:\Data" and "C:Data" both
    // give drive_c/Data, so a drive-relative path counts from the root.
    p = driveFolder(p[0]) + rest;
  }
  return p;
}

QString shownPath(const QString& path) { return toLocalPath(path); }

QString resolveCaseInsensitive(const QString& path) {
  const QString local = toLocalPath(path);
  // An exact match wins over names that differ only in case.
  if (local.isEmpty() || QFileInfo::exists(local)) return local;
  const bool absolute = local.startsWith(QLatin1Char('/'));
  const QStringList parts = local.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString current = absolute ? QStringLiteral("/") : QString();
  bool resolving = true;
  for (int i = 0; i < parts.size(); ++i) {
    QString part = parts[i];
    if (resolving && part != QLatin1String(".") && part != QLatin1String("..")) {
      QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
      if (!QFileInfo::exists(dir.filePath(part))) {
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        bool found = false;
        for (const QString& entry : entries) {
          if (entry.compare(part, Qt::CaseInsensitive) == 0) { part = entry; found = true; break; }
        }
        // Below a missing component nothing can be matched, so the remaining parts are copied as
        // written without listing folders.
        if (!found) resolving = false;
      }
    }
    current += part;
    // Keeps a trailing slash if the path had one.
    if (i + 1 < parts.size() || local.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
  }
  return current;
}

}  // namespace platform
