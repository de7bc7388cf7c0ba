#pragma once
// Internal to the xBase engine (callers use XBaseConnection.h, XBaseTable.h, XBaseField.h,
// XBaseIndex.h, XBaseCodes.h and XBaseLimits.h).
// Whole reads and writes at an offset; every write of the engine goes through writeAt,
// which honours the test fault hook (XBaseTesting.h).
#include <sys/types.h>

#include <cstddef>

namespace xbase::detail {

bool readAt(int fd, void* data, size_t size, off_t offset);
bool writeAt(int fd, const void* data, size_t size, off_t offset);
bool truncateTo(int fd, off_t size);
bool syncFile(int fd);

}  // namespace xbase::detail
