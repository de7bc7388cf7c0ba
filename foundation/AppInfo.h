#pragma once
// The application information: the one object of a run that knows the program's folder, the
// data folder and the folders derived from it, the Windows folder, the program's INI file
// and the preferences read from it, the shared xBase database and the application log.
// Everything else reaches it through AppInfo().
//
// Construction is two-phase so that a subclass's overrides take part: the constructor only
// makes the owned objects; Init (run by Create, or by a subclass's own factory) then takes
// the database, resolves the folders through the virtual operations, places the log file and
// publishes the object as AppInfo().
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "foundation/AppLog.h"
#include "foundation/AppPaths.h"
#include "foundation/CursorList.h"
#include "foundation/DataPathUserPreferences.h"

class TCBDatabase;

// Where CreateDatabase takes the database from: TCBDatabase::GetDatabase unless replaced
// (tests give their own). An empty function puts the shared instance back.
using TDatabaseSource = std::function<TCBDatabase*()>;
void SetDatabaseSource(TDatabaseSource source);

class TAppInfo {
 public:
  static std::unique_ptr<TAppInfo> Create();
  // Writes out the log; no longer AppInfo() afterwards. The database outlives it.
  virtual ~TAppInfo();
  TAppInfo(const TAppInfo&) = delete;
  TAppInfo& operator=(const TAppInfo&) = delete;

  virtual QString GetIniFileName() const { return IniFileName; }
  // Reads the preferences from the INI file and resolves the folders again with the user's
  // overrides. A second call replaces the preferences with those of the new file.
  virtual void SetIniFileName(const QString& name);
  // DataPath = path; UserPath = path + "User\".
  virtual void SetDataPath(const QString& path);
  // AppPath, the data folders (SetDataFolders), UserWinPath, PathsSetHook, then Paths.
  virtual void InitializePaths();
  // The data, quote and pocket folders from the defaults and the preferences.
  virtual void SetDataFolders();
  // Called by InitializePaths once every folder is set, before they are published.
  virtual void PathsSetHook() {}
  // Called last when the object is destroyed (only the base's runs by then).
  virtual void ReservedHook() {}
  // Database = the shared database, then InitializePaths.
  virtual void CreateDatabase();

  // The log (the in-memory list and the file). Log works, adding nothing, before
  // StartLogging.
  void StartLogging();
  void StopLogging();
  void Log(const QString& text);
  void AddToLogList(const QString& line);
  const QString& LogPrefix() const { return log_->LogPrefix; }
  void SetLogPrefix(const QString& prefix) { log_->LogPrefix = prefix; }
  const QStringList* LogList() const { return log_->LogList(); }
  TLoggerObj* Logger() const { return log_->Logger(); }

  TCursorList& CursorList() { return *cursorList_; }
  TAppPaths& Paths() { return *paths_; }
  const TAppPaths& Paths() const { return *paths_; }
  // None until SetIniFileName (unless a subclass made them earlier).
  TDataPathUserPreferences* Preferences() const { return preferences_.get(); }
  TCBDatabase* Database() const { return database_; }
  // The program file, in the program's folder.
  const QString& ProgramFileName() const { return programFileName_; }

  bool UsingAltQuotePath = false;
  QString LogFileName;
  QString IniFileName;
  QString AppPath;      // with a trailing separator
  QString DataPath;
  QString UserPath;     // DataPath + "User\"
  QString QuotePath;
  QString UserWinPath;  // the Windows folder, with a trailing separator
  QString RunBackupPath;
  QString RunQuotesPath;
  QString PocketPath;
  bool UsingAltPocketPath = false;
  bool UsingLookupPocket = false;

 protected:
  TAppInfo();
  // The second phase of construction; a subclass's factory calls it once on the new object.
  void Init();
  void SetPreferences(std::unique_ptr<TDataPathUserPreferences> preferences);
  // For a subclass that makes the program's database itself (not owned).
  void SetDatabase(TCBDatabase* database) { database_ = database; }

 private:
  // Places the log in the alternate log folder when the preferences name one that exists.
  void applyAlternateLogFolder();
  void syncLogPreferences();

  std::unique_ptr<TCursorList> cursorList_;
  std::unique_ptr<TAppLog> log_;
  TCBDatabase* database_ = nullptr;
  std::unique_ptr<TAppPaths> paths_;
  std::unique_ptr<TDataPathUserPreferences> preferences_;
  QString programFileName_;
};

// The application information of the run; null before it is made and after it is gone.
TAppInfo* AppInfo();
