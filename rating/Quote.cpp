/*
 * Supplies the defaults that a line of business overrides: empty location text, a text export that
 * raises and a plan list that is merely emptied.
 */
#include "rating/Quote.h"

#include "rating/QuoteError.h"

TQuote::TQuote(quint8 integrationMode) : integrationMode_(integrationMode) {
  // Both are members and the source is declared first, so it outlives the definitions that point
  // to it.
  definitions_.AlternateDataSource = &alternateDataSource_;
}

TQuote::~TQuote() = default;

void TQuote::Init() { rateInfo_ = CreateRateInfo(); }

bool TQuote::IsExportKindAvailable(int kind) const {
  switch (integrationMode_) {
    case 0:
      return kind != 0;
    case 2:
      return kind == 5 || kind == 8;
    default:
      return false;
  }
}

void TQuote::DoTextFileExport() {
  throw EQuoteError(QStringLiteral("Integration not available on DoTextFileExport"));
}

std::unique_ptr<TBasicRateInfo> TQuote::CreateRateInfo() { return TBasicRateInfo::Create(this); }

QString TQuote::GetPrimaryLocationText() const {
  // Locations of this system carry no address parts.
  return QString();
}

bool TQuote::BuildExecutePlanList() {
  plans_.clear();
  return true;
}
