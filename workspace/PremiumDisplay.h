#pragma once
// What the quote window shows of a quote's premium: the total and the down payment, and
// the percent the down-payment dialog starts from.
#include <QString>

class TTessaronQuote;

struct TPremiumTexts {
  QString Total = QStringLiteral("N/A");
  QString DownPay = QStringLiteral("N/A");
};

// Rates the quote and gives "$12,345" and "$3,704  (30%)" (the down-payment text as it
// is when the quote is paid in full). A calculation that fails or gives no total shows
// "N/A" in both; what it raised is shown to the agent first.
TPremiumTexts RatePremiumTexts(TTessaronQuote& quote);

// The percent the down-payment dialog opens with: the schedule's percent, or for a quote
// paid in full the plan's own; rounded, within 0 to 100.
int DownPayDialogPercent(const TTessaronQuote& quote);
