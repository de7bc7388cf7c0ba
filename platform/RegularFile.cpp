#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

QString cannotRead(const QString& path, int error) {
  return QStringLiteral("The file %1 cannot be read: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

QString notRegular(const QString& path) { return QStringLiteral("The file %1 is not a regular file").arg(path); }

}  // namespace

QString notRegularFileReason(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return cannotRead(path, errno);
  return S_ISREG(st.st_mode) ? QString() : notRegular(path);
}

bool openRegularFile(QFile& file, const QString& path, QString& why) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = cannotRead(path, errno);
    return false;
  }
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  const int error = errno;
  if (!stated || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = stated ? notRegular(path) : cannotRead(path, error);
    return false;
  }
  // Reads of a regular file never block; the flag only kept the open from waiting.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    why = cannotRead(path, EIO);
    return false;
  }
  return true;
}

}  // namespace platform
