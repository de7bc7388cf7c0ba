#include "rating/DataInfoNumbers.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rating/FileLock.h"
#include "rating/QuoteStoreError.h"

namespace {
const QString kSection = QStringLiteral("General");
// Numbers are 32-bit signed in the tables.
constexpr qint64 kLargest = 2147483647;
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
    throw EQuoteStoreError(ini.ErrorString());  // names the file and says why
  // Counted wide: the last number may be the largest there is. A damaged one reads as 0.
  const qint64 last = ini.ReadInteger(kSection, key, 0);
  qint64 number = last > 0 ? last + 1 : 1;
  // A lost or older datainfo.ini must not hand out a number in use.
  while (number <= kLargest && taken && taken(int(number))) ++number;
  if (number > kLargest)
    throw EQuoteStoreError(QStringLiteral("No new number can be given: ") + key + QStringLiteral(" of ") +
                           platform::shownPath(IniFileName()) + QStringLiteral(" has reached ") + QString::number(kLargest));
  if (!ini.WriteInteger(kSection, key, int(number)))
    throw EQuoteStoreError(ini.ErrorString());  // names the file and says why
  return int(number);
}
