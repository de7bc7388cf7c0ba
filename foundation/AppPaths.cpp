/*
 * Stores each value as one "Name=Value" string and finds it by a linear, case-insensitive prefix
 * search.
 */
#include "foundation/AppPaths.h"

int TAppPaths::indexOf(const QString& name) const {
  // The "=" belongs to the key, so that "App" cannot match "AppPath=...".
  const QString key = name + QLatin1Char('=');
  for (int i = 0; i < values_.size(); ++i)
    if (values_[i].startsWith(key, Qt::CaseInsensitive)) return i;
  return -1;
}

void TAppPaths::SetValue(const QString& name, const QString& value) {
  const QString pair = name + QLatin1Char('=') + value;
  const int i = indexOf(name);
  if (i < 0)
    values_.append(pair);
  else
    values_[i] = pair;
}

QString TAppPaths::Value(const QString& name) const {
  const int i = indexOf(name);
  return i < 0 ? QString() : values_[i].mid(name.size() + 1);
}
