/*
 * Copies files and answers questions about names and folders. The routines that reach the disk
 * resolve the name through local() first, while NormalDir, RemoveBackSlash, HasAny and
 * ValidFileName look at the text alone. CopyFileEx works in a fixed order: open the source, make
 * the folders, test the destination, write, commit, and last set the file time.
 */
#include "controls/FileUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>
#include <vector>

#include "controls/Abort.h"
#include "controls/BrowseFolderDlg.h"
#include "controls/KitFileOperator.h"
#include "controls/ProgressList.h"
#include "controls/StreamError.h"
#include "foundation/FileUtils.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace kit {

namespace {

constexpr qint64 kBufferSize = 8192;

bool isSeparator(QChar c) { return platform::isPathSeparator(c); }

QString local(const QString& name) { return platform::resolveCaseInsensitive(name); }

// The file-name part: everything after the last separator (or a drive's colon).
QString namePart(const QString& path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i)
    if (isSeparator(path.at(i)) || path.at(i) == QLatin1Char(':')) return path.mid(i + 1);
  return path;
}

// The folder part with its separator, "" when there is none.
QString folderPart(const QString& path) { return path.left(path.size() - namePart(path).size()); }

// Compares the files themselves, not their names, so a link or another spelling of the same path
// counts as the same file. A failed comparison gives false instead of an exception.
bool sameFile(const QString& a, const QString& b) {
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::path(a.toStdString()), std::filesystem::path(b.toStdString()),
                                     error);
}

}  // namespace

void CopyFile(const QString& source, const QString& destination, QObject* progress) {
  CopyFileEx(source, destination, false, progress, false);
}

void CopyFileEx(const QString& source, const QString& destination, bool overwriteReadOnly, QObject* progress,
                bool shellDialog) {
  // The operator does the whole copy here: progress is not touched, and overwriteReadOnly only
  // turns the confirmations off.
  if (shellDialog) {
    TKitFileOperator op;
    op.SetOperation(TFileOperation::foCopy);
    op.SetSource(source);
    op.SetDestination(destination);
    TFileOperFlags flags = FileOperFlag(TFileOperFlag::flNoConfirmMkDir);
    if (overwriteReadOnly) flags |= FileOperFlag(TFileOperFlag::flNoConfirmation);
    op.SetOptions(flags);
    if (!op.Execute() || op.Aborted()) throw EAbort();
    return;
  }
  QString dest = destination;
  // Only a folder that already exists gets the source's name added. Copying "a/b.txt" to "out"
  // writes b.txt inside out when out is a folder, and otherwise a file called out.
  if (DirExists(dest)) dest = NormalDir(dest) + namePart(source);

  const QString sourcePath = local(source);
  const qint64 size = GetFileSize(source);
  platform::RegularFile opened = platform::openRegularFile(sourcePath);
  QFile in;
  // The reason comes from opened when there was no descriptor to use, and from the QFile when that
  // could not take the descriptor over.
  if (!opened || !in.open(opened.Descriptor(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    throw EFOpenError(QStringLiteral("Cannot open file %1: %2")
                          .arg(platform::shownPath(source), opened ? in.errorString() : opened.Reason()));
  opened.Release();  // the QFile closes it
  if (progress) {
    SetProgressMax(progress, size);
    SetProgressMin(progress, 0);
    SetProgressValue(progress, 0);
  }

  const QString folder = folderPart(dest);
  if (!folder.isEmpty()) ForceDirectories(folder);
  const QString destPath = local(dest);
  const QFileInfo destInfo(destPath);
  const QString cannotCreate = QStringLiteral("Cannot create file %1").arg(platform::shownPath(dest));
  // Writing the source onto itself would empty it before it is read.
  if (destInfo.exists() && sameFile(sourcePath, destPath)) throw EFCreateError(cannotCreate);
  if (destInfo.exists()) {
    if (destInfo.isDir()) throw EFCreateError(cannotCreate);
    // The read-only attribute is the permission bits (even where the user could write anyway).
    constexpr QFileDevice::Permissions writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Read-only means that no write bit is set at all: mode 0444 is refused, while 0464 passes
    // because the group may write.
    if (!(destInfo.permissions() & writeBits)) {
      if (!overwriteReadOnly) throw EFCreateError(cannotCreate);
      // Adds the owner's write bit to those already there, so 0444 becomes 0644.
      QFile::setPermissions(destPath, QFile::permissions(destPath) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
  }

  // Written the way the program writes every file: through a link to the file it points to,
  // never over a FIFO, device or socket, and whole or not at all.
  platform::FileReplacement out(destPath);
  if (!out.IsOpen()) throw EFCreateError(cannotCreate);
  std::vector<char> buffer(kBufferSize);
  qint64 total = 0;
  qint64 count = 0;
  // A block shorter than the buffer ends the loop. 20000 bytes arrive as 8192, 8192 and 3616;
  // 16384 bytes take two full blocks and then an empty one, which is not written.
  do {
    count = in.read(buffer.data(), kBufferSize);
    if (count < 0) throw EReadError(QStringLiteral("Stream read error"));
    total += count;
    // fromRawData wraps the buffer without copying it, so Write must be done with the bytes before
    // the next read refills them.
    if (count > 0 && !out.Write(QByteArray::fromRawData(buffer.data(), count)))
      throw EWriteError(QStringLiteral("Stream write error"));
    if (progress) SetProgressValue(progress, total);
  } while (count == kBufferSize);
  in.close();
  if (!out.Commit()) throw EWriteError(QStringLiteral("Stream write error"));

  std::error_code error;
  // The time is copied after the commit because writing gives the file a new one. An error here is
  // ignored, since the contents are already in place.
  const auto time = std::filesystem::last_write_time(sourcePath.toStdString(), error);
  if (!error) std::filesystem::last_write_time(destPath.toStdString(), time, error);
  // A finished copy leaves the progress control back at 0; an exception leaves it at its last
  // value.
  if (progress) SetProgressValue(progress, 0);
}

QString NormalDir(const QString& folder) {
  if (folder.isEmpty()) return folder;
  const QChar last = folder.back();
  if (last == QLatin1Char(':') || isSeparator(last)) return folder;
  if (folder.size() == 1) {
    const QChar c = folder.at(0).toUpper();
    // Only A to Z count as drive letters; a lone "1" is an ordinary folder name.
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return folder + QStringLiteral(":\\");
  }
  return AddBackslash(folder);
}

// "C:\data\" becomes "C:\data", while "C:\" and "/" stay. Only one separator goes, so "a//"
// becomes "a/".
QString RemoveBackSlash(const QString& folder) {
  if (folder.size() <= 1 || !isSeparator(folder.back())) return folder;
  if (folder.size() == 3 && folder.at(1) == QLatin1Char(':')) return folder;
  return folder.left(folder.size() - 1);
}

bool DirExists(const QString& name) { return !name.isEmpty() && QFileInfo(local(name)).isDir(); }

bool ForceDirectories(const QString& folder) {
  // Unlike RemoveBackSlash, this drops all trailing separators but keeps the last character, so
  // "/" is still the root.
  QString name = folder;
  while (name.size() > 1 && isSeparator(name.back())) name.chop(1);
  if (name.isEmpty()) return false;
  const QString path = local(name);
  return QDir().mkpath(path) && QFileInfo(path).isDir();
}

// An empty name also gives -1, so a result of 0 comes only from a file that exists.
qint64 GetFileSize(const QString& name) {
  if (name.isEmpty()) return -1;
  const QFileInfo info(local(name));
  return info.isFile() ? info.size() : -1;
}

// False when either string is empty.
bool HasAny(const QString& text, const QString& chars) {
  for (const QChar c : chars)
    if (text.contains(c)) return true;
  return false;
}

// Separators, colons and wildcards are allowed, so whole paths can be tested: "C:\a*.txt" passes
// and "a|b" does not.
bool ValidFileName(const QString& name) { return !name.isEmpty() && !HasAny(name, QStringLiteral("<>\"[]|")); }

// The name comes back as the caller spelled it, not as it was resolved on disk.
QString ShortToLongFileName(const QString& name) {
  return !name.isEmpty() && QFileInfo::exists(local(name)) ? name : QString();
}
QString LongToShortFileName(const QString& name) { return ShortToLongFileName(name); }
QString ShortToLongPath(const QString& path) { return ShortToLongFileName(path); }
QString LongToShortPath(const QString& path) { return ShortToLongFileName(path); }

bool BrowseDirectory(QString& folder, const QString& title, int helpContext) {
  TBrowseFolderDlg dialog;
  dialog.SetDialogText(title);
  dialog.SetFolderName(folder);
  dialog.SetHelpContext(helpContext);
  // On cancel the caller's folder is left unchanged.
  if (!dialog.Execute()) return false;
  folder = dialog.FolderName();
  return true;
}

}  // namespace kit
