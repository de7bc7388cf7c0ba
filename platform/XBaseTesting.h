#pragma once
// Seams for tests: fault injection proves that a failed write reaches the caller; the
// count of refused lock attempts tells a test that a call is now waiting for another
// process's lock.

namespace xbase::testing {

// After n more successful writes, every write of the engine fails (as on a full disk)
// until StopFailingWrites. n = 0 makes the very next write fail.
void FailWritesAfter(int n);
void StopFailingWrites();

// Lock attempts of this process that another process's lock refused, since the start
// (any thread).
long RefusedLockAttempts();

}  // namespace xbase::testing
