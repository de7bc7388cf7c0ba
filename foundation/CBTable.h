#pragma once
// One xBase table of the database: its cursor, typed field access, seek by tag, append,
// delete, pack, zap and index rebuilding. Every refusal of the engine raises ECBDBError;
// end of file and a seek without a match are results, not failures.
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "foundation/CBDBError.h"
#include "foundation/CBFieldInfo.h"
#include "foundation/CBTagInfo.h"
#include "foundation/DateTime.h"

namespace xbase {
class Table;
class Tag;
class Field;
}  // namespace xbase

class TCBDatabase;
class TTableHolder;

class TCBTable {
 public:
  TCBTable(TCBDatabase& database, TTableHolder& holder);
  ~TCBTable();
  TCBTable(const TCBTable&) = delete;
  TCBTable& operator=(const TCBTable&) = delete;

  TCBDatabase& Database() const { return database_; }
  TTableHolder& Holder() const { return holder_; }
  // The engine's table; null while closed.
  xbase::Table* Data() const { return data_.get(); }

  QString Path;      // folder, with its trailing separator
  QString FileName;  // with its extension, e.g. "WCCLASS.DBF"
  int TableId = 0;
  std::int16_t SavedAccessMode = 0;
  bool WasOpen = false;
  bool IsOpen() const { return data_ != nullptr; }
  // Path + FileName as messages show it ("/" between folders).
  QString ShownName() const;

  // Does nothing when open; raises "Error opening table ..." when the engine refuses.
  // An index file the engine cannot use (damaged, foreign, or missing while tags are
  // known) is rebuilt from the known tags first; when that cannot be done the table
  // stays closed and ECBDBError names the file and the problem.
  void Open();
  // Does nothing when closed. A pending record that cannot be saved raises; the table
  // is closed all the same.
  void Close();
  // Close for a destructor: a failure is logged, not raised.
  void CloseQuietly() noexcept;

  void First();
  void Next();
  bool Eof() const;
  int RecordCount() const;
  bool IsEmpty() const;
  // Adds a blank record and makes it current; always true. Raises when the engine
  // cannot add it, so that no caller goes on writing onto the record that happened to
  // be current.
  bool Append();
  void Delete();
  bool Deleted() const;
  void Recall();
  void Flush();

  // An empty name selects natural record order.
  void SelectTag(const QString& tagName);
  xbase::Tag* GetTag(const QString& tagName) const;
  // True on an exact match (a key shorter than the tag's keys matches the records that
  // begin with it), which becomes current; otherwise the engine's positioning stands.
  // An empty tag name searches under the tag already selected.
  bool Seek(const QString& key, const QString& tagName = QString());
  bool SeekNext(const QString& key);

  // Every entry of the tag, its key bytes and record number, in key order (deleted
  // records too), without reading the records.
  void ForEachKey(const QString& tagName, const std::function<void(std::string_view key, long recno)>& visit);
  // Makes record recno current; false when the table has no such record.
  bool Go(long recno);

  // Removes the deleted records under exclusive access; leaves the table open on its
  // first record. Nothing when closed.
  void Pack();
  // Removes every record.
  void Zap();
  // Rebuilds the production index from the tags the table is known to have (even when
  // its index file is damaged or gone), then opens. Raises, touching nothing, when no
  // tags are known.
  void Reindex();
  // Replaces the production index by one with the given tags, under exclusive access.
  // Afterwards, failed or not, the connection is back in shared mode with auto-open on,
  // and the table open again when it was; a refused build leaves the old index.
  void CreateIndex(const TCBTagList& tags);
  // Reopens the table alone (access mode 1); on failure everything is put back before
  // raising.
  void BeginExclusive();
  // Back to the saved access mode; an open table is reopened on its first record.
  void EndExclusive();

  // The tags Reindex rebuilds (the database's catalogue for this file).
  TCBTagList KnownTags() const;
  void DeclareTags(const TCBTagList& tags);

  // The one reader of a stored number or key, in every table and whatever the column's
  // type (a number column, or a text column holding digits): the field's text, without
  // the blanks around it, must be a number, for ReadWhole a whole one that fits 32 bits.
  // A blank field is 0 where blankIsZero (a column whose layout allows a blank), else
  // refused too. A refusal raises ECBDBError naming the field, the current record, the
  // table and the text, so that no damaged value is ever read as a default.
  qint32 ReadWhole(const QString& field, bool blankIsZero);
  double ReadNumber(const QString& field, bool blankIsZero);
  // The same rule for text read from elsewhere (a key's bytes): empty when the text holds
  // such a whole number (then in `value`), else what it is instead ("not a whole number").
  static QString WholeNumberProblem(const QByteArray& text, bool blankIsZero, qint32& value);
  // A quick look at a key's bytes: true when they are plainly a whole number of at least
  // 1 (digits between blanks), as every id the program writes is; false says only that
  // the one reader must look at the field.
  static bool PlainlyAnId(std::string_view text);
  // A key the program writes (a quote, customer, field, class or entry number): ReadWhole,
  // never blank, and the number's digits exactly as the program writes them into the
  // column, at the start of a text column or at the end of a number column with blanks
  // only on the other side (no sign, no leading zero, no decimals, no blank before the
  // digits of a text column). A key written otherwise is one no seek of the program finds:
  // it is refused the same way, naming field, record and table.
  qint32 ReadKey(const QString& field);

  QString GetString(const QString& field);
  // A number of a column whose layout allows a blank (an amount, a count): ReadWhole and
  // ReadNumber with a blank read as 0. Every table's numbers are read so: text that is not
  // a number is refused, never read as 0. An id is read with ReadWhole(field, false).
  int GetInteger(const QString& field);
  int GetLong(const QString& field);
  double GetDouble(const QString& field);
  // The first byte of the field: T, t, Y or y is true; F, f, N, n, "?" and a blank are
  // false. Any other byte ("X", a NUL) is no logical value the program or another xBase
  // program writes: refused as a damaged number is, naming field, record and table.
  bool GetBoolean(const QString& field);
  // "MM/DD/CCYY", or "" for a blank date.
  QString GetDateText(const QString& field);
  // NullDate for a blank or unreadable date.
  TDateTime GetDate(const QString& field);

  // Every put stores the value whole or not at all: a text CheckTextFits refuses, a number
  // with more decimals than the field holds (it would be rounded) or wider than the field
  // is refused with ECBDBError naming the table, the field and the value, and the field
  // keeps what it held.
  void PutString(const QString& field, const QString& value);
  void PutInteger(const QString& field, int value);
  void PutLong(const QString& field, int value);
  void PutDouble(const QString& field, double value);
  void PutBoolean(const QString& field, bool value);
  // NullDate stores a blank date.
  void PutDate(const QString& field, TDateTime value);

  // A file shorter than its header says (a crash or an interrupted copy), or one holding
  // whole records past its header's count (a crash between writing a record and counting
  // it, a header written by another program): the records counted beyond its end, or held
  // beyond its count, are read as absent, and nothing is written to the table (Append,
  // Delete, Recall, the puts, Zap and Pack raise DamagedMessage) until the pack command's
  // header repair counts what the file holds. 0, and empty texts, for a whole file.
  std::uint32_t RecordsMissing() const;
  std::uint32_t RecordsUncounted() const;
  // "its header counts N records but the file holds only M" (or "holds M")
  QString HeaderCountText() const;
  // Why the header disagrees with itself (a header length that does not end at the end
  // of the field descriptions, a record length other than the fields'): every record
  // would be read off, so none is read and nothing is written to the table. Empty for a
  // sound header.
  QString HeaderDamage() const;
  // Why the table's fields are not those the program uses (TCBDatabase::DeclareFields):
  // a field it reads or writes is missing, or of a type that does not hold the kind of
  // value kept in it (a number in a character field, text in a numeric one ...). Nothing
  // is written to such a table, and its readers name it. Widths and decimals are the
  // table's own: a value that does not fit them is refused where it is written. Empty for
  // sound fields, and for a table whose fields are not declared.
  QString FieldDamage() const { return fieldDamage_; }
  // HeaderDamage, else FieldDamage, else HeaderCountText: what is wrong with the table's
  // header, if anything.
  QString DamageText() const;
  // "record N is missing", "records N to M are missing", "records N to M are not counted"
  QString MissingRecordsText() const;
  // "Table PATH is damaged: ..." naming the records, the header's disagreement or the
  // fields at fault, and what Pack and Reindex Data does about it.
  QString DamagedMessage() const;
  // Raises ECBDBError with DamagedMessage when the header miscounts, disagrees with itself
  // or lacks a field the program uses; with lookAgain, after looking at the file again.
  void RefuseWriteWhenMiscounted(bool lookAgain = true) const;

  // Raises ECBDBError naming the field (and showing the text) when the text holds a
  // control character (a line break, a tab ...): stored, it would split the row wherever
  // it is listed or exported; or when CheckTextFits refuses it. Writers of the agent's
  // texts call it before writing anything.
  void CheckText(const QString& field, const QString& text) const;
  // Raises ECBDBError naming the field when the text would not be stored whole: it holds
  // characters the table's code page (Windows-1252) cannot hold, which would be stored as
  // "?" (they are named), or it is longer than the field (blanks at its end aside), which
  // would keep only its start. PutString checks it.
  void CheckTextFits(const QString& field, const QString& text) const;
  // Raises ECBDBError as PutInteger (whole) or PutDouble would refuse the number, writing
  // nothing: a writer of several rows checks them all before it adds the first.
  void CheckNumberFits(const QString& field, double value, bool whole) const;
  // How many characters the field holds, as the table's header says; raises ECBDBError
  // when the table has no such field.
  int FieldWidth(const QString& field) const;

  // Raises the engine's pending field error, if any.
  void CheckFieldError(const QString& field, bool reading);
  // Raises ECBDBError naming the field, the current record, the table and the field's
  // text (control bytes shown), which is `what` (e.g. "a negative rate").
  [[noreturn]] void RefuseValue(const QString& field, const QString& what);
  // The same, showing the stored text as given (its blanks kept).
  [[noreturn]] void RefuseValue(const QString& field, const QByteArray& shown, const QString& what);

 private:
  friend class TCBDatabase;
  // Pack and move to the first record, on the handle as it is.
  void PackInPlace();
  // Packs a closed table under exclusive access; false, with nothing changed, when
  // another copy of the program holds it.
  bool PackExclusive();
  // Whether the last failure raised was another copy of the program's hold on the table.
  bool FailedForAnotherCopy() const;

  xbase::Table& OpenData() const;
  // What an accessor does with a field, which its declared kind must allow.
  enum class TUse { Any, Number, Logical, Date };
  xbase::Field& FieldFor(const QString& field, bool reading, TUse use = TUse::Any);
  // Raises when the table's fields are declared and this one is not, or not of a kind
  // the use fits: a reader or writer out of step with the declaration is a fault of the
  // program, caught wherever it runs.
  void CheckUse(const QString& field, TUse use) const;
  // The declared fields checked against the header just opened.
  void LearnFields();
  // PutInteger, PutLong and PutDouble.
  void PutNumber(const QString& field, double value, bool whole);
  [[noreturn]] void RefuseWrite(const QString& field, const QString& value, const QString& why) const;
  // The field's text checked by the one rule of ReadWhole and ReadNumber; its value.
  double CheckedNumber(const QString& field, bool whole, bool blankIsZero);
  // "Error opening table ..." with the engine's reason, for the open that just failed.
  ECBDBError OpenFailure() const;
  void FinishPut(const QString& field, int result);
  void Check(int result, const QString& operation) const;
  [[noreturn]] void Fail(int code, const QString& operation) const;
  [[noreturn]] void Fail(int code, const QString& operation, const QString& detail) const;
  void ClearError() const;
  void LearnTags();
  // Rebuilds the index of the table just opened when the engine could not use it.
  void RepairIndex();
  // Logs, once per table, a header that declares a code page other than Windows-1252.
  void NoteCodePage();

  TCBDatabase& database_;
  TTableHolder& holder_;
  std::unique_ptr<xbase::Table> data_;
  bool indexing_ = false;  // within CreateIndex
  QHash<QString, TCBFieldKind> declared_;  // by upper-case name; empty: nothing declared
  mutable QHash<QString, std::optional<TCBFieldKind>> spelled_;  // declared_ by the callers' spellings
  QString fieldDamage_;
  QSet<QString> damagedFields_;  // by upper-case name: missing, or of another type
  mutable int lastFailure_ = 0;  // the engine's code of the last failure raised
};
