/*
 * Reads, tests and replaces name=value lines through one shared lookup, so all three agree on
 * which line counts: the first match.
 */
#include "workspace/NameValueList.h"

namespace {
// The "=" is part of the prefix, so the name "Rate" does not match the line "RateCode=5".
qsizetype IndexOfName(const QStringList& list, const QString& name) {
  const QString prefix = name + QLatin1Char('=');
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list[i].startsWith(prefix, Qt::CaseInsensitive)) return i;
  return -1;
}
}  // namespace

QString NameValue(const QStringList& list, const QString& name) {
  const qsizetype i = IndexOfName(list, name);
  // Skips the name and its "=": in "Rate=5" the value starts at index 4 + 1.
  return i < 0 ? QString() : list[i].mid(name.size() + 1);
}

bool HasName(const QStringList& list, const QString& name) { return IndexOfName(list, name) >= 0; }

void SetNameValue(QStringList& list, const QString& name, const QString& value) {
  const qsizetype i = IndexOfName(list, name);
  if (i < 0) list << name + QLatin1Char('=') + value;
  else list[i] = name + QLatin1Char('=') + value;
}
