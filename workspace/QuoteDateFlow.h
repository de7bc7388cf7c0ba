#pragma once
// The effective-date rules of a quote window: a date from the button's prompt or picked
// in the date field is checked against the plan, taken by the quote, or (when it needs
// another class set) handed to a separate quote, which leaves this one as it was.
#include <QString>

#include "foundation/DateTime.h"

class IQuoteWindowHost;
class TTessaronQuote;

// What the rules ask of the window.
class IQuoteDateView {
 public:
  virtual ~IQuoteDateView() = default;
  // The effective-date dialog from the quote's date: the date on OK, else the quote's.
  virtual TDateTime PromptForEffectiveDate() = 0;
  // pnlEffective and dtEffective.
  virtual void ShowEffectiveDate(TDateTime date) = 0;
  virtual void FocusEffectiveDate() = 0;
  virtual void ShowPremium() = 0;
  // The inputs again for the quote's rate set, keeping their values.
  virtual void RebuildInputs() = 0;
};

class TQuoteDateFlow {
 public:
  TQuoteDateFlow(TTessaronQuote& quote, IQuoteDateView& view, IQuoteWindowHost& host)
      : quote_(quote), view_(view), host_(host) {}

  // "Change Date": prompt, check, take or hand over, then the premium again.
  void ChangeDate();
  // A date picked in the date field: whether the quote took it (the field goes back to
  // the quote's date otherwise).
  bool AcceptDate(TDateTime date);
  // Whether the quote now carries the date. A date of another class set opens a separate,
  // modified quote (when the agent agrees) and leaves this one as it was.
  bool VerifyDateInformation(TDateTime date);
  // Whether the plan has classes for the date. When it has not, the date prompt opens once
  // and its answer, when it is another date, is tried in place of the date (no second
  // prompt).
  bool CheckDate(TDateTime& date);
  // Submission: the date moves to tomorrow through the same rules, then the premium again;
  // false when the quote did not take it.
  bool MoveToTomorrow(TDateTime tomorrow);

  // "The earliest date available for rating is " + the plan's earliest date.
  QString EarliestDateText() const;

 private:
  void log(const QString& text) const;

  TTessaronQuote& quote_;
  IQuoteDateView& view_;
  IQuoteWindowHost& host_;
};
