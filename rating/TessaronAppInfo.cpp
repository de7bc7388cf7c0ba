#include "rating/TessaronAppInfo.h"

#include <QFileInfo>

#include "foundation/CBDatabase.h"
#include "foundation/FileUtils.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace {

// A configured folder: trimmed, with its trailing separator (file names are added to the
// folders, so "c:\Quotes" would otherwise put datainfo.ini at "c:\Quotesdatainfo.ini");
// a blank setting keeps the folder it would replace.
QString alternateFolder(const platform::IniFile& ini, const QString& section, const QString& key,
                        const QString& current) {
  const QString folder = ini.ReadString(section, key, current).trimmed();
  return folder.isEmpty() ? current : AddBackslash(folder);
}

// The program file without its extension.
QString withoutExtension(const QString& fileName) {
  const QFileInfo info(fileName);
  const QString suffix = info.suffix();
  return suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
}

}  // namespace

TTessaronAppInfo* TessaronAppInfo() { return dynamic_cast<TTessaronAppInfo*>(AppInfo()); }

TTessaronAppInfo::TTessaronAppInfo() {
  // The program's INI file is set here: the program's full path with ".ini" for its
  // extension; WinIniFileName is the program's name with ".ini" in the Windows folder.
  // Both are known before Init, which resolves the folders from WinIniFileName.
  IniFileName = withoutExtension(ProgramFileName()) + QStringLiteral(".ini");
  WinIniFileName = AddBackslash(platform::windowsFolder()) + QFileInfo(withoutExtension(ProgramFileName())).fileName() +
                   QStringLiteral(".ini");
}

TTessaronAppInfo::~TTessaronAppInfo() {
  // The store's tables are registered on Database, so the store goes first.
  QuoteDB.reset();
  AgencyProfile.reset();
  Database.reset();
}

std::unique_ptr<TTessaronAppInfo> TTessaronAppInfo::Create() {
  std::unique_ptr<TTessaronAppInfo> info(new TTessaronAppInfo());
  info->Init();
  info->Integrate = false;
  info->NoProfile = false;
  // The base's preferences (log list length and flush interval among them) come from the
  // program's INI file; reading them resolves the folders again.
  info->SetIniFileName(info->IniFileName);
  info->QuoteDB = info->makeQuoteDB();
  return info;
}

std::unique_ptr<TTessaronQuoteDBInterface> TTessaronAppInfo::makeQuoteDB() {
  return std::make_unique<TTessaronQuoteDBInterface>(
      [this]() -> TCBDatabase* { return Database ? Database.get() : TAppInfo::Database(); }, QuotePath);
}

void TTessaronAppInfo::UseFolders(const QString& dataPath, const QString& quotePath) {
  SetDataPath(AddBackslash(dataPath));
  QuotePath = AddBackslash(quotePath);
  Paths().SetValue(QStringLiteral("DataPath"), DataPath);
  Paths().SetValue(QStringLiteral("QuotePath"), QuotePath);
  QuoteDB = makeQuoteDB();
}

void TTessaronAppInfo::InitializePaths() {
  TAppInfo::InitializePaths();
  QString dataPath = AppPath + QStringLiteral("Data\\");
  QString quotePath = dataPath;
  QString acordPath = AppPath + QStringLiteral("ACORD\\");
  const platform::IniFile ini(WinIniFileName);
  if (ini.ReadBool(QStringLiteral("DataPath"), QStringLiteral("UseAltDataPath"), false)) {
    dataPath = alternateFolder(ini, QStringLiteral("DataPath"), QStringLiteral("AlternateDataPath"), dataPath);
    quotePath = dataPath;
  }
  if (ini.ReadBool(QStringLiteral("QuotePath"), QStringLiteral("UseAltQuotePath"), false))
    quotePath = alternateFolder(ini, QStringLiteral("QuotePath"), QStringLiteral("AlternateQuotePath"), quotePath);
  if (ini.ReadBool(QStringLiteral("ACORDPath"), QStringLiteral("UseAltACORDPath"), false))
    acordPath = alternateFolder(ini, QStringLiteral("ACORDPath"), QStringLiteral("AlternateACORDPath"), quotePath);
  SetDataPath(dataPath);
  QuotePath = quotePath;
  ACORDPath = acordPath;
  Paths().SetValue(QStringLiteral("DataPath"), DataPath);
  Paths().SetValue(QStringLiteral("QuotePath"), QuotePath);
  Paths().SetValue(QStringLiteral("ACORDPath"), ACORDPath);
}

void TTessaronAppInfo::CreateDatabase() { InitializePaths(); }

void TTessaronAppInfo::OpenDatabase() {
  Database = TCBDatabase::CreateDatabase<TTessaronDatabase>(DataPath);
  SetDatabase(Database.get());
  AgencyProfile = std::make_unique<TAgencyProfile>(IniFileName);
  AgencyProfile->Load();
  ActiveState = GetActiveState();
}

QString TTessaronAppInfo::FormDataPath() const {
  // Forms saved before quote folders kept their own lie in the program folder: they stay
  // the program's own quote folder's.
  return CanonicalFolder(QuotePath) == CanonicalFolder(AppPath + QStringLiteral("Data\\")) ? AppPath : QuotePath;
}

QString TTessaronAppInfo::GetActiveState() const {
  const platform::IniFile ini(DataPath + QStringLiteral("About.ini"));
  return ini.ReadString(QStringLiteral("Detail"), QStringLiteral("Active_State"), QString()).trimmed();
}

int TTessaronAppInfo::NextCustomerID() { return QuoteDB->NextCustomerID(); }

int TTessaronAppInfo::NextQuoteID() { return QuoteDB->NextQuoteID(); }

void TTessaronAppInfo::SetCursor(TScreenCursor cursor) { Interaction().SetScreenCursor(cursor); }
