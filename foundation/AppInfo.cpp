/*
 * Builds the run's application information and resolves its folders, log file name and
 * preferences. The folders are worked out at least once, from the defaults while Init creates the
 * database, and again in SetIniFileName when the user's preferences are known. StartLogging then
 * hands the resulting paths to the log, so it belongs after SetIniFileName.
 */
#include "foundation/AppInfo.h"

#include <QFileInfo>

#include "foundation/CBDatabase.h"
#include "foundation/DateTimeStamp.h"
#include "foundation/FileUtils.h"
#include "foundation/Interaction.h"
#include "foundation/LogLocation.h"
#include "platform/Paths.h"

namespace {

// Not owned: Init sets it, and the destructor clears it.
TAppInfo* g_appInfo = nullptr;

TCBDatabase* sharedDatabase() { return &TCBDatabase::GetDatabase(); }

// Made on first use, so a source can be set at any time, even before other globals are built.
TDatabaseSource& databaseSource() {
  static TDatabaseSource source = sharedDatabase;
  return source;
}

// A configured folder as the program uses it: blanks trimmed, a separator at the end.
QString configuredFolder(const QString& folder) { return AddBackslash(folder.trimmed()); }

}  // namespace

// Counts from the next CreateDatabase; an existing object keeps the database it has.
void SetDatabaseSource(TDatabaseSource source) { databaseSource() = source ? std::move(source) : sharedDatabase; }

TAppInfo* AppInfo() { return g_appInfo; }

// Only the file name is taken from TLogProgram; the folder comes from the platform.
TAppInfo::TAppInfo()
    : cursorList_(std::make_unique<TCursorList>(Interaction().ScreenCursor())),
      log_(std::make_unique<TAppLog>()),
      paths_(std::make_unique<TAppPaths>()),
      programFileName_(platform::programFolder() + QFileInfo(TLogProgram::Current().FileName).fileName()) {}

std::unique_ptr<TAppInfo> TAppInfo::Create() {
  // The constructor is protected, which rules out make_unique. If Init throws, the pointer
  // destroys the half-made object.
  std::unique_ptr<TAppInfo> info(new TAppInfo());
  info->Init();
  return info;
}

// The order matters: CreateDatabase resolves AppPath, which the log file name is built from.
// Publishing comes last, so code run by CreateDatabase cannot yet reach this object through
// AppInfo().
void TAppInfo::Init() {
  CreateDatabase();
  LogFileName = DefaultLogFolder(AppPath) + LogFileOwnName(programFileName_);
  applyAlternateLogFolder();
  g_appInfo = this;
}

TAppInfo::~TAppInfo() {
  paths_.reset();
  cursorList_.reset();
  log_.reset();  // the logger writes the log out as it goes
  // A newer object may have taken the pointer over, and it then stays published.
  if (g_appInfo == this) g_appInfo = nullptr;
  TAppInfo::ReservedHook();
}

void TAppInfo::SetPreferences(std::unique_ptr<TDataPathUserPreferences> preferences) {
  preferences_ = std::move(preferences);
  syncLogPreferences();
}

// The preferences must be in place before InitializePaths, since SetDataFolders reads them.
void TAppInfo::SetIniFileName(const QString& name) {
  IniFileName = name;
  auto preferences = std::make_unique<TDataPathUserPreferences>(name);
  preferences->Load();
  SetPreferences(std::move(preferences));
  InitializePaths();
  // The log has not started yet at this point of a run, so the user's log folder still counts.
  applyAlternateLogFolder();
}

// The path must end in a separator: "D:\Data\" gives "D:\Data\User\".
void TAppInfo::SetDataPath(const QString& path) {
  DataPath = path;
  UserPath = path + QStringLiteral("User\\");
}

void TAppInfo::CreateDatabase() {
  database_ = databaseSource()();
  InitializePaths();
}

void TAppInfo::InitializePaths() {
  AppPath = AddBackslash(QFileInfo(programFileName_).path());
  SetDataFolders();
  UserWinPath = AddBackslash(platform::windowsFolder().trimmed());
  PathsSetHook();
  paths_->SetValue(QStringLiteral("AppPath"), AppPath);
  paths_->SetValue(QStringLiteral("UserWinPath"), UserWinPath);
  paths_->SetValue(QStringLiteral("DataPath"), DataPath);
  paths_->SetValue(QStringLiteral("QuotePath"), QuotePath);
  paths_->SetValue(QStringLiteral("PocketPath"), PocketPath);
}

// Runs again whenever the paths are resolved, so the flags are reset first. An alternate folder
// that is switched on but blank counts as not set, and the default is used.
void TAppInfo::SetDataFolders() {
  UsingAltQuotePath = false;
  UsingAltPocketPath = false;
  QString dataFolder;
  // A folder typed without its trailing separator would otherwise run into the names
  // appended to it ("D:\DataUser\"); a blank one would mean the current folder.
  if (preferences_) {
    if (preferences_->UseAltDataPath) dataFolder = configuredFolder(preferences_->AlternateDataPath);
    if (preferences_->UseAltQuotePath) {
      const QString folder = configuredFolder(preferences_->AlternateQuotePath);
      if (!folder.isEmpty()) {
        QuotePath = folder;
        UsingAltQuotePath = true;
      }
    }
    if (preferences_->UseAltPocketPath) {
      const QString folder = configuredFolder(preferences_->AlternatePocketPath);
      if (!folder.isEmpty()) {
        PocketPath = folder;
        UsingAltPocketPath = true;
      }
    }
  }
  if (dataFolder.isEmpty()) dataFolder = AppPath + QStringLiteral("Data\\");
  // Must come before the quote and pocket defaults, which build on DataPath. With AppPath
  // "C:\App\" and no preferences, DataPath is "C:\App\Data\" and PocketPath "C:\App\Data\Pocket\".
  SetDataPath(dataFolder);

  if (!UsingAltQuotePath) {
    QuotePath = DataPath;
    // The mere presence of qtfolder.def moves the quotes to their own subfolder; its content is
    // not read.
    if (QFileInfo(platform::resolveCaseInsensitive(DataPath + QStringLiteral("qtfolder.def"))).isFile())
      QuotePath = DataPath + QStringLiteral("Quotes\\");
  }
  if (!UsingAltPocketPath) PocketPath = DataPath + QStringLiteral("Pocket\\");

  // Stamped once so that both run folders share one parent. Resolving the folders again takes a
  // new stamp, so these two paths can change during a run.
  const QString stamp = AppendDateTimeStamp(PocketPath);
  RunBackupPath = stamp + QStringLiteral("\\Backup\\");
  RunQuotesPath = stamp + QStringLiteral("\\Quotes\\");

  UsingLookupPocket = preferences_ && preferences_->UsingLookupPocket;
}

// Stores the normalized folder back in the preferences. When no alternate name results,
// LogFileName keeps its current value.
void TAppInfo::applyAlternateLogFolder() {
  if (!preferences_) return;
  preferences_->AlternateLogFilePath = NormalizeAlternateLogFilePath(preferences_->AlternateLogFilePath);
  const QString alternate = AlternateLogFileName(programFileName_, preferences_->AlternateLogFilePath);
  if (!alternate.isEmpty()) LogFileName = alternate;
}

void TAppInfo::syncLogPreferences() {
  if (preferences_)
    log_->SetPreferences(TLogPreferences{preferences_->LogListLength, preferences_->LogFlushInterval});
  else
    log_->SetPreferences(std::nullopt);
}

// Preferences() lets callers change the values, so they are passed on again here. The paths are
// copied as they stand now.
void TAppInfo::StartLogging() {
  syncLogPreferences();
  TLogStart start;
  start.LogFileName = LogFileName;
  start.AppPath = AppPath;
  start.DataPath = DataPath;
  start.Program = TLogProgram{programFileName_, TLogProgram::Current().Version};
  log_->StartLogging(start);
}

void TAppInfo::StopLogging() { log_->StopLogging(); }

void TAppInfo::Log(const QString& text) { log_->Log(text); }

void TAppInfo::AddToLogList(const QString& line) { log_->AddToLogList(line); }
