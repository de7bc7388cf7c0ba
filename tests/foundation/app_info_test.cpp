/*
 * Checks how TAppInfo settles its folders, its preferences, its published path list and the place
 * of its log. A Sandbox points three environment variables into a fresh temporary folder, then a
 * test creates the object and, where overrides matter, hands it an INI file, which must already be
 * on disk by then. A table of cases drives the folder rules, and a recording subclass shows the
 * order of the construction steps. The log tests follow the file from the choice of its folder to
 * the destruction of the object, which is when it is written.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

#include "FileBytes.h"
#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "foundation/AppInfo.h"
#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/LogLocation.h"
#include "platform/DbfFormat.h"
#include "platform/Paths.h"

// Named, not anonymous: the tests derive from the fixture at file scope.
namespace app_info_test {

// Every stand-in folder (home, program, Windows) lies in a fresh temporary folder.
class Sandbox {
 public:
  // Makes only the program folder; home and windows are merely named. Tests about the log can
  // therefore decide for themselves whether home/drive_c/Kelvor exists. The variables must be in
  // place before TAppInfo::Create, which works out the folders during construction.
  Sandbox() {
    QDir().mkpath(program);
    qputenv("KELVOR_HOME", home.toLocal8Bit());
    qputenv("KELVOR_PROGRAM_DIR", program.toLocal8Bit());
    qputenv("KELVOR_WINDOWS_DIR", windows.toLocal8Bit());
  }
  // The environment and the database source belong to the whole process, so whatever stays set
  // here would reach the next test. Clearing the source also drops a function that may hold the
  // address of a local variable of the finished test.
  ~Sandbox() {
    qunsetenv("KELVOR_HOME");
    qunsetenv("KELVOR_PROGRAM_DIR");
    qunsetenv("KELVOR_WINDOWS_DIR");
    SetDatabaseSource({});
  }

  // "$T" stands for the temporary folder, "$P" for the program folder.
  QString expand(QString text) const {
    // The folder paths are used as ending in a separator, so a marker is followed directly by a
    // name: "$PData\\" becomes the program folder with "Data\" after it, and "$Tshared\\" a folder
    // "shared\" in the temporary one.
    text.replace("$P", program);
    text.replace("$T", tmp.path());
    return text;
  }

  // The order of these members matters: each initialiser below reads one above it, and the
  // temporary folder, declared first, is destroyed last.
  TempFolder tmp;
  QString home = tmp.path() + "home/";
  QString program = tmp.path() + "program/";
  QString windows = tmp.path() + "windows/";
  QString ini = program + "kelvorwc.ini";
  // Computed from what TLogProgram reports for the running program, so the expected log names
  // don't depend on what the test executable is called.
  QString ownLog = LogFileOwnName(TLogProgram::Current().FileName);
};

// GoogleTest builds a new fixture object for each test, so each one gets its own folders. The
// fixture outlives the locals of the test body; an AppInfo destroyed at the end of a test can thus
// still write its log into the sandbox.
class AppInfoTest : public ::testing::Test, public Sandbox {};

}  // namespace app_info_test
using app_info_test::AppInfoTest;
using app_info_test::Sandbox;

namespace {

// One row of the folder test. The INI text and the expected folders go through Sandbox::expand;
// the names in files are simply appended to the temporary folder.
struct FolderCase {
  const char* name;
  const char* ini;                 // contents of the program's INI file
  std::vector<const char*> files;  // files made first, under the temporary folder
  const char* data;
  const char* quote;
  const char* pocket;
  // Expected flags: set only if the override is switched on and its path isn't blank.
  bool altQuote;
  bool altPocket;
};

// The rows fix an order of precedence. Quotes lie in the data folder itself, or in its Quotes
// subfolder when qtfolder.def is found in the data folder in force; an active alternate quote
// folder beats that marker. The pocket folder hangs below the data folder in force unless it has
// its own override. A missing end separator is added in the path's own style: "c:\Shared\Data"
// gains "\", while "$Tpocket", written with slashes, gains "/".
const FolderCase kFolderCases[] = {
    {"defaults", "", {}, "$PData\\", "$PData\\", "$PData\\Pocket\\", false, false},
    {"quote folder marker", "", {"program/Data/qtfolder.def"}, "$PData\\", "$PData\\Quotes\\", "$PData\\Pocket\\",
     false, false},
    {"quote folder marker found without regard to case", "", {"program/data/QTFolder.DEF"}, "$PData\\",
     "$PData\\Quotes\\", "$PData\\Pocket\\", false, false},
    {"alternate data folder",
     "[DataPath]\nUseAltDataPath=1\nAlternateDataPath=$Tshared\\\n",
     {},
     "$Tshared\\", "$Tshared\\", "$Tshared\\Pocket\\", false, false},
    {"alternate data folder with its own marker",
     "[DataPath]\nUseAltDataPath=1\nAlternateDataPath=$Tshared\\\n",
     {"shared/qtfolder.def", "program/Data/nothing.txt"},
     "$Tshared\\", "$Tshared\\Quotes\\", "$Tshared\\Pocket\\", false, false},
    {"alternate data folder switched off",
     "[DataPath]\nUseAltDataPath=0\nAlternateDataPath=$Tshared\\\n",
     {},
     "$PData\\", "$PData\\", "$PData\\Pocket\\", false, false},
    {"alternate quote folder on",
     "[DataPath]\nUseAltQuotePath=1\nAlternateQuotePath=$Tquotes\\\n",
     {"program/Data/qtfolder.def"},
     "$PData\\", "$Tquotes\\", "$PData\\Pocket\\", true, false},
    {"alternate quote folder off",
     "[DataPath]\nUseAltQuotePath=0\nAlternateQuotePath=$Tquotes\\\n",
     {},
     "$PData\\", "$PData\\", "$PData\\Pocket\\", false, false},
    {"alternate pocket folder on",
     "[DataPath]\nUseAltPocketPath=1\nAlternatePocketPath=$Tpocket\\\n",
     {},
     "$PData\\", "$PData\\", "$Tpocket\\", false, true},
    {"alternate pocket folder off",
     "[DataPath]\nUseAltPocketPath=0\nAlternatePocketPath=$Tpocket\\\n",
     {},
     "$PData\\", "$PData\\", "$PData\\Pocket\\", false, false},
    {"every alternate together",
     "[DataPath]\nUseAltDataPath=1\nAlternateDataPath=$Tshared/\nUseAltQuotePath=1\nAlternateQuotePath=$Tquotes/\n"
     "UseAltPocketPath=1\nAlternatePocketPath=$Tpocket/\n",
     {},
     "$Tshared/", "$Tquotes/", "$Tpocket/", true, true},
    {"alternate folders without a trailing separator",
     "[DataPath]\nUseAltDataPath=1\nAlternateDataPath=c:\\Shared\\Data\nUseAltQuotePath=1\n"
     "AlternateQuotePath= c:\\Shared\\Quotes \nUseAltPocketPath=1\nAlternatePocketPath=$Tpocket\n",
     {},
     "c:\\Shared\\Data\\", "c:\\Shared\\Quotes\\", "$Tpocket/", true, true},
    {"alternate folders switched on but left blank",
     "[DataPath]\nUseAltDataPath=1\nAlternateDataPath=\nUseAltQuotePath=1\nAlternateQuotePath=  \n"
     "UseAltPocketPath=1\n",
     {},
     "$PData\\", "$PData\\", "$PData\\Pocket\\", false, false},
};

// The run folders lie under the pocket folder, named after the moment the folders were set.
void expectRunFolders(const TAppInfo& info) {
  // The pocket path is escaped because its backslashes and dots would otherwise act as regular
  // expression syntax. A run folder such as "2024315_93005\Backup\" fits: four digits, two groups
  // of one or two, an underscore and four to nine more.
  const QString pattern = QRegularExpression::escape(info.PocketPath) + R"(\d{4}\d{1,2}\d{1,2}_\d{4,9}\\%1\\$)";
  EXPECT_TRUE(QRegularExpression(pattern.arg("Backup")).match(info.RunBackupPath).hasMatch())
      << info.RunBackupPath.toStdString();
  EXPECT_TRUE(QRegularExpression(pattern.arg("Quotes")).match(info.RunQuotesPath).hasMatch())
      << info.RunQuotesPath.toStdString();
  // "Backup\" and "Quotes\" are both seven characters long, so chopping seven leaves the run
  // folder, which the two must share.
  EXPECT_EQ(info.RunBackupPath.chopped(7), info.RunQuotesPath.chopped(7));
  EXPECT_FALSE(QFileInfo::exists(platform::resolveCaseInsensitive(info.RunBackupPath)));  // nothing is created
}

}  // namespace

TEST(AppInfoFolders, FollowTheDefaultsAndTheUsersOverrides) {
  for (const FolderCase& c : kFolderCases) {
    SCOPED_TRACE(c.name);
    // Declared inside the loop so that no marker file or INI text of one case reaches the next.
    // The info object is declared later and so goes first.
    Sandbox box;
    writeText(box.ini, box.expand(c.ini));
    // Relies on writeText making the folders above the file, as nothing else here creates
    // program/Data or shared.
    for (const char* file : c.files) writeText(box.tmp.path() + file, "");

    const auto info = TAppInfo::Create();
    info->SetIniFileName(box.ini);
    const QString data = box.expand(c.data);
    EXPECT_EQ(info->AppPath, box.program);
    EXPECT_EQ(info->DataPath, data);
    EXPECT_EQ(info->UserPath, data + "User\\");
    EXPECT_EQ(info->QuotePath, box.expand(c.quote));
    EXPECT_EQ(info->PocketPath, box.expand(c.pocket));
    EXPECT_EQ(info->UsingAltQuotePath, c.altQuote);
    EXPECT_EQ(info->UsingAltPocketPath, c.altPocket);
    EXPECT_EQ(info->UserWinPath, box.windows);
    // Exactly five folders are published, in this order; UserPath and the run folders are not
    // among them.
    EXPECT_EQ(info->Paths().Values(), QStringList({"AppPath=" + info->AppPath, "UserWinPath=" + info->UserWinPath,
                                                   "DataPath=" + info->DataPath, "QuotePath=" + info->QuotePath,
                                                   "PocketPath=" + info->PocketPath}));
    expectRunFolders(*info);
  }
}

TEST_F(AppInfoTest, TheOverridesCountOnlyOnceTheIniFileIsNamed) {
  writeText(ini, expand("[DataPath]\nUseAltDataPath=1\nAlternateDataPath=$Tshared\\\n"
                        "[Preferences]\nUsingLookupPocket=1\n"));
  const auto info = TAppInfo::Create();
  // Before a file is named there are no preferences at all, so callers must expect null here, and
  // the folders are the defaults even though the INI file already lies on disk.
  EXPECT_EQ(info->Preferences(), nullptr);
  EXPECT_EQ(info->IniFileName, "");
  EXPECT_EQ(info->DataPath, program + "Data\\");
  EXPECT_FALSE(info->UsingLookupPocket);

  info->SetIniFileName(ini);
  ASSERT_NE(info->Preferences(), nullptr);
  EXPECT_EQ(info->GetIniFileName(), ini);
  EXPECT_EQ(info->Preferences()->IniFileName, ini);
  EXPECT_EQ(info->DataPath, tmp.path() + "shared\\");
  EXPECT_EQ(info->Paths().Value("DataPath"), tmp.path() + "shared\\");
  // Construction has already published the folders once. Five entries after the second pass show
  // that the list is filled anew rather than added to.
  EXPECT_EQ(info->Paths().Values().size(), 5);
  EXPECT_TRUE(info->UsingLookupPocket);

  // A second file replaces the preferences of the first.
  const QString other = tmp.file("other.ini");
  // An empty file is enough to bring back the defaults, which shows that neither the data folder
  // nor the lookup flag survives from the first file.
  writeText(other, "");
  info->SetIniFileName(other);
  EXPECT_EQ(info->DataPath, program + "Data\\");
  EXPECT_FALSE(info->UsingLookupPocket);
}

TEST_F(AppInfoTest, IsTheApplicationInformationOfTheRunWhileItLives) {
  RecordingInteraction screen;
  // Set before Create, because the cursor list starts with the cursor shown at that moment as its
  // single entry.
  screen.cursor = TScreenCursor::crHourGlass;
  int shared = 0;
  // Only the address counts: the integer is no database, and the pointer serves for comparison
  // alone, so it must not be dereferenced.
  auto* database = reinterpret_cast<TCBDatabase*>(&shared);
  SetDatabaseSource([database] { return database; });

  EXPECT_EQ(AppInfo(), nullptr);
  auto info = TAppInfo::Create();
  EXPECT_EQ(AppInfo(), info.get());
  EXPECT_EQ(info->Database(), database);
  EXPECT_EQ(info->CursorList().Stack().Count(), 1);
  EXPECT_EQ(info->CursorList().Stack().At(0), TScreenCursor::crHourGlass);
  EXPECT_EQ(info->LogPrefix(), "");
  EXPECT_EQ(info->LogList(), nullptr);
  EXPECT_EQ(info->Logger(), nullptr);
  info->Log("before the log starts");  // goes nowhere, raises nothing
  // Destroying the object takes it out of AppInfo(), so the global accessor yields null instead of
  // a dangling pointer.
  info.reset();
  EXPECT_EQ(AppInfo(), nullptr);
}

TEST_F(AppInfoTest, TakesTheSharedDatabaseUnlessGivenAnother) {
  const auto info = TAppInfo::Create();
  // Holds only while no database source is set, which the Sandbox destructor ensures after a test
  // that installed one.
  EXPECT_EQ(info->Database(), &TCBDatabase::GetDatabase());
}

namespace {

// A subclass whose overrides must take part in the construction.
class RecordingAppInfo : public TAppInfo {
 public:
  // Construction has two phases because a virtual call made in a C++ base constructor doesn't
  // reach the overrides of a derived class. Init therefore runs on the finished object, when calls
  // and the folder member already exist.
  static std::unique_ptr<RecordingAppInfo> Make(QString alternateLogFolder) {
    // The constructor is private, so std::make_unique could not call it; new works here inside the
    // class.
    std::unique_ptr<RecordingAppInfo> info(new RecordingAppInfo(std::move(alternateLogFolder)));
    info->Init();
    return info;
  }

  void CreateDatabase() override {
    calls << "CreateDatabase";
    if (!alternateLogFolder_.isEmpty()) {
      // Preferences are put in place in the first construction step, so they are known by the time
      // the log's folder is chosen.
      auto prefs = std::make_unique<TDataPathUserPreferences>(QString());
      prefs->AlternateLogFilePath = alternateLogFolder_;
      SetPreferences(std::move(prefs));
    }
    TAppInfo::CreateDatabase();
  }
  void InitializePaths() override {
    calls << "InitializePaths";
    TAppInfo::InitializePaths();
  }
  void SetDataFolders() override {
    calls << "SetDataFolders";
    TAppInfo::SetDataFolders();
  }
  void SetDataPath(const QString& path) override {
    calls << "SetDataPath " + path;
    TAppInfo::SetDataPath(path);
  }
  // Runs once the folders are known but before they are published: the recorded count of Paths is
  // still 0, and the value assigned here is the one that ends up in the list.
  void PathsSetHook() override {
    calls << "PathsSetHook UserWinPath=" + UserWinPath + " Paths=" + QString::number(Paths().Values().size());
    UserWinPath = "w:\\";  // a hook may still adjust what is published
  }

  QStringList calls;

 private:
  explicit RecordingAppInfo(QString alternateLogFolder) : alternateLogFolder_(std::move(alternateLogFolder)) {}
  QString alternateLogFolder_;
};

}  // namespace

TEST_F(AppInfoTest, ASubclassTakesPartInTheConstruction) {
  const auto info = RecordingAppInfo::Make(QString());
  // The sequence is part of the contract for subclasses: the database first, then the paths, whose
  // data folder arrives through SetDataPath, and the hook last.
  EXPECT_EQ(info->calls, QStringList({"CreateDatabase", "InitializePaths", "SetDataFolders",
                                      "SetDataPath " + program + "Data\\",
                                      "PathsSetHook UserWinPath=" + windows + " Paths=0"}));
  EXPECT_EQ(info->Paths().Value("UserWinPath"), "w:\\");
  EXPECT_EQ(AppInfo(), info.get());
}

TEST_F(AppInfoTest, TheLogLiesBesideTheProgramWithoutTheKelvorFolder) {
  const auto info = TAppInfo::Create();
  EXPECT_EQ(info->LogFileName, program + ownLog);
  // Looking for the log folder must not create one: home/drive_c is absent before and stays
  // absent, and the log falls back to the program folder.
  EXPECT_FALSE(QFileInfo::exists(home + "drive_c"));
}

TEST_F(AppInfoTest, TheLogLiesInKelvorLogsWhenTheKelvorFolderExists) {
  // Only Kelvor itself is made here; its Logs subfolder has to come from the construction.
  QDir().mkpath(home + "drive_c/Kelvor");
  const auto info = TAppInfo::Create();
  EXPECT_EQ(info->LogFileName, home + "drive_c/Kelvor/Logs/" + ownLog);
  EXPECT_TRUE(QFileInfo(home + "drive_c/Kelvor/Logs").isDir());
}

TEST_F(AppInfoTest, TheLogLiesInKelvorItselfWhenItsLogsFolderCannotBeMade) {
  // A plain file named Logs keeps a folder of that name from being made, while Kelvor exists as
  // its parent. The log then goes one level up.
  writeText(home + "drive_c/Kelvor/Logs", "a file in the way");
  const auto info = TAppInfo::Create();
  EXPECT_EQ(info->LogFileName, home + "drive_c/Kelvor/" + ownLog);
}

TEST_F(AppInfoTest, PreferencesMadeDuringConstructionPlaceTheLogInTheAlternateFolder) {
  QDir().mkpath(home + "drive_c/Kelvor");
  QDir().mkpath(tmp.path() + "logs");
  const auto info = RecordingAppInfo::Make("  " + tmp.path() + "logs ");
  EXPECT_EQ(info->Preferences()->AlternateLogFilePath, tmp.path() + "logs\\");  // trimmed, separator added
  // The preference ends in a backslash, but the log's path is given with a slash, in the form used
  // on disk.
  EXPECT_EQ(info->LogFileName, tmp.path() + "logs/" + ownLog);

  // An alternate folder that doesn't exist is neither used nor an error; the choice goes on to
  // Kelvor/Logs as if no alternate were set.
  const auto missing = RecordingAppInfo::Make(tmp.path() + "missing");
  EXPECT_EQ(missing->LogFileName, home + "drive_c/Kelvor/Logs/" + ownLog);
}

TEST_F(AppInfoTest, TheIniFilesAlternateLogFolderPlacesTheLogWhenItExists) {
  QDir().mkpath(tmp.path() + "Logs");
  writeText(ini, "[DataPath]\nAlternateLogFilePath=" + tmp.path() + "logs\n");  // found without regard to case
  const auto info = TAppInfo::Create();
  info->SetIniFileName(ini);
  // The INI file says "logs" and the disk "Logs"; the result carries the spelling on disk.
  EXPECT_EQ(info->LogFileName, tmp.path() + "Logs/" + ownLog);

  writeText(ini, "[DataPath]\nAlternateLogFilePath=" + tmp.path() + "nowhere\n");
  const auto other = TAppInfo::Create();
  other->SetIniFileName(ini);
  // No Kelvor folder exists in this test, so a missing alternate folder leads all the way back to
  // the program folder.
  EXPECT_EQ(other->LogFileName, program + ownLog);
}

TEST_F(AppInfoTest, TheLogStartsWithTheFoldersAndKeepsItsListShort) {
  writeText(ini, "[Preferences]\nLogListLength=3\nLogFlushInterval=0\n");
  auto info = TAppInfo::Create();
  info->SetIniFileName(ini);
  // The prefix has to be set before StartLogging, since the lines about the folders are logged
  // there and must already carry it.
  info->SetLogPrefix("WC: ");
  info->StartLogging();
  ASSERT_NE(info->LogList(), nullptr);
  EXPECT_EQ(info->LogList()->first(), "WC: Application Path: " + program);
  EXPECT_EQ(info->Logger()->FileName(), program + ownLog);
  info->Log("ZIZedo - App Log Start");
  for (int i = 1; i <= 10; ++i) info->Log(QString::number(i));
  // With LogListLength=3 the list ends up with four lines, not three: of the ten numbers logged, 7
  // to 10 remain, and the folder lines have gone from the list though not from the file.
  EXPECT_EQ(*info->LogList(), QStringList({"WC: 7", "WC: 8", "WC: 9", "WC: 10"}));
  info->StopLogging();
  info->Log("after the stop");
  EXPECT_FALSE(QFile::exists(program + ownLog));  // written once, at the end of the run
  // StopLogging only ends the taking of lines; the file appears when the object is destroyed, so
  // this must precede the reading below.
  info.reset();

  const QString text = readText(program + ownLog);
  EXPECT_TRUE(text.contains("WC: Data Path: " + program + "Data/"));  // shown as paths are written here
  EXPECT_TRUE(text.contains("WC: ZIZedo - App Log Start"));
  EXPECT_TRUE(text.contains("WC: 10\r\n"));
  EXPECT_FALSE(text.contains("after the stop"));
}

TEST_F(AppInfoTest, ATableDeclaringAForeignCodePageIsLoggedOnceAndStillRead) {
  const std::pair<const char*, char> tables[] = {
      {"OURS.DBF", 0x03}, {"NONE.DBF", 0x00}, {"ANSI.DBF", 0x57}, {"EAST.DBF", char(0xC8)}, {"ODD.DBF", char(0xEE)}};
  for (const auto& [file, driver] : tables) {
    ASSERT_EQ(xbase::createTable(tmp.path() + file, {{"NAME", 'C', 12, 0}}), 0);
    QByteArray bytes = readBytes(tmp.path() + file);
    // Byte 29 of a DBF header holds the language driver, which declares the code page. It is
    // patched after creation so that the five tables differ in nothing else.
    bytes[29] = driver;
    writeBytes(tmp.path() + file, bytes);
  }
  // Long enough that the notes about code pages are not pushed out of the list before they are
  // counted.
  writeText(ini, "[Preferences]\nLogListLength=100\n");
  auto info = TAppInfo::Create();
  info->SetIniFileName(ini);
  info->StartLogging();
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  // Each table is opened twice per round, by AddTable and again by Open, which makes four openings
  // in all for a single expected note.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [file, driver] : tables) {
      int id = 0;
      TCBTable& t = db->AddTable(file, tmp.path(), id, true);
      t.Append();
      t.PutString("NAME", QString::fromUtf8("Zoë €"));
      // Closing and reopening makes the text come back from the file, so both the writing and the
      // reading conversion are tested.
      t.Close();
      t.Open();
      t.First();
      EXPECT_EQ(t.GetString("NAME").trimmed(), QString::fromUtf8("Zoë €")) << file;
      db->RemoveTable(id);
    }
  }
  // The first three tables give no note; the other two appear in the order in which they were
  // first opened.
  const QStringList noted = info->LogList()->filter("declares");
  EXPECT_EQ(noted, QStringList({"CBTable - Open - " + tmp.path() +
                                    "EAST.DBF declares code page 1250 (language driver 0xC8); its text is read as "
                                    "Windows-1252",
                                "CBTable - Open - " + tmp.path() +
                                    "ODD.DBF declares an unknown code page (language driver 0xEE); its text is read "
                                    "as Windows-1252"}));
}
