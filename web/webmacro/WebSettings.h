#pragma once
// The web addresses and the support address, from section "Web" of the program's INI
// file. Each is empty when not set: nothing is reached then.
#include <QString>
#include <functional>

struct TWebSettings {
  QString BureauServer;       // the rating bureau's site, e.g. "https://bureau.example"
  QString MaintenanceServer;  // the maker's server with the maintenance web application
  QString SupportEmail;       // the maker's support address
};

TWebSettings ReadWebSettings(const QString& iniFileName);
// The settings of the program's INI file (the application information's).
TWebSettings ProgramWebSettings();

// Where ProgramWebSettings finds the program's INI file; an empty one restores the
// application information's. Returns the one it replaces.
using TIniFileSource = std::function<QString()>;
TIniFileSource SetProgramIniFileSource(TIniFileSource source);

// The server's address (trailing "/" left out) followed by the path, which begins with "/".
QString ServerAddress(const QString& server, const QString& path);

// The error of an address whose server setting is empty, naming the program's INI file.
QString EmptyServerSettingMessage(const QString& key);
