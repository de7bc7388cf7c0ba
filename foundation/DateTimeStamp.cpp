#include "foundation/DateTimeStamp.h"

QString AppendDateTimeStamp(const QString& prefix, TDateTime when) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDate(when, year, month, day);
  DecodeTime(when, hour, minute, second, msec);
  QString stamp = prefix;
  for (int n : {year, month, day}) stamp += QString::number(n);
  stamp += QLatin1Char('_');
  for (int n : {hour, minute, second, msec}) stamp += QString::number(n);
  return stamp;
}

// One clock reading for both halves, so that a stamp taken at midnight cannot pair one
// day's date with the next day's time.
QString AppendDateTimeStamp(const QString& prefix, const std::function<TDateTime()>& clock) {
  return AppendDateTimeStamp(prefix, clock());
}

QString AppendDateTimeStamp(const QString& prefix) { return AppendDateTimeStamp(prefix, std::function<TDateTime()>(Now)); }
