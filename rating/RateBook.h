#pragma once
// The rate book of one line of business: its state code, name and path texts, the
// application's database and the plans it owns.
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "rating/Plan.h"

class TCBDatabase;

class TRateBook {
 public:
  TRateBook(quint8 stateCode, QString name, QString path, TCBDatabase& database);
  virtual ~TRateBook();
  TRateBook(const TRateBook&) = delete;
  TRateBook& operator=(const TRateBook&) = delete;

  // True for the state codes 0, 3 and 4.
  virtual bool IsStateAvailable() const;

  quint8 StateCode;
  QString Name;
  QString Path;
  TCBDatabase& Database;
  TPlanList Plans;
};
