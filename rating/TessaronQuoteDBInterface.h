#pragma once
// The quote store of the run: saves a whole quote into the customer tables and loads a
// saved quote back into a new quote object. A save is all or nothing (see
// QuoteSaveJournal.h): when it reports success every row is on disk; when it fails it
// says so, and the quote as last saved still reopens unchanged.
//
// Reopening a saved quote, as the windows do it:
//   TCustLOBInfo header; store.GetCustDBO().LoadQuoteRecord(quoteID, header);
//   context.Store = &store;                      // the quote reads its plan and customer
//   auto quote = CreateStateQuote(stateId, context, planID, nullptr, header);
//   quote->Inputs().Load(owner);                    // the window's, or a TModelControlOwner
//   quote->SetupDetailControls(); quote->HookDetailControlEvents();
//   store.LoadQuote(*quote);                     // inputs, classes, down payment
//   quote->CalculatePremium();
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "rating/DataInfoNumbers.h"
#include "rating/QuoteStoreLink.h"
#include "rating/TessaronCustDBO.h"

class TCBDatabase;
class TTessaronQuote;

class TTessaronQuoteDBInterface : public IQuoteStoreLink {
 public:
  // The database the tables register on (asked on first use, so it may be opened
  // later than this object is made) and the quote folder with its trailing separator.
  TTessaronQuoteDBInterface(std::function<TCBDatabase*()> database, QString quoteFolder);
  TTessaronQuoteDBInterface(TCBDatabase& database, QString quoteFolder);
  ~TTessaronQuoteDBInterface() override;

  // The store, made on first use; a missing table raises ECBDBError then. An unfinished
  // save left behind (by this or another copy of the program) is put back first; one that
  // cannot be for want of space is left for the next use (SavesNotUndone), and the other
  // quotes are read as they are.
  TTessaronCustDBO& GetCustDBO();
  // The quotes whose interrupted save could not be undone for want of space at the last
  // GetCustDBO (they cannot be read or saved until it is), and what to do about it.
  const QList<qint32>& SavesNotUndone() const { return notUndone_; }
  QString SavesNotUndoneMessage() const;
  const QString& QuoteFolder() const { return folder_; }

  // Called when the customer has no name or the quote no description; false when the
  // agent cancels. The quote-detail window sets it; without it such a quote is not saved.
  std::function<bool(TTessaronQuote&)> EditCustomerInfo;

  // False when nothing was saved: no active classes ("Cannot save Quote without active
  // classes"), the customer dialog cancelled, or a failure (shown to the agent).
  bool SaveQuote(TTessaronQuote& quote) override;
  // Restores the rating inputs (loaded on the quote beforehand), the classes and the
  // down-payment percentage of a quote made for a saved quote number. A class the rate
  // book no longer has gives a message. Whatever cannot be read (a value, a row missing,
  // its plan, a row whose quote number or other key is damaged, a damaged table) is
  // passed over, the rest of the quote loads, and one message lists it all: the quote is
  // then marked as read in part (TTessaronQuote::Unrestored), and is not saved over the
  // stored one. Each input that is put back meets the check of its field as the agent
  // leaving it would, and each class the checks of the class windows: what they refuse is
  // told and reset as typed, and the quote is marked modified
  // (TTessaronQuote::ReopenChanges). So is a list value no longer among its entries (set
  // to the first), a down payment that is no percentage the program writes (above 100: 100;
  // else the plan's), and a stored date the quote moved to the rate book's first date.
  void LoadQuote(TTessaronQuote& quote);

  // New numbers: never one handed out before, nor one the tables hold.
  int NextCustomerID();
  int NextQuoteID();

  // IQuoteStoreLink. The plan the quote was saved with (the fallback when none can be
  // read); the customer of the set number with the headers of its live quotes (left as
  // it is when there is no such customer).
  qint32 SavedPlanID(qint32 quoteId, qint32 fallback) override;
  void ReadCustomer(TTvkRatingClient& customer) override;

 private:
  void writeQuote(TTessaronQuote& quote);
  // The customer's row and the header's dates of a quote reopened.
  void checkHeader(TTessaronQuote& quote, QStringList& lost);
  // Each adds to `lost` what of the stored quote it could not read (or raises it), and to
  // `changed` what a check of the windows changed of it.
  void restoreInputs(TTessaronQuote& quote, QStringList& lost, QStringList& changed);
  void restoreClasses(TTessaronQuote& quote, QStringList& lost, QStringList& changed);
  void restoreDownPayment(TTessaronQuote& quote, QStringList& changed);
  // The stored effective date the quote moved to the rate book's first date.
  void checkEffectiveDate(TTessaronQuote& quote, QStringList& changed);
  // Puts back the rows of unfinished saves; those that want space are kept in notUndone_.
  void recoverSaves();

  std::function<TCBDatabase*()> database_;
  QString folder_;
  TDataInfoNumbers numbers_;
  std::unique_ptr<TTessaronCustDBO> store_;
  // A save failed (here or in an earlier run): its rows as last saved are to be put back.
  bool repairPending_ = false;
  QList<qint32> notUndone_;
  qint64 freeWhenNotUndone_ = 0;  // bytes free on the folder's disk when they were found so
};
