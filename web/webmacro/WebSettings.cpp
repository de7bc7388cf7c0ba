/*
 * Reads the web settings afresh from the INI file at each call, so a changed file counts at the
 * next read. The file's name comes from one replaceable function, which the settings and the error
 * message share, so both speak of the same file.
 */
#include "web/webmacro/WebSettings.h"

#include "foundation/AppInfo.h"
#include "foundation/EmptySettingMessage.h"
#include "platform/IniFile.h"

namespace {

// Empty when no application information is installed; ReadWebSettings then returns empty settings
// without opening a file.
QString ApplicationIniFile() { return AppInfo() ? AppInfo()->GetIniFileName() : QString(); }

TIniFileSource& IniFileSource() {
  static TIniFileSource source = ApplicationIniFile;
  return source;
}

}  // namespace

TWebSettings ReadWebSettings(const QString& iniFileName) {
  TWebSettings settings;
  if (iniFileName.isEmpty()) return settings;
  const platform::IniFile ini(iniFileName);
  const QString section = QStringLiteral("Web");
  settings.BureauServer = ini.ReadString(section, QStringLiteral("BureauServer"), QString()).trimmed();
  settings.MaintenanceServer = ini.ReadString(section, QStringLiteral("MaintenanceServer"), QString()).trimmed();
  settings.SupportEmail = ini.ReadString(section, QStringLiteral("SupportEmail"), QString()).trimmed();
  return settings;
}

TWebSettings ProgramWebSettings() { return ReadWebSettings(IniFileSource()()); }

TIniFileSource SetProgramIniFileSource(TIniFileSource source) {
  // The old source is moved out and the slot refilled at once; handing the returned one back later
  // restores it.
  TIniFileSource previous = std::move(IniFileSource());
  IniFileSource() = source ? std::move(source) : TIniFileSource(ApplicationIniFile);
  return previous;
}

QString EmptyServerSettingMessage(const QString& key) {
  return EmptySettingMessage(IniFileSource()(), QStringLiteral("Web"), key);
}

QString ServerAddress(const QString& server, const QString& path) {
  // All trailing slashes go, not just one: "site//" with "/a" gives "site/a".
  QString base = server;
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + path;
}
