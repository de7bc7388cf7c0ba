/*
 * Moves the preferences between the INI file and the fields of the object. Load overwrites the
 * fields from three groups, so changes not yet saved are lost, while Save writes three fields back
 * and reports a failed write by an exception. Both open IniFileName anew, so a changed name takes
 * effect at the next call.
 */
#include "foundation/DataPathUserPreferences.h"

#include "foundation/ApplicationInformationError.h"
#include "platform/IniFile.h"

namespace {
const QString kVersionInfo = QStringLiteral("Version Info");
const QString kDataPath = QStringLiteral("DataPath");
const QString kUserPreferences = QStringLiteral("Preferences");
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
  UseAppLogFile = ini.ReadBool(kUserPreferences, QStringLiteral("UseAppLogFile"), false);
  // This path is read from "DataPath", although the UseAppLogFile switch is read from
  // "Preferences".
  AlternateLogFilePath = ini.ReadString(kDataPath, QStringLiteral("AlternateLogFilePath"), QString());
  // With no such key the length is 1000; the value is not checked against a range here.
  LogListLength = ini.ReadInteger(kUserPreferences, QStringLiteral("LogListLength"), 1000);
  LogFlushInterval = ini.ReadInteger(kUserPreferences, QStringLiteral("LogFlushInterval"), 0);
  UseAltPocketPath = ini.ReadBool(kDataPath, QStringLiteral("UseAltPocketPath"), false);
  UsingLookupPocket = ini.ReadBool(kUserPreferences, QStringLiteral("UsingLookupPocket"), false);
  AlternatePocketPath = ini.ReadString(kDataPath, QStringLiteral("AlternatePocketPath"), QString());
}

void TDataPathUserPreferences::Save() {
  platform::MemIniFile ini(IniFileName);
  // These group and key names must match those in Load, or a saved value would not be read back.
  ini.WriteBool(kUserPreferences, QStringLiteral("UseAppLogFile"), UseAppLogFile);
  ini.WriteInteger(kUserPreferences, QStringLiteral("LogListLength"), LogListLength);
  ini.WriteInteger(kUserPreferences, QStringLiteral("LogFlushInterval"), LogFlushInterval);
  // The changes reach the disk only with this call, so its result decides whether the save
  // succeeded.
  if (!ini.UpdateFile())
    throw EApplicationInformationError(
        QStringLiteral("The preferences could not be saved to %1: %2").arg(IniFileName, ini.ErrorString()));
}
