#pragma once
// Internal to the xBase engine (callers use XBaseConnection.h, XBaseTable.h, XBaseField.h,
// XBaseIndex.h, XBaseCodes.h and XBaseLimits.h).
// One open table file as this process holds it: every handle on the same file shares it,
// so they see each other's changes and share one set of locks (a second descriptor of the
// file would fight this process's own locks). Also holds the table's production index.
#include <sys/types.h>

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DbfFormat.h"
#include "platform/XBaseExpression.h"
#include "platform/XBaseKeyList.h"

namespace xbase {
struct TagInfo;
}

namespace xbase::detail {

struct TagData {
  std::string name;        // upper case
  std::string expression;  // as given
  KeyExpression key;
  KeyList keys;
};

struct FileStamp {
  off_t size = -1;
  std::int64_t mtime = 0;
  std::int64_t ctime = 0;
  bool operator==(const FileStamp&) const = default;
};

class SharedFile : public std::enable_shared_from_this<SharedFile> {
 public:
  // Opens (or finds already open in this process) the table at a local path. On failure
  // returns null and sets code and why. Read only, the files are opened for reading and
  // nothing is ever written; a table whose file cannot be written is opened so too.
  static std::shared_ptr<SharedFile> open(const QString& localPath, bool exclusive, bool readOnly,
                                          int lockAttempts, int& code, std::string& why);
  ~SharedFile();

  // A handle lets go; the last one closes the file. Returns 0 or a negative code.
  int release(bool exclusive);

  const QString& path() const { return path_; }
  const DbfHeader& header() const { return header_; }
  std::uint32_t recordCount() const { return count_; }
  // Records the header counts that the file does not hold (a copy or crash cut it short).
  std::uint32_t recordsMissing() const { return missing_; }
  // Records holding data that the file holds past those its header counts (a header
  // written by another program or an older copy of the file).
  std::uint32_t recordsUncounted() const { return uncounted_; }
  // Why the header disagrees with itself or was rewritten while open (none of the
  // records is then read, nothing written); empty for a sound header.
  const std::string& headerDamage() const { return damage_; }
  std::uint64_t version() const { return version_; }
  bool exclusive() const { return exclusiveHolders_ > 0; }
  bool readOnly() const { return readOnly_; }
  const std::vector<std::unique_ptr<TagData>>& tags() const { return tags_; }
  int findTag(const std::string& upper) const;
  const std::string& indexProblem() const { return indexProblem_; }
  QString indexPath() const;

  // Notices what other processes changed (appends, rewrites, index changes). A full check
  // also notices changes made by programs that do not keep the index.
  int refresh(std::string& why, bool full = true);
  int readRecords(std::uint32_t first, std::uint32_t n, char* out);

  // Bumped whenever this process renumbers or removes records (pack, zap).
  std::uint64_t renumbering() const { return renumbering_; }

  // Changes; each one takes the update lock, writes, and maintains the index. A record
  // read before the numbering last changed (`renumbering` as it was then) is refused: its
  // number may now be another record's.
  int writeRecord(std::uint32_t recno, const char* record, const char* before, std::uint64_t renumbering,
                  std::string& why);
  int appendRecord(const char* record, std::uint32_t& recno, std::string& why);
  int zap(std::string& why);
  int pack(std::string& why);
  int createIndex(const std::vector<TagInfo>& tags, std::string& why);
  // The index disagreed with a record: rebuild the keys from the records, and write them
  // to the index file when asked and the table can be written (else in memory only).
  int rebuildKeys(std::string& why, bool write);

  int lockAttempts = 5;

 private:
  SharedFile() = default;
  // One try of open(); `replaced` when the name came to stand for another file meanwhile.
  static std::shared_ptr<SharedFile> openOnce(const QString& localPath, bool exclusive, bool readOnly,
                                              int lockAttempts, int& code, std::string& why, bool& replaced);
  // Opens and reads the index file; why it could not be used goes to indexProblem().
  int openIndex();
  int loadIndexBytes(const std::vector<unsigned char>& bytes, std::string& problem);
  // Applies the journal's key changes; true when one of its records failed its check (or
  // it could not be read) and the keys were rebuilt from the records instead.
  bool readJournal(off_t from, off_t to);
  bool changedOnDisk() const;
  int reloadLocked(std::string& why);
  int rebuildAllKeys(std::string& why);
  // The table was changed without this engine: the keys are rebuilt from the records, and
  // the index file is to be rewritten when they differ from those it held.
  void checkKeys();
  int writeImage(std::string& why);
  int appendJournal(const std::vector<unsigned char>& bytes, std::string& why);
  // Under the update lock, caught up with other processes. With records, a change of the
  // records themselves, refused (kErrShort) while the file holds fewer or more whole
  // records than its header counts.
  int beginChange(std::string& why, bool records = false);
  int refuseShort(std::string& why) const;
  // The header cannot be trusted: no records, read only.
  void markDamaged(const std::string& why);
  // Whole records past the header's count that hold anything (the end-of-file mark, or
  // the start of a record cut short, after the last counted record is no record).
  std::uint32_t uncountedRecords(std::uint32_t counted, std::int64_t held) const;
  // The header counts records the file does not hold, or forgets some it holds.
  bool miscounted() const { return missing_ > 0 || uncounted_ > 0; }
  void endChange();
  // Bumps the shared change counter and says whether the file's keys may lag the records.
  bool markIndex(bool pending);
  int takeExclusive(bool& tookHere, std::string& why);
  void dropExclusive();
  int writeCountToHeader(std::uint32_t count, std::string& why);
  int stampFiles();
  void closeIndex();
  bool mapIndexHeader();
  std::uint64_t changeCounter() const;
  // The mapped index header says the file was replaced or changed, or cannot be read.
  bool mappedIndexChanged() const;
  void journalKeyChange(std::vector<unsigned char>& out, int tag, char op, std::uint32_t recno, const char* key);

  QString path_;
  int fd_ = -1;
  bool readOnly_ = false;
  std::string readOnlyWhy_;  // why nothing of the table is written
  dev_t dev_ = 0;
  ino_t ino_ = 0;
  DbfHeader header_;
  std::vector<unsigned char> headerBytes_;
  std::uint32_t count_ = 0;
  std::uint32_t missing_ = 0;
  std::uint32_t uncounted_ = 0;
  std::string damage_;
  std::uint64_t version_ = 1;
  std::uint64_t renumbering_ = 0;
  FileStamp dbfStamp_;

  int mdxFd_ = -1;
  FileStamp mdxStamp_;
  const unsigned char* mdxMap_ = nullptr;  // the index header, shared with other processes
  std::uint64_t seenCounter_ = 0;
  off_t journalStart_ = 0;  // where the journal begins (the end of the base)
  off_t journalEnd_ = 0;    // bytes of the index file read and trusted
  bool needsImage_ = false; // the file on disk lags what memory holds
  std::string indexProblem_;
  std::vector<std::unique_ptr<TagData>> tags_;

  int handles_ = 0;
  int exclusiveHolders_ = 0;
  int changeDepth_ = 0;
};

}  // namespace xbase::detail
