/*
 * Exercises the path, file, folder, version and shell helpers against real files and processes.
 * File tests work in a TempFolder and look at the disk afterwards, not just at the returned value.
 * Some tests change state that belongs to the whole process: environment variables, the
 * application version and the installed shell opener. The variables are cleared and the opener is
 * restored within the test that set them, while a version set by one test stays for the next.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "FileBytes.h"
#include "QStringPrinter.h"
#include "ScriptedDesktopOpener.h"
#include "TempFolder.h"
#include "foundation/Exception.h"
#include "foundation/FileUtils.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Shell.h"
#include "platform/AtomicWrite.h"

namespace {
// A file that cannot be opened gives a marker text, so a missing file is not mistaken for an empty
// one.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

TEST(FileUtils, Separators) {
  // The separator added follows the path: one with forward slashes gets a forward slash, and data,
  // which has neither kind, gets a backslash. An empty path stays empty, so it does not turn into
  // the root.
  struct Case { const char* path; bool ends; const char* added; } cases[] = {
      {"", false, ""},
      {"c:\\data", false, "c:\\data\\"},
      {"c:\\data\\", true, "c:\\data\\"},
      {"/tmp/x", false, "/tmp/x/"},
      {"/tmp/x/", true, "/tmp/x/"},
      {"data", false, "data\\"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EndsWithBackslash(c.path), c.ends) << c.path;
    EXPECT_EQ(AddBackslash(c.path), c.added) << c.path;
  }
}

TEST(FileUtils, StripFileExt) {
  // Only a dot in the last part of the path starts an extension, and only the last such dot:
  // x.tar.gz loses .gz, while the dot in the folder a.b is left alone.
  struct Case { const char* name; const char* stripped; } cases[] = {
      {"c:\\a.b\\x.dbf", "c:\\a.b\\x"}, {"c:\\a.b\\x", "c:\\a.b\\x"}, {"x.tar.gz", "x.tar"}, {"/a.b/c", "/a.b/c"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StripFileExt(c.name), c.stripped) << c.name;
}

TEST(FileUtils, ListFilesOfAnEmptyFolderGivesNoList) {
  TempFolder folder;
  // No match is reported as a null pointer and not as an empty list, so a caller has to test the
  // result before using it. A missing folder gives the same answer.
  EXPECT_EQ(ListFiles(folder.path(), "*.*"), nullptr);
  EXPECT_EQ(ListFiles(folder.path(), ""), nullptr);
  EXPECT_EQ(ListFiles(folder.path() + "missing\\", "*.*"), nullptr);
}

TEST(FileUtils, ListFilesMatchesWithoutRegardToCase) {
  TempFolder folder;
  ASSERT_TRUE(QDir(folder.path()).mkpath("Data/sub"));
  writeBytes(folder.file("Data/A.DBF"), "");
  writeBytes(folder.file("Data/b.dbf"), "");
  writeBytes(folder.file("Data/c.txt"), "");
  writeBytes(folder.file("Data/noext"), "");
  // A blank mask and *.* both match every file, even noext, which has no dot. The folder sub is in
  // none of the lists.
  struct Case { const char* mask; QStringList expected; } cases[] = {
      {"*.dbf", {"A.DBF", "b.dbf"}},
      {"*.DBF", {"A.DBF", "b.dbf"}},
      {"  ", {"A.DBF", "b.dbf", "c.txt", "noext"}},
      {"*.*", {"A.DBF", "b.dbf", "c.txt", "noext"}},
      {"?.txt", {"c.txt"}},
  };
  // The folder is named in another case and with Windows separators.
  const QString data = folder.path() + "DATA\\";
  for (const auto& c : cases) {
    auto names = ListFiles(data, c.mask);
    // Stops the test here, as the next line would dereference a null pointer.
    ASSERT_NE(names, nullptr) << c.mask;
    EXPECT_EQ(*names, c.expected) << c.mask;
  }
  EXPECT_EQ(ListFiles(data, "*.xyz"), nullptr);
  // The mask may name a folder below the one given.
  auto below = ListFiles(folder.path(), "data\\*.txt");
  ASSERT_NE(below, nullptr);
  EXPECT_EQ(*below, QStringList{"c.txt"});
}

TEST(FileUtils, CopyAndDelete) {
  TempFolder folder;
  writeBytes(folder.file("src.txt"), "new");
  writeBytes(folder.file("dst.txt"), "old contents");
  // The source is found although its name is given in another case, and the existing destination
  // is replaced.
  EXPECT_TRUE(CopyFileTo(folder.path() + "SRC.TXT", folder.path() + "dst.txt"));
  EXPECT_EQ(readFile(folder.file("dst.txt")), "new");
  EXPECT_FALSE(CopyFileTo(folder.path() + "none.txt", folder.path() + "x.txt"));
  EXPECT_FALSE(QFileInfo::exists(folder.file("x.txt")));

  EXPECT_TRUE(DeleteFileIfExists(folder.path() + "DST.txt"));
  EXPECT_FALSE(QFileInfo::exists(folder.file("dst.txt")));
  EXPECT_TRUE(DeleteFileIfExists(folder.path() + "dst.txt"));  // already gone: no error
}

TEST(FileUtils, AFailedCopyLeavesTheOldDestination) {
  TempFolder folder;
  writeBytes(folder.file("src.txt"), "new contents that do not arrive");
  writeBytes(folder.file("dst.txt"), "old contents");
  // Makes the next atomic write fail, so it has to come directly before the copy it is meant for.
  platform::failNextAtomicWriteHalfway();
  QString reason;
  EXPECT_FALSE(CopyFileTo(folder.path() + "src.txt", folder.path() + "dst.txt", &reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_EQ(readFile(folder.file("dst.txt")), "old contents");
  // The two files are the source and the old destination. Hidden files are counted too, so a
  // leftover under a dot name would show.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no copy left behind
}

TEST(FileUtils, TempFileIsCreatedWithThePrefix) {
  const QString name = GetTempFile("tvk");
  EXPECT_TRUE(QFileInfo(name).isFile());
  EXPECT_EQ(QFileInfo(name).size(), 0);
  EXPECT_TRUE(QFileInfo(name).fileName().startsWith("tvk"));
  EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
  // The first file still exists at this point, so the same prefix has to give another name.
  EXPECT_NE(GetTempFile("tvk"), name);
  QFile::remove(name);
  try {
    // Four characters are one over the limit; the message must repeat the prefix that was refused.
    GetTempFile("abcd");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "GetTempFile prefix can be a maximum of 3 characters: abcd");
  }
}

TEST(FileUtils, FoldersAndIdentity) {
  {
    // The documents folder is the home's, where the word-processor stand-in writes.
    TempFolder home;
    // The variable applies to the whole process, so it is removed again below. The checks between
    // use EXPECT, which goes on after a failure and so reaches the removal.
    qputenv("KELVOR_HOME", home.path().toLocal8Bit());
    EXPECT_EQ(GetMyDocumentsPath(), home.path() + "documents/");
    EXPECT_TRUE(QFileInfo(home.path() + "documents").isDir());
    qunsetenv("KELVOR_HOME");
  }
  qputenv("KELVOR_WINDOWS_DIR", "/tmp/kelvor-windows");
  // The folder was set without a closing separator and comes back with one.
  EXPECT_EQ(GetWindowsDirPath(), "/tmp/kelvor-windows/");
  qunsetenv("KELVOR_WINDOWS_DIR");

  const QRegularExpression guid("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
  const QString a = NewGuidString();
  EXPECT_TRUE(guid.match(a).hasMatch()) << a.toStdString();
  EXPECT_NE(a, NewGuidString());
}

TEST(FileUtils, VersionInfoOnlyForTheRunningProgram) {
  // The keys are numbered from 0 to 9; a number past the end gives an empty name.
  EXPECT_EQ(VersionInfoKey(0), "CompanyName");
  EXPECT_EQ(VersionInfoKey(2), "FileVersion");
  EXPECT_EQ(VersionInfoKey(9), "Comments");
  EXPECT_EQ(VersionInfoKey(10), "");
  QCoreApplication::setApplicationVersion("4.5.6");
  // On Linux /proc/self/exe leads to the running program. Its file version is answered from the
  // application version set above; another program's file gives an empty text.
  EXPECT_EQ(GetVersionInfoString("/proc/self/exe", 2), "4.5.6");
  EXPECT_EQ(GetVersionInfoString("/proc/self/exe", 0), "");
  EXPECT_EQ(GetVersionInfoString("/bin/sh", 2), "");
  EXPECT_EQ(GetVersionInfoString("/no/such/file", 2), "");
}

TEST(FileUtils, TheRunningProgramAnswersTheProjectsVersion) {
  QFile project(QStringLiteral(KELVOR_SOURCE_DIR "/CMakeLists.txt"));
  ASSERT_TRUE(project.open(QIODevice::ReadOnly));
  // Takes the version from the project line of CMakeLists.txt, so the test needs no change when
  // that number is raised.
  const QRegularExpressionMatch declared =
      QRegularExpression(R"(project\(\w+ VERSION ([0-9.]+))").match(QString::fromUtf8(project.readAll()));
  ASSERT_TRUE(declared.hasMatch());
  // Without this call the application version could still be the 4.5.6 of the test above.
  SetProgramVersion();
  EXPECT_EQ(GetVersionInfoString("/proc/self/exe", 2), declared.captured(1));
  EXPECT_EQ(QCoreApplication::applicationVersion(), declared.captured(1));
}

TEST(Shell, RunAndWaitGivesTheExitCode) {
  EXPECT_EQ(RunAndWait("true"), 0);
  // The quotes keep exit 3 together as one argument for sh. A program's own exit code is passed
  // through, and -1 means that nothing could be started.
  EXPECT_EQ(RunAndWait("sh -c \"exit 3\""), 3);
  EXPECT_EQ(RunAndWait("/no/such/program"), -1);
  EXPECT_EQ(RunAndWait(""), -1);

  TempFolder folder;
  EXPECT_EQ(RunAndWait("sh -c \"echo done > '" + folder.file("out.txt") + "'\""), 0);
  EXPECT_EQ(readFile(folder.file("out.txt")), "done\n");
}

TEST(Shell, OpeningAMissingFileReportsFileNotFound) {
  TempFolder folder;
  EXPECT_EQ(ShellOpen(folder.path() + "missing.pdf", "", "", SW_SHOWNORMAL), 2);
}

TEST(Shell, AnInstalledOpenerTakesEveryCallUntilTheDesktopsIsRestored) {
  TempFolder folder;
  QStringList opened;
  // SetShellOpener hands back the opener that was in place, which is empty while the desktop's own
  // is in use.
  const ShellOpener previous = SetShellOpener([&](const QString& file, const QString& parameters,
                                                  const QString& where, int show) {
    opened << file + "|" + parameters + "|" + where + "|" + QString::number(show);
    return 33;
  });
  EXPECT_FALSE(previous);
  EXPECT_EQ(ShellOpen("http://example.com/", "", "", SW_SHOWNORMAL), 33);
  EXPECT_EQ(ShellOpen(folder.path() + "missing.pdf", "-x", "/tmp", SW_HIDE), 33);
  // SW_SHOWNORMAL arrives as 1 and SW_HIDE as 0. The missing file reaches the opener as well, so
  // with one installed ShellOpen does not refuse it first.
  EXPECT_EQ(opened, QStringList({"http://example.com/|||1", folder.path() + "missing.pdf|-x|/tmp|0"}));
  // An empty function brings back the desktop's opener, and the call returns the one installed
  // above. The missing file then gives 2 again.
  EXPECT_TRUE(SetShellOpener({}));
  EXPECT_EQ(ShellOpen(folder.path() + "missing.pdf", "", "", SW_SHOWNORMAL), 2);
}

// The desktop's opener as it ends: at once with a failure (no program for the kind of
// file), at once with success, or still running when the wait is over (a program it runs
// in the foreground), which counts as opened. The program waits in its event loop.
TEST(Shell, TheDesktopOpenersExitWithinTheWaitDecidesWhetherItOpened) {
  // QCoreApplication keeps a reference to argc and uses argv, so both are declared before it and
  // outlive it.
  int argc = 1;
  char name[] = "file_utils_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  TempFolder folder;
  const QString document = folder.file("quote.pdf");
  writeBytes(document, "%PDF-1.4\n");
  const QString address = QStringLiteral("https://example.test/rates");
  struct Case {
    QByteArray body;
    int result;
  };
  // As with the Windows call, a result above 32 means opened: 42 for success and 31 for failure.
  // The script that kills itself ends by a signal, with no exit code of its own, and counts as a
  // failure.
  for (const Case& c : {Case{"exit 3", 31}, Case{"exit 4", 31}, Case{"kill -9 $$", 31}, Case{"exit 0", 42}}) {
    SCOPED_TRACE(c.body.toStdString());
    // A new opener for each case starts with an empty record, so opened() lists just this case's
    // two calls.
    ScriptedDesktopOpener opener(c.body);
    EXPECT_EQ(ShellOpen(document, "", "", SW_SHOWNORMAL), c.result);
    EXPECT_EQ(ShellOpen(address, "", "", SW_SHOWNORMAL), c.result);
    EXPECT_EQ(opener.opened(), QStringList({document, address}));
  }
  // Still running after the wait: opened, and stopped with the program.
  ScriptedDesktopOpener foreground("exec sleep 30");
  EXPECT_EQ(ShellOpen(document, "", "", SW_SHOWNORMAL), 42);
  EXPECT_EQ(foreground.opened(), QStringList{document});
}
