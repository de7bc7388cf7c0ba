/*
 * Wraps one engine table and turns its result codes and damaged or unfitting data into exceptions.
 * Open gets the handle, compares the fields with those declared in the database, mends the index
 * where it can and learns its tags; the cursor, seek and field methods then work on that handle.
 * Reads and writes of fields check the declared kind first, and writes are refused while the table
 * counts as damaged. Packing and indexing change the access mode that the whole database shares,
 * so each path must put it back, also on failure.
 */
#include "foundation/CBTable.h"

#include "foundation/QuietClose.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/AppInfo.h"
#include "foundation/CBDatabase.h"
#include "platform/CodePage.h"
#include "platform/DbfFormat.h"
#include "platform/Paths.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

namespace {

const QString kDatePicture = QStringLiteral("MM/DD/CCYY");

// The engine's answers that mean another copy of the program has the table.
bool heldElsewhere(int code) {
  return code == xbase::kLocked || code == xbase::kErrLock || code == xbase::kErrShared ||
         code == xbase::kErrNeedExclusive;
}

// The text of a whole number as an integer column holds it: digits with an optional sign,
// and at most a decimal point followed by zeros (a column with decimals). Anything else
// (an exponent, a fraction, text) would read as some other number.
bool wholeNumberText(QByteArray text, qint64& value) {
  const int point = text.indexOf('.');
  // "12.00" becomes "12" and "12.50" is refused. A lone "." leaves no digits and fails the length
  // test below.
  if (point >= 0) {
    for (qsizetype i = point + 1; i < text.size(); ++i)
      if (text[i] != '0') return false;
    text.truncate(point);
  }
  const qsizetype digitsFrom = !text.isEmpty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // The limit of 12 characters, sign included, keeps the conversion well inside 64 bits; the
  // caller tests the 32-bit range.
  if (text.size() == digitsFrom || text.size() > 12) return false;
  for (qsizetype i = digitsFrom; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  value = text.toLongLong();
  return true;
}

// The one rule for a stored number (TCBTable::ReadWhole): empty, with the value, when the
// text is one; else what it is instead. Only the blanks of the field go around it.
QString numberProblem(const QByteArray& stored, bool whole, bool blankIsZero, double& value) {
  qsizetype from = 0, to = stored.size();
  while (from < to && stored[from] == ' ') ++from;
  while (to > from && stored[to - 1] == ' ') --to;
  const QByteArray text = stored.mid(from, to - from);
  value = 0;
  // A blank field is 0 or an error as the caller chooses. Only spaces were trimmed, so a tab still
  // counts as text and is refused.
  if (text.isEmpty()) return blankIsZero ? QString() : QStringLiteral("not a number");
  if (whole) {
    qint64 number = 0;
    if (!wholeNumberText(text, number)) return QStringLiteral("not a whole number");
    // "2147483647" passes and "2147483648" does not, so callers may narrow the value to 32 bits.
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
      return QStringLiteral("too large a number");
    value = double(number);
    return {};
  }
  bool ok = false;
  value = text.toDouble(&ok);
  // The conversion also accepts words such as "inf" and "nan", so a successful one must still be
  // tested for a finite value.
  if (!ok || !std::isfinite(value)) return QStringLiteral("not a number");
  return {};
}

// The kinds of value a field type holds.
bool holds(char type, TCBFieldKind kind) {
  // Whole and Number accept the same column types; whether a stored number is whole is tested when
  // the value is read, not when the table opens.
  switch (kind) {
    case TCBFieldKind::Text: return type == 'C';
    case TCBFieldKind::Whole:
    case TCBFieldKind::Number: return type == 'N' || type == 'F';
    case TCBFieldKind::Logical: return type == 'L';
    case TCBFieldKind::Date: return type == 'D';
  }
  return false;
}

QString kindText(TCBFieldKind kind) {
  switch (kind) {
    case TCBFieldKind::Text: return QStringLiteral("character text (type C)");
    case TCBFieldKind::Whole:
    case TCBFieldKind::Number: return QStringLiteral("a number (type N or F)");
    case TCBFieldKind::Logical: return QStringLiteral("a logical value (type L)");
    case TCBFieldKind::Date: return QStringLiteral("a date (type D)");
  }
  return {};
}

QString typeText(char type) {
  switch (type) {
    case 'C': return QStringLiteral("character text (type C)");
    case 'N':
    case 'F': return QStringLiteral("a number (type %1)").arg(QLatin1Char(type));
    case 'L': return QStringLiteral("a logical value (type L)");
    case 'D': return QStringLiteral("a date (type D)");
    case 'M': return QStringLiteral("a memo (type M)");
    default: return QStringLiteral("type \"%1\"").arg(platform::visibleText(QByteArray(1, type)));
  }
}

// Equal but for the binary noise of a double (0.1 + 0.2 is 0.3 to any table).
bool sameNumber(double a, double b) {
  // The tolerance grows with the values: near 1000 it is about 1.8e-12, far below a cent but above
  // rounding noise.
  const double noise = 8 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(a), std::fabs(b));
  return a == b || std::fabs(a - b) <= noise;
}

std::vector<xbase::TagInfo> toEngine(const TCBTagList& tags) {
  std::vector<xbase::TagInfo> out;
  for (const TCBTagInfo& tag : tags)
    out.push_back({tag.Name, tag.Expression, tag.Filter, tag.Unique ? 1 : 0, tag.Descending ? 1 : 0});
  return out;
}

}  // namespace

TCBTable::TCBTable(TCBDatabase& database, TTableHolder& holder) : database_(database), holder_(holder) {}

TCBTable::~TCBTable() = default;

QString TCBTable::ShownName() const { return platform::shownPath(Path + FileName); }

// --- errors ---

void TCBTable::ClearError() const { database_.ErrorCode(); }

// The engine's message is fetched before the longer form clears the error state.
void TCBTable::Fail(int code, const QString& operation) const { Fail(code, operation, database_.ErrorMessage()); }

void TCBTable::Fail(int code, const QString& operation, const QString& detail) const {
  ClearError();
  // Kept so that FailedForAnotherCopy can tell a table in use from a real fault after the
  // exception is caught.
  lastFailure_ = code;
  QString message = QStringLiteral("Error %1 table %2").arg(operation, ShownName());
  if (!detail.isEmpty()) message += QStringLiteral("\r\n\r\n") + detail;
  message += QStringLiteral("\r\n\r\nDbxKit Error Code = ") + QString::number(code);
  throw ECBDBError(message);
}

std::uint32_t TCBTable::RecordsMissing() const { return data_ ? data_->recordsMissing() : 0; }

std::uint32_t TCBTable::RecordsUncounted() const { return data_ ? data_->recordsUncounted() : 0; }

QString TCBTable::HeaderCountText() const {
  const std::uint32_t missing = RecordsMissing();
  const std::uint32_t uncounted = RecordsUncounted();
  if (missing == 0 && uncounted == 0) return QString();
  // The engine's count covers the records present: 90 counted and 10 missing mean the header says
  // 100. A negative count is an error code and is shown as 0.
  const qint64 counted = std::max<qint64>(0, data_->recCount());
  if (missing > 0)
    return QStringLiteral("its header counts %1 records but the file holds only %2")
        .arg(counted + missing)
        .arg(counted);
  // Here the header is the lower one: 100 counted and 3 uncounted mean the file holds 103.
  return QStringLiteral("its header counts %1 records but the file holds %2").arg(counted).arg(counted + uncounted);
}

QString TCBTable::HeaderDamage() const { return data_ ? data_->headerDamage() : QString(); }

// The gravest damage is named first: a broken layout, then wrong fields, then a wrong record
// count.
QString TCBTable::DamageText() const {
  const QString layout = HeaderDamage();
  if (!layout.isEmpty()) return layout;
  return fieldDamage_.isEmpty() ? HeaderCountText() : fieldDamage_;
}

QString TCBTable::MissingRecordsText() const {
  const std::uint32_t missing = RecordsMissing();
  const std::uint32_t uncounted = RecordsUncounted();
  const std::uint32_t n = missing > 0 ? missing : uncounted;
  if (n == 0) return QString();
  // The affected records follow the counted ones: with 90 counted and 10 missing, the text is
  // "records 91 to 100 are missing".
  const qint64 first = std::max<qint64>(0, data_->recCount()) + 1;
  const QString what = missing > 0 ? QStringLiteral("missing") : QStringLiteral("not counted");
  if (n == 1) return QStringLiteral("record %1 is %2").arg(first).arg(what);
  return QStringLiteral("records %1 to %2 are %3").arg(first).arg(first + n - 1).arg(what);
}

// An empty result means that the table may be written, and the callers test for just that. The
// three kinds of damage get different texts because the way to repair them differs.
QString TCBTable::DamagedMessage() const {
  const QString layout = HeaderDamage();
  if (!layout.isEmpty())
    return QStringLiteral(
               "Table %1 is damaged: %2.  None of its records is read and nothing is written to it.  Pack and "
               "Reindex Data (Utilities menu) repairs only a header's record count, not this: put back a copy of the "
               "table saved before the damage.")
        .arg(ShownName(), layout);
  if (!fieldDamage_.isEmpty())
    return QStringLiteral(
               "Table %1 is damaged: %2.  Nothing is written to it.  Pack and Reindex Data (Utilities menu) does not "
               "change a table's fields: put back a copy of the table saved before the damage.")
        .arg(ShownName(), fieldDamage_);
  const QString countText = HeaderCountText();
  if (countText.isEmpty()) return QString();
  const qint64 counted = std::max<qint64>(0, data_->recCount());
  const QString repair =
      RecordsMissing() > 0
          ? QStringLiteral("keeps the %1 records the file holds; the missing ones cannot be recovered.").arg(counted)
          : QStringLiteral("counts the %1 records the file holds.").arg(counted + RecordsUncounted());
  return QStringLiteral(
             "Table %1 is damaged: %2 (%3).  Nothing is written to it until Pack and Reindex Data "
             "(Utilities menu) repairs its header, which %4")
      .arg(ShownName(), countText, MissingRecordsText(), repair);
}

// FieldFor passes false, so that filling the fields of a record does not look at the file for each
// one; operations on whole records look again.
void TCBTable::RefuseWriteWhenMiscounted(bool lookAgain) const {
  // recCount() looks at the file again, for a copy cut short (or a header rewritten)
  // since the last move.
  if (data_ && lookAgain) data_->recCount();
  const QString damaged = DamagedMessage();
  if (!damaged.isEmpty()) throw ECBDBError(damaged);
}

void TCBTable::Check(int result, const QString& operation) const {
  // A file found too short gets the full damage text when the table knows what is wrong; otherwise
  // the code goes on to the general tests below.
  if (result == xbase::kErrShort) {
    const QString damaged = DamagedMessage();
    if (!damaged.isEmpty()) {
      ClearError();
      lastFailure_ = result;
      throw ECBDBError(damaged);
    }
  }
  // The engine gave up waiting for another copy's lock: nothing was moved or looked up,
  // and a seek must not pass for one that found nothing.
  if (result == xbase::kLocked)
    Fail(result, operation, QStringLiteral("The table is locked by another copy of the program."));
  if (result < 0) Fail(result, operation);
}

// The way to the handle for methods that need an open table: a closed one raises here instead of
// ending in a null pointer.
xbase::Table& TCBTable::OpenData() const {
  if (!data_) throw ECBDBError(QStringLiteral("Table %1 is not open.").arg(ShownName()));
  return *data_;
}

// Reading the engine's code also clears it, so a second call reports only an error that arose
// after the first.
void TCBTable::CheckFieldError(const QString& field, bool reading) {
  const int code = database_.ErrorCode();
  if (code < 0)
    throw ECBDBError(QStringLiteral("Error ") + (reading ? QStringLiteral("reading") : QStringLiteral("writing")) +
                     QStringLiteral(" field ") + field + QStringLiteral(" in table ") + FileName +
                     QStringLiteral("\r\n\r\nDbxKit Error Code = ") + QString::number(code));
}

// --- open and close ---

ECBDBError TCBTable::OpenFailure() const {
  // Read before anything else can clear it, and kept for PackExclusive and RepairIndex, which ask
  // whether another copy was the cause. The exception is returned, not thrown, so that a caller
  // can first put back the access mode.
  const int code = database_.ErrorCode();
  lastFailure_ = code;
  QString message = QStringLiteral("Error opening table %1 - error code: %2").arg(ShownName(), QString::number(code));
  // The engine's reason: not found, permission denied, damaged ...; or another copy's hold.
  const QString reason = heldElsewhere(code) ? QStringLiteral("Another copy of the program has the table to itself "
                                                              "(it may be packing the table or rebuilding its index).")
                                             : database_.ErrorMessage();
  if (!reason.isEmpty()) message += QStringLiteral("\r\n\r\n") + reason;
  return ECBDBError(message);
}

// Opening an open table does nothing, so callers need not ask first. The order counts: RepairIndex
// relies on the field check to leave a damaged table alone, and LearnTags must see the mended
// index. While an index is being built, indexing_ skips the repair, which would otherwise call
// itself through CreateIndex.
void TCBTable::Open() {
  if (IsOpen()) return;
  ClearError();
  data_ = database_.Handle().open(platform::resolveCaseInsensitive(Path + FileName));
  if (!data_) throw OpenFailure();
  LearnFields();
  if (!indexing_) RepairIndex();
  LearnTags();
  NoteCodePage();
}

void TCBTable::NoteCodePage() {
  const std::uint8_t driver = data_->languageDriver();
  TAppInfo* info = AppInfo();
  // The test for a first notice comes last because it also marks the file as noted; without an
  // application object to log to, a later open can still write the line.
  if (xbase::dbf::declaresWindows1252(driver) || !info || !database_.FirstCodePageNotice(Path + FileName)) return;
  const int page = xbase::dbf::codePageOf(driver);
  const QString declared = page ? QStringLiteral("code page %1").arg(page) : QStringLiteral("an unknown code page");
  info->Log(QStringLiteral("CBTable - Open - %1 declares %2 (language driver 0x%3); its text is read as Windows-1252")
                .arg(ShownName(), declared, QStringLiteral("%1").arg(driver, 2, 16, QLatin1Char('0')).toUpper()));
}

// Runs at each open, since the file may have been replaced since the last one. Problems are
// gathered and not raised, so the table opens and its sound fields can still be read.
void TCBTable::LearnFields() {
  declared_.clear();
  spelled_.clear();
  damagedFields_.clear();
  QStringList problems;
  for (const TCBFieldInfo& field : database_.DeclaredFields(Path + FileName)) {
    // Names are kept in upper case, as field lookups ignore case.
    declared_.insert(field.Name.toUpper(), field.Kind);
    const xbase::Field* f = data_->field(field.Name);
    // A lookup that finds nothing may leave an engine error, which the next field access would
    // take for its own.
    ClearError();
    if (!f)
      problems << QStringLiteral("it has no field %1, where the program keeps %2")
                      .arg(field.Name, kindText(field.Kind));
    else if (!holds(f->type(), field.Kind))
      problems << QStringLiteral("its field %1 holds %2, where the program keeps %3")
                      .arg(f->name(), typeText(f->type()), kindText(field.Kind));
    else
      continue;
    // Reading is barred for these fields only; writing is barred for the whole table once
    // fieldDamage_ is set.
    damagedFields_.insert(field.Name.toUpper());
  }
  fieldDamage_ = problems.join(QStringLiteral("; "));
}

// Rebuilds an index that is unusable or gone from the known tags. It ends with the table open on a
// usable index, or closed with an exception; where nothing needs mending it returns at once.
void TCBTable::RepairIndex() {
  // A table whose header is damaged holds no records to index, and is never written; nor
  // is one whose fields are not those the program uses.
  if (!HeaderDamage().isEmpty() || !fieldDamage_.isEmpty()) return;
  const QString problem = data_->indexProblem();
  const TCBTagList known = KnownTags();
  // A table with no index file is only wrong when it is known to have tags.
  const bool indexGone = problem.isEmpty() && !known.empty() && data_->tags().empty();
  if (problem.isEmpty() && !indexGone) return;
  const QString what = indexGone ? QStringLiteral("Its index file is missing.") : problem;
  // Never left open without its tags: every seek would fail.
  const auto closeAndFail = [&](const QString& reason) {
    // The handle may be gone already, since a failed rebuild can leave the table closed.
    if (data_) data_->close();
    data_.reset();
    ClearError();
    throw ECBDBError(QStringLiteral("The index of table %1 cannot be used and was not rebuilt: %2\r\n\r\n%3")
                         .arg(ShownName(), reason, what));
  };
  if (known.empty()) closeAndFail(QStringLiteral("its tags are not known."));
  // CreateIndex ends in shared mode whatever it started in, so the mode is saved here.
  const std::int16_t savedMode = database_.GetAccessMode();
  try {
    CreateIndex(known);
    if (savedMode != xbase::kAccessShared) {
      // Opened within an exclusive phase: back to it, as the caller expects.
      Close();
      database_.SetAccessMode(savedMode);
      // Set so that this inner open takes the new index as it is and does not start another
      // repair.
      indexing_ = true;
      Open();
      indexing_ = false;
    }
  } catch (const ECBDBError& error) {
    indexing_ = false;
    database_.SetAccessMode(savedMode);
    // Say what is the case: another copy's hold, or the engine's own reason (a folder
    // that cannot be written, ...) in the error itself.
    closeAndFail((heldElsewhere(lastFailure_) ? QStringLiteral("another copy of the program is using the table.")
                                              : QStringLiteral("rebuilding it failed.")) +
                 QStringLiteral("\r\n\r\n") + error.Message());
  }
  // The rebuild is checked by its result as well: an index that still has a problem, or has no
  // tags, counts as a failure.
  if (!data_ || !data_->indexProblem().isEmpty() || data_->tags().empty())
    closeAndFail(QStringLiteral("the rebuilt index is not usable."));
}

void TCBTable::Close() {
  if (!IsOpen()) return;
  const int result = data_->close();
  // The handle is dropped before the result is checked, so the table is closed even when Close
  // raises. BeginExclusive and the database's PackAll rely on this when they reopen it.
  data_.reset();
  Check(result, QStringLiteral("closing"));
}

void TCBTable::CloseQuietly() noexcept {
  ::CloseQuietly(QStringLiteral("CBTable - Close - ") + ShownName(), [this] { Close(); });
}

void TCBTable::LearnTags() {
  // Tags of a broken index are not taken over, as they could replace good ones learnt earlier.
  if (!data_->indexProblem().isEmpty()) return;
  TCBTagList tags;
  for (xbase::Tag* tag : data_->tags()) {
    TCBTagInfo info;
    info.Name = tag->name();
    info.Expression = tag->expression();
    tags.push_back(info);
  }
  database_.LearnTags(Path + FileName, tags);
}

TCBTagList TCBTable::KnownTags() const { return database_.KnownTags(Path + FileName); }

void TCBTable::DeclareTags(const TCBTagList& tags) { database_.DeclareTags(Path + FileName, tags); }

// --- cursor ---

void TCBTable::First() { Check(OpenData().top(), QStringLiteral("moving to the first record of")); }

void TCBTable::Next() { Check(OpenData().skip(1), QStringLiteral("moving to the next record of")); }

bool TCBTable::Eof() const { return OpenData().eof(); }

int TCBTable::RecordCount() const {
  const long count = OpenData().recCount();
  // A negative count is an error code and goes to Check; a real one, say 250, is passed as 0 so
  // that it cannot be mistaken for a result code.
  Check(int(count < 0 ? count : 0), QStringLiteral("counting the records of"));
  return int(count);
}

bool TCBTable::IsEmpty() const { return RecordCount() == 0; }

// Returns true or raises; there is no false result.
bool TCBTable::Append() {
  RefuseWriteWhenMiscounted();
  Check(OpenData().appendBlank(), QStringLiteral("appending a record to"));
  return true;
}

void TCBTable::Delete() {
  RefuseWriteWhenMiscounted();
  Check(OpenData().deleteRecord(), QStringLiteral("deleting a record of"));
}

bool TCBTable::Deleted() const { return OpenData().deleted(); }

void TCBTable::Recall() {
  RefuseWriteWhenMiscounted();
  Check(OpenData().recall(), QStringLiteral("recalling a record of"));
}

void TCBTable::Flush() { Check(OpenData().flush(), QStringLiteral("saving")); }

// --- tags and seeks ---

xbase::Tag* TCBTable::GetTag(const QString& tagName) const {
  xbase::Tag* tag = OpenData().tag(tagName);
  if (!tag) {
    // The error of the failed lookup is cleared, since the exception below already reports it.
    ClearError();
    // (An index left unbuilt on a damaged table: the damage is what is to be said.)
    if (!HeaderDamage().isEmpty() || !fieldDamage_.isEmpty()) throw ECBDBError(DamagedMessage());
    throw ECBDBError(QStringLiteral("Tag \"%1\" not found in table %2.").arg(tagName, ShownName()));
  }
  return tag;
}

void TCBTable::SelectTag(const QString& tagName) {
  xbase::Table& data = OpenData();
  // An empty name selects no tag; a name the table lacks raises in GetTag and leaves the selection
  // as it was.
  data.selectTag(tagName.isEmpty() ? nullptr : GetTag(tagName));
}

// True only for an exact match. Errors and locks raise in Check, so false means that the search
// ran and the key is not there. Without a tag name the tag selected before is searched.
bool TCBTable::Seek(const QString& key, const QString& tagName) {
  if (!tagName.isEmpty()) SelectTag(tagName);
  // Keys are compared as bytes, so the text must be in the same code page as the stored data.
  const QByteArray bytes = platform::toWindows1252(key);
  const int result = OpenData().seek(std::string_view(bytes.constData(), size_t(bytes.size())));
  Check(result, QStringLiteral("searching"));
  return result == 0;
}

// Takes no tag name: it goes on in the tag that the preceding Seek selected.
bool TCBTable::SeekNext(const QString& key) {
  const QByteArray bytes = platform::toWindows1252(key);
  const int result = OpenData().seekNext(std::string_view(bytes.constData(), size_t(bytes.size())));
  Check(result, QStringLiteral("searching"));
  return result == 0;
}

void TCBTable::ForEachKey(const QString& tagName, const std::function<void(std::string_view key, long recno)>& visit) {
  // Looked up first, so a missing tag raises before visit is called at all.
  xbase::Tag* tag = GetTag(tagName);
  Check(OpenData().forEachKey(tag,
                              [&](std::string_view key, std::uint32_t recno) {
                                visit(key, long(recno));
                                return true;
                              }),
        QStringLiteral("reading the index of"));
}

bool TCBTable::Go(long recno) {
  const int result = OpenData().go(recno);
  Check(result, QStringLiteral("moving to a record of"));
  return result == 0;
}

// --- pack, zap and index ---

void TCBTable::BeginExclusive() {
  // The state is kept in members for EndExclusive, so the two calls belong together and cannot be
  // nested: a second Begin would overwrite the first one's saved mode.
  SavedAccessMode = database_.GetAccessMode();
  WasOpen = IsOpen();
  try {
    Close();
  } catch (...) {
    // The failed Close has already dropped the handle. The table is opened again where possible,
    // and a second failure is swallowed so that the caller gets the first.
    if (WasOpen) {
      try {
        Open();
      } catch (const ECBDBError&) {
      }
    }
    throw;
  }
  database_.SetAccessMode(xbase::kAccessExclusive);
  try {
    Open();
  } catch (...) {
    // Put the shared mode and the table back as they were before raising.
    database_.SetAccessMode(SavedAccessMode);
    if (WasOpen) {
      try {
        Open();
      } catch (const ECBDBError&) {
      }
    }
    throw;
  }
}

// Puts the access mode back whether or not the close succeeds. A table that was open before is
// reopened on its first record, because its old position is lost with the handle.
void TCBTable::EndExclusive() {
  try {
    Close();
  } catch (...) {
    database_.SetAccessMode(SavedAccessMode);
    throw;
  }
  database_.SetAccessMode(SavedAccessMode);
  if (WasOpen) {
    Open();
    First();
  }
}

void TCBTable::Pack() {
  // A closed table is passed over without an error.
  if (!IsOpen()) return;
  RefuseWriteWhenMiscounted();
  BeginExclusive();
  const int result = data_->pack();
  // Fetched now, because closing and reopening the table below may replace the engine's message.
  const QString detail = result < 0 ? database_.ErrorMessage() : QString();
  try {
    EndExclusive();
  } catch (const ECBDBError&) {
    if (result >= 0) throw;  // else the pack's own failure is the one to report
  }
  if (result < 0) Fail(result, QStringLiteral("packing"), detail);
}

// Packs through the handle the table already has and leaves the access mode alone; a caller that
// needs exclusive access must have opened the table so. Afterwards the cursor stands on the first
// record.
void TCBTable::PackInPlace() {
  xbase::Table& data = OpenData();
  RefuseWriteWhenMiscounted();
  Check(data.pack(), QStringLiteral("packing"));
  Check(data.top(), QStringLiteral("moving to the first record of"));
}

// Expects a closed table, as PackAll leaves it, and closes it again after packing. It opens
// through the engine directly and not through Open, so no fields are checked and no index is
// repaired here. False means that another copy has the table; other failures raise.
bool TCBTable::PackExclusive() {
  const std::int16_t saved = database_.GetAccessMode();
  database_.SetAccessMode(xbase::kAccessExclusive);
  ClearError();
  data_ = database_.Handle().open(platform::resolveCaseInsensitive(Path + FileName));
  if (!data_) {
    // Built while the engine's code is still there; it also sets lastFailure_, which the next test
    // reads.
    const ECBDBError failure = OpenFailure();
    database_.SetAccessMode(saved);
    if (heldElsewhere(lastFailure_)) return false;
    throw failure;
  }
  try {
    PackInPlace();
    Close();
  } catch (...) {
    // Drops the handle when the pack failed before reaching Close, so the table is not left open
    // in exclusive mode.
    data_.reset();
    database_.SetAccessMode(saved);
    throw;
  }
  database_.SetAccessMode(saved);
  return true;
}

bool TCBTable::FailedForAnotherCopy() const { return heldElsewhere(lastFailure_); }

void TCBTable::Zap() {
  xbase::Table& data = OpenData();
  RefuseWriteWhenMiscounted();
  // The range covers the whole table: with 40 records it is 1 to 40.
  Check(data.zap(1, RecordCount()), QStringLiteral("emptying"));
  Check(data.top(), QStringLiteral("moving to the first record of"));
}

void TCBTable::Reindex() {
  const TCBTagList tags = KnownTags();
  if (tags.empty())
    throw ECBDBError(QStringLiteral("Cannot rebuild the index of table %1: its tags are not known.").arg(ShownName()));
  CreateIndex(tags);
  // A table that was open has been reopened by CreateIndex, and this call does nothing; one that
  // was closed is left open.
  Open();
}

// Closes the table, opens it exclusively without its index, builds the new one and closes again,
// then returns to shared mode. An open table is reopened at the end, also after a failed build
// where that is possible. The caller's access mode is not kept: a caller in exclusive mode must
// set it again, as RepairIndex does.
void TCBTable::CreateIndex(const TCBTagList& tags) {
  const bool wasOpen = IsOpen();
  // Done before the modes change, so a failed close leaves nothing to restore.
  Close();
  // Opens in between are this build's own: they must not try to mend the old index.
  const bool wasIndexing = indexing_;
  indexing_ = true;
  const auto restore = [&] {
    database_.SetAccessMode(xbase::kAccessShared);
    database_.SetAutoOpen(true);
  };
  // Exclusive, and without the old index: it may be the damaged one being replaced.
  database_.SetAccessMode(xbase::kAccessExclusive);
  database_.SetAutoOpen(false);
  try {
    // The engine replaces the old index file only once the new one is built, so a
    // refused build loses nothing, and nothing is touched while others have the table.
    Open();
    // The build uses only the tags passed in; tags that exist just in the old index are not
    // carried over.
    Check(data_->createIndex(toEngine(tags)), QStringLiteral("indexing"));
    Close();
  } catch (...) {
    // Whatever step failed, the exclusive handle goes before the modes are restored and the table
    // is opened again.
    data_.reset();
    restore();
    if (wasOpen) {
      try {
        Open();
      } catch (const ECBDBError&) {
      }
    }
    // Put back only after the reopen, which would otherwise try to repair the old index and come
    // back here.
    indexing_ = wasIndexing;
    throw;
  }
  restore();
  try {
    if (wasOpen) Open();
  } catch (...) {
    indexing_ = wasIndexing;
    throw;
  }
  indexing_ = wasIndexing;
}

// --- fields ---

void TCBTable::CheckUse(const QString& field, TUse use) const {
  // Without declared fields the table is one the program does not know by name, and each use is
  // allowed.
  if (declared_.isEmpty()) return;
  // (Looked up once per spelling: the readers of a table ask for the same names row after
  // row.)
  auto kind = spelled_.constFind(field);
  if (kind == spelled_.constEnd()) {
    const auto declared = declared_.constFind(field.toUpper());
    // An undeclared name is remembered too, as a missing kind. "Name" and "NAME" get entries of
    // their own but lead to the same declaration.
    kind = spelled_.insert(field, declared == declared_.constEnd() ? std::nullopt : std::optional(*declared));
  }
  bool fits = kind->has_value();
  if (fits) {
    switch (use) {
      case TUse::Any: break;
      // (A key keeps its number as text.)
      case TUse::Number: fits = **kind != TCBFieldKind::Logical && **kind != TCBFieldKind::Date; break;
      case TUse::Logical: fits = **kind == TCBFieldKind::Logical; break;
      case TUse::Date: fits = **kind == TCBFieldKind::Date; break;
    }
  }
  if (!fits)
    throw ECBDBError(QStringLiteral("The program uses field %1 of table %2 in a way the fields it declares for the "
                                    "table do not allow.")
                         .arg(field, FileName));
}

// The common way to a field, which returns one that exists or raises. The declared use is checked
// first, then damage to this field, then, for a write, damage to the whole table.
xbase::Field& TCBTable::FieldFor(const QString& field, bool reading, TUse use) {
  xbase::Table& data = OpenData();
  CheckUse(field, use);
  // A field that is missing or of another type holds nothing the program can read as its own.
  if (!damagedFields_.isEmpty() && damagedFields_.contains(field.toUpper())) throw ECBDBError(DamagedMessage());
  // (What the last move saw: the engine refuses the write itself should the file have
  // been cut short since.)
  if (!reading) RefuseWriteWhenMiscounted(false);
  ClearError();
  xbase::Field* f = data.field(field);
  if (!f) {
    if (!fieldDamage_.isEmpty()) {
      ClearError();
      throw ECBDBError(DamagedMessage());
    }
    // Raises the engine's own error if it left one. If not, a field name error is set so that the
    // second check raises, and the null pointer is not reached.
    CheckFieldError(field, reading);
    database_.Handle().fail(xbase::kErrFieldName, field);
    CheckFieldError(field, reading);
  }
  return *f;
}

void TCBTable::RefuseValue(const QString& field, const QString& what) {
  xbase::Field& f = FieldFor(field, true);
  // The raw text is fetched again for the message, so that the user sees what is stored and not a
  // converted value.
  RefuseValue(field, QByteArray(f.str().data(), qsizetype(f.str().size())).trimmed(), what);
}

void TCBTable::RefuseValue(const QString& field, const QByteArray& shown, const QString& what) {
  throw ECBDBError(QStringLiteral("Field %1 of record %2 in table %3 holds \"%4\", which is %5.")
                       .arg(field, QString::number(OpenData().recNo()), FileName, platform::visibleText(shown), what));
}

// Number getters come through here: the kind is checked, then the stored text, and a bad text
// raises with field, record and content instead of reading as 0.
double TCBTable::CheckedNumber(const QString& field, bool whole, bool blankIsZero) {
  xbase::Field& f = FieldFor(field, true, TUse::Number);
  const std::string_view stored = f.str();
  double value = 0;
  const QString problem =
      numberProblem(QByteArray(stored.data(), qsizetype(stored.size())), whole, blankIsZero, value);
  if (!problem.isEmpty()) RefuseValue(field, problem);
  return value;
}

qint32 TCBTable::ReadWhole(const QString& field, bool blankIsZero) {
  // The narrowing loses nothing: a whole number has passed the 32-bit range test, and a double
  // holds such values exactly.
  return qint32(CheckedNumber(field, true, blankIsZero));
}

double TCBTable::ReadNumber(const QString& field, bool blankIsZero) { return CheckedNumber(field, false, blankIsZero); }

bool TCBTable::PlainlyAnId(std::string_view text) {
  std::size_t from = 0, to = text.size();
  while (from < to && text[from] == ' ') ++from;
  while (to > from && text[to - 1] == ' ') --to;
  // Nine digits at most stay below the 32-bit limit. A leading zero is refused, so " 42 " passes
  // while "042" and "0" do not.
  if (from == to || to - from > 9 || text[from] == '0') return false;
  for (std::size_t i = from; i < to; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// A seek compares text, so a key that has the right value but is written differently would not be
// found. The value is therefore written out again and compared with the stored bytes: 42 in a
// character field of six must be "42" and four blanks, and "0042" is refused.
qint32 TCBTable::ReadKey(const QString& field) {
  const qint32 value = ReadWhole(field, false);
  xbase::Field& f = FieldFor(field, true);
  const QByteArray stored(f.str().data(), qsizetype(f.str().size()));
  QByteArray digits = QByteArray::number(value);
  const bool numberColumn = f.type() == 'N' || f.type() == 'F';
  // A column with decimals stores them in a whole number too: 42 with two decimals and width 8 is
  // "42.00" after three blanks.
  if (numberColumn && f.decimals() > 0) digits += '.' + QByteArray(f.decimals(), '0');
  const QByteArray written =
      numberColumn ? digits.rightJustified(stored.size(), ' ') : digits.leftJustified(stored.size(), ' ');
  if (stored != written) {
    // (Shown with the blanks before the digits of a text column, which are what hides it.)
    QByteArray shown = stored;
    while (shown.endsWith(' ')) shown.chop(1);
    if (numberColumn) shown = shown.trimmed();
    RefuseValue(field, shown, QStringLiteral("not the key %1 as the program writes it").arg(value));
  }
  return value;
}

// Applies the rule for stored whole numbers to a text that need not come from this table. The
// value is 0 when a problem is returned.
QString TCBTable::WholeNumberProblem(const QByteArray& text, bool blankIsZero, qint32& value) {
  double number = 0;
  const QString problem = numberProblem(text, true, blankIsZero, number);
  value = qint32(number);
  return problem;
}

// A failed write can show in the engine's error code or only in the result. The second case is
// turned into an engine error, so that both raise the same message.
void TCBTable::FinishPut(const QString& field, int result) {
  CheckFieldError(field, false);
  if (result < 0) {
    database_.Handle().fail(result, field);
    CheckFieldError(field, false);
  }
}

QString TCBTable::GetString(const QString& field) {
  xbase::Table& data = OpenData();
  // Text may be read from a field of whatever declared kind, but on a table with declared fields
  // an undeclared name is refused.
  CheckUse(field, TUse::Any);
  if (!damagedFields_.isEmpty() && damagedFields_.contains(field.toUpper())) throw ECBDBError(DamagedMessage());
  ClearError();
  xbase::Field* f = data.field(field);
  if (!f) {
    ClearError();
    if (!fieldDamage_.isEmpty()) throw ECBDBError(DamagedMessage());
    throw ECBDBError(QStringLiteral("Field \"%1\" not found in %2.").arg(field, FileName));
  }
  const QString text = platform::fromWindows1252(f->str());
  CheckFieldError(field, true);
  return text;
}

// A blank field reads as 0 here; callers that must tell a blank from 0 use ReadWhole with
// blankIsZero false.
int TCBTable::GetInteger(const QString& field) { return ReadWhole(field, true); }

int TCBTable::GetLong(const QString& field) { return ReadWhole(field, true); }

double TCBTable::GetDouble(const QString& field) { return ReadNumber(field, true); }

bool TCBTable::GetBoolean(const QString& field) {
  xbase::Field& f = FieldFor(field, true, TUse::Logical);
  const char stored = f.str().empty() ? ' ' : f.str().front();
  // Tested on the raw character first, because the engine's answer is just true or false and would
  // hide a stray letter.
  if (std::string_view("TtYyFfNn? ").find(stored) == std::string_view::npos)
    RefuseValue(field, QByteArray(1, stored), QStringLiteral("not a logical value (T, F, Y, N, \"?\" or a blank)"));
  const bool value = f.isTrue() != 0;
  CheckFieldError(field, true);
  return value;
}

QString TCBTable::GetDateText(const QString& field) {
  const QString text = xbase::dateFormat(FieldFor(field, true, TUse::Date).str(), kDatePicture);
  CheckFieldError(field, true);
  return text;
}

TDateTime TCBTable::GetDate(const QString& field) {
  const QString text = GetDateText(field);
  // "MM/DD/CCYY", read by position so that the program's date settings do not matter.
  bool okMonth = false, okDay = false, okYear = false;
  // In "03/15/2024" the month starts at position 0, the day at 3 and the year at 6.
  const int month = text.mid(0, 2).toInt(&okMonth);
  const int day = text.mid(3, 2).toInt(&okDay);
  const int year = text.mid(6, 4).toInt(&okYear);
  TDateTime date = NullDate;
  // A blank or impossible date gives NullDate, not an error. The length test comes first, so a
  // shortened text is not read by position.
  if (text.size() != 10 || !okMonth || !okDay || !okYear || !TryEncodeDate(year, month, day, date)) return NullDate;
  return date;
}

// Adds the test for control characters to CheckTextFits. PutString makes only the second test, so
// a caller that must keep line breaks out calls this one first.
void TCBTable::CheckText(const QString& field, const QString& text) const {
  if (platform::holdsControlCharacter(text))
    throw ECBDBError(QStringLiteral("Field %1 of table %2 cannot hold \"%3\": a stored text may not hold a line break, "
                                    "a tab or another control character.")
                         .arg(field, FileName, platform::visibleText(platform::toWindows1252(text))));
  CheckTextFits(field, text);
}

void TCBTable::CheckTextFits(const QString& field, const QString& text) const {
  const QString unstorable = platform::unstorableInWindows1252(text);
  if (!unstorable.isEmpty()) {
    QStringList characters;
    // Split by code point, so that a character made of two UTF-16 units appears once in the
    // message and not as two halves.
    for (const char32_t point : unstorable.toUcs4()) characters << QString::fromUcs4(&point, 1);
    throw ECBDBError(QStringLiteral("Field %1 of table %2 cannot hold \"%3\": the table's code page (Windows-1252) "
                                    "has no %4, which would be stored as \"?\".")
                         .arg(field, FileName, text, characters.join(QLatin1Char(' '))));
  }
  // Each character is one byte of the table's code page. (A numeric field takes the text
  // trimmed and refuses it when too wide.)
  const int width = FieldWidth(field);
  if (OpenData().field(field)->type() != 'C') return;
  // Blanks beyond the width do not count, as nothing is lost with them: in a field of 5, "abc"
  // with three blanks fits and "abcdef" is refused.
  qsizetype length = text.size();
  while (length > width && text[length - 1] == QLatin1Char(' ')) --length;
  if (length > width)
    throw ECBDBError(QStringLiteral("Field %1 of table %2 holds %3 characters; \"%4\" has %5 and would be cut.")
                         .arg(field, FileName)
                         .arg(width)
                         .arg(text)
                         .arg(length));
}

int TCBTable::FieldWidth(const QString& field) const {
  const xbase::Field* f = OpenData().field(field);
  ClearError();
  if (!f) throw ECBDBError(QStringLiteral("Field \"%1\" not found in %2.").arg(field, FileName));
  return f->len();
}

void TCBTable::RefuseWrite(const QString& field, const QString& value, const QString& why) const {
  ClearError();
  throw ECBDBError(QStringLiteral("Field %1 of table %2 cannot hold %3 whole: %4.")
                       .arg(field, FileName, value, why));
}

void TCBTable::PutString(const QString& field, const QString& value) {
  // (Any field takes its text, as any field gives it: a date as CCYYMMDD, a number as
  // its digits.)
  xbase::Field& f = FieldFor(field, false, TUse::Any);
  CheckTextFits(field, value);
  const QByteArray bytes = platform::toWindows1252(value);
  const int result = f.assignN(bytes.constData(), int(bytes.size()));
  // Reached by fields that CheckTextFits does not measure, such as a numeric one given too many
  // digits.
  if (result == xbase::kErrFieldWidth)
    RefuseWrite(field, QLatin1Char('"') + value + QLatin1Char('"'),
                QStringLiteral("it is %1 characters wide").arg(f.len()));
  FinishPut(field, result);
}

// Works out what would be stored and compares it with the value, so that a number is refused and
// not silently rounded or cut. With two decimals 12.34 passes; with none, 2.5 would be stored as 3
// and is refused.
void TCBTable::CheckNumberFits(const QString& field, double value, bool whole) const {
  CheckUse(field, TUse::Number);
  const xbase::Field* f = OpenData().field(field);
  ClearError();
  if (!f) throw ECBDBError(QStringLiteral("Field \"%1\" not found in %2.").arg(field, FileName));
  const QString shown = whole ? QString::number(qint64(value)) : QString::number(value, 'g', 15);
  if (!std::isfinite(value)) RefuseWrite(field, shown, QStringLiteral("it is not a number a table can hold"));
  // What the engine would store: the field's decimals, rounded half away from zero, in a
  // numeric field; the digits (fifteen at most) in a character one.
  QString stored;
  double storedValue = value;
  if (f->type() == 'N' || f->type() == 'F') {
    const double scaled = value * std::pow(10.0, f->decimals());
    // For a huge value the scaling can overflow to infinity; the value is then kept unrounded and
    // left to the width test.
    if (std::isfinite(scaled)) storedValue = std::round(scaled) / std::pow(10.0, f->decimals());
    stored = QString::number(storedValue, 'f', f->decimals());
    // (A rounded zero has no sign.)
    if (storedValue == 0 && stored.startsWith(QLatin1Char('-'))) stored.remove(0, 1);
  } else if (f->type() == 'C') {
    stored = shown;
    storedValue = stored.toDouble();
  } else {
    return;  // the engine refuses a number in a field of another type
  }
  if (!sameNumber(storedValue, value))
    RefuseWrite(field, shown,
                f->type() == 'C' ? QStringLiteral("it would be stored as %1").arg(stored)
                                 : QStringLiteral("it keeps %1 decimals, and it would be stored as %2")
                                       .arg(f->decimals())
                                       .arg(stored));
  // Point and decimals count towards the width: 1234.5 with two decimals is "1234.50", seven
  // characters, and is refused by a field of six.
  if (stored.size() > f->len()) RefuseWrite(field, shown, QStringLiteral("it is %1 characters wide").arg(f->len()));
}

void TCBTable::PutNumber(const QString& field, double value, bool whole) {
  xbase::Field& f = FieldFor(field, false, TUse::Number);
  CheckNumberFits(field, value, whole);
  // The engine has separate calls for whole and decimal values; the int that PutInteger or PutLong
  // passed in comes back unchanged from the double.
  const int result = whole ? f.assignLong(long(value)) : f.assignDouble(value);
  if (result == xbase::kErrFieldWidth)
    RefuseWrite(field, QString::number(value, 'g', 15), QStringLiteral("it is %1 characters wide").arg(f.len()));
  FinishPut(field, result);
}

void TCBTable::PutInteger(const QString& field, int value) { PutNumber(field, value, true); }

void TCBTable::PutLong(const QString& field, int value) { PutNumber(field, value, true); }

void TCBTable::PutDouble(const QString& field, double value) { PutNumber(field, value, false); }

void TCBTable::PutBoolean(const QString& field, bool value) {
  xbase::Field& f = FieldFor(field, false, TUse::Logical);
  FinishPut(field, f.assignChar(value ? 'T' : 'F'));
}

void TCBTable::PutDate(const QString& field, TDateTime value) {
  xbase::Field& f = FieldFor(field, false, TUse::Date);
  if (value == NullDate) {
    // No date: a blank field, not the date zero stands for.
    FinishPut(field, f.assignN("        ", 8));
    return;
  }
  int year, month, day;
  DecodeDate(value, year, month, day);
  const QString text = QStringLiteral("%1/%2/%3")
                           .arg(month, 2, 10, QLatin1Char('0'))
                           .arg(day, 2, 10, QLatin1Char('0'))
                           .arg(year, 4, 10, QLatin1Char('0'));
  char stored[9] = {};
  // The engine turns the picture's order into the stored one: 5 March 2024 goes in as "03/05/2024"
  // and becomes "20240305". The ninth byte of the buffer is for the terminator.
  const int converted = xbase::dateInit(stored, text, kDatePicture);
  if (converted < 0) {
    // A failed conversion is reported in the same way as a failed write, and the field is not
    // assigned.
    FinishPut(field, converted);
    return;
  }
  stored[8] = '\0';
  FinishPut(field, f.assign(stored));
}
