#pragma once
// A quote's header: its numbers, dates, term and texts. Key always equals QuoteID, so
// headers can live in a TKeyItemsList.
#include <QString>
#include <array>

#include "foundation/DateTime.h"
#include "foundation/KeyItem.h"
#include "rating/MarketDetails.h"

class TQuoteInfo : public TKeyItem {
 public:
  TQuoteInfo();

  // Every field back to its empty value (term 12 months, quote date today); LOB and the
  // market details are left as they are.
  virtual void Clear();
  // Copies every field of the source.
  virtual void Assign(const TQuoteInfo& source);

  int QuoteID() const { return quoteID_; }
  void SetQuoteID(int id);
  int CustNum() const { return custNum_; }
  void SetCustNum(int value) { custNum_ = value; }

  TDateTime Effective() const { return effective_; }
  void SetEffective(TDateTime value) { effective_ = value; }
  TDateTime Expiration() const { return expiration_; }
  void SetExpiration(TDateTime value) { expiration_ = value; }
  int TermMonths() const { return termMonths_; }
  // 6, 12, 18, 24, 30 or 36; any other value becomes 12.
  void SetTermMonths(int months);
  TDateTime QuoteDate() const { return quoteDate_; }
  void SetQuoteDate(TDateTime value) { quoteDate_ = value; }

  const QString& PolicyNum() const { return policyNum_; }
  void SetPolicyNum(const QString& value) { policyNum_ = value; }
  const QString& Company() const { return company_; }
  void SetCompany(const QString& value) { company_ = value; }
  const QString& Description() const { return description_; }
  void SetDescription(const QString& value) { description_ = value; }
  bool IsDescriptionEmpty() const { return description_.trimmed().isEmpty(); }

  // Line of business; 1 for workers' compensation.
  qint16 LOB() const { return lob_; }
  void SetLOB(qint16 value) { lob_ = value; }

  TMarketDetails& Markets() { return markets_; }
  const TMarketDetails& Markets() const { return markets_; }

  // Fields this system only clears and copies.
  std::array<int, 2> ExtraNumbers{};
  std::array<QString, 2> ExtraTexts;
  // Copied only when the source's text is not blank.
  std::array<QString, 2> KeptTexts;
  QString ExtraCode() const { return extraCode_; }
  // Keeps the first two characters.
  void SetExtraCode(const QString& value) { extraCode_ = value.left(2); }
  bool ExtraFlag = false;

 private:
  int quoteID_ = 0;
  int custNum_ = 0;
  TDateTime effective_ = NullDate;
  TDateTime expiration_ = NullDate;
  int termMonths_ = 12;
  TDateTime quoteDate_ = NullDate;
  QString policyNum_, company_, description_;
  qint16 lob_ = 0;
  TMarketDetails markets_;
  QString extraCode_;
};
