#include "platform/AtomicWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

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
  temporary_ = std::make_unique<QTemporaryFile>(destination_.Folder + QStringLiteral("/.") + target.fileName() +
                                                QStringLiteral(".XXXXXX"));
  temporary_->setAutoRemove(true);
  if (!temporary_->open()) {
    error_ = temporary_->errorString();
    temporary_.reset();
    return;
  }
  temporary_->setPermissions(target.exists() ? target.permissions()
                                             : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

FileReplacement::~FileReplacement() = default;

bool FileReplacement::IsOpen() const { return temporary_ != nullptr; }

QString FileReplacement::TemporaryName() const { return temporary_ ? temporary_->fileName() : QString(); }

bool FileReplacement::fail(const QString& reason) {
  error_ = reason;
  return false;
}

bool FileReplacement::Write(const QByteArray& bytes) {
  if (!temporary_) return false;
  if (failNextWrite.exchange(false)) {
    temporary_->write(bytes.left(bytes.size() / 2));
    temporary_->flush();
    return fail(QStringLiteral("write interrupted"));
  }
  if (temporary_->write(bytes) != bytes.size() || !temporary_->flush()) return fail(temporary_->errorString());
  return true;
}

bool FileReplacement::Commit() {
  if (!temporary_) return false;
  if (::fsync(temporary_->handle()) != 0) return fail(systemError());
  temporary_->close();
  const WriteDestination now = writeDestination(path_);
  if (!now) return fail(now.Reason);
  if (now.Target != destination_.Target) return fail(QStringLiteral("%1 was changed meanwhile").arg(shownPath(path_)));
  if (::rename(QFile::encodeName(temporary_->fileName()).constData(),
               QFile::encodeName(destination_.Target).constData()) != 0)
    return fail(systemError());
  temporary_->setAutoRemove(false);  // it has become the file
  temporary_.reset();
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
