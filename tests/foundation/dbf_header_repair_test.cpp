/*
 * Builds small table files byte by byte, runs the header check and repair on them, and reads the
 * bytes back. The record count a header should state follows from the file size, the header length
 * and the record length. The tests hold the repair to three rules: only the four count bytes may
 * change, a header that contradicts itself is refused with EDbfHeaderError and left as it was, and
 * a folder run reports such a file and goes on. Each test works in its own TempFolder.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "FileBytes.h"
#include "TempFolder.h"
#include "foundation/DbfHeaderRepair.h"

namespace {

// A table file with the three header values set and one character field filling the
// record, its header padded with 0x00 after the field descriptions; the rest is a pattern,
// so that any byte changed besides the count shows up.
QByteArray dbfBytes(std::uint32_t count, std::uint16_t headerLength, std::uint16_t recordLength, int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = char('A' + i % 23);
  // Writes a number lowest byte first, as the DBF header stores it. The test against size lets the
  // same code build files cut off inside their header.
  auto put = [&](int at, std::uint32_t v, int width) {
    for (int i = 0; i < width && at + i < size; ++i) bytes[at + i] = char(v >> (8 * i) & 0xFF);
  };
  // The record count lies in bytes 4 to 7, the header length in 8 and 9, the record length in 10
  // and 11.
  put(4, count, 4);
  put(8, headerLength, 2);
  put(10, recordLength, 2);
  // The single field description takes bytes 32 to 63, so its end mark can stand at 64 only if
  // both the header and the file reach past that.
  if (headerLength > 64 && size > 64) {
    put(32 + 11, 'C', 1);
    // The field is one byte shorter than the record, since each record starts with its deletion
    // mark: a record of 100 gets a field of 99. A record length of 0 is kept from wrapping round.
    put(32 + 16, recordLength ? recordLength - 1u : 0u, 2);
    put(64, 0x0D, 1);
    for (int i = 65; i < headerLength && i < size; ++i) bytes[i] = 0;
  }
  return bytes;
}

std::uint32_t storedCount(const QByteArray& b) {
  // The casts to uint8_t stop a byte of 0x80 or more from being sign-extended, and the top byte is
  // widened to unsigned before it is shifted by 24.
  return std::uint8_t(b[4]) | std::uint8_t(b[5]) << 8 | std::uint8_t(b[6]) << 16 | std::uint32_t(std::uint8_t(b[7])) << 24;
}

}  // namespace

TEST(DbfHeaderRepair, ComputesWholeRecordsFromTheFileSize) {
  // The expected count is (size - header) / record, rounded down: (1501 - 1000) / 100 gives 5.
  struct Case { int size; std::uint16_t header, record; std::uint32_t expected; } cases[] = {
      {1501, 1000, 100, 5},  // a partly written last record does not count
      {1500, 1000, 100, 5},
      {1501 - 1, 1000, 100, 5},
      {1000 + 3 * 100 + 1, 1000, 100, 3},  // end-of-file byte after the last record
      {1000, 1000, 100, 0},
      {1001, 1000, 100, 0},
  };
  TempFolder tmp;
  for (const auto& c : cases) {
    const QString name = tmp.file("T.DBF");
    // The stored count of 77 matches no row's expected count, so CheckDbfHeader has to report each
    // file as wrong.
    writeBytes(name, dbfBytes(77, c.header, c.record, c.size));
    EXPECT_EQ(ReadDbfHeader(name).ComputedCount, c.expected) << c.size;
    EXPECT_TRUE(CheckDbfHeader(name));
  }
}

TEST(DbfHeaderRepair, RewritesOnlyTheRecordCount) {
  TempFolder tmp;
  const QString name = tmp.file("CUSTGNRL.DBF");
  const QByteArray before = dbfBytes(7, 1000, 100, 1501);
  writeBytes(name, before);
  EXPECT_TRUE(CheckDbfHeader(name));
  EXPECT_TRUE(FixDbfHeader(name));
  const QByteArray after = readBytes(name);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(storedCount(after), 5u);
  // Together with the comparison from byte 8 on, this covers every byte outside the count.
  EXPECT_EQ(after.left(4), before.left(4));
  EXPECT_EQ(after.mid(8), before.mid(8));
  // Both functions answer true only for a wrong count, so after the repair a second run finds
  // nothing to do.
  EXPECT_FALSE(CheckDbfHeader(name));
  EXPECT_FALSE(FixDbfHeader(name));

  // A count below what the file holds is raised too.
  writeBytes(name, dbfBytes(2, 1000, 100, 1501));
  EXPECT_TRUE(FixDbfHeader(name));
  EXPECT_EQ(storedCount(readBytes(name)), 5u);
}

TEST(DbfHeaderRepair, ARightHeaderIsNeverOpenedForWriting) {
  TempFolder tmp;
  const QString name = tmp.file("OK.DBF");
  // Five records is what 1501 bytes hold, so the repair has no reason to write.
  writeBytes(name, dbfBytes(5, 1000, 100, 1501));
  QFile::setPermissions(name, QFile::ReadOwner);
  EXPECT_FALSE(FixDbfHeader(name));  // would fail to open for writing
  QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(DbfHeaderRepair, LeavesAHeaderItCannotTrustUnchanged) {
  struct Case { const char* what; QByteArray bytes; const char* reason; } cases[] = {
      {"shorter than its header", dbfBytes(3, 1000, 100, 600), "is shorter than its stated header (1000 bytes)"},
      {"record length 0", dbfBytes(3, 1000, 0, 1500), "record length of 0"},
      {"header length below a table's", dbfBytes(3, 20, 10, 1500), "header length of 20 bytes"},
      {"a text file", QByteArray(40000, 'x'), "field descriptions"},
      {"too short for a header", QByteArray("abc"), "too short to be a table"},
      {"empty file", QByteArray(), "too short to be a table"},
      {"fields that do not fill the record", [] {
         QByteArray b = dbfBytes(3, 100, 10, 150);
         // Byte 48 is the low byte of the field's length, 32 + 16. The field's 7 bytes and the
         // deletion mark make 8, not 10.
         b[48] = 7;  // a field of 7 in a record of 10
         return b;
       }(), "record length of 10 bytes, but its fields take 8"},
      {"no end of the field descriptions", [] {
         QByteArray b = dbfBytes(3, 100, 10, 150);
         // Overwrites the 0x0D that ends the field descriptions.
         b[64] = 'x';
         return b;
       }(), "field descriptions"},
      // Each of the header's lengths one off: the count cannot be told from it.
      {"header length one over", [] {
         // 65 is the shortest header with one field: 32 bytes of header, 32 of field description
         // and the end mark. One byte more or less therefore contradicts the descriptions.
         QByteArray b = dbfBytes(7, 65, 10, 100);
         b[8] = 66;
         return b;
       }(), "its header length of 66 bytes runs past the end of its field descriptions (65 bytes)"},
      {"header length one under", [] {
         QByteArray b = dbfBytes(7, 65, 10, 100);
         b[8] = 64;
         return b;
       }(), "its header length of 64 bytes ends inside its field descriptions"},
      {"record length one over", [] {
         QByteArray b = dbfBytes(7, 65, 10, 100);
         // Only the stated record length changes; the field still has 9 bytes, so with the
         // deletion mark the fields take 10.
         b[10] = 11;
         return b;
       }(), "its header states a record length of 11 bytes, but its fields take 10"},
      {"record length one under", [] {
         QByteArray b = dbfBytes(7, 65, 10, 100);
         b[10] = 9;
         return b;
       }(), "its header states a record length of 9 bytes, but its fields take 10"},
  };
  TempFolder tmp;
  for (const auto& c : cases) {
    const QString name = tmp.file("BAD.DBF");
    writeBytes(name, c.bytes);
    try {
      FixDbfHeader(name);
      // Reached only when nothing was raised. It records the failure and lets the remaining rows
      // run, where FAIL would leave the test.
      ADD_FAILURE() << c.what;
    } catch (const EDbfHeaderError& e) {
      EXPECT_TRUE(e.Message().startsWith("The header of " + name + " was left unchanged: ")) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(c.reason)) << e.Message().toStdString();
    }
    // A refusal must come before anything is written, so the whole file is compared and not just
    // its count.
    EXPECT_EQ(readBytes(name), c.bytes) << c.what;
  }
}

TEST(DbfHeaderRepair, AFileThatCannotBeOpenedRaises) {
  TempFolder tmp;
  try {
    CheckDbfHeader(tmp.file("MISSING.DBF"));
    FAIL();
  } catch (const EDbfHeaderError& e) {
    EXPECT_TRUE(e.Message().startsWith("Cannot open file \"")) << e.Message().toStdString();
  }
}

TEST(DbfHeaderRepair, FolderRepairGoesOnPastAFileItCannotUnderstand) {
  TempFolder tmp;
  // The counts follow the same rule: (1200 - 1000) / 100 is 2 here, and d.DBF holds (131 - 100) /
  // 10, which is 3.
  writeBytes(tmp.file("a.dbf"), dbfBytes(9, 1000, 100, 1200));       // wrong: 2
  writeBytes(tmp.file("B.DBF"), dbfBytes(3, 1000, 100, 600));        // not understood
  writeBytes(tmp.file("c.Dbf"), dbfBytes(4, 100, 10, 141));          // right
  writeBytes(tmp.file("d.DBF"), dbfBytes(0, 100, 10, 131));          // wrong: 3
  writeBytes(tmp.file("notes.txt"), dbfBytes(9, 1000, 100, 1200));  // not a table file
  const QByteArray bBefore = readBytes(tmp.file("B.DBF"));

  const TDbfHeaderRepairReport report = FixDbfHeadersInFolder(tmp.path());
  // c.Dbf appears in neither list, because a header that is already right is not reported.
  EXPECT_EQ(report.Repaired, QStringList({tmp.file("a.dbf"), tmp.file("d.DBF")}));
  ASSERT_EQ(report.Problems.size(), 1);
  EXPECT_TRUE(report.Problems[0].contains("B.DBF"));
  EXPECT_EQ(storedCount(readBytes(tmp.file("a.dbf"))), 2u);
  EXPECT_EQ(storedCount(readBytes(tmp.file("d.DBF"))), 3u);
  EXPECT_EQ(readBytes(tmp.file("B.DBF")), bBefore);
  // The text file has the bytes of a wrong table, so its unchanged 9 shows that files are chosen
  // by extension.
  EXPECT_EQ(storedCount(readBytes(tmp.file("notes.txt"))), 9u);
}

TEST(DbfHeaderRepair, AnEmptyOrMissingFolderDoesNothing) {
  TempFolder tmp;
  EXPECT_TRUE(FixDbfHeadersInFolder(tmp.path()).Repaired.isEmpty());
  EXPECT_TRUE(FixDbfHeadersInFolder(tmp.path() + "none/").Problems.isEmpty());
  // The folder may be written the Windows way.
  writeBytes(tmp.file("x.dbf"), dbfBytes(9, 100, 10, 120));
  QString windowsStyle = tmp.path();
  windowsStyle.replace('/', '\\');
  // The table states 9 records and holds (120 - 100) / 10 = 2, so one repaired file proves that
  // the folder was found.
  EXPECT_EQ(FixDbfHeadersInFolder(windowsStyle).Repaired.size(), 1);
}
