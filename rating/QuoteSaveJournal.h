#pragma once
// What makes a quote's save all or nothing: before the save touches a table, the quote's
// rows as last saved are written to "qsave<quote number>.jnl" in the quote folder (synced,
// and locked while the save runs). A save that completes removes the file. A save that
// fails leaves it, and the next use of the store puts those rows back, so that the quote
// as last saved reopens unchanged. A journal whose lock another copy of the program holds
// belongs to a save still running and is left alone. Deleting a quote goes through its
// journal too, so that it waits for a save of the quote and is all or nothing as well.
// Reading a quote holds its journal lock too (TReading): rows read while another copy is
// half-way through rewriting them would be a quote that was never saved.
#include <QList>
#include <QString>
#include <memory>

#include "rating/TessaronCustDBO.h"

class TFileLock;

class TQuoteSaveJournal {
 public:
  // Takes the quote's journal lock (waiting for a save of the same quote in another copy
  // of the program), puts back the rows of an unfinished earlier save of it, then writes
  // the quote's rows as they are now. Raises EQuoteStoreError when the journal cannot be
  // written (nothing is saved then), EQuoteSaveNotUndone when the earlier save's rows
  // cannot be put back for want of space.
  TQuoteSaveJournal(const QString& quoteFolder, TTessaronCustDBO& store, qint32 quoteID, qint32 custNum);
  // Without Commit the journal stays for Recover.
  ~TQuoteSaveJournal();
  TQuoteSaveJournal(const TQuoteSaveJournal&) = delete;
  TQuoteSaveJournal& operator=(const TQuoteSaveJournal&) = delete;

  // The save is complete: the journal goes (emptied when it cannot be removed). Raises
  // EQuoteStoreError when it can be neither; the journal then stays for Recover.
  void Commit();

  // Whether any journal lies in the folder (a save failed, or one is running).
  static bool AnyLeft(const QString& quoteFolder);
  // Whether a journal lies in the folder that no running save holds: a save failed or
  // was cut short. (An empty one, left by a save that ended, is removed on the way.)
  static bool AnyUnfinished(const QString& quoteFolder);
  static QString FileNameOf(const QString& quoteFolder, qint32 quoteID);
  // Puts back the rows of every unfinished save (all of them, or only the quote given);
  // returns how many. A journal that cannot be read (the save stopped before it touched a
  // table) is dropped. Table errors pass to the caller, and the journal then stays. A save
  // whose rows cannot be put back for want of space is passed over, its journal kept, and
  // once the others are back EQuoteSaveNotUndone names every such quote.
  static int Recover(const QString& quoteFolder, TTessaronCustDBO& store, qint32 onlyQuote = 0);
  // "The disk is full: the interrupted save of quote N cannot be undone ...", one paragraph
  // per quote, naming the folder and what to do.
  static QString NotUndoneMessage(const QString& quoteFolder, const QList<qint32>& quotes);
  // Holds the quote's journal lock while the quote is read: waits for a save of it running
  // in another copy of the program, and puts back the rows of an unfinished one first.
  // Raises EQuoteStoreError when the lock cannot be had (nothing is read then), and
  // EQuoteSaveNotUndone when the unfinished save cannot be undone for want of space.
  class TReading {
   public:
    TReading(const QString& quoteFolder, TTessaronCustDBO& store, qint32 quoteID);
    // Lets the journal go (it holds no rows once this hold has it).
    ~TReading();
    TReading(const TReading&) = delete;
    TReading& operator=(const TReading&) = delete;

   private:
    std::unique_ptr<TFileLock> lock_;
  };

  // Removes every journal of the folder that no running save holds (the tables they
  // belong to were emptied or deleted: their rows must not come back); returns how many.
  static int DropAll(const QString& quoteFolder);

 private:
  std::unique_ptr<TFileLock> lock_;
};
