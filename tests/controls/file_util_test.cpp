#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QProgressBar>
#include <sys/stat.h>

#include "FileBytes.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "controls/Abort.h"
#include "controls/BrowseFolderDlg.h"
#include "controls/HelpContext.h"
#include "controls/ModalRunner.h"
#include "controls/FileUtil.h"
#include "controls/ProgressList.h"
#include "controls/StreamError.h"

using namespace kit;

namespace {

// A file whose time lies well in the past, so a copy that keeps it is told apart.
QString makeOldFile(const TempFolder& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.file(name);
  writeBytes(path, bytes);
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadWrite));
  EXPECT_TRUE(f.setFileTime(QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7)), QFileDevice::FileModificationTime));
  return path;
}

QDateTime modified(const QString& path) { return QFileInfo(path).lastModified(); }

template <class E>
QString errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  return QStringLiteral("no error");
}

}  // namespace

TEST(FileUtil, PathRules) {
  struct Case {
    const char* in;
    const char* normal;
    const char* noBackslash;
  };
  const Case cases[] = {
      {"", "", ""},          {"c", "c:\\", "c"},           {"C:\\DATA", "C:\\DATA\\", "C:\\DATA"},
      {"C:", "C:", "C:"},    {"C:\\", "C:\\", "C:\\"},     {"C:\\DATA\\", "C:\\DATA\\", "C:\\DATA"},
      {"\\", "\\", "\\"},    {"/tmp/a", "/tmp/a/", "/tmp/a"}, {"/tmp/a/", "/tmp/a/", "/tmp/a"},
      {"ab", "ab\\", "ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormalDir(c.in), QString::fromLatin1(c.normal)) << c.in;
    EXPECT_EQ(RemoveBackSlash(c.in), QString::fromLatin1(c.noBackslash)) << c.in;
  }
  EXPECT_TRUE(ValidFileName("c:\\data\\a b.dbf"));
  for (const char* bad : {"", "a<b", "a>b", "a\"b", "a[b", "a]b", "a|b"}) EXPECT_FALSE(ValidFileName(bad)) << bad;
  EXPECT_TRUE(HasAny("abc", "xc"));
  EXPECT_FALSE(HasAny("abc", ""));
}

TEST(FileUtil, SizesNamesAndFolders) {
  TempFolder dir;
  writeBytes(dir.file("Five.txt"), "12345");
  EXPECT_EQ(GetFileSize(dir.file("five.TXT")), 5);  // found without regard to case
  EXPECT_EQ(GetFileSize(dir.file("none")), -1);
  EXPECT_EQ(GetFileSize(dir.path()), -1);
  EXPECT_TRUE(DirExists(dir.path()));
  EXPECT_FALSE(DirExists(dir.file("Five.txt")));
  EXPECT_EQ(ShortToLongFileName(dir.file("Five.txt")), dir.file("Five.txt"));
  EXPECT_EQ(LongToShortPath(dir.file("missing")), QString());

  EXPECT_TRUE(ForceDirectories(dir.path() + "x\\y/z\\"));
  EXPECT_TRUE(QFileInfo(dir.file("x/y/z")).isDir());
  // Short names are made too: the walk ends at the root, not at three characters.
  const QString saved = QDir::currentPath();
  QDir::setCurrent(dir.path());
  EXPECT_TRUE(ForceDirectories("a"));
  QDir::setCurrent(saved);
  EXPECT_TRUE(QFileInfo(dir.file("a")).isDir());
}

TEST(FileUtil, CopiesKeepTheSourceTimeAtEveryBufferBoundary) {
  TempFolder dir;
  for (int size : {0, 8191, 8192, 8193, 20000}) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char(i * 7);
    const QString source = makeOldFile(dir, QStringLiteral("src%1.bin").arg(size), bytes);
    const QString dest = dir.file(QStringLiteral("out/sub/dst%1.bin").arg(size));  // folders made on the way
    CopyFile(source, dest);
    EXPECT_EQ(readBytes(dest), bytes) << size;
    EXPECT_EQ(modified(dest), modified(source)) << size;
  }
  // A destination naming a folder receives the file under its own name.
  CopyFile(dir.file("src5.bin").replace("src5", "src0"), dir.file("out"));
  EXPECT_TRUE(QFileInfo::exists(dir.file("out/src0.bin")));
  // Only the copies are left: no temporary file beside them.
  EXPECT_EQ(QDir(dir.file("out/sub")).entryList(QDir::Files).size(), 5);
}

TEST(FileUtil, CopyFailuresNameTheFileAndLeaveTheDestinationAsItWas) {
  TempFolder dir;
  const QString source = makeOldFile(dir, "src.txt", "new contents");
  EXPECT_EQ(errorOf<EFOpenError>([&] { CopyFile(dir.file("missing.txt"), dir.file("d.txt")); }),
            "Cannot open file " + dir.file("missing.txt") + ": No such file or directory");

  // A copy onto itself, by any path to it, would empty it.
  EXPECT_EQ(errorOf<EFCreateError>([&] { CopyFile(source, dir.path() + "./SRC.TXT"); }),
            "Cannot create file " + dir.path() + "./SRC.TXT");
  EXPECT_EQ(readBytes(source), "new contents");

  // A read-only destination is refused unless overwriting read-only files is asked for.
  const QString locked = dir.file("locked.txt");
  writeBytes(locked, "old");
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadUser);
  EXPECT_EQ(errorOf<EFCreateError>([&] { CopyFile(source, locked); }), "Cannot create file " + locked);
  EXPECT_EQ(readBytes(locked), "old");
  CopyFileEx(source, locked, true, nullptr, false);
  EXPECT_EQ(readBytes(locked), "new contents");

  // A destination that cannot be created (its folder is a file) leaves nothing behind.
  EXPECT_EQ(errorOf<EFCreateError>([&] { CopyFile(source, dir.file("src.txt/x.txt")); }),
            "Cannot create file " + dir.file("src.txt/x.txt"));
}

TEST(FileUtil, ACopyFollowsALinkAndIsRefusedAtAFifoOrALinkToNothing) {
  TempFolder dir;
  const QString source = makeOldFile(dir, "src.txt", "new contents");
  writeBytes(dir.file("other/target.txt"), "old");
  ASSERT_TRUE(QFile::link("other/target.txt", dir.file("link.txt")));
  CopyFile(source, dir.file("link.txt"));
  EXPECT_EQ(QFile::symLinkTarget(dir.file("link.txt")), dir.file("other/target.txt"));
  EXPECT_EQ(readBytes(dir.file("other/target.txt")), "new contents");

  const QString fifo = dir.file("pipe.txt");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
  EXPECT_EQ(errorOf<EFCreateError>([&] { CopyFile(source, fifo); }), "Cannot create file " + fifo);
  EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
  ASSERT_TRUE(QFile::link("absent.txt", dir.file("dangling.txt")));
  EXPECT_EQ(errorOf<EFCreateError>([&] { CopyFile(source, dir.file("dangling.txt")); }),
            "Cannot create file " + dir.file("dangling.txt"));
  EXPECT_FALSE(QFileInfo::exists(dir.file("absent.txt")));
}

// A FIFO would hold the copy until something writes to it, a folder has no bytes to copy and
// a link to nothing is a file someone meant: each is refused as the source, saying what it
// is, and the destination is left as it was.
TEST(FileUtil, ACopyRefusesASourceThatIsNoRegularFileSayingWhatItIs) {
  TempFolder dir;
  const QString dest = makeOldFile(dir, "dest.txt", "old");
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("pipe")).constData(), 0644), 0);
  QDir().mkpath(dir.file("folder"));
  ASSERT_TRUE(QFile::link("absent.txt", dir.file("dangling")));
  const struct {
    const char* source;
    QString why;
  } cases[] = {
      {"pipe", "it is a FIFO (named pipe), not a regular file"},
      {"folder", "it is a folder, not a regular file"},
      {"dangling", "it is a link to " + dir.file("absent.txt") + ", which does not exist"},
  };
  for (const auto& c : cases) {
    const QString source = dir.file(QLatin1String(c.source));
    EXPECT_EQ(errorOf<EFOpenError>([&] { CopyFile(source, dest); }), "Cannot open file " + source + ": " + c.why);
    EXPECT_EQ(readBytes(dest), "old") << c.source;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList({"dangling", "dest.txt", "folder", "pipe"}));
}

TEST(FileUtil, ShellDialogCopyFailsSilently) {
  TempFolder dir;
  EXPECT_THROW(CopyFileEx(dir.file("missing"), dir.file("x"), false, nullptr, true), EAbort);
  writeBytes(dir.file("a.txt"), "a");
  CopyFileEx(dir.file("a.txt"), dir.file("b.txt"), false, nullptr, true);
  EXPECT_EQ(readBytes(dir.file("b.txt")), "a");
}

TEST(ProgressRegistry, ACopyDrivesAProgressBarByItsPropertyNames) {
  KIT_REQUIRE_WIDGETS();
  TempFolder dir;
  writeBytes(dir.file("big.bin"), QByteArray(20000, 'x'));
  QProgressBar bar;
  bar.setRange(5, 6);
  bar.setValue(6);
  CopyFile(dir.file("big.bin"), dir.file("copy.bin"), &bar);
  EXPECT_EQ(bar.maximum(), 20000);
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.value(), 0);  // back at the start when done

  struct OwnBar : QProgressBar {};  // a descendant uses its ancestor's entry
  OwnBar own;
  EXPECT_TRUE(SetProgressMax(&own, 50));
  EXPECT_TRUE(SetProgressValue(&own, 20));
  EXPECT_EQ(own.value(), 20);

  QLabel label;
  label.setText("keep");
  EXPECT_FALSE(SetProgressValue(&label, 3));
  EXPECT_FALSE(SetProgressMax(nullptr, 3));
  EXPECT_EQ(label.text(), "keep");

  // A later entry wins; a property name the class lacks answers false.
  TProgressList::Instance().Add(&QProgressBar::staticMetaObject, "maximum", "nosuch", "value");
  EXPECT_FALSE(SetProgressMin(&own, 1));
  EXPECT_TRUE(SetProgressMax(&own, 60));
  TProgressList::Instance().Add(&QProgressBar::staticMetaObject, "maximum", "minimum", "value");
}

TEST(FileUtil, FolderDialogChoosesAnExistingFolderAndOffersHelp) {
  KIT_REQUIRE_WIDGETS();
  TempFolder dir;
  QDir().mkpath(dir.file("pick/me"));
  int helpShown = 0;
  const auto savedHelp = SetHelpFunction([&](int context) { helpShown = context; });
  const auto savedRunner = SetModalRunner([&](QDialog& d) {
    auto& dialog = static_cast<QFileDialog&>(d);
    EXPECT_EQ(dialog.directory().absolutePath(), QDir(dir.file("pick")).absolutePath());
    QPushButton* help = dialog.findChild<QPushButton*>("btnHelp");
    EXPECT_NE(help, nullptr);
    if (help) help->click();
    dialog.setDirectory(dir.file("pick/me/"));
    return int(QDialog::Accepted);
  });
  QString folder = dir.file("pick");
  EXPECT_TRUE(BrowseDirectory(folder, "Destination", 42));
  EXPECT_EQ(folder, dir.file("pick/me"));  // no trailing separator
  EXPECT_EQ(helpShown, 42);

  SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  folder = "unchanged";
  EXPECT_FALSE(BrowseDirectory(folder, "Destination", 0));
  EXPECT_EQ(folder, "unchanged");
  TBrowseFolderDlg computers;
  computers.SetBrowseKind(TBrowseKind::bfComputers);
  EXPECT_FALSE(computers.Execute());
  SetModalRunner(savedRunner);
  SetHelpFunction(savedHelp);
}

TEST(FileUtil, AReadErrorMidCopyLeavesTheOldDestinationWhole) {
  TempFolder dir;
  const QString dest = dir.file("dest.txt");
  writeBytes(dest, "old");
  // The process's own memory file opens but cannot be read at its start.
  EXPECT_EQ(errorOf<EReadError>([&] { CopyFile("/proc/self/mem", dest); }), "Stream read error");
  EXPECT_EQ(readBytes(dest), "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"dest.txt"}));
}
