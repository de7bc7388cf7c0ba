#include "foundation/DbfHeaderRepair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {

// The fixed part of a dBASE header plus its end mark: no table has a shorter header.
constexpr std::int64_t kMinHeaderLength = 33;
constexpr std::int64_t kCountOffset = 4;
constexpr qint64 kDescriptorsOffset = 32;
constexpr qsizetype kDescriptorSize = 32;
constexpr unsigned char kTerminator = 0x0D;

std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

[[noreturn]] void notUnderstood(const QString& fileName, const QString& reason) {
  throw EDbfHeaderError(QStringLiteral("The header of %1 was left unchanged: %2.").arg(fileName, reason));
}

// Opened as every file the program reads: a FIFO or a folder under the name is refused.
void openOrRaise(QFile& file, const QString& name, QIODevice::OpenMode mode) {
  platform::RegularFile opened = platform::openRegularFile(
      name, mode & QIODevice::WriteOnly ? platform::FileAccess::ReadWrite : platform::FileAccess::Read);
  if (!opened || !file.open(opened.Descriptor(), mode, QFileDevice::AutoCloseHandle))
    throw EDbfHeaderError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(platform::shownPath(name), opened ? file.errorString() : opened.Reason()));
  opened.Release();  // the QFile closes it
}

// A file that merely has plausible numbers at offsets 8 and 10 must not be "repaired":
// the field descriptions (32 bytes each from offset 32, ended by 0x0D inside the header)
// must add up to the record length, the deletion byte included.
bool describesItsRecords(QFile& file, const TDbfHeaderFacts& facts) {
  if (!file.seek(kDescriptorsOffset)) return false;
  const QByteArray descriptors = file.read(facts.HeaderLength - kDescriptorsOffset);
  if (descriptors.size() != facts.HeaderLength - kDescriptorsOffset) return false;
  const auto* bytes = reinterpret_cast<const unsigned char*>(descriptors.constData());
  std::int64_t width = 1;
  int fields = 0;
  for (qsizetype at = 0; at < descriptors.size(); at += kDescriptorSize) {
    if (bytes[at] == kTerminator) return fields > 0 && width == facts.RecordLength;
    if (at + kDescriptorSize > descriptors.size()) return false;
    const unsigned char type = bytes[at + 11];
    // Character fields may carry a high byte of their width in the decimals byte.
    width += type == 'C' ? le16(bytes + at + 16) : bytes[at + 16];
    ++fields;
  }
  return false;
}

// Reads the three values from an open file and checks that the size can vouch for them.
TDbfHeaderFacts readFacts(QFile& file, const QString& name) {
  TDbfHeaderFacts facts;
  facts.FileSize = file.size();
  unsigned char head[12];
  if (facts.FileSize < kMinHeaderLength || file.read(reinterpret_cast<char*>(head), sizeof head) != qint64(sizeof head))
    notUnderstood(name, QStringLiteral("the file is too short to be a table"));
  facts.StoredCount = le32(head + 4);
  facts.HeaderLength = le16(head + 8);
  facts.RecordLength = le16(head + 10);
  if (facts.RecordLength == 0) notUnderstood(name, QStringLiteral("its header states a record length of 0"));
  if (facts.HeaderLength < kMinHeaderLength)
    notUnderstood(name, QStringLiteral("its header states a header length of %1 bytes").arg(facts.HeaderLength));
  if (facts.FileSize < facts.HeaderLength)
    notUnderstood(name, QStringLiteral("the file (%1 bytes) is shorter than its stated header (%2 bytes)")
                            .arg(facts.FileSize)
                            .arg(facts.HeaderLength));
  if (!describesItsRecords(file, facts))
    notUnderstood(name, QStringLiteral("its field descriptions do not add up to its record length of %1 bytes")
                            .arg(facts.RecordLength));
  const std::int64_t computed = (facts.FileSize - facts.HeaderLength) / facts.RecordLength;
  if (computed > std::int64_t(UINT32_MAX)) notUnderstood(name, QStringLiteral("the file is too long for its record length"));
  facts.ComputedCount = std::uint32_t(computed);
  return facts;
}

QString localName(const QString& fileName) { return platform::resolveCaseInsensitive(fileName); }

}  // namespace

TDbfHeaderFacts ReadDbfHeader(const QString& fileName) {
  QFile file;
  openOrRaise(file, localName(fileName), QIODevice::ReadOnly);
  return readFacts(file, localName(fileName));
}

bool CheckDbfHeader(const QString& fileName) {
  const TDbfHeaderFacts facts = ReadDbfHeader(fileName);
  return facts.StoredCount != facts.ComputedCount;
}

bool FixDbfHeader(const QString& fileName) {
  if (!CheckDbfHeader(fileName)) return false;
  // Read again under the write handle: the file may have changed in between.
  QFile file;
  openOrRaise(file, localName(fileName), QIODevice::ReadWrite);
  const TDbfHeaderFacts facts = readFacts(file, localName(fileName));
  if (facts.StoredCount == facts.ComputedCount) return false;
  const std::uint32_t n = facts.ComputedCount;
  const char bytes[4] = {char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24 & 0xFF)};
  if (!file.seek(kCountOffset) || file.write(bytes, 4) != 4 || !file.flush())
    throw EDbfHeaderError(QStringLiteral("Cannot write file \"%1\". %2").arg(localName(fileName), file.errorString()));
  return true;
}

QStringList DbfFilesInFolder(const QString& folder) {
  QDir dir(localName(folder));
  QStringList files;
  if (!dir.exists()) return files;
  const QStringList names = dir.entryList({QStringLiteral("*.DBF")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) files << dir.filePath(name);
  return files;
}

TDbfHeaderRepairReport FixDbfHeadersInFolder(const QString& folder) {
  TDbfHeaderRepairReport report;
  for (const QString& file : DbfFilesInFolder(folder)) {
    try {
      if (FixDbfHeader(file)) report.Repaired << file;
    } catch (const EDbfHeaderError& e) {
      report.Problems << e.Message();
    }
  }
  return report;
}
