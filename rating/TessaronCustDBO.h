#pragma once
// The customer and quote tables of the quote folder and every row operation on them:
//
//   CUSTGNRL  customers                 CUST_LOB  quote headers
//   CUSTPLAN  plan of a quote           CUSTWCUI  rating-input values
//   CUSTWCCL  classes                   CUSTDEVS  deviations
//   CUSTMPR   payroll entries           CUSTMISC  other values (type 1 index 0: down %)
//
// Rows are never removed by a save or a delete: they are marked deleted (and recalled
// when written again) until the tables are packed. Quote numbers in keys are 10 wide, so
// quote 5 never finds the rows of quote 50. Every write is flushed before the operation
// returns.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtGlobal>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "rating/TessaronClass.h"

class TActiveClassList;
class TCBDatabase;
class TCBTable;
class TCustInfo;
class TCustLOBInfo;
class TMultiEntryTessaronClass;

// The live rows of one quote (and its customer's row) exactly as stored, to put back a
// quote whose save (or delete) failed. Each row is its values in the table's column order.
struct TStoredQuoteRows {
  qint32 QuoteID = 0;
  qint32 CustNum = 0;        // the customer the save writes (0: none, its row is left alone)
  bool HasCustomer = false;  // the customer row existed before the save
  QVariantList Customer;
  bool HasPlan = false;
  QVariantList Plan;
  std::vector<QVariantList> Headers, Controls, Classes, Deviations, Entries, Misc;
};

class TTessaronCustDBO {
 public:
  // Registers and opens the eight tables of the quote folder (with its trailing
  // separator) on the database; a missing table raises ECBDBError.
  TTessaronCustDBO(TCBDatabase& database, QString quoteFolder);
  // CUSTMISC's type of the down payment percentage (index 0).
  static constexpr int DownPaymentType = 1;
  // Closes and unregisters the tables.
  ~TTessaronCustDBO();
  TTessaronCustDBO(const TTessaronCustDBO&) = delete;
  TTessaronCustDBO& operator=(const TTessaronCustDBO&) = delete;

  const QString& QuoteFolder() const { return folder_; }
  // The table names without extension, in the order DeleteTableFiles uses.
  const QStringList& TableNames() const { return tableNames_; }

  // --- customers and quote headers
  // Raises ECBDBError naming the column when a text the customer's or the header's row
  // would be written with holds a control character, a character the tables' code page
  // cannot hold, or more characters than its field (TCBTable::CheckText). A text of
  // storedForms (the agent, asked, chose to keep such characters) is checked, and here
  // and in SaveCustomer and SaveQuoteRecord written, as the tables hold it ("?" for each).
  void CheckTexts(const TCustInfo& customer, const TCustLOBInfo& header, const QSet<QString>& storedForms = {}) const;
  void SaveCustomer(TCustInfo& customer, const QSet<QString>& storedForms = {});
  // Leaves the customer as it was when there is no row, or none whose number reads.
  void LoadCustomer(TCustInfo& customer);
  // Moves to the customer's live row; false when there is none. A row found whose number
  // is not the key the store writes raises ECBDBError naming it.
  bool SeekCustomer(qint32 custNum);
  bool CustomerExists(qint32 custNum);
  // Writes the header's row, found by its quote number whatever customer it had before
  // (one row per quote); the header's customer number goes into it.
  void SaveQuoteRecord(const TCustLOBInfo& header, const QSet<QString>& storedForms = {});
  bool QuoteRecordExists(qint32 custNum, qint32 quoteID);
  // Any row of the quote number, live or deleted, in the quote tables.
  bool QuoteNumberUsed(qint32 quoteID);
  // Fills the header from the live row of the quote; false when there is none. A date
  // that cannot be read is left empty.
  bool LoadQuoteRecord(qint32 quoteID, TCustLOBInfo& header);
  // The live headers of the customer's quotes, in table order; one whose numbers cannot
  // be read is left out (RowsOfNoQuote tells of it).
  std::vector<std::unique_ptr<TCustLOBInfo>> LoadQuoteRecords(qint32 custNum);
  // What of the quote's header cannot be read, one sentence each naming table, record
  // and field: its numbers, a date that is blank or no date, its customer's row missing
  // or its number damaged. Empty for a whole header, and for a quote with no header.
  QStringList HeaderProblems(qint32 quoteID);

  // --- plan
  void SavePlan(qint32 quoteID, qint32 planID);
  // The plan the quote was saved with; ECBDBError names the table when the quote has no
  // live plan row, or the field when its plan cannot be read.
  qint32 LoadPlan(qint32 quoteID);
  // LoadPlan, or the default when it raises (the quote's load then says what was lost).
  qint32 LoadSavedPlan(qint32 quoteID, qint32 defaultPlan);

  // --- rating-input values
  void SaveControlText(qint32 quoteID, qint32 fieldID, const QString& text);
  void SaveControlLogical(qint32 quoteID, qint32 fieldID, bool flag);
  // The value's row (found by quote and field number, appended when missing): the text,
  // or empty text and the flag.
  void SaveControlValue(qint32 quoteID, qint32 fieldID, const QString& text, bool flag);
  bool LoadControlValue(qint32 quoteID, qint32 fieldID, bool& flag, QString& text);
  // A stored input: its text (the field's blanks trimmed) and flag, or why they cannot be
  // read.
  struct TStoredInput {
    QString Text;
    bool Flag = false;
    QString Error;
  };
  // The quote's live input rows by field number (the first row of a number, as
  // LoadControlValue finds it); a row whose field number is not the key the store writes
  // adds its sentence to lost.
  std::map<qint32, TStoredInput> LoadControlValues(qint32 quoteID, QStringList& lost);

  // --- classes
  // The classes in list order as rows 1, 2, ...; the earlier rows of the quote are
  // marked deleted with index "0" first.
  void SaveClasses(qint32 quoteID, const std::vector<const TTessaronClass*>& classes);
  // A stored class row.
  struct TStoredClass {
    QString Code, SubCode;
    qint32 Payroll = 0;
    qint32 Employees = 0;
    QString Error;  // why its number, payroll or employees could not be read; empty when they could
    bool Repeated = false;  // an earlier row holds its class (Error names it)
  };
  // The live class rows of the quote by index 1, 2, ..., then those whose index cannot
  // be read (with their Error).
  std::vector<TStoredClass> LoadClasses(qint32 quoteID);
  // What the quote's class rows lack that every save writes with them, one sentence each:
  // a second row of a class (the store writes one per class; the first stands), and a
  // class with neither a live deviation row nor a live payroll-entry row of its own (a
  // save writes a deviation row for each class it keeps, and for a multi-entry class its
  // entry rows too; entry rows alone are an older save's, and no damage).
  QStringList ClassRowsNotWhole(qint32 quoteID, const std::vector<TStoredClass>& stored);
  void SaveDeviation(qint32 quoteID, const TTessaronClass& item);
  // False when the quote has no live deviation row for the class. A stored number that
  // cannot be read raises ECBDBError naming it (TCBTable::ReadNumber), here and in
  // LoadPayrollEntries.
  bool LoadDeviation(qint32 quoteID, const QString& code, const QString& subCode, double& deviation);
  void SavePayrollEntries(qint32 quoteID, const TMultiEntryTessaronClass& item);
  // Entry index and payroll of every live entry row of the class.
  std::vector<std::pair<int, qint32>> LoadPayrollEntries(qint32 quoteID, const QString& code, const QString& subCode);

  // Puts the stored classes of the quote, by index, onto the active list: each is the
  // available class of its code and sub-code with the stored payroll, employees and
  // deviation or payroll entries. A class the rate book no longer has, or an "If Any"
  // class no longer permitted, is told and left off. A payroll, count or deviation the
  // class windows refuse typed (ClassEntryChecks.h) is refused with their message: the
  // class is left off, or keeps the rate book's rate, and `changed` gets a sentence.
  // Returns what could not be read (a row left off, a code that names no class, a
  // deviation or payroll entries not restored, no class row at all, ClassRowsNotWhole),
  // one sentence each naming the table.
  QStringList RestoreClasses(qint32 quoteID, const TClassList& available, TActiveClassList& active,
                             QStringList* changed = nullptr);
  // The stored deviation of the class, when the quote was deviated from the rate book's.
  // One that cannot be read leaves the rate book's, and the returned sentence says so;
  // one the deviations grid refuses typed leaves it too, with the grid's message.
  QString RestoreDeviation(qint32 quoteID, TTessaronClass& item, QStringList* changed = nullptr);
  // The stored payroll of every entry of the class (the others 0). Entry rows that cannot
  // be read, or that name an entry the class does not have, leave them all 0, and the
  // returned sentence says so.
  QString RestorePayrollEntries(qint32 quoteID, TMultiEntryTessaronClass& item);

  // --- other values
  void SaveMiscValue(qint32 quoteID, int type, const QString& text, int index);
  void LoadMiscValue(qint32 quoteID, int type, QString& text, const QString& defaultText, int index);
  // The text of the live row without the blanks around it; none when the quote has no such row.
  std::optional<QString> StoredMiscValue(qint32 quoteID, int type, int index);
  bool MiscValueExists(qint32 quoteID, int type, int index);

  // --- damaged tables
  // One message per table whose file holds fewer, or more, whole records than its header
  // counts (see TCBTable::DamagedMessage): what is read of it lacks those records.
  QStringList DamagedTables() const;
  // Raises ECBDBError with those messages, before anything is written: the writing
  // operations below and the quote store's save call it first.
  void RefuseWritesWhenDamaged() const;
  // One message per live row, in any of the tables, whose quote (or customer) number
  // cannot be read: the row belongs to no quote that can be told, and any quote may
  // lack it. (A blank number is a row another copy is appending, not damage.)
  QStringList RowsOfNoQuote();
  // The rows every saved quote has and the quote lacks (its plan row, a class row, its
  // customer's row, its down payment), one sentence each naming the table.
  QStringList MissingRows(qint32 quoteID, qint32 custNum);
  // The quote's live rows that hold what the store never writes: a key that is not the
  // number the store writes, a class code that is no code; one sentence each naming table,
  // record and field. Any of them leaves the quote read in part.
  QStringList DamagedRowsOf(qint32 quoteID);
  // Everything that leaves the quote read in part that can be told without reading it
  // whole: its header (HeaderProblems), then the rows it lacks (MissingRows), those of its
  // rows that hold what the store never writes (DamagedRowsOf) and what its class rows lack
  // (ClassRowsNotWhole). Fills header when given.
  QStringList QuoteProblems(qint32 quoteID, TCustLOBInfo* header = nullptr);
  // Every live quote whose rows are not whole (QuoteProblems, a header whose numbers cannot
  // be read) and every row of no quote (RowsOfNoQuote), one sentence each.
  QStringList QuotesNotWhole();
  // "Table T holds no ROW of quote N."
  static QString NoRowMessage(const TCBTable& table, const QString& row, qint32 quoteID);

  // --- removing
  void DeleteCustomer(qint32 custNum);
  void DeleteQuote(qint32 quoteID);
  // Zaps, then packs, every table.
  void EmptyAllTables();
  // Packs every table (others must have left them); the names of tables another copy
  // of the program held are returned. Any other failure (a temporary name taken, a full
  // disk) raises ECBDBError with its reason once the other tables are packed.
  QStringList PackAllTables();
  // Deletes the .dbf, .mdx and .dbt of the eight tables in the folder.
  void DeleteTableFiles(const QString& folder);

  // --- putting a quote back
  TStoredQuoteRows ReadQuoteRows(qint32 quoteID, qint32 custNum);
  // Makes the quote's live rows (and its customer row) exactly those given.
  void WriteQuoteRows(const TStoredQuoteRows& rows);
  // Flushes every table.
  void FlushAll();
  // Closes every table, dropping a change that cannot be written, and opens them again
  // (after a failed write, so that nothing half done is written later). With rebuild, the
  // indexes are rebuilt too where no other copy of the program has the table open: a
  // write that failed halfway may have left a row its index does not find.
  void Reopen(bool rebuild = false);

  TCBTable* CUSTGNRL = nullptr;
  TCBTable* CUSTWCUI = nullptr;
  TCBTable* CUSTWCCL = nullptr;
  TCBTable* CUSTMPR = nullptr;
  TCBTable* CUSTDEVS = nullptr;
  TCBTable* CUST_LOB = nullptr;
  TCBTable* CUSTPLAN = nullptr;
  TCBTable* CUSTMISC = nullptr;

 private:
  std::vector<TCBTable*> tables() const;

  TCBDatabase& database_;
  QString folder_;
  QStringList tableNames_;
  std::vector<int> tableIds_;
};
