#pragma once
// The quote of any line of business: its rating information, customer, quote header and
// warnings. Made in two steps (construct, then Init) so that a subclass chooses its
// rating information.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "foundation/ImportInfo.h"
#include "foundation/SmDefinitions.h"
#include "rating/BasicRateInfo.h"
#include "rating/Plan.h"
#include "rating/QuoteInfo.h"
#include "rating/QuoteWarnings.h"
#include "rating/SmQuoteAlternateDataSource.h"
#include "rating/TvkRatingClient.h"

// The quote's data values: an owning container of the values its definitions hold.
class TSmDataValues : public TtvkContainer {};

class TQuote {
 public:
  explicit TQuote(quint8 integrationMode = 0);
  virtual ~TQuote();
  TQuote(const TQuote&) = delete;
  TQuote& operator=(const TQuote&) = delete;

  // Makes the rating information (virtual).
  void Init();

  // Mode 0: any kind but 0; mode 2: kinds 5 and 8; other modes: none.
  virtual bool IsExportKindAvailable(int kind) const;
  // Raises EQuoteError.
  virtual void DoTextFileExport();
  virtual std::unique_ptr<TBasicRateInfo> CreateRateInfo();
  virtual int GetStateCount() const { return 0; }
  virtual int GetLocationCount() const { return 0; }
  // The first selected location (else the first) as text; empty without locations.
  virtual QString GetPrimaryLocationText() const;
  // Empties the plan list.
  virtual bool BuildExecutePlanList();
  virtual TQuote* GetQuoteObject() { return this; }
  virtual bool IsOutputAllowed() const { return true; }
  virtual bool GetExternalText(QString& text) const {
    text.clear();
    return false;
  }

  // What the quote holds; a caller reads and changes it through these.
  quint8 IntegrationMode() const { return integrationMode_; }
  const QString& StateAbbrev() const { return stateAbbrev_; }
  void SetStateAbbrev(const QString& state) { stateAbbrev_ = state; }
  TPlanList& Plans() { return plans_; }
  const TPlanList& Plans() const { return plans_; }
  TBasicRateInfo* RateInfo() const { return rateInfo_.get(); }
  TTvkRatingClient& Customer() { return customer_; }
  const TTvkRatingClient& Customer() const { return customer_; }
  TQuoteInfo& QuoteHeader() { return quoteHeader_; }
  const TQuoteInfo& QuoteHeader() const { return quoteHeader_; }
  QStringList& Strings() { return strings_; }
  const QStringList& Strings() const { return strings_; }
  TImportInfo& ImportInfo() { return importInfo_; }
  const TImportInfo& ImportInfo() const { return importInfo_; }
  TSmDataValues& DataValues() { return dataValues_; }
  const TSmDataValues& DataValues() const { return dataValues_; }
  TsmQuoteAlternateDataSource& AlternateDataSource() { return alternateDataSource_; }
  TSmDefinitions& Definitions() { return definitions_; }
  const TSmDefinitions& Definitions() const { return definitions_; }
  TQuoteWarnings& Warnings() { return warnings_; }
  const TQuoteWarnings& Warnings() const { return warnings_; }

 private:
  quint8 integrationMode_;
  QString stateAbbrev_;
  TPlanList plans_;
  std::unique_ptr<TBasicRateInfo> rateInfo_;
  TTvkRatingClient customer_;
  TQuoteInfo quoteHeader_;
  QStringList strings_;
  TImportInfo importInfo_;
  TSmDataValues dataValues_;
  // The quote answers what its definitions do not hold themselves.
  TsmQuoteAlternateDataSource alternateDataSource_{*this};
  TSmDefinitions definitions_;
  TQuoteWarnings warnings_;
};
