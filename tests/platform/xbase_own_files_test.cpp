// The files the engine makes of its own beside a table (the packed table, the rewritten
// index) are made new, never written through a link or anything else found under their
// names; a table that is a link is packed and indexed through it, as every writer of the
// program treats links. And the waits between lock attempts, as the schedule gives them.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "XBaseFixture.h"
#include "platform/XBaseFileLock.h"
#include "platform/XBaseLimits.h"
#include "platform/XBaseTesting.h"

using namespace xbase;
using xbase_test::XBaseTest;

// Named, not anonymous: the tests derive from the fixture at file scope.
namespace xbase_own_files_test {

// The names the engine writes beside CUST.DBF and its index.
const char* const kTemporaries[] = {"CUST.DBF.packtmp", "CUST.mdx.tmp"};

void makeSocket(const QString& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path.toStdString();
  ::close(fd);
}

class XBaseOwnFiles : public XBaseTest {
 protected:
  // Three rows indexed by ID, the second deleted: a pack rewrites the table and its index.
  void makeTable(const QString& name = "CUST.DBF") {
    auto t = customers({{"A", "Ann", 1}, {"B", "Bob", 2}, {"C", "Cy", 3}}, name);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->createIndex({{"ID_TAG", "ID", "", 0, 0}}), kSuccess);
    ASSERT_EQ(t->go(2), kSuccess);
    ASSERT_EQ(t->deleteRecord(), kSuccess);
    ASSERT_EQ(t->close(), kSuccess);
  }

  // Packs the table exclusively: the engine's result, its message in `message`.
  int pack(const QString& path, QString& message) {
    db.accessMode(kAccessExclusive);
    auto t = db.open(path);
    db.accessMode(kAccessShared);
    EXPECT_TRUE(t) << db.errorMessage().toStdString();
    if (!t) return kErrOpen;
    db.errorCode(0);
    const int rc = t->pack();
    message = db.errorMessage();
    t->close();
    return rc;
  }

  // Every ID found by a seek of its own key, in tag order.
  std::vector<QString> seekEach(const QString& path, const std::vector<QString>& ids) {
    auto t = db.open(path);
    EXPECT_TRUE(t) << db.errorMessage().toStdString();
    std::vector<QString> found;
    if (!t) return found;
    t->selectTag(t->tag("ID_TAG"));
    for (const QString& id : ids)
      if (t->seek(id) == kSuccess) found.push_back(t->field("ID")->text().trimmed());
    return found;
  }

  void writeLetter() { xbase_test::writeFile(tmp.file("letter.txt"), "Dear agent"); }
  QByteArray letter() { return xbase_test::readFile(tmp.file("letter.txt")); }
};

}  // namespace xbase_own_files_test
using xbase_own_files_test::XBaseOwnFiles;
using xbase_own_files_test::kTemporaries;
using xbase_own_files_test::makeSocket;

TEST_F(XBaseOwnFiles, ALinkAtATemporaryNameIsRefusedAndWhatItNamesLeftUntouched) {
  for (const char* temporary : kTemporaries) {
    for (const bool dangling : {false, true}) {
      SCOPED_TRACE(std::string(temporary) + (dangling ? ", link to nothing" : ", link to a file"));
      QFile::remove(table());
      QFile::remove(tmp.file("CUST.mdx"));
      QFile::remove(tmp.file("letter.txt"));
      makeTable();
      if (!dangling) writeLetter();
      const QString planted = tmp.file(temporary);
      QFile::remove(planted);
      ASSERT_TRUE(QFile::link(tmp.file("letter.txt"), planted));
      QString message;
      EXPECT_LT(pack(table(), message), 0);
      EXPECT_TRUE(message.contains(QString(temporary) + " cannot be made: it is a symbolic link to " +
                                   tmp.file("letter.txt")))
          << message.toStdString();
      EXPECT_FALSE(message.contains("another")) << "no other copy of the program is to blame";
      EXPECT_EQ(letter(), dangling ? QByteArray() : QByteArray("Dear agent"));
      EXPECT_EQ(QFileInfo::exists(tmp.file("letter.txt")), !dangling) << "nothing made at the end of the link";
      EXPECT_TRUE(QFileInfo(planted).isSymLink()) << "left as it was";
      EXPECT_FALSE(QFileInfo(table()).isSymLink());
      EXPECT_EQ(seekEach(table(), {"A", "C"}), (std::vector<QString>{"A", "C"}));
      QFile::remove(planted);
    }
  }
}

TEST_F(XBaseOwnFiles, AnythingElseAtATemporaryNameIsRefusedNamingWhatItIs) {
  const struct {
    const char* what;
    std::function<void(const QString&)> make;
  } kinds[] = {
      {"a FIFO (named pipe)", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
      {"a socket", [](const QString& p) { makeSocket(p); }},
      {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }},
  };
  for (const char* temporary : kTemporaries) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(temporary) + ", " + kind.what);
      QFile::remove(table());
      QFile::remove(tmp.file("CUST.mdx"));
      makeTable();
      const QString planted = tmp.file(temporary);
      kind.make(planted);
      QString message;
      EXPECT_LT(pack(table(), message), 0);
      EXPECT_TRUE(message.contains(QString(temporary) + " cannot be made: it is " + kind.what + ", not a regular file"))
          << message.toStdString();
      EXPECT_EQ(seekEach(table(), {"A", "C"}), (std::vector<QString>{"A", "C"}));
      QFileInfo(planted).isDir() ? QDir(planted).removeRecursively() : QFile::remove(planted);
    }
  }
}

TEST_F(XBaseOwnFiles, AStaleTemporaryFileIsReplacedAndItsOtherNamesKept) {
  for (const char* temporary : kTemporaries) {
    SCOPED_TRACE(temporary);
    QFile::remove(table());
    QFile::remove(tmp.file("CUST.mdx"));
    makeTable();
    // Left by a pack that stopped, and (a hard link) also named letter.txt.
    writeLetter();
    ASSERT_EQ(::link(QFile::encodeName(tmp.file("letter.txt")).constData(), QFile::encodeName(tmp.file(temporary)).constData()), 0);
    QString message;
    EXPECT_EQ(pack(table(), message), kSuccess) << message.toStdString();
    EXPECT_EQ(letter(), QByteArray("Dear agent"));
    EXPECT_FALSE(QFileInfo::exists(tmp.file(temporary)));
    EXPECT_EQ(seekEach(table(), {"A", "B", "C"}), (std::vector<QString>{"A", "C"}));
    QFile::remove(tmp.file("letter.txt"));
  }
}

TEST_F(XBaseOwnFiles, ATableThatIsALinkIsPackedAndIndexedThroughIt) {
  // The shared copy and a folder of links to it, its index too.
  const QString shared = tmp.file("shared/"), quotes = tmp.file("quotes/");
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_TRUE(QDir().mkpath(quotes));
  makeTable("shared/CUST.DBF");
  ASSERT_TRUE(QFile::link(shared + "CUST.DBF", quotes + "CUST.DBF"));
  ASSERT_TRUE(QFile::link(shared + "CUST.mdx", quotes + "CUST.mdx"));
  QString message;
  ASSERT_EQ(pack(quotes + "CUST.DBF", message), kSuccess) << message.toStdString();
  for (const char* name : {"CUST.DBF", "CUST.mdx"}) {
    EXPECT_TRUE(QFileInfo(quotes + name).isSymLink()) << name << " kept as a link";
    EXPECT_FALSE(QFileInfo(shared + name).isSymLink()) << name;
  }
  EXPECT_FALSE(QFileInfo::exists(quotes + "CUST.DBF.packtmp"));
  EXPECT_FALSE(QFileInfo::exists(shared + "CUST.DBF.packtmp"));
  // A row added through the link reaches the shared copy, and is found by its key there.
  {
    auto t = db.open(quotes + "CUST.DBF");
    ASSERT_TRUE(t);
    ASSERT_EQ(t->appendBlank(), kSuccess);
    ASSERT_EQ(t->field("ID")->assign("D"), kSuccess);
    ASSERT_EQ(t->close(), kSuccess);
  }
  EXPECT_EQ(seekEach(shared + "CUST.DBF", {"A", "B", "C", "D"}), (std::vector<QString>{"A", "C", "D"}));
  auto t = db.open(shared + "CUST.DBF");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->recCount(), 3);
}

TEST(XBaseLockWaits, GrowFivefoldOverTheUsualAttemptsThenHold) {
  std::vector<int> waits;
  for (int refused = 0; refused < 7; ++refused) waits.push_back(detail::lockWaitAfter(refused));
  EXPECT_EQ(waits, (std::vector<int>{20, 100, 500, 2500, 2500, 2500, 2500}));
  // The usual five attempts wait four times, about three seconds in all.
  int total = 0;
  for (int refused = 0; refused + 1 < kDefaultLockAttempts; ++refused) total += detail::lockWaitAfter(refused);
  EXPECT_EQ(total, 3120);
}

// The lock of a change is waited for ten times as long, looked at again at least every
// 100 ms: a change queued behind many others gets the lock soon after it is let go, and
// one still held after the wait is refused.
TEST_F(XBaseTest, AChangeWaitsTenTimesAsLongForTheLockLookingAgainOften) {
  EXPECT_EQ(detail::changeLockWaitLimit(1), 0);
  EXPECT_EQ(detail::changeLockWaitLimit(2), 200);
  EXPECT_EQ(detail::changeLockWaitLimit(kDefaultLockAttempts), 31200);
  std::vector<int> pauses;
  for (int refused = 0; refused < 6; ++refused) pauses.push_back(detail::changeLockPollAfter(refused));
  EXPECT_EQ(pauses, (std::vector<int>{20, 40, 80, 100, 100, 100}));

  customers({{"1", "Ann", 0}})->close();
  // Two open files of the table: their locks exclude each other as two processes' do.
  const QByteArray name = QFile::encodeName(table());
  const int holder = ::open(name.constData(), O_RDWR), waiter = ::open(name.constData(), O_RDWR);
  ASSERT_GE(holder, 0);
  ASSERT_GE(waiter, 0);
  ASSERT_EQ(detail::lockRange(holder, detail::LockKind::Write, detail::kUpdateRegion, 1, 1), kSuccess);
  EXPECT_EQ(detail::lockChange(waiter, detail::LockKind::Write, 2), kLocked);
  // Let go while the other waits: it has the lock then, long before its wait is over.
  const long refused = xbase::testing::RefusedLockAttempts();
  std::thread letGo([&] {
    while (xbase::testing::RefusedLockAttempts() == refused) std::this_thread::yield();
    detail::lockRange(holder, detail::LockKind::Unlock, detail::kUpdateRegion, 1, 1);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(detail::lockChange(waiter, detail::LockKind::Write, kDefaultLockAttempts), kSuccess);
  letGo.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ::close(holder);
  ::close(waiter);
}
