/*
 * Reads and writes the header of a dBASE table. A reader takes the 32-byte prefix, asks
 * headerReadLength how much to load and passes that to parseHeader, which walks the field
 * descriptions and checks them against the stated lengths. A returned text means the file cannot
 * be used as a table, while out.damage marks one whose fields are known but whose lengths
 * disagree. createTable goes the other way: it checks the fields first, then writes the header and
 * the end-of-file byte in one go.
 */
#include "platform/DbfFormat.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDate>
#include <QFile>
#include <algorithm>
#include <cstring>

#include "platform/Paths.h"
#include "platform/XBaseCodes.h"
#include "platform/XBaseFileIo.h"
#include "platform/XBaseLimits.h"
#include "platform/XBaseNames.h"

namespace xbase {
namespace dbf {

// Takes the larger of the stated length and the room kMaxFields descriptions need, then cuts it to
// the file's size, so that a stated length that is too small does not hide the end mark.
std::size_t headerReadLength(const unsigned char* prefix, std::int64_t fileSize) {
  const std::int64_t described = kPrefixSize + std::int64_t(kDescriptorSize) * kMaxFields + 1;
  return std::size_t(std::clamp<std::int64_t>(std::max<std::int64_t>(get16(prefix + 8), described), 0, fileSize));
}

std::string parseHeader(const unsigned char* data, std::size_t size, std::int64_t fileSize,
                        DbfHeader& out) {
  if (size < std::size_t(kPrefixSize) || fileSize < kPrefixSize) return "the file is shorter than a table header";
  out = DbfHeader();
  out.version = data[0];
  out.recordCount = get32(data + 4);
  out.headerLength = get16(data + 8);
  out.recordLength = get16(data + 10);
  out.languageDriver = data[kLanguageDriverOffset];
  const auto number = [](std::int64_t n) { return std::to_string(n); };
  // 33 bytes is the prefix and the end mark with no field at all.
  if (out.headerLength < kPrefixSize + 1)
    return "its header states a header length of " + number(out.headerLength) + " bytes, less than any table's";
  if (out.recordLength == 0) return "its header states a record length of 0";
  // The field descriptions run to their end mark, wherever the stated length ends.
  int offset = 1;
  std::size_t pos = kPrefixSize;
  for (;;) {
    // The end mark is a single byte, so it may be the last one read; a description needs its full
    // 32 bytes.
    if (pos >= size || (data[pos] != kTerminator && pos + kDescriptorSize > size))
      return "its field descriptions have no end mark";
    if (data[pos] == kTerminator) break;
    if (int(out.fields.size()) >= kMaxFields) return "it has more field descriptions than a table may hold";
    const unsigned char* d = data + pos;
    FieldDesc f;
    // The name may fill all 11 bytes with no NUL after it, so the scan stops at either.
    int n = 0;
    while (n < 11 && d[n] != 0) ++n;
    f.name.assign(reinterpret_cast<const char*>(d), std::size_t(n));
    while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
    for (char& c : f.name) c = asciiUpper(c);
    if (f.name.empty()) return "one of its field descriptions has no name";
    f.type = asciiUpper(char(d[11]));
    f.width = d[16];
    f.decimals = d[17];
    if (f.width == 0) return "one of its field descriptions has width 0";
    // Offsets are summed from the widths, beginning at 1 after the deletion byte; the offset
    // stored in the description is not used.
    f.offset = offset;
    offset += f.width;
    out.fields.push_back(f);
    pos += kDescriptorSize;
  }
  if (out.fields.empty()) return "it has no field descriptions";
  // The header ends right after the end mark, or past it over 0x00 padding only (the
  // 263-byte block some writers keep there); the records start where it ends.
  const std::int64_t described = std::int64_t(pos) + 1;
  // With one field the mark is at 64 and described is 65. The order of these tests matters: the
  // padding scan reads from described up to headerLength, which lies within data only once the
  // tests before it have passed. Only the first disagreement found is reported.
  if (out.headerLength < described) {
    out.damage = "its header length of " + number(out.headerLength) + " bytes ends inside its field descriptions, which take " +
                 number(described) + " bytes";
  } else if (out.headerLength > fileSize) {
    out.damage = "the file (" + number(fileSize) + " bytes) is shorter than its stated header (" +
                 number(out.headerLength) + " bytes)";
  } else if (size < std::size_t(out.headerLength)) {
    return "the header could not be read whole";
  } else if (std::any_of(data + described, data + out.headerLength, [](unsigned char b) { return b != 0; })) {
    out.damage = "its header length of " + number(out.headerLength) + " bytes runs past the end of its field descriptions (" +
                 number(described) + " bytes) over bytes that are not padding";
  } else if (offset != out.recordLength) {
    out.damage = "its header states a record length of " + number(out.recordLength) + " bytes, but its fields take " +
                 number(offset) + " (with the deletion mark)";
  }
  return {};
}

int codePageOf(std::uint8_t languageDriver) {
  switch (languageDriver) {
    case 0x01: return 437;
    case 0x02: return 850;
    case 0x03: case 0x57: return 1252;
    case 0x04: return 10000;
    case 0x13: return 932;
    case 0x4D: return 936;
    case 0x4E: return 949;
    case 0x4F: return 950;
    case 0x64: return 852;
    case 0x65: return 866;
    case 0x66: return 865;
    case 0x67: return 861;
    case 0x7D: return 1255;
    case 0x7E: return 1256;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    case 0xCA: return 1254;
    case 0xCB: return 1253;
    default: return 0;
  }
}

// The year is one byte counted from 1900: 2024 is stored as 124.
void stampDate(unsigned char* prefix) {
  const QDate today = QDate::currentDate();
  prefix[1] = std::uint8_t(today.year() - 1900);
  prefix[2] = std::uint8_t(today.month());
  prefix[3] = std::uint8_t(today.day());
}

}  // namespace dbf

int createTable(const QString& path, const std::vector<FieldSpec>& fields, QString* error) {
  auto failWith = [&](int code, const QString& why) {
    if (error) *error = why;
    return code;
  };
  if (fields.empty()) return failWith(kErrParameter, QStringLiteral("A table needs at least one field."));
  if (int(fields.size()) > kMaxFields)
    return failWith(kErrLimit, QStringLiteral("A table holds at most %1 fields.").arg(kMaxFields));
  int recordLength = 1;
  bool hasMemo = false;
  for (const FieldSpec& f : fields) {
    const QByteArray name = f.name.toLatin1().toUpper();
    if (name.isEmpty() || name.size() > kMaxNameLength)
      return failWith(kErrParameter, QStringLiteral("Field name \"%1\" is empty or longer than %2 characters.")
                                         .arg(f.name).arg(kMaxNameLength));
    const char type = asciiUpper(f.type);
    // strchr also finds the string's closing NUL, so a type of 0 has to be ruled out separately.
    if (!std::strchr("CNFLDM", type) || type == 0)
      return failWith(kErrFieldType, QStringLiteral("Field \"%1\" has an unknown type.").arg(f.name));
    // Decimals must leave room for the point and a digit before it: width 5 allows 3 decimals, not
    // 4.
    if (f.width < 1 || f.width > kMaxFieldWidth || f.decimals < 0 || f.decimals > 15 ||
        (f.decimals > 0 && f.decimals >= f.width - 1))
      return failWith(kErrLimit, QStringLiteral("Field \"%1\" has a width or decimals out of range.").arg(f.name));
    hasMemo = hasMemo || type == 'M';
    recordLength += f.width;
  }
  if (recordLength > kMaxRecordLength)
    return failWith(kErrLimit, QStringLiteral("A record holds at most %1 bytes.").arg(kMaxRecordLength));
  const int headerLength = dbf::kPrefixSize + dbf::kDescriptorSize * int(fields.size()) + 1;
  // Zero-filled, so the record count is already 0 and short names are padded with NULs. The extra
  // byte is for the end-of-file mark: two fields give a header of 97 bytes and 98 bytes written.
  std::vector<unsigned char> bytes(std::size_t(headerLength) + 1, 0);
  bytes[0] = hasMemo ? 0x83 : 0x03;
  dbf::stampDate(bytes.data());
  dbf::put16(&bytes[8], headerLength);
  bytes[dbf::kLanguageDriverOffset] = dbf::kWindowsAnsiDriver;
  dbf::put16(&bytes[10], recordLength);
  int offset = 1;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    unsigned char* d = &bytes[dbf::kPrefixSize + dbf::kDescriptorSize * i];
    const QByteArray name = fields[i].name.toLatin1().toUpper();
    std::memcpy(d, name.constData(), std::size_t(name.size()));
    d[11] = std::uint8_t(asciiUpper(fields[i].type));
    dbf::put32(d + 12, std::uint32_t(offset));
    d[16] = std::uint8_t(fields[i].width);
    d[17] = std::uint8_t(fields[i].decimals);
    offset += fields[i].width;
  }
  bytes[std::size_t(headerLength) - 1] = dbf::kTerminator;
  bytes[std::size_t(headerLength)] = dbf::kEndOfFile;
  const QByteArray local = QFile::encodeName(platform::resolveCaseInsensitive(path));
  // O_TRUNC empties an existing table at once, which is why the fields are checked before this
  // point.
  const int fd = ::open(local.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return failWith(kErrOpen, QStringLiteral("Cannot create table %1.").arg(path));
  const bool ok = detail::writeAt(fd, bytes.data(), bytes.size(), 0);
  // Closed whether or not the write succeeded; close can itself report a failed write.
  const bool closed = ::close(fd) == 0;
  if (!ok || !closed) return failWith(kErrWrite, QStringLiteral("Cannot write table %1.").arg(path));
  return kSuccess;
}

}  // namespace xbase
