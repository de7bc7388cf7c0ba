#pragma once
// Every limit the xBase engine enforces, in one place. Each one is proved by a test.
#include <cstdint>

namespace xbase {

// Field descriptors a table may hold (dBASE's own ceiling).
constexpr int kMaxFields = 255;
// Bytes of one record, the deletion byte included (the header stores it in 16 bits).
constexpr int kMaxRecordLength = 65535;
// Width of one field.
constexpr int kMaxFieldWidth = 255;
// Characters of a field or tag name.
constexpr int kMaxNameLength = 10;
// Bytes of one index key (the sum of the widths of a tag's parts).
constexpr int kMaxKeyLength = 240;
// Tags in one production index.
constexpr int kMaxTags = 47;
// Characters of a tag expression.
constexpr int kMaxExpressionLength = 255;
// Entries of one block of the in-memory key list (the index's page size).
constexpr int kKeyBlockEntries = 512;
// Records whose count the header can state.
constexpr std::uint32_t kMaxRecords = 0x7FFFFFFF;
// Lock attempts and the wait before the second of them.
constexpr int kDefaultLockAttempts = 5;
constexpr int kLockWaitMilliseconds = 20;
// Each later wait is this many times the one before (20, 100, 500 and 2500 ms): the five
// attempts span about three seconds, where a save holds a customer table for a few
// appends and many saves at once (64 copies of the program on two cores) queue for it.
// Short first waits keep a lone collision quick; equal waits gave up after 80 ms.
constexpr int kLockWaitGrowth = 5;
// The lock of a change is held only for one change at a time, but many saves at once (64
// copies of the program, each saving eleven classes, on a busy machine: 14 s for all of
// them) queue for each table's changes: a change waits ten times as long as an open (31.2 s
// for the usual five attempts), trying again at least every 100 ms, so that it gets its turn
// soon after the lock is let go; a lock still held after that ends in the refusal.
constexpr int kChangeLockWaitFactor = 10;
constexpr int kChangeLockPollMilliseconds = 100;
// Bytes of records read ahead when a table is read in natural order.
constexpr int kReadAheadBytes = 64 * 1024;

}  // namespace xbase
