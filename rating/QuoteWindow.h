#pragma once
// What a quote asks of the window that shows it. The quote-detail window implements it;
// a quote without a window (tests, batch rating) simply has none.
#include <QString>

class TInputControl;

enum class TSaveAnswer { Yes, No, Cancel };

class IQuoteWindow {
 public:
  virtual ~IQuoteWindow() = default;
  // Redisplays the amounts after a calculation.
  virtual void ShowPremium() = 0;
  // The last class went: total and down payment show "N/A".
  virtual void ShowPremiumNotAvailable() = 0;
  // Recalculates through the quote and redisplays.
  virtual void Recalculate() = 0;
  // Takes a control the plan does not use (and its label) off the window; called before
  // the quote frees the control's spec.
  virtual void RemoveControl(const QString& name) = 0;
  // Gives the control the focus (after a refused value).
  virtual void FocusControl(TInputControl& control) = 0;
  // The rating inputs were built for another rate set: rebuild and rebind them.
  virtual void RebuildInputs() = 0;
  // The confirmation box with Yes, No and Cancel.
  virtual TSaveAnswer AskSave(const QString& text) = 0;
};
