#include "rating/FileLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "rating/QuoteStoreError.h"

namespace {
QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }
}  // namespace

TFileLock::TFileLock(const QString& fileName, TWait wait)
    : fileName_(platform::resolveCaseInsensitive(fileName)) {
  // The program's own file: never one at the end of a link.
  platform::RegularFile file = platform::openOwnFile(fileName_, platform::OwnFile::Kept);
  if (!file) throw EQuoteStoreError(file.Message());
  fd_ = file.Release();
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  // A holder keeps the lock for a short read and write; a minute means the share is in trouble.
  const int attempts = wait == TWait::Retry ? 6000 : 1;
  int error = 0;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0) {
      locked_ = true;
      return;
    }
    error = errno;
    if (error != EAGAIN && error != EACCES && error != EINTR) break;
    if (attempt + 1 < attempts) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (wait == TWait::Once && (error == EAGAIN || error == EACCES)) return;
  ::close(fd_);
  fd_ = -1;
  throw EQuoteStoreError(QStringLiteral("Cannot lock ") + platform::shownPath(fileName) + QStringLiteral(": ") +
                         systemError(error));
}

TFileLock::~TFileLock() {
  if (fd_ >= 0) ::close(fd_);  // the last descriptor of the open file releases the lock
}

bool TFileLock::StillNamed() const {
  struct stat mine {}, named {};
  if (fd_ < 0 || ::fstat(fd_, &mine) != 0) return false;
  // (A link put in its place is not the file, even when it leads to it.)
  if (::lstat(fileName_.toLocal8Bit().constData(), &named) != 0) return false;
  return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}
