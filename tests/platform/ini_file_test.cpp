/*
 * Exercises INI reading and writing against real files in a temporary folder, comparing both what
 * the object answers and the exact bytes on disk. A write through IniFile reaches the disk before
 * the call returns, while MemIniFile holds its changes until UpdateFile. Tests therefore open a
 * second object on the same path, or read the raw bytes, to see what was really stored.
 * FailNextWriteHalfway is armed just before the write that is meant to fail, and the write after
 * that one goes through again.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FileBytes.h"
#include "TempFolder.h"
#include "platform/IniFile.h"

using namespace platform;

class IniFileTest : public ::testing::Test {
 protected:
  TempFolder tmp;
  // Built from tmp, so it must stay declared after it: members are initialised in declaration
  // order.
  QString path = tmp.file("Test.ini");
};

TEST_F(IniFileTest, ValuesRoundTripThroughTheFile) {
  {
    IniFile ini(path);
    EXPECT_TRUE(ini.WriteString("General", "Name", "Acme Agency"));
    EXPECT_TRUE(ini.WriteInteger("General", "LastQuoteID", 41));
    EXPECT_TRUE(ini.WriteBool("Preferences", "NoTitle", true));
    EXPECT_TRUE(ini.WriteBool("Preferences", "PrintWaiver", false));
    EXPECT_TRUE(ini.WriteString("General", "LastQuoteID", "42"));  // replaced in place
  }
  // A new file gets CRLF line ends, a blank line between sections but none after the last, and
  // booleans stored as 1 and 0.
  EXPECT_EQ(readBytes(path), QByteArray("[General]\r\nName=Acme Agency\r\nLastQuoteID=42\r\n\r\n"
                                        "[Preferences]\r\nNoTitle=1\r\nPrintWaiver=0\r\n"));
  const IniFile ini(path);
  // The stored values are looked up with defaults that differ from them, so a lookup that missed
  // because of the changed case would show up as the default.
  EXPECT_EQ(ini.ReadString("GENERAL", "name", "x"), "Acme Agency");
  EXPECT_EQ(ini.ReadInteger("general", "LASTQUOTEID", 0), 42);
  EXPECT_TRUE(ini.ReadBool("preferences", "notitle", false));
  EXPECT_FALSE(ini.ReadBool("Preferences", "PrintWaiver", true));
  EXPECT_EQ(ini.ReadString("General", "Missing", "fallback"), "fallback");
  EXPECT_EQ(ini.ReadString("NoSuchSection", "Name", "fallback"), "fallback");
  EXPECT_EQ(ini.ReadInteger("General", "Missing", 30), 30);
  EXPECT_TRUE(ini.ReadBool("General", "Missing", true));
  // Falling back to a default is no error, so the missing keys above leave the status alone.
  EXPECT_EQ(ini.LastStatus(), IniFile::Status::Ok);
}

TEST_F(IniFileTest, NumbersAndBooleansAreReadLikeTheSystemReadsThem) {
  struct Case {
    const char* text;
    int integer;   // read with default -1
    bool boolean;  // read with default false
  };
  // Hexadecimal is taken with 0x or $: 0x1F is 16 + 15 = 31. A boolean follows the integer,
  // nonzero being true, so -7 and 2 are true while the word "true" is no number and gives the
  // default. 99999999999 is too large for a 32-bit int and gives the default, not a wrapped value.
  const Case cases[] = {
      {"42", 42, true},   {" -7 ", -7, true},  {"0", 0, false},     {"2", 2, true},
      {"0x1F", 31, true}, {"$10", 16, true},   {"+5", 5, true},     {"abc", -1, false},
      {"true", -1, false}, {"", -1, false},    {"4.5", -1, false},  {"99999999999", -1, false},
  };
  IniFile ini(path);
  for (const Case& c : cases) {
    ASSERT_TRUE(ini.WriteString("S", "K", QString::fromLatin1(c.text)));
    EXPECT_EQ(ini.ReadInteger("S", "K", -1), c.integer) << c.text;
    EXPECT_EQ(ini.ReadBool("S", "K", false), c.boolean) << c.text;
  }
  // A value that is no number gives the default either way.
  ASSERT_TRUE(ini.WriteString("S", "K", "yes"));
  EXPECT_TRUE(ini.ReadBool("S", "K", true));
}

TEST_F(IniFileTest, SectionsAndKeysKeepTheirFileOrder) {
  writeBytes(path,
             "; installed by setup\n[Zeta]\nb=2\na=1\nc = 3 \n[alpha]\nx=\"quoted\"\ny='single'\nz=\"half\n"
             "[Middle]\n");
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadSections(), QStringList({"Zeta", "alpha", "Middle"}));
  EXPECT_EQ(ini.ReadSection("zeta"), QStringList({"b", "a", "c"}));
  // Blanks around the name and the value are dropped: "c = 3 " comes back as "c=3".
  EXPECT_EQ(ini.ReadSectionValues("ZETA"), QStringList({"b=2", "a=1", "c=3"}));
  // One pair of matching quotes is dropped, as the system's reader does.
  EXPECT_EQ(ini.ReadString("Alpha", "x", ""), "quoted");
  EXPECT_EQ(ini.ReadString("Alpha", "y", ""), "single");
  // An opening quote without its partner is part of the value and stays.
  EXPECT_EQ(ini.ReadString("Alpha", "z", ""), "\"half");
  EXPECT_TRUE(ini.SectionExists("middle"));
  EXPECT_FALSE(ini.SectionExists("Other"));
  EXPECT_TRUE(ini.ValueExists("ALPHA", "X"));
  EXPECT_FALSE(ini.ValueExists("Alpha", "w"));
  // An empty section and an absent one both list no keys; SectionExists is what tells them apart.
  EXPECT_TRUE(ini.ReadSection("Middle").isEmpty());
  EXPECT_TRUE(ini.ReadSection("Other").isEmpty());
}

TEST_F(IniFileTest, LineEndsCommentsAndWindows1252Text) {
  writeBytes(path, "[A]\r\n; keep me\r\nName=Caf\xe9\r\n[B]\nk=v\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("A", "Name", ""), QString::fromUtf8("Café"));
  EXPECT_EQ(ini.ReadString("B", "k", ""), "v");
  // The file mixes line ends. Rewriting it settles on CRLF throughout and puts a blank line before
  // [B], but keeps the comment line.
  EXPECT_TRUE(ini.WriteString("B", "Price", QString::fromUtf8("€5 “net”")));
  // The literal is split after \x80 because a hex escape swallows every hex digit that follows, so
  // the 5 would become part of it.
  EXPECT_EQ(readBytes(path), QByteArray("[A]\r\n; keep me\r\nName=Caf\xe9\r\n\r\n[B]\r\nk=v\r\nPrice=\x80"
                                        "5 \x93net\x94\r\n"));
  // A file written with bare line feeds keeps them.
  writeBytes(path, "[A]\nName=x\n");
  IniFile unix(path);
  EXPECT_TRUE(unix.WriteString("A", "Id", "7"));
  EXPECT_EQ(readBytes(path), QByteArray("[A]\nName=x\nId=7\n"));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyRewriteTheFile) {
  {
    IniFile ini(path);
    ASSERT_TRUE(ini.WriteString("One", "a", "1"));
    ASSERT_TRUE(ini.WriteString("One", "b", "2"));
    ASSERT_TRUE(ini.WriteString("Two", "c", "3"));
    EXPECT_TRUE(ini.DeleteKey("one", "A"));
    EXPECT_TRUE(ini.EraseSection("TWO"));
    EXPECT_TRUE(ini.DeleteKey("None", "a"));  // nothing to do is no failure
    EXPECT_TRUE(ini.EraseSection("None"));
  }
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadSections(), QStringList({"One"}));
  EXPECT_EQ(ini.ReadSectionValues("One"), QStringList({"b=2"}));
}

TEST_F(IniFileTest, InMemoryCopyWritesOnlyOnUpdateFile) {
  writeBytes(path, "[General]\nLastCustID=7\n");
  MemIniFile mem(path);
  EXPECT_TRUE(mem.WriteInteger("General", "LastCustID", 8));
  EXPECT_TRUE(mem.WriteString("New", "k", "v"));
  EXPECT_EQ(mem.ReadInteger("General", "LastCustID", 0), 8);
  // A separate object reads the disk, which still holds 7 while the copy in memory says 8.
  EXPECT_EQ(IniFile(path).ReadInteger("General", "LastCustID", 0), 7);
  ASSERT_TRUE(mem.UpdateFile());
  const IniFile disk(path);
  EXPECT_EQ(disk.ReadInteger("General", "LastCustID", 0), 8);
  EXPECT_EQ(disk.ReadString("New", "K", ""), "v");
}

TEST_F(IniFileTest, ChangesByAnotherWriterAreKept) {
  // Both objects are opened before either writes, so first has not seen FromSecond when it is
  // built. Writing back only what it knew then would lose that key.
  IniFile first(path);
  IniFile second(path);
  ASSERT_TRUE(second.WriteString("General", "FromSecond", "2"));
  ASSERT_TRUE(first.WriteString("General", "FromFirst", "1"));
  const IniFile disk(path);
  EXPECT_EQ(disk.ReadSectionValues("General"), QStringList({"FromSecond=2", "FromFirst=1"}));
}

TEST_F(IniFileTest, NamesAndValuesThatWouldBreakTheFileAreRefused) {
  writeBytes(path, "[S]\nk=v\n");
  IniFile ini(path);
  // Stored as a line, this would be "a=b=x" and the name could not be told from the value.
  // Likewise a bracket would end the section header early, and a line feed would split the value
  // over two lines.
  EXPECT_FALSE(ini.WriteString("S", "a=b", "x"));
  EXPECT_FALSE(ini.WriteString("S", "", "x"));
  EXPECT_FALSE(ini.WriteString("S]", "k", "x"));
  EXPECT_FALSE(ini.WriteString("S", "k", "two\nlines"));
  EXPECT_EQ(ini.LastStatus(), IniFile::Status::InvalidName);
  EXPECT_FALSE(ini.ErrorString().isEmpty());
  EXPECT_EQ(readBytes(path), QByteArray("[S]\nk=v\n"));
}

TEST_F(IniFileTest, AFailedWriteLeavesTheOldFileWholeAndSaysSo) {
  const QByteArray original("[Agency Info]\r\nName=Acme\r\nCity=Boston\r\n");
  writeBytes(path, original);
  IniFile ini(path);
  // The new value is longer than the old one, so a write cut short in the file itself would damage
  // the original bytes.
  IniFile::FailNextWriteHalfway();
  EXPECT_FALSE(ini.WriteString("Agency Info", "Name", "A much longer agency name than before"));
  EXPECT_EQ(ini.LastStatus(), IniFile::Status::WriteError);
  EXPECT_TRUE(ini.ErrorString().contains("Unable to write to"));
  EXPECT_EQ(readBytes(path), original);
  // The object still mirrors the file, and no temporary file is left behind.
  EXPECT_EQ(ini.ReadString("Agency Info", "Name", ""), "Acme");
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Test.ini"}));
  // The next write goes through.
  ini.ClearStatus();
  EXPECT_TRUE(ini.WriteString("Agency Info", "Zip", "02110"));
  // Name is still Acme: the change that failed is not carried along by the next successful write.
  EXPECT_EQ(IniFile(path).ReadSectionValues("Agency Info"), QStringList({"Name=Acme", "City=Boston", "Zip=02110"}));
}

TEST_F(IniFileTest, AFailedUpdateOfTheInMemoryCopyKeepsItsChanges) {
  writeBytes(path, "[General]\nLastQuoteID=1\n");
  MemIniFile mem(path);
  mem.WriteInteger("General", "LastQuoteID", 2);
  IniFile::FailNextWriteHalfway();
  EXPECT_FALSE(mem.UpdateFile());
  EXPECT_EQ(readBytes(path), QByteArray("[General]\nLastQuoteID=1\n"));
  // Unlike IniFile, which falls back to the file's contents, the in-memory copy keeps the pending
  // 2, so calling UpdateFile again is enough to store it.
  EXPECT_EQ(mem.ReadInteger("General", "LastQuoteID", 0), 2);
  EXPECT_TRUE(mem.UpdateFile());
  EXPECT_EQ(IniFile(path).ReadInteger("General", "LastQuoteID", 0), 2);
}

TEST_F(IniFileTest, ABareNameLiesInTheWindowsFolderAndPathsIgnoreCase) {
  // This sets the folder in which a bare file name is placed.
  qputenv("KELVOR_WINDOWS_DIR", tmp.path().toLocal8Bit());
  {
    IniFile ini("TVKWC.ini");
    EXPECT_EQ(ini.FileName(), tmp.path() + "TVKWC.ini");
    EXPECT_TRUE(ini.WriteBool("General", "Use2003MAAppNot2007", true));
  }
  EXPECT_TRUE(QFile::exists(tmp.file("TVKWC.ini")));
  EXPECT_TRUE(IniFile("tvkwc.INI").ReadBool("General", "Use2003MAAppNot2007", false));
  QDir(tmp.path()).mkpath("Data");
  writeBytes(tmp.file("Data/About.ini"), "[Detail]\nActive_Broker=5\n");
  // The folder, the file name and the separator all differ from how the file was made, yet the
  // path must reach Data/About.ini; the default of 1 would betray a miss.
  EXPECT_EQ(IniFile(tmp.path() + "DATA\\about.INI").ReadInteger("Detail", "Active_Broker", 1), 5);
  // The environment belongs to the whole process, so a variable left set would steer bare names in
  // later tests.
  qunsetenv("KELVOR_WINDOWS_DIR");
}

TEST_F(IniFileTest, AMissingFileReadsAsEmptyAndIsCreatedOnWrite) {
  // Neither the Quotes folder nor the file exists yet, so the write has to create both.
  const QString nested = tmp.path() + "Quotes/datainfo.ini";
  IniFile ini(nested);
  EXPECT_TRUE(ini.ReadSections().isEmpty());
  EXPECT_EQ(ini.LastStatus(), IniFile::Status::Ok);
  EXPECT_TRUE(ini.WriteInteger("General", "LastCustID", 1));
  EXPECT_EQ(IniFile(nested).ReadInteger("General", "LastCustID", 0), 1);
}

TEST_F(IniFileTest, ProtectedQuotesReadBackExactly) {
  IniFile ini(path);
  // The reader drops one pair of matching quotes, so unprotected "a","b" would lose its outer two.
  // The lone quote is the edge case where the first and last character are the same one.
  for (const QString& value : {QString("\"quoted\""), QString("'single'"), QString("\"a\",\"b\""), QString("plain"),
                              QString("\"open"), QString("\"")}) {
    ASSERT_TRUE(ini.WriteString("S", "K", protectQuotes(value)));
    EXPECT_EQ(IniFile(path).ReadString("S", "K", ""), value) << value.toStdString();
  }
}
