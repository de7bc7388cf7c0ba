// Files named for reading must be regular files: a FIFO, a folder or a device is refused
// at once, naming it, and never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "TempFolder.h"
#include "platform/RegularFile.h"

TEST(RegularFile, OnlyARegularFileIsOpened) {
  TempFolder tmp;
  const QString text = tmp.file("a.txt");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
  }
  const QString fifo = tmp.file("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QFile link(text);
  ASSERT_TRUE(link.link(tmp.file("link.txt")));

  for (const QString& path : {text, tmp.file("link.txt")}) {
    SCOPED_TRACE(path.toStdString());
    QFile file;
    QString why;
    ASSERT_TRUE(platform::openRegularFile(file, path, why)) << why.toStdString();
    EXPECT_EQ(file.readAll(), QByteArray("hello"));
    EXPECT_TRUE(platform::notRegularFileReason(path).isEmpty());
  }
  const struct {
    QString path;
    QString why;
  } refused[] = {
      {fifo, QStringLiteral("The file %1 is not a regular file").arg(fifo)},
      {tmp.path(), QStringLiteral("The file %1 is not a regular file").arg(tmp.path())},
      {QStringLiteral("/dev/zero"), QStringLiteral("The file /dev/zero is not a regular file")},
      {tmp.file("none"), QStringLiteral("The file %1 cannot be read: No such file or directory").arg(tmp.file("none"))},
  };
  for (const auto& [path, reason] : refused) {
    SCOPED_TRACE(path.toStdString());
    QFile file;
    QString why;
    EXPECT_FALSE(platform::openRegularFile(file, path, why));
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(why, reason);
    EXPECT_EQ(platform::notRegularFileReason(path), reason);
  }
}
