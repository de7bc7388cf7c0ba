#pragma once
// Fault injection for tests: proves that a failed write reaches the caller.

namespace xbase::testing {

// After n more successful writes, every write of the engine fails (as on a full disk)
// until StopFailingWrites. n = 0 makes the very next write fail.
void FailWritesAfter(int n);
void StopFailingWrites();

}  // namespace xbase::testing
