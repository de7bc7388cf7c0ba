/*
 * Keeps two settings in one INI file and opens it anew for each call, so nothing is cached between
 * calls. The read and the write of the document choice must name the same section and key.
 */
#include "workspace/TvkwcSettings.h"

#include "platform/IniFile.h"

namespace TvkwcSettings {

void WriteInstallInfo(int brokerId, const QString& stateAbbrev, const QString& programFolder) {
  platform::IniFile ini(FileName);
  ini.WriteString(QStringLiteral("Install_Info"), QString::number(brokerId) + QLatin1Char('_') + stateAbbrev.trimmed(),
                  programFolder);
}

bool ReadUseOffice2003App() {
  const platform::IniFile ini(FileName);
  return ini.ReadBool(QStringLiteral("General"), QStringLiteral("Use2003MAAppNot2007"), false);
}

void WriteUseOffice2003App(bool value) {
  platform::IniFile ini(FileName);
  ini.WriteBool(QStringLiteral("General"), QStringLiteral("Use2003MAAppNot2007"), value);
}

}  // namespace TvkwcSettings
