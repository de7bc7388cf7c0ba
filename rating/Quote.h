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

  quint8 IntegrationMode;
  QString StateAbbrev;
  TPlanList Plans;
  std::unique_ptr<TBasicRateInfo> RateInfo;
  TTvkRatingClient Customer;
  TQuoteInfo QuoteHeader;
  QStringList Strings;
  TImportInfo ImportInfo;
  TSmDataValues DataValues;
  // The quote answers what its definitions do not hold themselves.
  TsmQuoteAlternateDataSource AlternateDataSource{*this};
  TSmDefinitions Definitions;
  TQuoteWarnings Warnings;
};
