/*
 * Replaces a file's contents in one step, so that a reader finds either the old file or the
 * complete new one. writeDestination follows links and decides whether the path may be written; a
 * FileReplacement acts on that answer, filling a temporary file in the destination's folder and
 * renaming it into place. The calls go in order: construct, check IsOpen, Write as often as
 * needed, then Commit once. Failures are kept as text in the object, and writeFileAtomically runs
 * the whole sequence for one block of bytes.
 */
#include "platform/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

std::atomic<bool> failNextWrite{false};

// Links followed one at a time are given up on after this many, as the system does.
constexpr int kMaxLinks = 40;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }
// A rename changes the folder, so the folder needs its own sync for the new name to outlast a
// crash. Failure is ignored: by then the new file is already in place.
void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

WriteDestination refused(WriteDestination d, WriteDestination::Refusal why, const QString& reason) {
  d.Refused = why;
  d.Reason = reason;
  return d;
}

}  // namespace

WriteDestination writeDestination(const QString& path) {
  WriteDestination d;
  const QFileInfo named(QFileInfo(path).absoluteFilePath());
  d.Target = named.absoluteFilePath();
  if (named.isSymLink()) {
    const QString resolved = named.canonicalFilePath();
    if (resolved.isEmpty()) {
      // The link, or one it leads to, points to nothing: name where the chain ends.
      QString end = d.Target;
      // The limit ends the walk when links form a circle.
      for (int i = 0; i < kMaxLinks && QFileInfo(end).isSymLink(); ++i) end = QFileInfo(end).symLinkTarget();
      d.Target = end;
      d.Folder = QFileInfo(end).absolutePath();
      if (!QFileInfo(d.Folder).isDir())
        return refused(d, WriteDestination::Refusal::MissingFolder,
                       QStringLiteral("the folder %1 does not exist").arg(shownPath(d.Folder)));
      return refused(d, WriteDestination::Refusal::DanglingLink,
                     QStringLiteral("it is a link to %1, which does not exist").arg(shownPath(end)));
    }
    d.Target = resolved;
  }
  d.Folder = QFileInfo(d.Target).absolutePath();
  struct stat st {};
  // Something is already there. Only a regular file may be replaced, since the rename would put a
  // plain file where a FIFO or device was.
  if (::stat(QFile::encodeName(d.Target).constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return refused(d, WriteDestination::Refusal::Folder, QStringLiteral("it is a folder"));
    if (!S_ISREG(st.st_mode))
      return refused(d, WriteDestination::Refusal::NotRegularFile, fileKind(st.st_mode));
    return d;
  }
  if (!QFileInfo(d.Folder).isDir())
    return refused(d, WriteDestination::Refusal::MissingFolder,
                   QStringLiteral("the folder %1 does not exist").arg(shownPath(d.Folder)));
  return d;
}

FileReplacement::FileReplacement(const QString& path) : path_(path), destination_(writeDestination(path)) {
  if (!destination_) {
    error_ = destination_.Reason;
    return;
  }
  const QFileInfo target(destination_.Target);
  // It must share the destination's folder, because rename cannot move a file between file
  // systems. For notes.ini the name begins with ".notes.ini." and createUniqueFile completes it.
  temporary_ = createUniqueFile(destination_.Folder + QStringLiteral("/.") + target.fileName() + QLatin1Char('.'));
  if (!temporary_) {
    error_ = temporary_.Reason();
    return;
  }
  temporaryName_ = temporary_.Path();
  // The renamed file keeps its own mode, so it is given the old file's; a new one gets 0644.
  const QFileDevice::Permissions permissions =
      target.exists() ? target.permissions()
                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  QFile::setPermissions(temporaryName_, permissions);
}

FileReplacement::~FileReplacement() {
  // Dropped uncommitted: the temporary file goes.
  if (!temporaryName_.isEmpty()) ::unlink(QFile::encodeName(temporaryName_).constData());
}

bool FileReplacement::IsOpen() const { return bool(temporary_); }

QString FileReplacement::TemporaryName() const { return temporary_ ? temporaryName_ : QString(); }

bool FileReplacement::fail(const QString& reason) {
  error_ = reason;
  return false;
}

namespace {
// write may take only part of the data, so each round goes on from where the last stopped; a
// signal (EINTR) only means another try.
bool writeAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}
}  // namespace

bool FileReplacement::Write(const QByteArray& bytes) {
  if (!temporary_) return false;
  if (failNextWrite.exchange(false)) {
    writeAll(temporary_.Descriptor(), bytes.constData(), bytes.size() / 2);
    return fail(QStringLiteral("write interrupted"));
  }
  if (!writeAll(temporary_.Descriptor(), bytes.constData(), bytes.size())) return fail(systemError());
  return true;
}

bool FileReplacement::Commit() {
  if (!temporary_) return false;
  // The contents go to disk before the rename; the other way round, a crash could leave the name
  // on an incomplete file.
  if (::fsync(temporary_.Descriptor()) != 0) return fail(systemError());
  temporary_ = RegularFile();  // closed
  // Since construction a link may have been turned elsewhere or a folder may have taken the name,
  // so the path is resolved afresh and must give the same target.
  const WriteDestination now = writeDestination(path_);
  if (!now) return fail(now.Reason);
  if (now.Target != destination_.Target) return fail(QStringLiteral("%1 was changed meanwhile").arg(shownPath(path_)));
  if (::rename(QFile::encodeName(temporaryName_).constData(), QFile::encodeName(destination_.Target).constData()) != 0)
    return fail(systemError());
  // An empty name tells the destructor there is nothing left to unlink.
  temporaryName_.clear();  // it has become the file
  syncFolder(destination_.Folder);
  return true;
}

void failNextAtomicWriteHalfway() { failNextWrite = true; }

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  FileReplacement replacement(path);
  if (replacement.IsOpen() && replacement.Write(bytes) && replacement.Commit()) return true;
  if (error) *error = replacement.ErrorString();
  return false;
}

}  // namespace platform
