#include "foundation/DataPathUserPreferences.h"

#include "foundation/ApplicationInformationError.h"
#include "platform/IniFile.h"

namespace {
const QString kVersionInfo = QStringLiteral("Version Info");
const QString kDataPath = QStringLiteral("DataPath");
const QString kPreferences = QStringLiteral("Preferences");
}  // namespace

void TDataPathUserPreferences::Load() {
  const platform::MemIniFile ini(IniFileName);
  Location = ini.ReadString(kVersionInfo, QStringLiteral("Location"), QString());
  UsingAdminApp = ini.ReadBool(kVersionInfo, QStringLiteral("UsingAdminApp"), false);
  ToggleSPCredentials = ini.ReadBool(kVersionInfo, QStringLiteral("ToggleSPCredentials"), false);
  UseAltDataPath = ini.ReadBool(kDataPath, QStringLiteral("UseAltDataPath"), false);
  UseAltQuotePath = ini.ReadBool(kDataPath, QStringLiteral("UseAltQuotePath"), false);
  AlternateDataPath = ini.ReadString(kDataPath, QStringLiteral("AlternateDataPath"), QString());
  AlternateQuotePath = ini.ReadString(kDataPath, QStringLiteral("AlternateQuotePath"), QString());
  UseAppLogFile = ini.ReadBool(kPreferences, QStringLiteral("UseAppLogFile"), false);
  AlternateLogFilePath = ini.ReadString(kDataPath, QStringLiteral("AlternateLogFilePath"), QString());
  LogListLength = ini.ReadInteger(kPreferences, QStringLiteral("LogListLength"), 1000);
  LogFlushInterval = ini.ReadInteger(kPreferences, QStringLiteral("LogFlushInterval"), 0);
  UseAltPocketPath = ini.ReadBool(kDataPath, QStringLiteral("UseAltPocketPath"), false);
  UsingLookupPocket = ini.ReadBool(kPreferences, QStringLiteral("UsingLookupPocket"), false);
  AlternatePocketPath = ini.ReadString(kDataPath, QStringLiteral("AlternatePocketPath"), QString());
}

void TDataPathUserPreferences::Save() {
  platform::MemIniFile ini(IniFileName);
  ini.WriteBool(kPreferences, QStringLiteral("UseAppLogFile"), UseAppLogFile);
  ini.WriteInteger(kPreferences, QStringLiteral("LogListLength"), LogListLength);
  ini.WriteInteger(kPreferences, QStringLiteral("LogFlushInterval"), LogFlushInterval);
  if (!ini.UpdateFile())
    throw EApplicationInformationError(
        QStringLiteral("The preferences could not be saved to %1: %2").arg(IniFileName, ini.ErrorString()));
}
