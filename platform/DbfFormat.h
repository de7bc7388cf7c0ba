#pragma once
// The dBASE table file: a 32-byte header (record count at 4, header length at 8, record
// length at 10, language driver at 29), 32-byte field descriptors ended by 0x0D, then fixed-length records that
// each start with a deletion byte (' ' or '*'), and 0x1A after the last record.
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace xbase {

// A column as a caller describes it when creating a table.
struct FieldSpec {
  QString name;
  char type = 'C';  // C, N, F, L, D or M
  int width = 10;
  int decimals = 0;
};

// A column as read from a table's header.
struct FieldDesc {
  std::string name;  // upper case, as stored
  char type = 'C';
  int width = 0;
  int decimals = 0;
  int offset = 0;  // from the start of the record (the deletion byte is offset 0)
};

struct DbfHeader {
  std::uint8_t version = 0x03;
  std::uint32_t recordCount = 0;
  int headerLength = 0;
  int recordLength = 0;
  std::uint8_t languageDriver = 0;  // the code page the header declares (0: none)
  std::vector<FieldDesc> fields;
  // Why the header disagrees with itself: its length does not end right after the end
  // mark of the field descriptions (or only over 0x00 padding), or its record length is
  // not that of the fields. Every record would be read off by the difference, so such a
  // table holds no records the engine reads or writes. Empty for a sound header.
  std::string damage;
};

namespace dbf {
constexpr int kPrefixSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr char kDeletedMark = '*';
constexpr char kLiveMark = ' ';
constexpr int kLanguageDriverOffset = 29;
// Windows ANSI (code page 1252), the mark dBASE and its peers read; our tables carry it.
constexpr std::uint8_t kWindowsAnsiDriver = 0x03;

// The Windows or DOS code page a language driver byte names; 0 for none or one unknown.
int codePageOf(std::uint8_t languageDriver);
// Text of a table with this mark is Windows-1252 as written: none, 0x03, or 0x57 (the
// Windows ANSI mark of some writers).
inline bool declaresWindows1252(std::uint8_t languageDriver) {
  return languageDriver == 0 || languageDriver == kWindowsAnsiDriver || languageDriver == 0x57;
}

inline std::uint32_t get32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
inline int get16(const unsigned char* p) { return int(p[0]) | int(p[1]) << 8; }
inline void put32(unsigned char* p, std::uint32_t v) {
  p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; p[2] = (v >> 16) & 0xFF; p[3] = v >> 24;
}
inline void put16(unsigned char* p, int v) { p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; }

// How many bytes of the file parseHeader needs, given its 32-byte prefix: the stated
// header, and room for the field descriptions should the stated length cut them short.
std::size_t headerReadLength(const unsigned char* prefix, std::int64_t fileSize);
// Reads the header from its first bytes (`size` of them, as headerReadLength asks);
// `fileSize` is the length of the file. Empty result: the file is a table, whose header
// may still disagree with itself (out.damage); otherwise the reason it cannot be one.
std::string parseHeader(const unsigned char* data, std::size_t size, std::int64_t fileSize,
                        DbfHeader& out);
// Stamps today's date into bytes 1..3 of a header prefix.
void stampDate(unsigned char* prefix);
}  // namespace dbf

// Writes a new empty table (replacing any file of that name), declaring Windows-1252.
// 0 or a negative code;
// `error` receives the message.
int createTable(const QString& path, const std::vector<FieldSpec>& fields, QString* error = nullptr);

}  // namespace xbase
