#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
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
    own_ = other.own_;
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

QString RegularFile::Message() const {
  if (own_) return QStringLiteral("The file %1 cannot be used: %2").arg(shownPath(path_), reason_);
  return cannotRead(path_, reason_);
}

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

namespace {

// What lies under a name that is not a file of the program's own, as lstat sees it
// (a link is not followed); empty when nothing, or a regular file, lies there.
QString notOwnFile(const QByteArray& name, const struct stat& st) {
  if (S_ISLNK(st.st_mode))
    return QStringLiteral("it is a symbolic link to %1, which the program never writes through")
        .arg(shownPath(QFile::symLinkTarget(QFile::decodeName(name))));
  return fileKind(st.st_mode);
}

// Made new under the name: O_EXCL fails on anything there, a link to nothing included.
int createExclusive(const QByteArray& name, unsigned mode) {
  return ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
}

}  // namespace

RegularFile openOwnFile(const QString& path, OwnFile how, unsigned mode) {
  RegularFile file;
  file.path_ = path;
  file.own_ = true;
  const QByteArray name = QFile::encodeName(path);
  // Each round either opens, or finds the name taken and looks at what took it; another
  // copy of the program making or removing the file meanwhile costs a round.
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = createExclusive(name, mode);
    if (fd < 0 && errno == EEXIST && how == OwnFile::Kept)
      fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
        file.error_ = 0;
        file.reason_ = !S_ISREG(st.st_mode) ? fileKind(st.st_mode)
                                             : QStringLiteral("it is a file with other names (a hard link), "
                                                              "which the program never writes through");
        ::close(fd);
        return file;
      }
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      file.fd_ = fd;
      return file;
    }
    const int error = errno;
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
      if (error == EEXIST || error == ENOENT) continue;  // gone meanwhile
      file.error_ = error;
      file.reason_ = systemError(error);
      return file;
    }
    const QString taken = notOwnFile(name, st);
    if (!taken.isEmpty()) {
      file.reason_ = taken;
      return file;
    }
    if (error != EEXIST || how == OwnFile::Kept) {
      file.error_ = error;
      file.reason_ = systemError(error);
      return file;
    }
    // A regular file an earlier run left. (Any other names it has keep it.)
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
      file.error_ = errno;
      file.reason_ = systemError(file.error_);
      return file;
    }
  }
  file.reason_ = QStringLiteral("it keeps being replaced");
  return file;
}

RegularFile createUniqueFile(const QString& prefix, const QString& suffix, unsigned mode) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  RegularFile file;
  file.own_ = true;
  for (int attempt = 0; attempt < 100; ++attempt) {
    QString name = prefix;
    for (int i = 0; i < 6; ++i) name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    name += suffix;
    file.path_ = name;
    const int fd = createExclusive(QFile::encodeName(name), mode);
    if (fd >= 0) {
      file.fd_ = fd;
      return file;
    }
    if (errno != EEXIST) {
      file.error_ = errno;
      file.reason_ = systemError(file.error_);
      return file;
    }
  }
  file.reason_ = QStringLiteral("no free name was found");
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
