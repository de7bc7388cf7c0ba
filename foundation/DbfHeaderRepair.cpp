#include "foundation/DbfHeaderRepair.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/DbfFormat.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {

// The fixed part of a dBASE header plus its end mark: no table has a shorter header.
constexpr std::int64_t kMinHeaderLength = 33;
constexpr std::int64_t kCountOffset = 4;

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

// Reads the three values from an open file and checks that the header can vouch for
// them, by the engine's own reading of a header: a file that merely has plausible numbers
// at offsets 8 and 10, or whose header disagrees with itself, is left as it is.
TDbfHeaderFacts readFacts(QFile& file, const QString& name) {
  TDbfHeaderFacts facts;
  facts.FileSize = file.size();
  unsigned char prefix[xbase::dbf::kPrefixSize];
  if (facts.FileSize < kMinHeaderLength || file.read(reinterpret_cast<char*>(prefix), sizeof prefix) != qint64(sizeof prefix))
    notUnderstood(name, QStringLiteral("the file is too short to be a table"));
  const QByteArray head = file.seek(0) ? file.read(qint64(xbase::dbf::headerReadLength(prefix, facts.FileSize))) : QByteArray();
  xbase::DbfHeader header;
  const std::string why =
      xbase::dbf::parseHeader(reinterpret_cast<const unsigned char*>(head.constData()), std::size_t(head.size()),
                              facts.FileSize, header);
  if (!why.empty()) notUnderstood(name, QString::fromStdString(why));
  // Its length is the records' offset: no count can be told from a header that is wrong about it.
  if (!header.damage.empty()) notUnderstood(name, QString::fromStdString(header.damage));
  facts.Header = header;
  facts.StoredCount = header.recordCount;
  facts.HeaderLength = std::uint16_t(header.headerLength);
  facts.RecordLength = std::uint16_t(header.recordLength);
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
      report.Left << file;
    }
  }
  return report;
}
