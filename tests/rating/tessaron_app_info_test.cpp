/*
 * Works out where a run of the program keeps its folders, INI files, rate database and running
 * numbers, and checks them against a fresh temporary folder tree. The fixture points three
 * environment variables at that tree, and a test then writes INI files and creates the
 * application-info object. Settings are read while the object is created, so an INI file has to be
 * written first. The INI file's name depends on the program, so a short-lived probe object is
 * often created to learn it. UseFolders overrides the configured folders and comes before
 * OpenDatabase, after which numbers and customer tables are used.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FileBytes.h"
#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "foundation/CBTable.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rating/TessaronAppInfo.h"

namespace {

// The home, program and Windows folders of a run, in a fresh temporary folder.
class TessaronAppInfoTest : public ::testing::Test {
 protected:
  // The members are initialised before this body runs, so tmp, program and windows already hold
  // their paths here.
  TessaronAppInfoTest() {
    QDir().mkpath(program);
    qputenv("KELVOR_HOME", (tmp.path() + "home/").toLocal8Bit());
    qputenv("KELVOR_PROGRAM_DIR", program.toLocal8Bit());
    qputenv("KELVOR_WINDOWS_DIR", windows.toLocal8Bit());
  }
  // Clears the variables so that a later test in the same process does not inherit paths into a
  // folder that is about to go.
  ~TessaronAppInfoTest() override {
    qunsetenv("KELVOR_HOME");
    qunsetenv("KELVOR_PROGRAM_DIR");
    qunsetenv("KELVOR_WINDOWS_DIR");
  }
  // Fills in the placeholders of the case table. Both folders already end in a separator, so
  // "$PData\" becomes the program folder followed by "Data\", and "$PACORD\" is $P followed by
  // "ACORD\".
  QString expand(QString text) const {
    text.replace("$P", program);
    text.replace("$T", tmp.path());
    return text;
  }
  // The program's name without folder and extension.
  static QString programName(const TAppInfo& info) { return QFileInfo(info.ProgramFileName()).completeBaseName(); }

  // The folder must end in a separator, because the file name is appended directly. QFile::copy
  // does not overwrite, so copying twice into one folder fails. The assertion leaves just this
  // helper; the calling test runs on.
  void copyRateBook(const QString& folder) {
    QDir().mkpath(folder);
    const QDir source(QStringLiteral(KELVOR_PROGRAM_DATA));
    for (const QString& file : source.entryList({"*.dbf", "*.mdx"}, QDir::Files))
      ASSERT_TRUE(QFile::copy(source.filePath(file), folder + file));
  }

  RecordingInteraction interaction;
  TempFolder tmp;
  // Built from tmp, so tmp has to stay declared above these two paths.
  QString program = tmp.path() + "program/";
  QString windows = tmp.path() + "windows/";
};

// The texts are templates with $P and $T, passed through expand() before they are written or
// compared.
struct FolderCase {
  const char* name;
  const char* winIni;  // the program's INI file in the Windows folder
  const char* data;
  const char* quote;
  const char* acord;
  const char* formData;  // the folder whose formdata/ keeps the saved forms
};

// The form folder follows the quote folder, except where that is the program's own data folder;
// then it is the program folder. The last case reaches that folder by a detour and in other letter
// case, and still counts as the program's own. An added separator matches the path's style:
// "c:\Shared\Data" gains a backslash, "$Tquotes" a slash.
const FolderCase kFolderCases[] = {
    {"defaults", "", "$PData\\", "$PData\\", "$PACORD\\", "$P"},
    {"alternate data folder: the quote folder follows",
     "[DataPath]\nUseAltDataPath=1\nAlternateDataPath=$Tshared\\\n", "$Tshared\\", "$Tshared\\", "$PACORD\\",
     "$Tshared\\"},
    {"alternate data and quote folders",
     "[DataPath]\nUseAltDataPath=1\nAlternateDataPath=$Tshared\\\n[QuotePath]\nUseAltQuotePath=1\n"
     "AlternateQuotePath=$Tquotes\\\n",
     "$Tshared\\", "$Tquotes\\", "$PACORD\\", "$Tquotes\\"},
    {"alternate ACORD folder without its key is the quote folder",
     "[QuotePath]\nUseAltQuotePath=1\nAlternateQuotePath=$Tquotes\\\n[ACORDPath]\nUseAltACORDPath=1\n", "$PData\\",
     "$Tquotes\\", "$Tquotes\\", "$Tquotes\\"},
    {"alternate folders get their trailing separator",
     "[DataPath]\nUseAltDataPath=1\nAlternateDataPath= c:\\Shared\\Data \n[QuotePath]\nUseAltQuotePath=1\n"
     "AlternateQuotePath=$Tquotes\n[ACORDPath]\nUseAltACORDPath=1\nAlternateACORDPath=$Tforms\n",
     "c:\\Shared\\Data\\", "$Tquotes/", "$Tforms/", "$Tquotes/"},
    {"switched off", "[DataPath]\nUseAltDataPath=0\nAlternateDataPath=$Tshared\\\n[ACORDPath]\nUseAltACORDPath=0\n",
     "$PData\\", "$PData\\", "$PACORD\\", "$P"},
    {"switched on but blank", "[DataPath]\nUseAltDataPath=1\nAlternateDataPath=  \n", "$PData\\", "$PData\\",
     "$PACORD\\", "$P"},
    {"an alternate quote folder that names the program's own keeps its forms in the program folder",
     "[QuotePath]\nUseAltQuotePath=1\nAlternateQuotePath=$P../program/DATA\n", "$PData\\",
     "$P../program/DATA/", "$PACORD\\", "$P"},
};

TEST_F(TessaronAppInfoTest, FoldersFollowTheProgramsIniFileInTheWindowsFolder) {
  ASSERT_TRUE(QDir().mkpath(program + "Data"));
  for (const FolderCase& c : kFolderCases) {
    SCOPED_TRACE(c.name);
    // The name of the file depends on the program, so it is found first.
    QString winIni;
    {
      // The inner scope destroys the probe before the object under test is created, so the two do
      // not overlap.
      auto probe = TTessaronAppInfo::Create();
      winIni = probe->WinIniFileName;
    }
    // Written before the second Create, which reads the folder settings. The "defaults" case
    // therefore runs with an empty INI file, not with an absent one.
    writeText(winIni, expand(c.winIni));
    auto info = TTessaronAppInfo::Create();
    EXPECT_EQ(info->DataPath, expand(c.data));
    EXPECT_EQ(info->QuotePath, expand(c.quote));
    EXPECT_EQ(info->ACORDPath, expand(c.acord));
    EXPECT_EQ(info->FormDataPath(), expand(c.formData));
    EXPECT_EQ(info->Paths().Value("QuotePath"), info->QuotePath);
    EXPECT_EQ(info->QuoteDB->QuoteFolder(), info->QuotePath);
    // Removed so that the next case's probe does not start from this case's settings.
    QFile::remove(winIni);
  }
}

TEST_F(TessaronAppInfoTest, NamesItsIniFilesAndLoadsThePreferences) {
  QString iniName;
  {
    auto probe = TTessaronAppInfo::Create();
    iniName = probe->IniFileName;
    EXPECT_EQ(iniName, program + programName(*probe) + ".ini");
    EXPECT_EQ(probe->WinIniFileName, windows + programName(*probe) + ".ini");
    EXPECT_EQ(TessaronAppInfo(), probe.get());
    EXPECT_FALSE(probe->Integrate);
    EXPECT_FALSE(probe->NoProfile);
  }
  // The global pointer follows the object's lifetime and is null again once the probe has been
  // destroyed.
  EXPECT_EQ(TessaronAppInfo(), nullptr);
  // The preferences come from the INI file in the program folder, whereas the alternate folders
  // are read from the one in the Windows folder.
  writeText(iniName, "[Preferences]\nLogListLength=7\nLogFlushInterval=3\n");
  auto info = TTessaronAppInfo::Create();
  ASSERT_NE(info->Preferences(), nullptr);
  EXPECT_EQ(info->Preferences()->LogListLength, 7);
  EXPECT_EQ(info->Preferences()->LogFlushInterval, 3);
  EXPECT_EQ(info->GetIniFileName(), iniName);
}

TEST_F(TessaronAppInfoTest, OpensTheRateBookAndHandsOutNumbers) {
  copyRateBook(program + "Data/");
  // The blanks around the value are deliberate: ActiveState is expected to be "MA" without them.
  writeText(program + "Data/About.ini", "[Detail]\nActive_State= MA \n");
  auto info = TTessaronAppInfo::Create();
  info->OpenDatabase();
  ASSERT_NE(info->Database, nullptr);
  ASSERT_NE(info->AgencyProfile, nullptr);
  EXPECT_EQ(info->ActiveState, "MA");
  // copyRateBook brings no INI file, so both counters start without a stored number and first give
  // 1. Quotes and customers are counted separately.
  EXPECT_EQ(info->NextQuoteID(), 1);
  EXPECT_EQ(info->NextQuoteID(), 2);
  EXPECT_EQ(info->NextCustomerID(), 1);
  // Reads the file anew while info is still alive, which shows that the numbers are stored as they
  // are handed out.
  const platform::IniFile ini(info->QuotePath + "datainfo.ini");
  EXPECT_EQ(ini.ReadInteger("General", "LastQuoteID", 0), 2);
  EXPECT_EQ(ini.ReadInteger("General", "LastCustID", 0), 1);
  // The customer tables share the rate database, and it is the program's one database.
  EXPECT_EQ(&info->QuoteDB->GetCustDBO().CUSTGNRL->Database(), info->Database.get());
  // Qualified because the derived class's Database member hides the base-class method of the same
  // name.
  EXPECT_EQ(info->TAppInfo::Database(), info->Database.get());
}

// A tool names the folders outright: the rate book, the numbers and the customer tables
// come from them, whatever the INI files say.
TEST_F(TessaronAppInfoTest, FoldersGivenOutrightReplaceTheConfiguredOnes) {
  // Given without trailing separators, which UseFolders has to add.
  const QString data = tmp.path() + "rates", quotes = tmp.path() + "quotes";
  copyRateBook(data + "/");
  copyRateBook(quotes + "/");
  writeText(windows + programName(*TTessaronAppInfo::Create()) + ".ini",
            expand("[DataPath]\nUseAltDataPath=1\nAlternateDataPath=$Telsewhere\\\n"));
  auto info = TTessaronAppInfo::Create();
  // Called before OpenDatabase, so that the tables are opened in these folders. The number file
  // and the customer tables go with the quote folder, not with the rate data.
  info->UseFolders(data, quotes);
  EXPECT_EQ(info->DataPath, data + "/");
  EXPECT_EQ(info->QuotePath, quotes + "/");
  EXPECT_EQ(info->QuoteDB->QuoteFolder(), info->QuotePath);
  info->OpenDatabase();
  EXPECT_EQ(info->NextQuoteID(), 1);
  EXPECT_TRUE(QFileInfo::exists(quotes + "/datainfo.ini"));
  EXPECT_FALSE(QFileInfo::exists(data + "/datainfo.ini"));
  EXPECT_EQ(info->QuoteDB->GetCustDBO().CUSTGNRL->Path, quotes + "/");
  EXPECT_EQ(info->Paths().Value("QuotePath"), info->QuotePath);
}

// The recorder is not passed to info; the cursor requests reach the fixture's interaction member
// by themselves.
TEST_F(TessaronAppInfoTest, CursorFollowsTheRequests) {
  auto info = TTessaronAppInfo::Create();
  info->ShowHourglass();
  EXPECT_EQ(interaction.cursor, TScreenCursor::crHourGlass);
  info->RestoreCursor();
  EXPECT_EQ(interaction.cursor, TScreenCursor::crDefault);
}

}  // namespace
