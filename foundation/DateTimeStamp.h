#pragma once
// Names made unique by the moment they were made.
#include <QString>
#include <functional>

#include "foundation/DateTime.h"

// The prefix followed by year, month and day, "_", then hour, minute, second and
// millisecond, every number in decimal without leading zeros:
// 5 March 2010 10:04:09.007 gives prefix + "201035_10497".
QString AppendDateTimeStamp(const QString& prefix, TDateTime when);
// The same for the moment the clock gives, read once for date and time alike.
QString AppendDateTimeStamp(const QString& prefix, const std::function<TDateTime()>& clock);
// The same for the present moment.
QString AppendDateTimeStamp(const QString& prefix);
