#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/Paths.h"

namespace platform {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString cannotRead(const QString& path, const QString& reason) {
  return QStringLiteral("The file %1 cannot be read: %2").arg(shownPath(path), reason);
}

// Why an open of the name failed: what lies there when that explains it better than the
// system's words (a folder opened for writing gives "Is a directory", a socket "No such
// device or address"), a link to nothing, or the system's reason.
// The error is cleared when what lies there is the reason.
QString failedOpenReason(const QByteArray& name, int& error, bool& missing) {
  struct stat st {};
  if (::stat(name.constData(), &st) == 0) {
    const QString kind = fileKind(st.st_mode);
    if (!kind.isEmpty()) {
      error = 0;
      return kind;
    }
  } else if (error == ENOENT && ::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
    error = 0;
    return QStringLiteral("it is a link to %1, which does not exist")
        .arg(shownPath(QFile::symLinkTarget(QFile::decodeName(name))));
  } else if (error == ENOENT) {
    missing = true;
  }
  return systemError(error);
}

}  // namespace

QString fileKind(unsigned mode) {
  const auto notRegular = [](const char* what) {
    return QStringLiteral("it is %1, not a regular file").arg(QLatin1String(what));
  };
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return notRegular("a folder");
  if (S_ISFIFO(mode)) return notRegular("a FIFO (named pipe)");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return notRegular("a device");
  if (S_ISSOCK(mode)) return notRegular("a socket");
  return notRegular("something else");
}

RegularFile::RegularFile(RegularFile&& other) noexcept { *this = std::move(other); }

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    missing_ = other.missing_;
    error_ = other.error_;
    path_ = std::move(other.path_);
    reason_ = std::move(other.reason_);
  }
  return *this;
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) ::close(fd_);
}

int RegularFile::Release() { return std::exchange(fd_, -1); }

QString RegularFile::Message() const { return cannotRead(path_, reason_); }

RegularFile openRegularFile(const QString& path, FileAccess access) {
  RegularFile file;
  file.path_ = path;
  const QByteArray name = QFile::encodeName(path);
  const int flags = (access == FileAccess::Read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_CLOEXEC;
  int fd = -1;
  // A missing file is made only where nothing lies under the name: O_EXCL never follows a
  // link, so a link to nothing stays refused; a file made meanwhile by another copy is opened.
  for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
    fd = ::open(name.constData(), flags);
    if (fd >= 0 || errno != ENOENT || access != FileAccess::ReadWriteCreate) break;
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
      errno = ENOENT;
      break;
    }
    fd = ::open(name.constData(), flags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    file.error_ = errno;
    file.reason_ = failedOpenReason(name, file.error_, file.missing_);
    return file;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    file.error_ = errno;
    file.reason_ = systemError(file.error_);
    ::close(fd);
    return file;
  }
  file.reason_ = fileKind(st.st_mode);
  if (!file.reason_.isEmpty()) {
    ::close(fd);
    return file;
  }
  // Reads of a regular file never wait; the flag only kept the open from waiting.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file.fd_ = fd;
  return file;
}

FileBytes readRegularFile(const QString& path) {
  FileBytes result;
  RegularFile opened = openRegularFile(path);
  if (!opened) {
    result.Missing = opened.Missing();
    result.Reason = opened.Reason();
    result.Why = opened.Message();
    return result;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(opened.Descriptor(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.Reason = systemError(errno);
      result.Why = cannotRead(path, result.Reason);
      result.Bytes.clear();
      return result;
    }
    if (n == 0) break;
    result.Bytes.append(buffer, n);
  }
  result.Read = true;
  return result;
}

QString notRegularFileReason(const QString& path) {
  const RegularFile opened = openRegularFile(path);
  return opened ? QString() : opened.Message();
}

}  // namespace platform
