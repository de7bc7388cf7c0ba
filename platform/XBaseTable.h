#pragma once
// One open table (DbxKit's DBXTABLE): a cursor over its records in natural order or in a tag's order, the
// current record's fields, and the table's changes. A changed record reaches the disk
// when the cursor moves, on flush and on close.
//
// Every move first takes in what other processes running this engine changed (they bump a
// counter in the index header; a table without an index is checked by size and time).
// top(), go() and recCount() also check the file itself, for programs that do not keep
// the index. All handles of this process on one file share its state and its locks.
//
// Moves in a tag's order (top, skip, seek, seekNext) check that the record reached holds
// the key its index entry says. Another program may have changed a key field without
// keeping the index; the keys are then rebuilt from the records (in memory only for a
// table opened for reading) and the move is made again. A pass in tag order thus never
// comes back to a record it has passed.
// A table and its connection are used by one thread.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/XBaseCodes.h"
#include "platform/XBaseField.h"
#include "platform/XBaseIndex.h"
#include "platform/XBaseKeyList.h"

namespace xbase {

class Connection;
namespace detail {
class SharedFile;
}

class Table {
 public:
  ~Table();  // closes when still open, ignoring failures (call close() to see them)
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // tblClose: writes the pending record and lets the file go. 0 or a negative code.
  int close();
  bool isOpen() const { return file_ != nullptr; }
  // Opened for reading only (Connection::readOnly), or its file cannot be written.
  bool readOnly() const;
  const QString& path() const { return path_; }
  // The header's lengths (for diagnostics).
  int headerLength() const;
  int recordLength() const;
  // The header's language driver byte: the code page the table declares (see
  // dbf::codePageOf). Text is read and written as Windows-1252 whatever it says.
  std::uint8_t languageDriver() const;

  // tblTop: the first record in the current order; kEof when there is none.
  int top();
  // tblSkip: n records on (or back). kEof past the last, kBof before the first.
  int skip(long n = 1);
  // tblGo: record number recno (1-based); kEntry when there is no such record.
  int go(long recno);
  // tblEof: true past the last record.
  bool eof() const { return eof_; }
  long recNo() const { return eof_ ? long(count()) + 1 : long(recno_); }
  // tblRecCountDo: records in the table (deleted ones included), or a negative code.
  long recCount();

  // tblAppendBlank: adds a blank record and makes it current. 0 or a negative code.
  int appendBlank();
  // tblDelete / tblRecall / tblDeleted: the current record's deletion mark.
  int deleteRecord();
  int recall();
  bool deleted() const;
  // tblFlush: writes the pending record. 0 or a negative code.
  int flush();
  // tblPack: removes deleted records and rebuilds every tag. Needs the table to itself:
  // kErrLock when another process has it open.
  int pack();
  // tblZap: removes count records from startRecord; (1, recCount()) empties the table
  // and its tags.
  int zap(long startRecord, long count);

  // tblField: a field by name (any case); null and kErrFieldName when there is none.
  Field* field(const QString& name);
  int fieldCount() const { return int(fields_.size()); }
  Field* fieldAt(int index) { return fields_[std::size_t(index)].get(); }

  // tblTag: a tag by name (any case); null and kErrTagName when the index has none.
  Tag* tag(const QString& name);
  // The tags the open index holds, in its order.
  std::vector<Tag*> tags();
  // tblTagSelectP: the order for navigation and seeks; null selects natural order.
  void selectTag(Tag* tag);
  Tag* selectedTag() const { return selected_; }
  // tblSeek under the selected tag (the first tag when none is selected): 0 on a match
  // (a shorter key matches keys that begin with it; a longer one is compared at the
  // key length), kAfter standing on the next greater key, kEof past the last key.
  int seek(std::string_view key);
  int seek(const QString& key);
  int seek(const char* key) { return seek(std::string_view(key)); }
  // tblSeekNext: the next record matching the key after the current one, when the current
  // record matches; otherwise as seek. Always moves forward in the tag's order.
  int seekNext(std::string_view key);
  int seekNext(const QString& key);
  int seekNext(const char* key) { return seekNext(std::string_view(key)); }
  // Every entry of the tag, its key and record number, in key order (deleted records
  // too), once what other processes changed is taken in; stops when visit returns
  // false. Reads no record. 0 or a negative code.
  int forEachKey(Tag* tag, const std::function<bool(std::string_view key, std::uint32_t recno)>& visit);
  // idxCreate with no file name: builds the production index with these tags, replacing
  // any index file there was. Needs the table to itself.
  int createIndex(const std::vector<TagInfo>& tags);
  // Why the table's index file was not used (damaged or foreign); empty when it was.
  QString indexProblem() const;
  // Records the header counts beyond those the file holds (read as absent); 0 for a whole file.
  std::uint32_t recordsMissing() const;
  // Records holding data that the file holds past its header's count (read as absent,
  // never written over); 0 for a whole file.
  std::uint32_t recordsUncounted() const;
  // Why the header disagrees with itself (its length does not end at the end of its
  // field descriptions, its record length is not that of its fields) or was rewritten
  // while the table was open; such a table holds no records it reads and refuses every
  // change. Empty for a sound header.
  QString headerDamage() const;

 private:
  friend class Connection;
  friend class Field;
  friend class Tag;
  Table(Connection* connection, std::shared_ptr<detail::SharedFile> file, QString path, bool exclusive,
        bool withIndex, bool readOnly);
  std::uint32_t count() const;
  int fail(int code, const QString& what, const std::string& why = {});
  int writePending();
  int prepareMove(bool full);
  int load(std::uint32_t recno, bool sequential);
  int toEof();
  int tagIndex(const Tag* tag) const;
  int seekIn(int tagIndex, std::string_view key);
  // Loads the record of an index entry; kStale when the record does not hold the entry's key.
  int loadEntry(int tagIndex, detail::KeyList::Pos pos);
  // Runs a move in tag order; a stale entry has the keys rebuilt and the move made again.
  template <class Move>
  int inTagOrder(Move move);
  int mendKeys();
  int refuseWrite();
  void markChanged() { changed_ = true; }

  Connection* connection_;
  std::shared_ptr<detail::SharedFile> file_;
  QString path_;
  bool exclusive_;
  bool withIndex_;
  bool readOnly_;
  std::vector<std::unique_ptr<Field>> fields_;
  std::vector<std::unique_ptr<Tag>> tagHandles_;
  Tag* selected_ = nullptr;

  std::vector<char> record_;
  std::uint32_t recno_ = 0;
  std::uint64_t renumbering_ = 0;  // the file's numbering when the current record was read
  bool eof_ = true;
  bool changed_ = false;

  // Records read ahead for a scan in natural order; valid while the file's version holds.
  std::vector<char> ahead_;
  std::uint32_t aheadFirst_ = 0;
  std::uint32_t aheadCount_ = 0;
  std::uint64_t aheadVersion_ = 0;
};

}  // namespace xbase
