/*
 * Fills the whole text with one arg() call, so a "%1" inside a key or path stays as written.
 */
#include "foundation/EmptySettingMessage.h"

#include "platform/Paths.h"

QString EmptySettingMessage(const QString& iniFile, const QString& section, const QString& key) {
  const QString where = iniFile.isEmpty() ? QString() : QStringLiteral(" in ") + platform::shownPath(iniFile);
  return QStringLiteral("The setting \"%1\" of section \"%2\"%3 is empty.").arg(key, section, where);
}
