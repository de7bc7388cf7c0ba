/*
 * Checks the logger that gathers lines in memory and writes them to a file, the TAppLog around it
 * that also keeps a short list, and the choice of the log's folder. The first line logged brings a
 * block about the machine ahead of it, 13 lines in the file. Lines reach the disk when the logger
 * is destroyed, when Flush is called, or each time a set number has gathered, so several tests end
 * the logger's scope before reading the file. The fixture points the Windows folder into a
 * TempFolder to make the block predictable.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "TempFolder.h"
#include "foundation/AppLog.h"
#include "foundation/LogLocation.h"
#include "foundation/LoggerObj.h"
#include "platform/AtomicWrite.h"

namespace {

// Group 1 is the text after the stamp, which has a date, a time with milliseconds and one blank.
const QRegularExpression kStamped(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*)$)"));

QStringList fileLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromLatin1(f.readAll());
  // EXPECT is used because ASSERT returns without a value and so compiles only in a void function.
  EXPECT_TRUE(text.endsWith("\r\n"));
  // Cuts the last line end before splitting, which would otherwise add an empty line and spoil the
  // counts.
  text.chop(2);
  return text.split(QStringLiteral("\r\n"));
}

// The text of a stamped line; "<no stamp>" when the line carries none.
QString unstamped(const QString& line) {
  const auto m = kStamped.match(line);
  return m.hasMatch() ? m.captured(1) : QStringLiteral("<no stamp>");
}

std::optional<TNetworkIdentity> office() { return TNetworkIdentity{"AGENCY", "FRONTDESK", "mary"}; }

}  // namespace

class LoggerTest : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so tmp already has its folder here.
  void SetUp() override { qputenv("KELVOR_WINDOWS_DIR", (tmp.path() + "windows/").toLocal8Bit()); }
  void TearDown() override { qunsetenv("KELVOR_WINDOWS_DIR"); }

  // The caller owns the logger and thereby decides when the file is written: resetting or dropping
  // the pointer does it.
  std::unique_ptr<TLoggerObj> makeLogger(const QString& version = "2.1.0") {
    auto logger = std::make_unique<TLoggerObj>(TLogProgram{"/opt/kelvor/kelvorwc", version});
    logger->SetFileName(logFile);
    logger->SetNetworkSource(office);
    return logger;
  }

  // Must stay above logFile, whose initial value is taken from it; members are built in the order
  // of their declaration.
  TempFolder tmp;
  QString logFile = tmp.file("kelvorwc.log");
};

TEST_F(LoggerTest, DefaultsFollowTheProgram) {
  const TLoggerObj logger(TLogProgram{"/opt/kelvor/kelvorwc", ""});
  EXPECT_EQ(logger.FileName(), "/opt/kelvor/kelvorwc.log");
  EXPECT_EQ(TLoggerObj(TLogProgram{"/opt/kelvor/Prog.exe", ""}).FileName(), "/opt/kelvor/Prog.log");
  EXPECT_TRUE(logger.TimeStamps());
  EXPECT_TRUE(logger.Header());
  EXPECT_TRUE(logger.Active());
  EXPECT_EQ(logger.FlushInterval(), 0);
  EXPECT_EQ(logger.WinDir(), tmp.path() + "windows/");
  EXPECT_FALSE(logger.TempDir().isEmpty());
}

TEST_F(LoggerTest, EachLineCarriesDateAndTime) {
  auto logger = makeLogger();
  // Without this the machine block would come first, and Lines() would hold more than the three
  // logged texts.
  logger->SetHeader(false);
  logger->Log("WCDetail - CheckDate - Start");
  logger->Log("");
  logger->SetTimeStamps(false);
  logger->Log("plain");
  ASSERT_EQ(logger->Lines().size(), 3);
  EXPECT_EQ(unstamped(logger->Lines()[0]), "WCDetail - CheckDate - Start");
  EXPECT_EQ(logger->Lines()[1], "");  // an empty text gets no stamp
  EXPECT_EQ(logger->Lines()[2], "plain");
}

TEST_F(LoggerTest, TheFileStartsWithTheMachineBlock) {
  makeLogger()->Log("ZIZedo - App Log Start");  // destroyed at once: writes the file
  const QStringList lines = fileLines(logFile);
  // The 13 lines of the block and the one logged line.
  ASSERT_EQ(lines.size(), 14);
  const QStringList expected = {"",
                                "[MachineInfo]",
                                "---< MachineInfo >---",
                                "Application=/opt/kelvor/kelvorwc",
                                "ApplicationVersion=2.1.0",
                                "UserDomain=AGENCY",
                                "ComputerName=FRONTDESK",
                                "UserName=mary",
                                "WinDir=" + tmp.path() + "windows/",
                                "TempDir=" + QDir::tempPath(),
                                "---< MachineInfo >---",
                                "",
                                "[Log]"};
  EXPECT_EQ(lines.mid(0, 13), expected);
  EXPECT_EQ(unstamped(lines[13]), "ZIZedo - App Log Start");
}

TEST_F(LoggerTest, MissingNetworkInformationFallsBackToUnnamedValues) {
  {
    auto logger = makeLogger("");
    // Answers that no identity is known, which gives the notice and the three Unnamed values
    // instead of a failure.
    logger->SetNetworkSource([] { return std::optional<TNetworkIdentity>(); });
    logger->Log("x");
  }
  const QStringList lines = fileLines(logFile);
  EXPECT_TRUE(lines.contains("ApplicationVersion=UnknownVersion"));
  EXPECT_TRUE(lines.contains("Network information not available."));
  EXPECT_TRUE(lines.contains("UserDomain=UnnamedDomain"));
  EXPECT_TRUE(lines.contains("ComputerName=UnnamedComputer"));
  EXPECT_TRUE(lines.contains("UserName=UnnamedUser"));
}

TEST_F(LoggerTest, SystemIdentityNamesTheUser) {
  const QByteArray user = qgetenv("USER");
  qputenv("USER", "agent7");
  const auto id = SystemNetworkIdentity();
  // Put back before the checks, so that a failing ASSERT cannot leave agent7 behind for later
  // tests.
  qputenv("USER", user);
  ASSERT_TRUE(id.has_value());
  EXPECT_EQ(id->UserName, "agent7");
  // A full host name holds dots, so just its first part may be used.
  EXPECT_FALSE(id->ComputerName.contains('.'));
}

TEST_F(LoggerTest, WithIntervalZeroTheFileIsWrittenOnlyAtClose) {
  auto logger = makeLogger();
  for (int i = 0; i < 50; ++i) logger->Log(QString::number(i));
  EXPECT_FALSE(QFile::exists(logFile));
  // Destroying the logger is what writes the file here; 50 lines with interval 0 did not.
  logger.reset();
  const QStringList lines = fileLines(logFile);
  ASSERT_EQ(lines.size(), 13 + 50);
  EXPECT_EQ(unstamped(lines.last()), "49");
}

TEST_F(LoggerTest, AnIntervalRewritesTheWholeFileEveryNLines) {
  auto logger = makeLogger();
  // Has to be set before the first Log, because the block's own lines already count towards the
  // interval.
  logger->SetFlushInterval(5);
  // The machine block counts eleven lines (its first empty line does not): flushes after
  // its fifth and tenth; the first logged line is the twelfth.
  logger->Log("one");
  // The empty line and ten counted ones, the last a marker followed by an empty line.
  EXPECT_EQ(fileLines(logFile).size(), 12);
  // The last write came after the tenth counted line, so the block's eleventh and "one" are
  // waiting.
  EXPECT_EQ(logger->Counter(), 2);
  logger->Log("two");
  logger->Log("three");
  EXPECT_EQ(fileLines(logFile).size(), 12);
  logger->Log("four");  // fifth since the last write
  EXPECT_EQ(logger->Counter(), 0);
  const QStringList lines = fileLines(logFile);
  // The whole file is written again and not just added to: 13 lines of the block and four logged
  // ones.
  ASSERT_EQ(lines.size(), 17);
  EXPECT_EQ(unstamped(lines.last()), "four");
}

TEST_F(LoggerTest, AnInactiveLoggerAddsAndWritesNothing) {
  {
    auto logger = makeLogger();
    logger->SetActive(false);
    logger->Log("ignored");
    // Not even the machine block is added while the logger is inactive.
    EXPECT_TRUE(logger->Lines().isEmpty());
  }
  EXPECT_FALSE(QFile::exists(logFile));
}

TEST_F(LoggerTest, AFailedFlushKeepsTheLinesAndTheOldFile) {
  auto logger = makeLogger();
  logger->Log("first");
  ASSERT_TRUE(logger->Flush());
  const QStringList before = fileLines(logFile);
  logger->Log("second");
  // The failure is set after a first good Flush, so there is an old file that the broken write
  // could damage.
  platform::failNextAtomicWriteHalfway();
  EXPECT_FALSE(logger->Flush());
  EXPECT_EQ(fileLines(logFile), before);
  // No line was logged since the failed write, so finding "second" in the file shows that the
  // logger had kept it.
  EXPECT_TRUE(logger->Flush());
  EXPECT_EQ(unstamped(fileLines(logFile).last()), "second");
}

TEST_F(LoggerTest, DefaultSettingsWriteTheLogWhenTheProgramCloses) {
  {
    TAppLog log;
    log.SetPreferences(TLogPreferences{});
    log.StartLogging({logFile, "/opt/kelvor/", "/opt/kelvor/Data/", {"/opt/kelvor/kelvorwc", "2.1.0"}});
    log.Logger()->SetNetworkSource(office);
    log.Log("ZIZedo - App Log Start");
    // After this call Log has no effect, and so "after stop" is missing from the expected texts.
    log.StopLogging();  // at close, before the application information goes
    log.Log("after stop");
  }
  const QStringList lines = fileLines(logFile);
  ASSERT_FALSE(lines.isEmpty());
  QStringList texts;
  // Skips the 13 lines of the machine block. The blank line that ends the start information
  // carries no stamp and is taken as it is.
  for (const QString& line : lines.mid(13)) texts << (line.isEmpty() ? line : unstamped(line));
  EXPECT_EQ(texts, QStringList({"Application Path: /opt/kelvor/", "Data Path: /opt/kelvor/Data/",
                                "Log File Name: " + logFile, "", "ZIZedo - App Log Start"}));
}

TEST_F(LoggerTest, StartLoggingWarnsAboutAFlushInterval) {
  TAppLog log;
  // The first number is the length of the list in memory, the second the flush interval.
  log.SetPreferences(TLogPreferences{1000, 25});
  // Set before StartLogging, since the lines which that call logs carry the prefix too.
  log.LogPrefix = "P: ";
  log.StartLogging({logFile, "/a/", "/a/Data/", {"/a/kelvorwc", ""}});
  log.Logger()->SetNetworkSource(office);
  ASSERT_NE(log.LogList(), nullptr);
  EXPECT_EQ(log.Logger()->FlushInterval(), 25);
  // The warning follows the two paths and the log's file name at 0 to 2. It pushes the closing
  // blank line to 4, where just the prefix is left.
  EXPECT_EQ(log.LogList()->at(3), "P: WARNING: Log Flush Interval is set to 25.  Affects speed.");
  EXPECT_EQ(log.LogList()->at(4), "P: ");
}

TEST_F(LoggerTest, TheInMemoryListKeepsOneMoreThanItsLength) {
  TAppLog log;
  log.Log("before start");  // no list, no logger: nothing happens
  log.SetPreferences(TLogPreferences{3, 0});
  log.StartLogging({logFile, "/a/", "/a/Data/", {"/a/kelvorwc", ""}});
  log.Logger()->SetNetworkSource(office);
  for (int i = 1; i <= 10; ++i) log.Log(QString::number(i));
  // A length of 3 keeps four lines, and the oldest go first: the start information and "1" to "6"
  // have been dropped.
  EXPECT_EQ(*log.LogList(), QStringList({"7", "8", "9", "10"}));
}

TEST_F(LoggerTest, ANegativeListLengthKeepsOnlyTheNewestLine) {
  TAppLog log;
  // One more than -1 would be none at all, yet the newest line still stays.
  log.SetPreferences(TLogPreferences{-1, 0});
  log.StartLogging({logFile, "/a/", "/a/Data/", {"/a/kelvorwc", ""}});
  log.Logger()->SetNetworkSource(office);
  for (int i = 1; i <= 3; ++i) log.Log(QString::number(i));
  EXPECT_EQ(*log.LogList(), QStringList({"3"}));
}

TEST_F(LoggerTest, TheLogLiesInKelvorLogsWhenKelvorExists) {
  qputenv("KELVOR_HOME", tmp.path().toLocal8Bit());
  const QString app = tmp.path() + "program/";
  EXPECT_EQ(LogFileOwnName("/opt/kelvor/Prog.exe"), "Prog.log");
  // With no kelvor folder below the home, the log goes into the program's own folder.
  EXPECT_EQ(LogFileNameFor("/opt/kelvor/kelvorwc", app, ""), app + "kelvorwc.log");
  QDir(tmp.path()).mkpath("drive_c/kelvor");  // found without regard to case
  // A blank alternate folder counts as none given. Only drive_c/kelvor was made above, so the Logs
  // folder checked next was created by this call.
  EXPECT_EQ(LogFileNameFor("/opt/kelvor/kelvorwc", app, "  "), tmp.path() + "drive_c/kelvor/Logs/kelvorwc.log");
  EXPECT_TRUE(QFileInfo(tmp.path() + "drive_c/kelvor/Logs").isDir());
  // An alternate folder that exists wins; one that does not is ignored.
  QDir(tmp.path()).mkpath("alt");
  // Blanks around the path are removed and the closing separator is added.
  EXPECT_EQ(NormalizeAlternateLogFilePath("  c:\\Logs "), "c:\\Logs\\");
  EXPECT_EQ(LogFileNameFor("/opt/kelvor/kelvorwc", app, tmp.path() + "alt"), tmp.path() + "alt/kelvorwc.log");
  EXPECT_EQ(LogFileNameFor("/opt/kelvor/kelvorwc", app, tmp.path() + "missing"),
            tmp.path() + "drive_c/kelvor/Logs/kelvorwc.log");
  qunsetenv("KELVOR_HOME");
}
