#include "platform/XBaseFileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/XBaseCodes.h"
#include "platform/XBaseLimits.h"
#include "platform/XBaseTesting.h"

namespace xbase {

namespace {
std::atomic<long> refusedLockAttempts{0};
}  // namespace

long testing::RefusedLockAttempts() { return refusedLockAttempts.load(); }

namespace detail {

int lockWaitAfter(int refused) {
  int wait = kLockWaitMilliseconds;
  // Grown up to the last wait of the usual five attempts, then held there.
  for (int i = 0; i < refused && i + 2 < kDefaultLockAttempts; ++i) wait *= kLockWaitGrowth;
  return wait;
}

int lockRange(int fd, LockKind kind, off_t start, off_t length, int attempts) {
  struct flock fl {};
  fl.l_type = kind == LockKind::Read ? F_RDLCK : (kind == LockKind::Write ? F_WRLCK : F_UNLCK);
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  fl.l_pid = 0;  // required by open-file-description locks
  if (attempts < 1) attempts = 1;
  for (int i = 0; i < attempts; ++i) {
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return kSuccess;
    if (errno == EINTR) {
      --i;
      continue;
    }
    if (errno != EAGAIN && errno != EACCES) return kErrLock;
    ++refusedLockAttempts;
    if (i + 1 < attempts) std::this_thread::sleep_for(std::chrono::milliseconds(lockWaitAfter(i)));
  }
  return kLocked;
}

}  // namespace detail
}  // namespace xbase
