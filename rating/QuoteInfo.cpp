/*
 * Resets and copies a quote's header and holds to two rules: the list key follows the quote id,
 * and the term is one of six month counts. Clear and Assign both set the id through SetQuoteID, so
 * the key moves with it.
 */
#include "rating/QuoteInfo.h"

TQuoteInfo::TQuoteInfo() { TQuoteInfo::Clear(); }

void TQuoteInfo::Clear() {
  SetQuoteID(0);
  custNum_ = 0;
  effective_ = NullDate;
  expiration_ = NullDate;
  termMonths_ = 12;
  quoteDate_ = Date();
  policyNum_.clear();
  company_.clear();
  description_.clear();
  ExtraNumbers = {};
  for (auto& text : ExtraTexts) text.clear();
  for (auto& text : KeptTexts) text.clear();
  extraCode_.clear();
  ExtraFlag = false;
}

void TQuoteInfo::Assign(const TQuoteInfo& source) {
  if (&source == this) return;
  SetQuoteID(source.quoteID_);
  custNum_ = source.custNum_;
  effective_ = source.effective_;
  expiration_ = source.expiration_;
  // Copied without SetTermMonths: the source's term can only come from there, from Clear or from
  // its default, so it is already an allowed count.
  termMonths_ = source.termMonths_;
  quoteDate_ = source.quoteDate_;
  policyNum_ = source.policyNum_;
  company_ = source.company_;
  description_ = source.description_;
  lob_ = source.lob_;
  markets_.Assign(source.markets_);
  ExtraNumbers = source.ExtraNumbers;
  ExtraTexts = source.ExtraTexts;
  for (size_t i = 0; i < KeptTexts.size(); ++i)
    if (!source.KeptTexts[i].trimmed().isEmpty()) KeptTexts[i] = source.KeptTexts[i];
  extraCode_ = source.extraCode_;
  ExtraFlag = source.ExtraFlag;
}

void TQuoteInfo::SetQuoteID(int id) {
  quoteID_ = id;
  Key = id;
}

void TQuoteInfo::SetTermMonths(int months) {
  switch (months) {
    case 6: case 12: case 18: case 24: case 30: case 36:
      termMonths_ = months;
      break;
    default:
      termMonths_ = 12;
  }
}
