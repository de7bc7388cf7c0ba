/*
 * Reads and writes one whole number in UserSets.ini, with the path built in one place for both
 * directions.
 */
#include "workspace/DownPaySetting.h"

#include "platform/IniFile.h"

namespace {
// Plain joining, so the folder must bring its own separator.
QString SettingsFile(const QString& folder) { return folder + QStringLiteral("UserSets.ini"); }
}  // namespace

int ReadDownPaySetting(const QString& folder) {
  return platform::IniFile(SettingsFile(folder)).ReadInteger(QStringLiteral("Settings"), QStringLiteral("DownPay"), 30);
}

bool WriteDownPaySetting(const QString& folder, int percent) {
  platform::IniFile ini(SettingsFile(folder));
  return ini.WriteInteger(QStringLiteral("Settings"), QStringLiteral("DownPay"), percent);
}
