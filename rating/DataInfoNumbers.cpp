#include "rating/DataInfoNumbers.h"

#include "platform/IniFile.h"
#include "rating/FileLock.h"
#include "rating/QuoteStoreError.h"

namespace {
const QString kSection = QStringLiteral("General");
}  // namespace

TDataInfoNumbers::TDataInfoNumbers(QString quoteFolder) : folder_(std::move(quoteFolder)) {}

QString TDataInfoNumbers::IniFileName() const { return folder_ + QStringLiteral("datainfo.ini"); }

QString TDataInfoNumbers::LockFileName() const { return folder_ + QStringLiteral("datainfo.lck"); }

int TDataInfoNumbers::NextCustomerID(const TTaken& taken) { return next(QStringLiteral("LastCustID"), taken); }

int TDataInfoNumbers::NextQuoteID(const TTaken& taken) { return next(QStringLiteral("LastQuoteID"), taken); }

int TDataInfoNumbers::next(const QString& key, const TTaken& taken) {
  TFileLock lock(LockFileName());
  // Read after the lock is held: what another copy wrote just before counts.
  platform::IniFile ini(IniFileName());
  if (ini.LastStatus() != platform::IniFile::Status::Ok)
    throw EQuoteStoreError(QStringLiteral("Cannot read ") + IniFileName() + QStringLiteral(": ") + ini.ErrorString());
  int number = ini.ReadInteger(kSection, key, 0) + 1;
  if (number < 1) number = 1;
  // A lost or older datainfo.ini must not hand out a number in use.
  while (taken && taken(number)) ++number;
  if (!ini.WriteInteger(kSection, key, number))
    throw EQuoteStoreError(QStringLiteral("Cannot write ") + IniFileName() + QStringLiteral(": ") + ini.ErrorString());
  return number;
}
