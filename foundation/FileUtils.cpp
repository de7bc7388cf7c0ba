#include "foundation/FileUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <iterator>

#include "foundation/Exception.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {
qsizetype lastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

// A plain folder: a directory with nothing more about it (not hidden, not read-only).
bool isPlainFolder(const QFileInfo& info) { return info.isDir() && !info.isHidden() && info.isWritable(); }

const char* const kVersionKeys[] = {"CompanyName",    "FileDescription",  "FileVersion", "InternalName",
                                    "LegalCopyright", "LegalTrademarks", "OriginalFilename",
                                    "ProductName",    "ProductVersion",   "Comments"};
}  // namespace

bool EndsWithBackslash(const QString& path) { return !path.isEmpty() && platform::isPathSeparator(path.back()); }

QString AddBackslash(const QString& path) {
  if (path.isEmpty() || EndsWithBackslash(path)) return path;
  const qsizetype p = lastSeparator(path);
  return path + (p >= 0 ? path[p] : QLatin1Char('\\'));
}

QString CanonicalFolder(const QString& folder) {
  const QFileInfo info(platform::resolveCaseInsensitive(folder));
  const QString canonical = info.canonicalFilePath();
  return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
}

QString StripFileExt(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0 || dot < lastSeparator(fileName)) return fileName;
  return fileName.left(dot);
}

bool CopyFileTo(const QString& source, const QString& destination, QString* error) {
  const QString from = platform::resolveCaseInsensitive(source);
  const QString to = platform::resolveCaseInsensitive(destination);
  if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath() && QFileInfo(from).isFile()) return true;
  const platform::FileBytes in = platform::readRegularFile(from);
  if (!in.Read) {
    if (error) *error = in.Why;
    return false;
  }
  // Written beside the destination and renamed over it: a copy that fails half way (a full
  // disk, a lost share) must not cost the copy that was there before.
  return platform::writeFileAtomically(to, in.Bytes, error);
}

bool DeleteFileIfExists(const QString& fileName) {
  const QString path = platform::resolveCaseInsensitive(fileName);
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return true;
  return QFile::remove(path);
}

std::unique_ptr<QStringList> ListFiles(const QString& folder, const QString& mask) {
  QString pattern = mask.trimmed();
  if (pattern.isEmpty()) pattern = QStringLiteral("*.*");
  // The mask may carry folders of its own: split the joined path again.
  const QString joined = folder + pattern;
  const qsizetype cut = lastSeparator(joined);
  const QString directory = cut >= 0 ? joined.left(cut + 1) : QString();
  pattern = joined.mid(cut + 1);
  // "*.*" means every entry, with or without an extension.
  if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");

  const QString local = directory.isEmpty() ? QStringLiteral(".") : platform::resolveCaseInsensitive(directory);
  QDir dir(local);
  if (!dir.exists()) return nullptr;
  const QRegularExpression wildcard = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
  auto names = std::make_unique<QStringList>();
  const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& entry : entries) {
    if (isPlainFolder(entry)) continue;
    if (!wildcard.match(entry.fileName()).hasMatch()) continue;
    *names << entry.fileName().trimmed();
  }
  if (names->isEmpty()) return nullptr;
  return names;
}

QString GetMyDocumentsPath() {
  // The documents folder of the program's home, where the word-processor stand-in puts
  // its documents too; made when it is missing, as the shell's folder always exists.
  const QString path = platform::kelvorHome() + QStringLiteral("documents/");
  if (!QDir().mkpath(path)) throw Exception(QStringLiteral("Could not determine My Documents path"));
  return path;
}

QString GetWindowsDirPath() { return AddBackslash(platform::windowsFolder().trimmed()); }

QString GetTempFile(const QString& prefix) {
  if (prefix.size() >= 4)
    throw Exception(QStringLiteral("GetTempFile prefix can be a maximum of 3 characters: %1").arg(prefix));
  const platform::RegularFile file =
      platform::createUniqueFile(QDir(QDir::tempPath()).filePath(prefix), QStringLiteral(".tmp"));
  if (!file)
    throw Exception(QStringLiteral("Could not create a temporary file in %1: %2").arg(QDir::tempPath(), file.Reason()));
  return file.Path();
}

QString VersionInfoKey(int index) {
  if (index < 0 || index >= int(std::size(kVersionKeys))) return QString();
  return QLatin1String(kVersionKeys[index]);
}

QString GetVersionInfoString(const QString& fileName, int index) {
  // Linux executables carry no version resource. The running program's "FileVersion"
  // is the application version set at start; everything else has no value.
  if (VersionInfoKey(index) != QLatin1String("FileVersion")) return QString();
  const QString asked = QFileInfo(platform::resolveCaseInsensitive(fileName)).canonicalFilePath();
  const QString running = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  if (asked.isEmpty() || asked != running) return QString();
  return QCoreApplication::applicationVersion();
}

QString NewGuidString() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }
