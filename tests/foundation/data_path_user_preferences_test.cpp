/*
 * Loads preferences from an ini file and saves them back, comparing the file byte for byte. The
 * constructor just takes the file name; values are defaults until Load reads the file, and Save
 * writes the log keys alone. The tests cover a missing file, misplaced or unreadable values, and a
 * write that fails.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "FileBytes.h"
#include "QStringPrinter.h"
#include "TempFolder.h"
#include "foundation/ApplicationInformationError.h"
#include "foundation/DataPathUserPreferences.h"
#include "platform/IniFile.h"

namespace {

// The values differ from the defaults, so a key that was not read shows up. The flags use 1, 2 and
// -1 to cover different non-zero numbers.
const QByteArray kFullIni =
    "[Version Info]\r\nLocation=Front office\r\nUsingAdminApp=1\r\nToggleSPCredentials=-1\r\n"
    "\r\n[DataPath]\r\nUseAltDataPath=1\r\nAlternateDataPath=\\\\server\\wc\\Data\r\nUseAltQuotePath=2\r\n"
    "AlternateQuotePath=q:\\Quotes\\\r\nAlternateLogFilePath=c:\\Logs\r\nUseAltPocketPath=1\r\n"
    "AlternatePocketPath=p:\\Pocket\r\n"
    "\r\n[Preferences]\r\nUseAppLogFile=1\r\nLogListLength=250\r\nLogFlushInterval=5\r\nUsingLookupPocket=1\r\n";

}  // namespace

class DataPathUserPreferencesTest : public ::testing::Test {
 protected:
  // Must stay ahead of ini, whose initializer asks this folder for its path.
  TempFolder tmp;
  QString ini = tmp.file("kelvorwc.ini");
};

TEST_F(DataPathUserPreferencesTest, AMissingFileGivesEveryDefault) {
  TDataPathUserPreferences prefs(ini);
  prefs.Load();
  EXPECT_EQ(prefs.IniFileName, ini);
  EXPECT_EQ(prefs.Location, "");
  EXPECT_FALSE(prefs.UseAltDataPath);
  EXPECT_FALSE(prefs.UseAltQuotePath);
  EXPECT_FALSE(prefs.UseAltPocketPath);
  EXPECT_EQ(prefs.AlternateDataPath, "");
  EXPECT_EQ(prefs.AlternateQuotePath, "");
  EXPECT_EQ(prefs.AlternatePocketPath, "");
  EXPECT_EQ(prefs.AlternateLogFilePath, "");
  EXPECT_FALSE(prefs.UseAppLogFile);
  EXPECT_EQ(prefs.LogListLength, 1000);
  EXPECT_EQ(prefs.LogFlushInterval, 0);
  EXPECT_FALSE(prefs.UsingAdminApp);
  EXPECT_FALSE(prefs.ToggleSPCredentials);
  EXPECT_FALSE(prefs.UsingLookupPocket);
  EXPECT_FALSE(QFile::exists(ini));  // loading creates nothing
}

TEST_F(DataPathUserPreferencesTest, LoadReadsEveryKeyFromItsSection) {
  writeBytes(ini, kFullIni);
  TDataPathUserPreferences prefs(ini);
  prefs.Load();
  EXPECT_EQ(prefs.Location, "Front office");
  EXPECT_TRUE(prefs.UsingAdminApp);
  EXPECT_TRUE(prefs.ToggleSPCredentials);  // any non-zero number is true
  EXPECT_TRUE(prefs.UseAltDataPath);
  EXPECT_TRUE(prefs.UseAltQuotePath);
  EXPECT_EQ(prefs.AlternateDataPath, "\\\\server\\wc\\Data");
  EXPECT_EQ(prefs.AlternateQuotePath, "q:\\Quotes\\");
  EXPECT_EQ(prefs.AlternateLogFilePath, "c:\\Logs");
  EXPECT_TRUE(prefs.UseAltPocketPath);
  EXPECT_EQ(prefs.AlternatePocketPath, "p:\\Pocket");
  EXPECT_TRUE(prefs.UseAppLogFile);
  EXPECT_EQ(prefs.LogListLength, 250);
  EXPECT_EQ(prefs.LogFlushInterval, 5);
  EXPECT_TRUE(prefs.UsingLookupPocket);
}

TEST_F(DataPathUserPreferencesTest, KeysInTheWrongSectionOrWithBadValuesGiveTheirDefaults) {
  // Two keys stand in each other's sections, and LogListLength is not a number. The lookup goes by
  // section and key together, so all three fall back to their defaults.
  writeBytes(ini, "[Preferences]\r\nUseAltDataPath=1\r\nLogListLength=many\r\n[DataPath]\r\nLogFlushInterval=3\r\n");
  TDataPathUserPreferences prefs(ini);
  prefs.Load();
  EXPECT_FALSE(prefs.UseAltDataPath);
  EXPECT_EQ(prefs.LogListLength, 1000);
  EXPECT_EQ(prefs.LogFlushInterval, 0);
}

TEST_F(DataPathUserPreferencesTest, SaveWritesOnlyTheThreeLogKeys) {
  writeBytes(ini, kFullIni);
  TDataPathUserPreferences prefs(ini);
  prefs.Load();
  // These four changes, down to UsingLookupPocket, must not reach the file; the three log settings
  // after them must.
  prefs.AlternateDataPath = "d:\\Elsewhere";
  prefs.UseAltDataPath = false;
  prefs.Location = "Back office";
  prefs.UsingLookupPocket = false;
  prefs.UseAppLogFile = false;
  prefs.LogListLength = 40;
  prefs.LogFlushInterval = 0;
  prefs.Save();

  // The expected text is the original with three replacements, so any other altered byte, order or
  // line ending fails the comparison.
  const QByteArray expected =
      QByteArray(kFullIni).replace("UseAppLogFile=1", "UseAppLogFile=0")
          .replace("LogListLength=250", "LogListLength=40")
          .replace("LogFlushInterval=5", "LogFlushInterval=0");
  EXPECT_EQ(readBytes(ini), expected);
}

TEST_F(DataPathUserPreferencesTest, SaveToANewFileCreatesOnlyThePreferencesSection) {
  TDataPathUserPreferences prefs(ini);
  prefs.UseAltQuotePath = true;
  prefs.AlternateQuotePath = "q:\\";
  prefs.Save();
  // The alternate quote path set above is missing here because Save does not write it, and no
  // empty section is made for it.
  EXPECT_EQ(readBytes(ini), "[Preferences]\r\nUseAppLogFile=0\r\nLogListLength=1000\r\nLogFlushInterval=0\r\n");
}

TEST_F(DataPathUserPreferencesTest, AFailedSaveIsReportedAndKeepsTheFileWhole) {
  writeBytes(ini, kFullIni);
  TDataPathUserPreferences prefs(ini);
  prefs.Load();
  prefs.LogListLength = 7;
  // Makes the next ini write break off partway, which would leave a cut file if Save wrote
  // straight over the old one.
  platform::IniFile::FailNextWriteHalfway();
  try {
    prefs.Save();
    FAIL() << "the failed write was not reported";
  } catch (const EApplicationInformationError& e) {
    EXPECT_TRUE(e.Message().startsWith("The preferences could not be saved to " + ini)) << e.Message().toStdString();
  }
  // The earlier contents must survive the failure in full, including the old LogListLength of 250.
  EXPECT_EQ(readBytes(ini), kFullIni);

  writeBytes(tmp.file("plainfile"), "x");
  // plainfile is an ordinary file, so nothing can be created beneath it and the save has to raise.
  TDataPathUserPreferences nowhere(tmp.file("plainfile/kelvorwc.ini"));
  EXPECT_THROW(nowhere.Save(), EApplicationInformationError);
}
