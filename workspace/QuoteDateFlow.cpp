/*
 * Moves a quote to another effective date. ChangeDate, AcceptDate and MoveToTomorrow all go
 * through VerifyDateInformation, which has CheckDate settle on a date with a class file and then
 * sets it on the quote or offers a separate quote. The quote's own date tells the outcome. The
 * earliest rating date is tested by ChangeDate and AcceptDate before they enter that path.
 */
#include "workspace/QuoteDateFlow.h"

#include <QCoreApplication>

#include "foundation/DateText.h"
#include "foundation/MessageBoxes.h"
#include "rating/CustLOBInfo.h"
#include "rating/TessaronQuote.h"
#include "workspace/QuoteWindowHost.h"

namespace {
QString DateText(TDateTime date) { return FormatDateTime(QStringLiteral("mm/dd/yyyy"), date); }
}  // namespace

void TQuoteDateFlow::log(const QString& text) const {
  // The log function is optional; without one the text is dropped.
  if (quote_.Context().Log) quote_.Context().Log(text);
}

QString TQuoteDateFlow::EarliestDateText() const {
  return QStringLiteral("The earliest date available for rating is ") + DateText(quote_.GetMinimumRateDate());
}

void TQuoteDateFlow::ChangeDate() {
  log(QStringLiteral("WCDetail - btnChangeDate - Start"));
  const TDateTime newDate = view_.PromptForEffectiveDate();
  log(QStringLiteral("WCDetail - btnChangeDate - After Prompt - Date = ") + DateText(newDate));
  log(QStringLiteral("WCDetail - btnChangeDate - Quote Date = ") + DateText(quote_.EffectiveDate()));
  // A cancelled prompt answers the quote's own date, so it skips the checks but still refreshes
  // the premium below.
  if (newDate != quote_.EffectiveDate()) {
    log(QStringLiteral("WCDetail - btnChangeDate - Dates not equal"));
    if (newDate >= quote_.GetMinimumRateDate()) {
      log(QStringLiteral("WCDetail - btnChangeDate - Verify Date"));
      // The result is not needed here: the lines below show the quote's date whether or not it
      // changed.
      VerifyDateInformation(newDate);
    } else {
      log(QStringLiteral("WCDetail - btnChangeDate - Date too early"));
      ShowInformation(EarliestDateText());
    }
  }
  log(QStringLiteral("WCDetail - btnChangeDate - Resolved Quote Date = ") + DateText(quote_.EffectiveDate()));
  view_.ShowEffectiveDate(quote_.EffectiveDate());
  log(QStringLiteral("WCDetail - btnChangeDate - Do Quote"));
  view_.ShowPremium();
  log(QStringLiteral("WCDetail - btnChangeDate - Finish"));
}

bool TQuoteDateFlow::AcceptDate(TDateTime date) {
  // Picking the date the quote already has counts as accepted and still refreshes the premium.
  bool accepted = true;
  if (date != quote_.EffectiveDate()) {
    if (date >= quote_.GetMinimumRateDate()) {
      accepted = VerifyDateInformation(date);
    } else {
      ShowInformation(EarliestDateText());
      accepted = false;
    }
  }
  if (accepted) view_.ShowPremium();
  else view_.ShowEffectiveDate(quote_.EffectiveDate());
  return accepted;
}

// The date goes in and out: when the prompt's answer is valid it replaces the date, and the caller
// must go on with that one. On false it is unchanged.
bool TQuoteDateFlow::CheckDate(TDateTime& date) {
  log(QStringLiteral("WCDetail - CheckDate - Start"));
  bool valid = quote_.HasValidClassFile(date);
  if (valid) {
    log(QStringLiteral("WCDetail - CheckDate - Has Valid Class File"));
  } else {
    log(QStringLiteral("WCDetail - CheckDate - No Valid Class File, Prompt Needed"));
    view_.ShowEffectiveDate(quote_.EffectiveDate());
    const TDateTime answered = view_.PromptForEffectiveDate();
    // The answer is tried once; the quote's own date (a cancelled prompt) changes nothing.
    if (answered != date && answered != quote_.EffectiveDate() && quote_.HasValidClassFile(answered)) {
      log(QStringLiteral("WCDetail - CheckDate - Has Valid Class File"));
      date = answered;
      valid = true;
    }
  }
  if (valid) view_.ShowPremium();
  log(QStringLiteral("WCDetail - CheckDate - Finish"));
  return valid;
}

// The date is a copy, so an answer from CheckDate's prompt is used below but does not reach the
// caller, who finds the date taken in the quote.
bool TQuoteDateFlow::VerifyDateInformation(TDateTime date) {
  const TDateTime oldDate = quote_.EffectiveDate();
  bool taken = false;
  if (!CheckDate(date)) {
    taken = false;
  } else if (quote_.ClassSetChangesWithDate(date)) {
    if (ConfirmYesNo(QStringLiteral("The date you have chosen has a different Class List than current quote, ") +
                     QStringLiteral("therefore requiring a seperate quote.  Do you wish to continue?"))) {
      TCustLOBInfo lobInfo;
      // Changes a copy, so this quote keeps its own dates. An effective date of 03/01/2024 gives
      // the separate quote an expiration of 03/01/2025.
      lobInfo.Assign(*quote_.LOBInfo());
      lobInfo.SetEffective(date);
      lobInfo.SetExpiration(AddYearsToDate(date, 1));
      // Replaces the number copied from this quote, so the two do not share it.
      lobInfo.SetQuoteID(0);
      if (TTessaronQuote* separate = host_.NewQuote(&lobInfo, &quote_.GetRatingData())) separate->SetModified(1);
    } else {
      view_.FocusEffectiveDate();
    }
    // Reached on either answer: taken stays false even when a separate quote was opened.
    view_.ShowEffectiveDate(oldDate);
  } else {
    log(QStringLiteral("WCDetail - VerifyDateInformation - No New Classes Required"));
    quote_.SetEffectiveDate(date);
    // Asked after the date is set, so the answer is for the quote as it now stands.
    if (quote_.HasNoClassSet()) view_.RebuildInputs();
    taken = true;
  }
  // Pending events are handled here, so other handlers can run before the caller goes on.
  QCoreApplication::processEvents();
  return taken;
}

bool TQuoteDateFlow::MoveToTomorrow(TDateTime tomorrow) {
  const bool taken = VerifyDateInformation(tomorrow);
  // Shown whether or not the move succeeded, since the prompt in CheckDate can end on a date other
  // than tomorrow.
  view_.ShowEffectiveDate(quote_.EffectiveDate());
  if (taken) view_.ShowPremium();
  return taken;
}
