#pragma once
// Rates one quote from a rate book without any window: the state's quote is made for a
// plan and date, its classes are added, and each rating input is applied as if the agent
// typed it and left the field, so the same field handlers run as on the quote window.
// The rate-quote tool, the tests and the benchmarks all go through here.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/Interaction.h"
#include "rating/CustLOBInfo.h"
#include "rating/ModelInputControl.h"
#include "rating/PremiumTerm.h"
#include "rating/QuoteError.h"

class IQuoteStoreLink;
class TTessaronDatabase;
class TTessaronQuote;

// A class of the quote by its code and sub-code, with its payroll or head count.
struct TClassAmount {
  QString Code;
  QString SubCode;
  qint32 Amount = 0;
};

struct TQuoteRequest {
  QString DataFolder;  // the folder of the rate tables
  QString State;       // two-letter abbreviation
  qint32 PlanID = 1;
  TDateTime EffectiveDate = NullDate;
  std::vector<TClassAmount> Payrolls;
  std::vector<TClassAmount> Employees;
  // Control name and the text the agent types (for a list, the entry to choose; for a
  // check box, whether it ends up checked: 1/0, yes/no, true/false, on/off).
  std::vector<std::pair<QString, QString>> Inputs;
  // Messages also go to the interaction installed before (off for the command line,
  // which prints them itself).
  bool ForwardMessages = true;
  // The program's rate database over DataFolder and its quote store, when the quote is
  // to be saved (none: the session opens a database of its own, and no store).
  TTessaronDatabase* Database = nullptr;
  IQuoteStoreLink* Store = nullptr;
};

// A request's class or input the quote did not take as given: a class named twice, an
// input a field handler refused, reset or changed (the sign rules of credits and rates,
// and a currency edit's decimals, aside), or one a later input changed again.
class EInputRefused : public EQuoteError {
 public:
  using EQuoteError::EQuoteError;
};

// "CODE[-SUB]=AMOUNT" with a whole, non-negative amount (thousands commas allowed);
// raises EQuoteError for anything else.
TClassAmount ParseClassAmount(const QString& text);
// "NAME=VALUE"; raises EQuoteError without a name.
std::pair<QString, QString> ParseInputAssignment(const QString& text);

// A quote made for a request and kept open: its database, entry, window-free controls,
// and the messages the quote showed while it lived. The session is the interaction while
// it lives; sessions nest (the last made goes first).
class TQuoteSession : private IInteraction {
 public:
  // Opens the rate tables of the folder, makes the state's quote, adds the classes and
  // loads, binds and hooks the inputs; rates once. Raises EQuoteError (or the rate
  // tables' own error) with the system's message when that cannot be done.
  explicit TQuoteSession(const TQuoteRequest& request);
  ~TQuoteSession() override;
  TQuoteSession(const TQuoteSession&) = delete;
  TQuoteSession& operator=(const TQuoteSession&) = delete;

  TTessaronQuote& Quote() const { return *quote_; }
  // As the agent would: enters the field and types the value and leaves, chooses the
  // entry, or clicks the check box. Raises EQuoteError when the quote has no such input,
  // it takes no input now, or a list has no such entry.
  void ApplyInput(const QString& name, const QString& value);
  // Each input in order, as ApplyInput; raises EInputRefused (with the field handler's
  // message when it gave one) for an input not taken as given, or changed by a later one.
  void ApplyInputs(const std::vector<std::pair<QString, QString>>& inputs);
  // Whether the input holds the value as given (see EInputRefused); why not otherwise.
  bool Holds(const QString& name, const QString& value, QString& why) const;
  // Rates the quote; false when it has no premium.
  bool Rate();
  // The messages shown so far, in order.
  const QStringList& Messages() const { return messages_; }

 private:
  void ShowMessage(const QString& text, TMsgDlgType type) override;
  bool AskYesNo(const QString& text) override;
  TQuestionAnswer AskYesNoCancel(const QString& text) override;
  TScreenCursor ScreenCursor() const override { return cursor_; }
  void SetScreenCursor(TScreenCursor cursor) override { cursor_ = cursor; }
  // The last message shown, else the text.
  QString LastMessageOr(const QString& text) const;

  IInteraction* previous_;
  bool forward_;
  TScreenCursor cursor_ = TScreenCursor::crDefault;
  QStringList messages_;
  std::unique_ptr<TTessaronDatabase> ownDatabase_;
  TCustLOBInfo lobInfo_;
  TModelControlOwner owner_;
  std::unique_ptr<TTessaronQuote> quote_;
};

struct TQuoteResult {
  bool Rated = false;
  TPremiumTerms Terms;   // in calculation order, TotalPremium last (empty when not rated)
  QStringList Messages;  // every message the quote showed
  QString Error;         // why it was not rated, in the system's words
  bool InputRefused = false;  // a class or input was not taken as given (EInputRefused)
};

// The whole path: session, inputs in order, rating, terms. An input not taken as given
// stops it (InputRefused, with the field handler's message as the error). `rated` runs on a quote that
// rated, while its session lives (to save it, say); what it raises is the result's error.
TQuoteResult RunQuote(const TQuoteRequest& request, const std::function<void(TQuoteSession&)>& rated = {});
