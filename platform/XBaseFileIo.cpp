/*
 * Reads and writes whole blocks at a given offset, going on after interruptions and short
 * transfers until all bytes are moved. Failed writes, truncations and syncs pass through failed(),
 * which keeps errno for the calling thread; reads do not record theirs. The test fault counter is
 * shared by all threads.
 */
#include "platform/XBaseFileIo.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/XBaseConnection.h"
#include "platform/XBaseTesting.h"

namespace xbase {
namespace {
// Writes still allowed before the injected fault; negative: no fault.
std::atomic<int> writesBeforeFault{-1};
thread_local int lastFailure = 0;

bool failed() {
  lastFailure = errno;
  return false;
}

bool injectedFault() {
  // After FailWritesAfter(2) two calls pass and later ones fail, because the counter stays at 0. A
  // lost exchange reloads n, and the loop decides again.
  int n = writesBeforeFault.load();
  while (n >= 0) {
    if (n == 0) {
      errno = ENOSPC;
      return true;
    }
    if (writesBeforeFault.compare_exchange_weak(n, n - 1)) return false;
  }
  return false;
}
}  // namespace

int lastWriteFailure() { return lastFailure; }
void clearWriteFailure() { lastFailure = 0; }

namespace testing {
void FailWritesAfter(int n) { writesBeforeFault = n < 0 ? 0 : n; }
void StopFailingWrites() { writesBeforeFault = -1; }
}  // namespace testing

namespace detail {

bool readAt(int fd, void* data, size_t size, off_t offset) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::pread(fd, p, size, offset);
    if (n < 0 && errno == EINTR) continue;
    // End of file before size bytes is a failure too, and the buffer may then be partly filled.
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
    offset += n;
  }
  return true;
}

bool writeAt(int fd, const void* data, size_t size, off_t offset) {
  // Counted once per call, however many pwrite() calls follow.
  if (injectedFault()) return failed();
  auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::pwrite(fd, p, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;  // nothing taken: no room
      return failed();
    }
    p += n;
    size -= size_t(n);
    offset += n;
  }
  return true;
}

bool truncateTo(int fd, off_t size) {
  if (injectedFault()) return failed();
  return ::ftruncate(fd, size) == 0 || failed();
}

bool syncFile(int fd) { return ::fdatasync(fd) == 0 || failed(); }

}  // namespace detail
}  // namespace xbase
