/*
 * Implements a table cursor that keeps one record in memory and reaches the disk through a file
 * object shared with other handles. Moves first go through prepareMove, which saves the pending
 * record and takes in outside changes, and then through load, which fills the record buffer and
 * sets the position. Moves in tag order are wrapped in inTagOrder, which rebuilds the keys and
 * tries once more when an index entry and its record disagree. Edits only set a changed flag, so
 * any operation that replaces the buffer or renumbers records must call writePending first. Errors
 * are reported through the connection, which therefore has to outlive the open table.
 */
#include "platform/XBaseTable.h"

#include <algorithm>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseLimits.h"
#include "platform/XBaseNames.h"
#include "platform/XBaseSharedFile.h"

namespace xbase {

using detail::KeyList;
using detail::TagData;

namespace {
// A move in tag order reached a record that does not hold its entry's key.
constexpr int kStale = 1000;
}  // namespace

Table::Table(Connection* connection, std::shared_ptr<detail::SharedFile> file, QString path, bool exclusive,
             bool withIndex, bool readOnly)
    : connection_(connection), file_(std::move(file)), path_(std::move(path)), exclusive_(exclusive),
      withIndex_(withIndex), readOnly_(readOnly) {
  for (const FieldDesc& f : file_->header().fields) fields_.push_back(std::unique_ptr<Field>(new Field(this, &f)));
  // The buffer's size is the record length that load and appendBlank rely on, so it must not
  // change while the table is open.
  record_.assign(std::size_t(file_->header().recordLength), ' ');
}

Table::~Table() {
  if (file_) close();
}

// True when either this handle or the shared file is read only. The change methods here test only
// the handle's own flag before they go to the file.
bool Table::readOnly() const { return readOnly_ || (file_ && file_->readOnly()); }

int Table::refuseWrite() { return fail(kErrReadOnly, QStringLiteral("The table is open for reading only")); }

int Table::headerLength() const { return file_ ? file_->header().headerLength : 0; }
int Table::recordLength() const { return file_ ? file_->header().recordLength : 0; }
std::uint8_t Table::languageDriver() const { return file_ ? file_->header().languageDriver : 0; }

std::uint32_t Table::count() const { return file_ ? file_->recordCount() : 0; }

// Builds one sentence such as "Record 7 was not saved (table PATH): reason." and hands back the
// connection's result, so callers can return it directly. The closing full stop is added here, so
// the parts are passed without one.
int Table::fail(int code, const QString& what, const std::string& why) {
  QString message = what + QStringLiteral(" (table ") + path_ + ")";
  if (!why.empty()) message += QStringLiteral(": ") + QString::fromStdString(why);
  return connection_->fail(code, message + ".");
}

// The pending record is written while the file is still held. A second call finds no file and
// succeeds at once.
int Table::close() {
  if (!file_) return kSuccess;
  int rc = writePending();
  // The handle is let go even after a failed write; the failure is still reported.
  const int released = file_->release(exclusive_);
  // The first failure wins: a release error is reported only when the write before it went well.
  if (rc >= 0 && released < 0) rc = fail(released, QStringLiteral("Closing failed"));
  file_.reset();
  selected_ = nullptr;
  connection_->forget(this);
  return rc;
}

// With no current record (end of file, or nothing read yet) there is no number to write to, so the
// change is dropped and the call succeeds.
int Table::writePending() {
  if (!changed_) return kSuccess;
  // Cleared before the write, so a failed save is reported once and does not block every later
  // move. It is not tried again unless the record is changed again.
  changed_ = false;
  if (eof_ || recno_ == 0) return kSuccess;
  std::string why;
  // Passing the numbering seen when the record was read lets the file refuse the write if another
  // handle packed or emptied the table since; the number could now belong to a different record.
  const int rc = file_->writeRecord(recno_, record_.data(), nullptr, renumbering_, why);
  if (rc != kSuccess) return fail(rc < 0 ? rc : kErrLock, QStringLiteral("Record %1 was not saved").arg(recno_), why);
  return kSuccess;
}

// Saving comes before the refresh, so the move that follows sees this cursor's own change in the
// keys. The result may be positive: callers stop on a negative code or kLocked and go on
// otherwise.
int Table::prepareMove(bool full) {
  if (!file_) return fail(kErrClosed, QStringLiteral("The table is closed"));
  const int rc = writePending();
  if (rc != kSuccess) return rc;
  std::string why;
  const int refreshed = file_->refresh(why, full);
  if (refreshed < 0) return fail(refreshed, QStringLiteral("The table cannot be read"), why);
  return refreshed;
}

// Blanks the buffer so that fields do not show the last record's data. It returns kEof, so a move
// can end with it; error paths ignore that value and return their own code.
int Table::toEof() {
  recno_ = 0;
  eof_ = true;
  std::fill(record_.begin(), record_.end(), ' ');
  return kEof;
}

// Recomputes the key from the record just read and compares it with the entry's key over the full
// key length. On kStale the cursor already stands on the mismatched record, so only inTagOrder
// should receive that code.
int Table::loadEntry(int ti, KeyList::Pos pos) {
  const TagData& tag = *file_->tags()[std::size_t(ti)];
  const int rc = load(tag.keys.recno(pos), false);
  if (rc != kSuccess) return rc;
  char own[kMaxKeyLength];
  tag.key.evaluate(record_.data(), own);
  return std::memcmp(own, tag.keys.key(pos), std::size_t(tag.keys.keyLength())) == 0 ? kSuccess : kStale;
}

// The move can run twice, with the keys rebuilt in between. It must therefore look up the key list
// and positions afresh on each run, and take its starting point from values saved before the first
// run, since that run may overwrite the record buffer.
template <class Move>
int Table::inTagOrder(Move move) {
  int rc = move();
  if (rc != kStale) return rc;
  // The index lags the records (another program changed them, or a crash): the records decide.
  rc = mendKeys();
  if (rc == kSuccess) rc = move();
  // Positive results such as kEof or kAfter are valid outcomes of the second run. A second kStale
  // becomes kErrIndex, and errors leave the cursor at the end of file.
  if (rc == kSuccess || (rc > 0 && rc != kStale)) return rc;
  toEof();
  return rc < 0 ? rc : fail(kErrIndex, QStringLiteral("The index disagrees with the table"));
}

int Table::mendKeys() {
  std::string why;
  const int rc = file_->rebuildKeys(why, !readOnly_);
  if (rc < 0) return fail(rc, QStringLiteral("The index disagrees with the table and cannot be rebuilt"), why);
  return kSuccess;
}

// The caller must pass a number from 1 to count(), because the unsigned arithmetic below would
// wrap otherwise. A record inside a read-ahead window of the same file version is copied from
// memory; a sequential miss refills the window, and any other miss reads just one record and
// leaves the window alone.
int Table::load(std::uint32_t recno, bool sequential) {
  const std::size_t length = record_.size();
  const bool cached = aheadVersion_ == file_->version() && recno >= aheadFirst_ && recno < aheadFirst_ + aheadCount_;
  if (!cached && sequential) {
    // At least one record, even when a single record is longer than the read-ahead size.
    const std::uint32_t room = std::max<std::uint32_t>(1, std::uint32_t(kReadAheadBytes / length));
    // Stops the window at the last record: with room for 100, 250 records and recno 201, n is
    // min(100, 50) = 50.
    const std::uint32_t n = std::min(room, count() - recno + 1);
    ahead_.resize(std::size_t(n) * length);
    if (file_->readRecords(recno, n, ahead_.data()) != kSuccess) {
      // The failed read may have overwritten part of the window, so it is no longer usable.
      aheadCount_ = 0;
      toEof();
      return fail(kErrRead, QStringLiteral("Record %1 cannot be read").arg(recno));
    }
    aheadFirst_ = recno;
    aheadCount_ = n;
    aheadVersion_ = file_->version();
  } else if (!cached) {
    if (file_->readRecords(recno, 1, record_.data()) != kSuccess) {
      toEof();
      return fail(kErrRead, QStringLiteral("Record %1 cannot be read").arg(recno));
    }
    recno_ = recno;
    renumbering_ = file_->renumbering();
    eof_ = false;
    return kSuccess;
  }
  // Offset within the window: with aheadFirst_ 201, recno 205 and 40-byte records, the copy starts
  // at 4 * 40 = 160.
  std::memcpy(record_.data(), ahead_.data() + std::size_t(recno - aheadFirst_) * length, length);
  recno_ = recno;
  renumbering_ = file_->renumbering();
  eof_ = false;
  return kSuccess;
}

// Looks the tag up by name on each use, because a reloaded or rebuilt index may hold it at another
// place or not at all. Gives -1 for a null tag or a table opened without its index.
int Table::tagIndex(const Tag* tag) const {
  if (!tag || !withIndex_) return -1;
  return file_->findTag(upperName(tag->name_));
}

int Table::top() {
  int rc = prepareMove(true);
  if (rc < 0 || rc == kLocked) return rc;
  if (selected_) {
    const int ti = tagIndex(selected_);
    if (ti < 0) return fail(kErrTagName, QStringLiteral("Tag \"%1\" is gone").arg(selected_->name()));
    return inTagOrder([&] {
      const KeyList& keys = file_->tags()[std::size_t(ti)]->keys;
      return keys.size() == 0 ? toEof() : loadEntry(ti, keys.begin());
    });
  }
  if (count() == 0) return toEof();
  return load(1, true);
}

// The position is the record's own key and number, not a place in the key list, so it survives
// index changes between calls. If the current record's key was edited, the move starts from the
// new key.
int Table::skip(long n) {
  int rc = prepareMove(false);
  if (rc < 0 || rc == kLocked) return rc;
  if (n == 0) return eof_ ? kEof : kSuccess;
  if (selected_) {
    const int ti = tagIndex(selected_);
    if (ti < 0) return fail(kErrTagName, QStringLiteral("Tag \"%1\" is gone").arg(selected_->name()));
    // Where the move starts: the current record's own key and number.
    const bool fromEof = eof_;
    const std::uint32_t from = recno_;
    char current[kMaxKeyLength];
    if (!fromEof) file_->tags()[std::size_t(ti)]->key.evaluate(record_.data(), current);
    return inTagOrder([&] {
      const KeyList& keys = file_->tags()[std::size_t(ti)]->keys;
      // Emptied since the current record was read: no entry to step to (or back to).
      if (keys.size() == 0) return toEof();
      // A copy, since it is adjusted below and the move may run a second time.
      long steps = n;
      KeyList::Pos pos;
      bool onCurrent = false;
      if (fromEof) {
        // From the end of file, skip(-1) starts on the last entry with steps raised to 0 and loads
        // it; skip(-2) goes one entry further back.
        if (steps > 0) return kEof;
        pos = keys.last();
        ++steps;  // the last entry is the first step back
        onCurrent = true;
      } else {
        // If the record's own entry is missing, the search lands on the entry that would follow
        // it.
        pos = keys.lowerBound(current, keys.keyLength(), from);
        onCurrent = !keys.atEnd(pos) && keys.recno(pos) == from &&
                    std::memcmp(keys.key(pos), current, std::size_t(keys.keyLength())) == 0;
      }
      if (steps > 0) {
        // When the search already landed on the following entry, that counts as the first step:
        // skip(1) then loads pos as it is.
        for (long left = onCurrent ? steps : steps - 1; left > 0 && !keys.atEnd(pos); --left) pos = keys.next(pos);
        if (keys.atEnd(pos)) return toEof();
        return loadEntry(ti, pos);
      }
      for (long left = -steps; left > 0; --left) {
        // Running out of entries loads the first one and reports kBof, so the cursor still stands
        // on a record.
        if (!keys.prev(pos)) {
          const int loaded = loadEntry(ti, keys.begin());
          return loaded == kSuccess ? kBof : loaded;
        }
      }
      return loadEntry(ti, pos);
    });
  }
  const long total = long(count());
  // The end of file counts as record total + 1: with 10 records, skip(-1) from there gives 10 + 1
  // - 1 = 10. Moving forward from it stays past the end.
  const long target = eof_ ? (n < 0 ? total + 1 + n : total + 1) : long(recno_) + n;
  if (target > total) return toEof();
  if (target < 1) {
    if (total == 0) return toEof();
    rc = load(1, false);
    return rc < 0 ? rc : kBof;
  }
  // Only forward moves read ahead; a window starting at the target would not help a backward pass.
  return load(std::uint32_t(target), n > 0);
}

// A number out of range returns kEntry without an error message and leaves the cursor where it
// was, though a pending change has been saved by then.
int Table::go(long recno) {
  int rc = prepareMove(true);
  if (rc < 0 || rc == kLocked) return rc;
  if (recno < 1 || recno > long(count())) return kEntry;
  return load(std::uint32_t(recno), false);
}

// Neither saves the pending record nor moves the cursor.
long Table::recCount() {
  if (!file_) return fail(kErrClosed, QStringLiteral("The table is closed"));
  std::string why;
  const int rc = file_->refresh(why);
  if (rc < 0) return fail(rc, QStringLiteral("The table cannot be read"), why);
  return long(count());
}

// The current record is saved first because its buffer is about to be replaced. If the append
// fails, the cursor stays on the old record.
int Table::appendBlank() {
  if (!file_) return fail(kErrClosed, QStringLiteral("The table is closed"));
  if (readOnly_) return refuseWrite();
  int rc = writePending();
  if (rc != kSuccess) return rc;
  std::vector<char> blank(record_.size(), ' ');
  std::uint32_t recno = 0;
  std::string why;
  rc = file_->appendRecord(blank.data(), recno, why);
  if (rc != kSuccess) return fail(rc < 0 ? rc : kErrLock, QStringLiteral("No record could be appended"), why);
  record_ = std::move(blank);
  recno_ = recno;
  renumbering_ = file_->renumbering();
  eof_ = false;
  return kSuccess;
}

// Only the mark in the buffer's first byte changes here; it reaches the file with the next
// writePending.
int Table::deleteRecord() {
  if (!file_) return fail(kErrClosed, QStringLiteral("The table is closed"));
  if (readOnly_) return refuseWrite();
  if (eof_) return kEntry;
  record_[0] = dbf::kDeletedMark;
  changed_ = true;
  return kSuccess;
}

int Table::recall() {
  if (!file_) return fail(kErrClosed, QStringLiteral("The table is closed"));
  if (readOnly_) return refuseWrite();
  if (eof_) return kEntry;
  record_[0] = dbf::kLiveMark;
  changed_ = true;
  return kSuccess;
}

bool Table::deleted() const { return !eof_ && record_[0] == dbf::kDeletedMark; }

int Table::flush() {
  if (!file_) return fail(kErrClosed, QStringLiteral("The table is closed"));
  return writePending();
}

int Table::pack() {
  if (!file_) return fail(kErrClosed, QStringLiteral("The table is closed"));
  if (readOnly_) return refuseWrite();
  int rc = writePending();
  if (rc != kSuccess) return rc;
  std::string why;
  rc = file_->pack(why);
  // Done whether or not the pack worked, since the old record number can no longer be relied on.
  toEof();
  if (rc != kSuccess) return fail(rc < 0 ? rc : kErrLock, QStringLiteral("The table was not packed"), why);
  return kSuccess;
}

int Table::zap(long startRecord, long count) {
  if (!file_) return fail(kErrClosed, QStringLiteral("The table is closed"));
  if (readOnly_) return refuseWrite();
  int rc = writePending();
  if (rc != kSuccess) return rc;
  std::string why;
  if (file_->refresh(why) < 0) return fail(kErrRead, QStringLiteral("The table cannot be read"), why);
  // Checked after the refresh, so records added by others count. With 10 records, (1, 10) passes
  // as 1 + 10 - 1 = 10, while (1, 9) and (2, 9) are refused.
  if (startRecord > 1 || startRecord + count - 1 < long(this->count()))
    return fail(kErrParameter, QStringLiteral("Only a whole table can be emptied"));
  rc = file_->zap(why);
  toEof();
  if (rc != kSuccess) return fail(rc < 0 ? rc : kErrLock, QStringLiteral("The table was not emptied"), why);
  return kSuccess;
}

Field* Table::field(const QString& name) {
  const std::string upper = upperName(name);
  for (auto& f : fields_)
    if (f->desc_->name == upper) return f.get();
  if (file_) fail(kErrFieldName, QStringLiteral("Field \"%1\" not found").arg(name));
  return nullptr;
}

std::uint32_t Table::recordsMissing() const { return file_ ? file_->recordsMissing() : 0; }

std::uint32_t Table::recordsUncounted() const { return file_ ? file_->recordsUncounted() : 0; }

QString Table::headerDamage() const { return file_ ? QString::fromStdString(file_->headerDamage()) : QString(); }

QString Table::indexProblem() const {
  if (!file_ || file_->indexProblem().empty()) return {};
  return QStringLiteral("Index file %1 was not used: %2.")
      .arg(file_->indexPath(), QString::fromStdString(file_->indexProblem()));
}

Tag* Table::tag(const QString& name) {
  if (!file_) {
    fail(kErrClosed, QStringLiteral("The table is closed"));
    return nullptr;
  }
  const std::string upper = upperName(name);
  const int ti = withIndex_ ? file_->findTag(upper) : -1;
  if (ti < 0) {
    QString what = QStringLiteral("Tag \"%1\" not found").arg(name);
    const QString problem = indexProblem();
    // Drops the full stop that indexProblem ends with, since fail adds its own.
    if (!problem.isEmpty()) what += QStringLiteral("; ") + problem.chopped(1);
    fail(kErrTagName, what);
    return nullptr;
  }
  const QString canonical = QString::fromLatin1(file_->tags()[std::size_t(ti)]->name.c_str());
  // One handle is kept per tag name, so repeated lookups return the same pointer.
  for (auto& t : tagHandles_)
    if (t->name_ == canonical) return t.get();
  tagHandles_.push_back(std::unique_ptr<Tag>(new Tag(this, canonical)));
  return tagHandles_.back().get();
}

std::vector<Tag*> Table::tags() {
  std::vector<Tag*> out;
  if (!file_ || !withIndex_) return out;
  for (const auto& t : file_->tags()) out.push_back(tag(QString::fromLatin1(t->name.c_str())));
  return out;
}

// Takes effect at the next move. The cursor stays on its record, and skip goes on from that
// record's key in the new order.
void Table::selectTag(Tag* tag) { selected_ = tag; }

int Table::seek(const QString& key) {
  const QByteArray bytes = platform::toWindows1252(key);
  return seek(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

int Table::seekNext(const QString& key) {
  const QByteArray bytes = platform::toWindows1252(key);
  return seekNext(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

int Table::seek(std::string_view key) {
  int rc = prepareMove(false);
  if (rc < 0 || rc == kLocked) return rc;
  const int ti = selected_ ? tagIndex(selected_) : (withIndex_ && !file_->tags().empty() ? 0 : -1);
  if (ti < 0) return fail(kErrTagName, QStringLiteral("No tag to seek with"));
  return seekIn(ti, key);
}

int Table::seekIn(int ti, std::string_view key) {
  return inTagOrder([&] {
    const KeyList& keys = file_->tags()[std::size_t(ti)]->keys;
    // Only the shorter of the two lengths is compared: with 10-byte keys, "AB" matches an entry
    // starting "ABC", and a 12-byte key is cut to 10. An empty key matches whatever entry is
    // found.
    const int length = std::min(int(key.size()), keys.keyLength());
    const KeyList::Pos pos = keys.lowerBound(key.data(), length);
    if (keys.atEnd(pos)) return toEof();
    const int rc = loadEntry(ti, pos);
    if (rc != kSuccess) return rc;
    return std::memcmp(keys.key(pos), key.data(), std::size_t(length)) == 0 ? kSuccess : kAfter;
  });
}

// For entries (AB, 3), (AB, 7), (AC, 2) with record 3 current, seeking "AB" goes to record 7 and
// succeeds; the next call reaches record 2 and returns kAfter.
int Table::seekNext(std::string_view key) {
  int rc = prepareMove(false);
  if (rc < 0 || rc == kLocked) return rc;
  const int ti = selected_ ? tagIndex(selected_) : (withIndex_ && !file_->tags().empty() ? 0 : -1);
  if (ti < 0) return fail(kErrTagName, QStringLiteral("No tag to seek with"));
  const int keyLength = file_->tags()[std::size_t(ti)]->keys.keyLength();
  const int length = std::min(int(key.size()), keyLength);
  char current[kMaxKeyLength];
  // At the end of file this evaluates the blank buffer; the eof_ test below then sends the call to
  // a fresh seek whatever the key came out as.
  file_->tags()[std::size_t(ti)]->key.evaluate(record_.data(), current);
  if (eof_ || std::memcmp(current, key.data(), std::size_t(length)) != 0) return seekIn(ti, key);
  // On from the current record's own key and number, never back.
  const std::uint32_t from = recno_;
  return inTagOrder([&] {
    const KeyList& keys = file_->tags()[std::size_t(ti)]->keys;
    KeyList::Pos pos = keys.lowerBound(current, keyLength, from);
    // Steps on only from the current record's own entry. If that entry is gone, pos is already the
    // next one and a further step would miss it.
    if (!keys.atEnd(pos) && keys.recno(pos) == from) pos = keys.next(pos);
    if (keys.atEnd(pos)) return toEof();
    const int loaded = loadEntry(ti, pos);
    if (loaded != kSuccess) return loaded;
    return std::memcmp(keys.key(pos), key.data(), std::size_t(length)) == 0 ? kSuccess : kAfter;
  });
}

// The key passed to visit points into the live key list, so visit must copy it to keep it and must
// not change or refresh the table during the loop. The cursor does not move.
int Table::forEachKey(Tag* tag, const std::function<bool(std::string_view key, std::uint32_t recno)>& visit) {
  const int rc = prepareMove(true);
  if (rc < 0 || rc == kLocked) return rc;
  const int ti = tagIndex(tag);
  if (ti < 0) return fail(kErrTagName, QStringLiteral("No such tag"));
  const KeyList& keys = file_->tags()[std::size_t(ti)]->keys;
  const std::size_t length = std::size_t(keys.keyLength());
  for (KeyList::Pos p = keys.begin(); !keys.atEnd(p); p = keys.next(p))
    if (!visit(std::string_view(keys.key(p), length), keys.recno(p))) break;
  return kSuccess;
}

// The pending record is saved first so that the new keys are built from it too.
int Table::createIndex(const std::vector<TagInfo>& tags) {
  if (!file_) return fail(kErrClosed, QStringLiteral("The table is closed"));
  if (readOnly_) return refuseWrite();
  int rc = writePending();
  if (rc != kSuccess) return rc;
  std::string why;
  rc = file_->createIndex(tags, why);
  if (rc != kSuccess) return fail(rc < 0 ? rc : kErrLock, QStringLiteral("The index was not built"), why);
  // A table opened without its index uses the new one from here on. The selection is cleared
  // because the tag it named may not be in the new index.
  withIndex_ = true;
  selected_ = nullptr;
  return kSuccess;
}

// Resolved by name at each call, so it follows index changes and is empty once the tag is gone.
QString Tag::expression() const {
  const int ti = table_->tagIndex(this);
  return ti < 0 ? QString() : QString::fromLatin1(table_->file_->tags()[std::size_t(ti)]->expression.c_str());
}

int Tag::keyLength() const {
  const int ti = table_->tagIndex(this);
  return ti < 0 ? 0 : table_->file_->tags()[std::size_t(ti)]->key.length();
}

}  // namespace xbase
