#pragma once
// The user preferences kept in the program's INI file. Load reads every key (a missing one
// gives its default); Save writes back only the three log keys of "Preferences", so the
// folder settings are only ever changed by hand or by the installer.
#include <QString>

#include "foundation/UserPreferences.h"

class TDataPathUserPreferences : public TUserPreferences {
 public:
  explicit TDataPathUserPreferences(QString iniFileName) : IniFileName(std::move(iniFileName)) {}

  void Load() override;
  // Raises EApplicationInformationError when the file cannot be written; the file on disk
  // then stays as it was.
  void Save() override;

  QString IniFileName;
};
