#pragma once
// Repairs the record count in the header of a .dbf file after a crash or an interrupted
// copy left it at odds with the file's length. Only the count (offset 4) is ever
// written, and only when the file's size proves it wrong. A file is trusted only when its
// header agrees with itself as the engine reads it (its length ends at the end of its
// field descriptions, or past it over 0x00 padding only; its fields add up to its record
// length; it fits in the file): anything else is left as it is and reported, since no
// count can be told from a header that is wrong about where the records lie.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "foundation/Exception.h"
#include "platform/DbfFormat.h"

// A file that cannot be opened, or whose header the repair does not understand.
class EDbfHeaderError : public Exception {
 public:
  using Exception::Exception;
};

// What the header states and what the file's size proves.
struct TDbfHeaderFacts {
  std::uint32_t StoredCount = 0;   // offset 4, 32-bit little-endian
  std::uint16_t HeaderLength = 0;  // offset 8, 16-bit little-endian
  std::uint16_t RecordLength = 0;  // offset 10, 16-bit little-endian
  std::int64_t FileSize = 0;
  // Whole records between the header and the end of the file; a trailing end-of-file
  // byte or a partly written last record does not count.
  std::uint32_t ComputedCount = 0;
  xbase::DbfHeader Header;  // the whole header, its fields too
};

// Reads the header (sharing the file with everyone). Raises EDbfHeaderError when the
// file cannot be opened or its header cannot be trusted.
TDbfHeaderFacts ReadDbfHeader(const QString& fileName);
// True when the header's record count differs from the one the file's size gives.
bool CheckDbfHeader(const QString& fileName);
// Writes the computed record count when it differs; true when it wrote. A file whose
// count is already right is never opened for writing.
bool FixDbfHeader(const QString& fileName);

struct TDbfHeaderRepairReport {
  QStringList Repaired;  // full file names whose count was rewritten
  QStringList Problems;  // one message per file left unchanged
  QStringList Left;      // the full names of those files
};

// Repairs every "*.DBF" file of a folder (given with its trailing separator), in name
// order. A file that cannot be opened or understood is left unchanged and reported; the
// others are still repaired.
TDbfHeaderRepairReport FixDbfHeadersInFolder(const QString& folder);

// Every "*.DBF" file of a folder, full names, in name order (case ignored).
QStringList DbfFilesInFolder(const QString& folder);
