#pragma once
// The user's preferences from the program's INI file: where the data, quote, pocket and log
// folders lie, and how the application log behaves. Subclasses say where they are kept.
#include <QString>

#include "foundation/AppSettings.h"

class TUserPreferences : public TAppSettings {
 public:
  QString Location;                // "Version Info", "Location"
  bool UseAltDataPath = false;     // "DataPath", "UseAltDataPath"
  bool UseAltQuotePath = false;    // "DataPath", "UseAltQuotePath"
  QString AlternateDataPath;       // "DataPath", "AlternateDataPath"
  QString AlternateQuotePath;      // "DataPath", "AlternateQuotePath"
  QString AlternateLogFilePath;    // "DataPath", "AlternateLogFilePath"
  bool UseAppLogFile = false;      // "Preferences", "UseAppLogFile"
  int LogListLength = 1000;        // "Preferences", "LogListLength"
  bool UsingAdminApp = false;      // "Version Info", "UsingAdminApp"
  bool ToggleSPCredentials = false;  // "Version Info", "ToggleSPCredentials"
  bool UseAltPocketPath = false;   // "DataPath", "UseAltPocketPath"
  QString AlternatePocketPath;     // "DataPath", "AlternatePocketPath"
  bool UsingLookupPocket = false;  // "Preferences", "UsingLookupPocket"
  int LogFlushInterval = 0;        // "Preferences", "LogFlushInterval"
};
