// Files the program reads must be regular files: a FIFO, a folder, a device or a link to
// nothing is refused at once, naming it and saying what it is, and never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "TempFolder.h"
#include "platform/RegularFile.h"

namespace {

using platform::FileAccess;

// Looped over wherever a path is opened, so that a refusal and its wording are shown to be the
// same for each access. ReadWriteCreate alone differs, for a path where nothing exists.
const FileAccess kAccesses[] = {FileAccess::Read, FileAccess::ReadWrite, FileAccess::ReadWriteCreate};

}  // namespace

TEST(RegularFile, OnlyARegularFileIsOpenedForAnyAccess) {
  TempFolder tmp;
  const QString text = tmp.file("a.txt");
  {
    // The inner scope closes the file, which puts "hello" on disk before the opens below.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
  }
  const QString fifo = tmp.file("pipe");
  // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes here, so
  // an open that waited would hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(text, tmp.file("link.txt")));
  ASSERT_TRUE(QFile::link(tmp.file("absent"), tmp.file("dangling")));

  for (const QString& path : {text, tmp.file("link.txt")}) {
    SCOPED_TRACE(path.toStdString());
    for (const FileAccess access : kAccesses) EXPECT_TRUE(platform::openRegularFile(path, access));
    // Read after the path was opened with each access, so this also shows that neither ReadWrite
    // nor ReadWriteCreate empties an existing file.
    EXPECT_EQ(platform::readRegularFile(path).Bytes, QByteArray("hello"));
    EXPECT_TRUE(platform::notRegularFileReason(path).isEmpty());
  }
  // The two-argument arg() fills both places in one pass, giving for example "The file /dev/zero
  // cannot be read: it is a device, not a regular file".
  const QString refused = QStringLiteral("The file %1 cannot be read: %2");
  const struct {
    QString path;
    QString why;
    // True only where the path itself has no entry; a dangling link is an entry, so it is refused
    // but not missing.
    bool missing;
  } cases[] = {
      {fifo, refused.arg(fifo, "it is a FIFO (named pipe), not a regular file"), false},
      {tmp.path(), refused.arg(tmp.path(), "it is a folder, not a regular file"), false},
      {QStringLiteral("/dev/zero"), refused.arg("/dev/zero", "it is a device, not a regular file"), false},
      {tmp.file("dangling"), refused.arg(tmp.file("dangling"), "it is a link to " + tmp.file("absent") + ", which does not exist"),
       false},
      {tmp.file("none"), refused.arg(tmp.file("none"), "No such file or directory"), true},
  };
  for (const auto& [path, reason, missing] : cases) {
    SCOPED_TRACE(path.toStdString());
    for (const FileAccess access : kAccesses) {
      // Creating the file here would also spoil the checks after this loop, which expect the path
      // still to be missing.
      if (access == FileAccess::ReadWriteCreate && missing) continue;  // made: below
      const platform::RegularFile opened = platform::openRegularFile(path, access);
      EXPECT_FALSE(opened);
      EXPECT_EQ(opened.Message(), reason);
      EXPECT_EQ(opened.Missing(), missing);
      EXPECT_EQ(opened.Error(), missing ? ENOENT : 0) << "the system's error only where its words are the reason";
    }
    const platform::FileBytes bytes = platform::readRegularFile(path);
    EXPECT_FALSE(bytes.Read);
    EXPECT_EQ(bytes.Why, reason);
    EXPECT_EQ(bytes.Missing, missing);
    EXPECT_EQ(platform::notRegularFileReason(path), reason);
  }
  // A missing file is made; the end of a link to nothing never is.
  EXPECT_TRUE(platform::openRegularFile(tmp.file("none"), FileAccess::ReadWriteCreate));
  EXPECT_TRUE(QFile::exists(tmp.file("none")));
  // ReadWriteCreate was tried on the dangling link above; an ordinary creating open follows such a
  // link and would have made this file.
  EXPECT_FALSE(QFile::exists(tmp.file("absent")));
}

// The program's own files (temporary files, journals, locks) are made new or opened as
// themselves: never through a link, and never anything but a regular file of one name.
TEST(RegularFile, TheProgramsOwnFilesAreMadeNewAndNeverThroughALink) {
  using platform::OwnFile;
  TempFolder tmp;
  const QString letter = tmp.file("letter.txt");
  // Rewrites the whole letter, so damage done in one case cannot carry into the next. The ASSERT
  // leaves only the lambda, not the test.
  const auto writeLetter = [&] {
    QFile f(letter);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Dear agent");
  };
  // A letter that cannot be opened reads as empty, which then fails the comparison with "Dear
  // agent".
  const auto readLetter = [&] {
    QFile f(letter);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  const QString name = tmp.file("own.tmp");
  // Removing a link removes the link and not its target. The second call is for the folder case,
  // which QFile::remove does not delete.
  const auto clear = [&] {
    QFile::remove(name);
    QDir(name).removeRecursively();
  };
  // Each row puts something at `name` and gives the reason expected from each way of opening. Only
  // the hard link has different outcomes: Fresh puts a new file at the name, while Kept would
  // write into the letter itself and so refuses.
  const struct {
    const char* what;
    std::function<void()> make;
    QString fresh;  // why Fresh refuses; empty: made new
    QString kept;   // why Kept refuses; empty: opened
  } cases[] = {
      {"nothing", [] {}, "", ""},
      {"a regular file", [&] { QFile::copy(letter, name); }, "", ""},
      {"a hard link", [&] { ::link(QFile::encodeName(letter).constData(), QFile::encodeName(name).constData()); }, "",
       "it is a file with other names (a hard link), which the program never writes through"},
      {"a link to a file", [&] { QFile::link(letter, name); },
       "it is a symbolic link to " + letter + ", which the program never writes through",
       "it is a symbolic link to " + letter + ", which the program never writes through"},
      {"a link to nothing", [&] { QFile::link(tmp.file("absent"), name); },
       "it is a symbolic link to " + tmp.file("absent") + ", which the program never writes through",
       "it is a symbolic link to " + tmp.file("absent") + ", which the program never writes through"},
      {"a FIFO", [&] { ::mkfifo(QFile::encodeName(name).constData(), 0600); },
       "it is a FIFO (named pipe), not a regular file", "it is a FIFO (named pipe), not a regular file"},
      {"a folder", [&] { QDir().mkdir(name); }, "it is a folder, not a regular file",
       "it is a folder, not a regular file"},
  };
  for (const OwnFile how : {OwnFile::Fresh, OwnFile::Kept}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (how == OwnFile::Fresh ? ", fresh" : ", kept"));
      clear();
      writeLetter();
      c.make();
      const platform::RegularFile file = platform::openOwnFile(name, how);
      const QString& refused = how == OwnFile::Fresh ? c.fresh : c.kept;
      EXPECT_EQ(bool(file), refused.isEmpty());
      if (file) {
        ASSERT_EQ(::write(file.Descriptor(), "mine", 4), 4);
        // Fresh: empty, made new; Kept: the file as it was.
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const bool wasThere = std::string(c.what) == "a regular file";
        // Kept neither empties the file nor moves to its end: "mine" replaces the first four bytes
        // of the copied "Dear agent", which leaves "mine agent".
        EXPECT_EQ(f.readAll(), how == OwnFile::Kept && wasThere ? QByteArray("mine agent") : QByteArray("mine"));
      } else {
        EXPECT_EQ(file.Message(), QStringLiteral("The file %1 cannot be used: %2").arg(name, refused));
      }
      EXPECT_EQ(readLetter(), QByteArray("Dear agent")) << "what a link or another name leads to is untouched";
      // Both kinds of opening could create this target by following the link, so it is looked for
      // after every case.
      EXPECT_FALSE(QFileInfo::exists(tmp.file("absent")));
    }
  }
  // The last case leaves a folder at `name`.
  clear();
  // Unique names are made new too, with the suffix asked for.
  const platform::RegularFile a = platform::createUniqueFile(tmp.file("x"), ".tmp");
  // The same prefix and suffix are asked for while the first file still exists, so the names have
  // to differ in the part the function adds.
  const platform::RegularFile b = platform::createUniqueFile(tmp.file("x"), ".tmp");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a.Path(), b.Path());
  EXPECT_TRUE(a.Path().endsWith(".tmp"));
  EXPECT_TRUE(QFileInfo(a.Path()).isFile());
}
