// Files the program reads must be regular files: a FIFO, a folder, a device or a link to
// nothing is refused at once, naming it and saying what it is, and never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include <QFile>

#include "TempFolder.h"
#include "platform/RegularFile.h"

namespace {

using platform::FileAccess;

const FileAccess kAccesses[] = {FileAccess::Read, FileAccess::ReadWrite, FileAccess::ReadWriteCreate};

}  // namespace

TEST(RegularFile, OnlyARegularFileIsOpenedForAnyAccess) {
  TempFolder tmp;
  const QString text = tmp.file("a.txt");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
  }
  const QString fifo = tmp.file("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(text, tmp.file("link.txt")));
  ASSERT_TRUE(QFile::link(tmp.file("absent"), tmp.file("dangling")));

  for (const QString& path : {text, tmp.file("link.txt")}) {
    SCOPED_TRACE(path.toStdString());
    for (const FileAccess access : kAccesses) EXPECT_TRUE(platform::openRegularFile(path, access));
    EXPECT_EQ(platform::readRegularFile(path).Bytes, QByteArray("hello"));
    EXPECT_TRUE(platform::notRegularFileReason(path).isEmpty());
  }
  const QString refused = QStringLiteral("The file %1 cannot be read: %2");
  const struct {
    QString path;
    QString why;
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
  EXPECT_FALSE(QFile::exists(tmp.file("absent")));
}
