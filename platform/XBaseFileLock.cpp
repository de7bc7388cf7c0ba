/*
 * Takes and releases byte-range locks, waiting a limited time when another holder is in the way.
 * tryLock() makes one attempt; lockRange() repeats it a set number of times with growing waits,
 * while lockChange() repeats it at short pauses until a deadline. The locks belong to the open
 * file description, so two separate opens conflict even within one process.
 */
#include "platform/XBaseFileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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

namespace {

// One try: kSuccess, kLocked when another process holds a conflicting lock, or kErrLock.
int tryLock(int fd, LockKind kind, off_t start, off_t length) {
  struct flock fl {};
  fl.l_type = kind == LockKind::Read ? F_RDLCK : (kind == LockKind::Write ? F_WRLCK : F_UNLCK);
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  fl.l_pid = 0;  // required by open-file-description locks
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &fl) == 0) return kSuccess;
    if (errno == EINTR) continue;
    // Both codes mean a conflicting lock; other errors end the attempts at once.
    if (errno != EAGAIN && errno != EACCES) return kErrLock;
    ++refusedLockAttempts;
    return kLocked;
  }
}

}  // namespace

int lockRange(int fd, LockKind kind, off_t start, off_t length, int attempts) {
  if (attempts < 1) attempts = 1;
  for (int i = 0; i < attempts; ++i) {
    const int rc = tryLock(fd, kind, start, length);
    if (rc != kLocked) return rc;
    // No wait follows the last attempt, as nothing would be tried after it.
    if (i + 1 < attempts) std::this_thread::sleep_for(std::chrono::milliseconds(lockWaitAfter(i)));
  }
  return kLocked;
}

int changeLockWaitLimit(int attempts) {
  int limit = 0;
  // Sums the waits lockRange() would make with as many attempts, times the factor; one attempt
  // gives 0.
  for (int refused = 0; refused + 1 < attempts; ++refused) limit += kChangeLockWaitFactor * lockWaitAfter(refused);
  return limit;
}

int changeLockPollAfter(int refused) {
  int pause = kLockWaitMilliseconds;
  for (int i = 0; i < refused && pause < kChangeLockPollMilliseconds; ++i) pause *= 2;
  return pause < kChangeLockPollMilliseconds ? pause : kChangeLockPollMilliseconds;
}

int lockChange(int fd, LockKind kind, int attempts) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(changeLockWaitLimit(attempts));
  for (int refused = 0;; ++refused) {
    const int rc = tryLock(fd, kind, kUpdateRegion, 1);
    // The clock is read after the try, so a limit of 0 still gets one attempt. The sleep is cut to
    // the time left, which puts the last try at the deadline.
    const Clock::time_point now = Clock::now();
    if (rc != kLocked || now >= end) return rc;
    std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::milliseconds(changeLockPollAfter(refused)), end - now));
  }
}

}  // namespace detail
}  // namespace xbase
