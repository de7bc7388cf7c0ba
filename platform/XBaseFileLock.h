#pragma once
// Internal to the xBase engine (callers use XBaseConnection.h, XBaseTable.h, XBaseField.h,
// XBaseIndex.h, XBaseCodes.h and XBaseLimits.h).
// Open-file-description locks (F_OFD_SETLK): they belong to one open file, not to the
// process, so closing a second descriptor of the same file never drops them.
#include <sys/types.h>

namespace xbase::detail {

// Byte ranges of the .dbf used as locks, far past any real data.
constexpr off_t kOpenRegion = 0x7FFFFFF0;    // read-locked by every process that has the table open
constexpr off_t kUpdateRegion = 0x7FFFFFF1;  // write-locked around every change

enum class LockKind { Read, Write, Unlock };

// The wait in milliseconds after the refused attempt `refused` (0 for the first) when
// another follows: 20, 100, 500, 2500 (kLockWaitMilliseconds grown by kLockWaitGrowth up to
// the last wait of the usual attempts), then 2500 for every attempt past those.
int lockWaitAfter(int refused);
// Tries `attempts` times, waiting lockWaitAfter in between. 0, kLocked when another process
// holds a conflicting lock, or kErrLock when locking itself fails.
int lockRange(int fd, LockKind kind, off_t start, off_t length, int attempts);
// How long a change lock of `attempts` attempts is waited for, in milliseconds:
// kChangeLockWaitFactor times the waits of lockRange's attempts (nothing for one attempt,
// 200 ms for two, 31.2 s for the usual five).
int changeLockWaitLimit(int attempts);
// The pause before the lock is tried again after `refused` refusals (0 for the first):
// kLockWaitMilliseconds, doubled each time up to kChangeLockPollMilliseconds.
int changeLockPollAfter(int refused);
// The lock of kUpdateRegion, which another process holds only while it writes one change
// or reads the header (or while it has the table to itself): tried again after each pause
// of changeLockPollAfter until changeLockWaitLimit has passed, so that a change waiting
// behind many others gets its turn soon after the lock is let go. Results as lockRange's.
int lockChange(int fd, LockKind kind, int attempts);
// The whole file (length 0 runs to the end of any file size).
inline int lockWhole(int fd, LockKind kind, int attempts) { return lockRange(fd, kind, 0, 0, attempts); }

}  // namespace xbase::detail
