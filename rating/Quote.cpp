#include "rating/Quote.h"

#include "rating/QuoteError.h"

TQuote::TQuote(quint8 integrationMode) : IntegrationMode(integrationMode) {
  Definitions.AlternateDataSource = &AlternateDataSource;
}

TQuote::~TQuote() = default;

void TQuote::Init() { RateInfo = CreateRateInfo(); }

bool TQuote::IsExportKindAvailable(int kind) const {
  switch (IntegrationMode) {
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
  Plans.clear();
  return true;
}
