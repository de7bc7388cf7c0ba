/*
 * Normalises the text before comparing it with the markers, so "%crlf%" gives the same line end as
 * "%CRLF%".
 */
#include "web/macro/ControlCharValue.h"

#include "foundation/StringUtils.h"

QString ControlCharValue(const QString& text) {
  const QString value = UpperCaseAZ(TrimControls(text));
  if (value == QLatin1String("%CRLF%")) return QStringLiteral("\r\n");
  if (value == QLatin1String("%LF%")) return QStringLiteral("\n");
  if (value == QLatin1String("%CR%")) return QStringLiteral("\r");
  return value;
}
