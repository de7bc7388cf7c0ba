// Several processes on one folder, faults and damaged files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QThread>
#include <cstdlib>
#include <thread>

#include "XBaseFixture.h"
#include "platform/XBaseTesting.h"

using namespace xbase;
using xbase_test::XBaseTest;

namespace {

// Another copy of the program acting on the table (see xbase-child); a fresh program, so
// that it shares none of this process's descriptors or locks.
pid_t spawnChild(const char* action, const QString& path) {
  const QByteArray file = path.toLocal8Bit();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(XBASE_CHILD_PROGRAM, "xbase-child", action, file.constData(), nullptr);
    _exit(127);
  }
  return pid;
}

int waitChild(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runChild(const char* action, const QString& path) { return waitChild(spawnChild(action, path)); }

TEST_F(XBaseTest, ExclusiveModeShutsOutOtherProcessesButNotOurOwnHandles) {
  customers({{"1", "Ann", 0}})->close();
  db.accessMode(kAccessExclusive);
  auto mine = db.open(table());
  db.accessMode(kAccessShared);
  ASSERT_TRUE(mine);
  EXPECT_EQ(runChild("open", table()), 3);
  auto second = db.open(table());  // this process's own handle
  ASSERT_TRUE(second);
  EXPECT_EQ(second->recCount(), 1);
  ASSERT_EQ(second->close(), kSuccess);
  EXPECT_EQ(runChild("open", table()), 3);  // a second handle's close keeps the lock
  ASSERT_EQ(mine->close(), kSuccess);
  EXPECT_EQ(runChild("open", table()), 0);
}

// Classic POSIX locks would all go when any descriptor of the file closes, as when the
// header repair opens and closes a table directly.
TEST_F(XBaseTest, ClosingAnotherDescriptorOfTheFileKeepsTheLocks) {
  customers({{"1", "Ann", 0}})->close();
  db.accessMode(kAccessExclusive);
  auto mine = db.open(table());
  db.accessMode(kAccessShared);
  ASSERT_TRUE(mine);
  {
    QFile direct(table());
    ASSERT_TRUE(direct.open(QIODevice::ReadOnly));
    EXPECT_EQ(direct.read(4).size(), 4);
  }
  EXPECT_EQ(runChild("open", table()), 3);
}

TEST_F(XBaseTest, AnotherProcessesAppendIsSeenByTheNextSkip) {
  auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}});  // no index
  ASSERT_EQ(t->go(2), kSuccess);
  EXPECT_EQ(runChild("append", table()), 0);
  ASSERT_EQ(t->skip(1), kSuccess);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "Child");
  EXPECT_EQ(t->skip(1), kEof);
}

// The pack puts a new file in the table's place. An open that was waiting for the packer's
// lock must end on that file, not on the old one, whose changes nobody would see again.
TEST_F(XBaseTest, AnOpenWaitingForAnotherProcessesPackGetsThePackedTable) {
  {
    auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}, {"3", "Cy", 0}});
    ASSERT_EQ(t->go(1), kSuccess);
    ASSERT_EQ(t->deleteRecord(), kSuccess);
    ASSERT_EQ(t->close(), kSuccess);
  }
  const pid_t packer = spawnChild("pack", table());
  for (int i = 0; i < 1000 && !QFile::exists(table() + ".ready"); ++i) QThread::msleep(10);
  ASSERT_TRUE(QFile::exists(table() + ".ready"));
  Connection waiting;
  waiting.setLockAttempts(500);
  std::unique_ptr<Table> mine;
  const long refusedBefore = xbase::testing::RefusedLockAttempts();
  std::thread opener([&] { mine = waiting.open(table()); });
  // Once the packer has refused the open its lock, the open is waiting for it.
  for (int i = 0; i < 1000 && xbase::testing::RefusedLockAttempts() == refusedBefore; ++i) QThread::msleep(10);
  EXPECT_GT(xbase::testing::RefusedLockAttempts(), refusedBefore) << "the open was never refused the lock";
  QFile(table() + ".go").open(QIODevice::WriteOnly);
  opener.join();
  EXPECT_EQ(waitChild(packer), 0);
  ASSERT_TRUE(mine) << waiting.errorMessage().toStdString();
  EXPECT_EQ(column(*mine, "NAME"), (std::vector<QString>{"Bob", "Cy"}));
  ASSERT_EQ(mine->appendBlank(), kSuccess);
  ASSERT_EQ(mine->field("NAME")->assign(QString("Dee")), kSuccess);
  ASSERT_EQ(mine->close(), kSuccess);
  auto again = db.open(table());
  ASSERT_TRUE(again);
  EXPECT_EQ(column(*again, "NAME"), (std::vector<QString>{"Bob", "Cy", "Dee"}));
}

TEST_F(XBaseTest, PackAndIndexBuildingNeedTheTableToThemselves) {
  customers({{"1", "Ann", 0}, {"2", "Bob", 0}})->close();
  auto t = db.open(table());
  ASSERT_EQ(t->go(1), kSuccess);
  ASSERT_EQ(t->deleteRecord(), kSuccess);
  ASSERT_EQ(t->flush(), kSuccess);
  const pid_t holder = spawnChild("hold", table());
  for (int i = 0; i < 500 && !QFile::exists(table() + ".ready"); ++i) QThread::msleep(10);
  ASSERT_TRUE(QFile::exists(table() + ".ready"));
  db.setLockAttempts(2);
  EXPECT_EQ(t->pack(), kErrLock);
  EXPECT_EQ(t->createIndex({{"ID", "ID", "", 0, 0}}), kErrLock);
  EXPECT_EQ(t->recCount(), 2);
  QFile(table() + ".stop").open(QIODevice::WriteOnly);
  EXPECT_EQ(waitChild(holder), 0);
  EXPECT_EQ(t->pack(), kSuccess);
  EXPECT_EQ(t->recCount(), 1);
}

// A pack or an index build takes the table to itself first, then works from its records:
// those another process added and left since this one last looked count too.
TEST_F(XBaseTest, APackOrIndexBuildKeepsWhatAnotherProcessAddedAndLeft) {
  for (const bool pack : {true, false}) {
    SCOPED_TRACE(pack ? "pack" : "index");
    const QString name = pack ? "PACKED.DBF" : "INDEXED.DBF";
    auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}}, name);
    ASSERT_EQ(t->createIndex({{"ID", "ID", "", 0, 0}}), kSuccess);
    ASSERT_EQ(t->go(1), kSuccess);
    ASSERT_EQ(t->deleteRecord(), kSuccess);
    ASSERT_EQ(t->flush(), kSuccess);
    EXPECT_EQ(runChild("append", table(name)), 0);
    ASSERT_EQ(pack ? t->pack() : t->createIndex({{"ID", "ID", "", 0, 0}}), kSuccess);
    EXPECT_EQ(t->recCount(), pack ? 2 : 3);
    t->selectTag(t->tag("ID"));
    ASSERT_EQ(t->seek(QString("99")), kSuccess);
    EXPECT_EQ(t->field("NAME")->text().trimmed(), "Child");
    ASSERT_EQ(t->close(), kSuccess);
  }
}

TEST_F(XBaseTest, AppendsAndChangesOfAnotherProcessAreNoticed) {
  auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}});
  ASSERT_EQ(t->createIndex({{"ID", "ID", "", 0, 0}}), kSuccess);
  t->selectTag(t->tag("ID"));
  ASSERT_EQ(t->top(), kSuccess);
  EXPECT_EQ(runChild("append", table()), 0);
  EXPECT_EQ(t->recCount(), 3);
  ASSERT_EQ(t->seek(QString("99")), kSuccess);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "Child");
  EXPECT_EQ(runChild("change", table()), 0);
  ASSERT_EQ(t->seek(QString("1")), kSuccess);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "Changed");
  // Appends of both go on without losing either.
  ASSERT_EQ(t->appendBlank(), kSuccess);
  t->field("ID")->assign(QString("50"));
  ASSERT_EQ(t->flush(), kSuccess);
  EXPECT_EQ(runChild("append", table()), 0);
  EXPECT_EQ(t->recCount(), 5);
  EXPECT_EQ(column(*t, "ID"), (std::vector<QString>{"1", "2", "50", "99", "99"}));
}

TEST_F(XBaseTest, EveryFailedWriteReachesTheCaller) {
  auto t = customers({{"1", "Ann", 0}});
  ASSERT_EQ(t->createIndex({{"ID", "ID", "", 0, 0}}), kSuccess);
  ASSERT_EQ(t->top(), kSuccess);
  t->field("NAME")->assign(QString("Lost"));
  xbase::testing::FailWritesAfter(0);
  EXPECT_EQ(t->flush(), kErrWrite);
  EXPECT_TRUE(db.errorMessage().contains("CUST.DBF"));
  EXPECT_EQ(t->appendBlank(), kErrWrite);
  ASSERT_EQ(t->go(1), kSuccess);
  t->field("NAME")->assign(QString("Lost"));
  EXPECT_EQ(t->skip(1), kErrWrite);
  ASSERT_EQ(t->go(1), kSuccess);
  ASSERT_EQ(t->deleteRecord(), kSuccess);
  EXPECT_EQ(t->flush(), kErrWrite);
  EXPECT_EQ(t->zap(1, 1), kErrWrite);
  xbase::testing::StopFailingWrites();
  EXPECT_EQ(t->recCount(), 1);
  ASSERT_EQ(t->go(1), kSuccess);
  ASSERT_EQ(t->deleteRecord(), kSuccess);
  xbase::testing::FailWritesAfter(1);
  EXPECT_LT(t->pack(), 0);
  xbase::testing::StopFailingWrites();
  EXPECT_EQ(t->recCount(), 1);
  ASSERT_EQ(t->go(1), kSuccess);
  t->field("NAME")->assign(QString("Kept"));
  xbase::testing::FailWritesAfter(0);
  EXPECT_EQ(t->close(), kErrWrite);
  xbase::testing::StopFailingWrites();
  auto again = db.open(table());
  ASSERT_TRUE(again);
  ASSERT_EQ(again->top(), kSuccess);
  EXPECT_EQ(again->field("NAME")->text().trimmed(), "Ann");
  EXPECT_EQ(again->tag("ID") != nullptr, true);
}

// A process killed after any number of writes of an append or a pack leaves a table that
// opens with every record flushed before.
TEST_F(XBaseTest, AKilledAppendOrPackLosesNothingFlushed) {
  for (const char* what : {"append", "pack"}) {
    for (int writes = 0; writes < 8; ++writes) {
      QFile::remove(table());
      QFile::remove(tmp.file("CUST.mdx"));
      {
        auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}, {"3", "Cy", 0}});
        ASSERT_EQ(t->createIndex({{"ID", "ID", "", 0, 0}}), kSuccess);
        ASSERT_EQ(t->go(2), kSuccess);
        ASSERT_EQ(t->deleteRecord(), kSuccess);
        ASSERT_EQ(t->close(), kSuccess);
      }
      const pid_t pid = fork();
      if (pid == 0) {
        Connection child;
        auto t = child.open(table());
        xbase::testing::FailWritesAfter(writes);
        if (std::string(what) == "append") {
          if (t->appendBlank() == kSuccess) {
            t->field("ID")->assign(QString("4"));
            t->flush();
          }
        } else {
          t->pack();
        }
        std::_Exit(0);  // killed: nothing is closed
      }
      ASSERT_EQ(waitChild(pid), 0);
      auto t = db.open(table());
      ASSERT_TRUE(t) << what << " " << writes << ": " << db.errorMessage().toStdString();
      std::vector<QString> live;
      for (int rc = t->top(); rc == kSuccess; rc = t->skip(1))
        if (!t->deleted()) live.push_back(t->field("ID")->text().trimmed());
      ASSERT_GE(live.size(), 2u) << what << " " << writes;
      EXPECT_EQ(live[0], "1");
      EXPECT_EQ(live[1], "3");
      t->selectTag(t->tag("ID"));
      EXPECT_EQ(t->seek(QString("3")), kSuccess) << what << " " << writes;
      EXPECT_EQ(t->seek(QString("1")), kSuccess) << what << " " << writes;
    }
  }
}

// Another process's write fails halfway through changing a key: a handle this process
// already holds finds the record by the key it now has, and by no other.
TEST_F(XBaseTest, AnOpenHandleFollowsAnotherProcessesFailedKeyChange) {
  for (int writes = 0; writes < 6; ++writes) {
    QFile::remove(table());
    QFile::remove(tmp.file("CUST.mdx"));
    auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}});
    ASSERT_EQ(t->createIndex({{"ID", "ID", "", 0, 0}}), kSuccess);
    t->selectTag(t->tag("ID"));
    ASSERT_EQ(t->seek(QString("1")), kSuccess);
    setenv("XBASE_WRITES", std::to_string(writes).c_str(), 1);
    EXPECT_EQ(runChild("rekey", table()), 0);
    unsetenv("XBASE_WRITES");
    t->selectTag(nullptr);
    ASSERT_EQ(t->go(1), kSuccess);
    const QString held = t->field("ID")->text().trimmed();
    const QString other = held == "1" ? "77" : "1";
    t->selectTag(t->tag("ID"));
    EXPECT_EQ(t->seek(held), kSuccess) << writes;
    EXPECT_EQ(t->recNo(), 1) << writes;
    if (t->seek(other) == kSuccess) {
      EXPECT_EQ(t->field("ID")->text().trimmed(), other) << writes;
    }
    ASSERT_EQ(t->close(), kSuccess);
  }
}

struct Damage {
  const char* what;
  std::function<void(QByteArray&)> apply;
};

TEST_F(XBaseTest, WhatCannotBeATableIsRefusedWithTheFileNamed) {
  customers({{"1", "Ann", 0}, {"2", "Bob", 0}})->close();
  const QByteArray good = xbase_test::readFile(table());
  const Damage damages[] = {
      {"header length below a table's", [](QByteArray& b) { b[8] = 20; b[9] = 0; }},
      {"record length 0", [](QByteArray& b) { b[10] = 0; b[11] = 0; }},
      {"no fields", [](QByteArray& b) { b[32] = 0x0D; }},
      {"no end of the field descriptions", [](QByteArray& b) { b.truncate(32 + 32 * 3); }},
      {"a field without a name", [](QByteArray& b) { b[64] = 0; }},
      {"shorter than a header", [](QByteArray& b) { b.truncate(20); }},
      {"empty", [](QByteArray& b) { b.clear(); }},
  };
  for (const Damage& d : damages) {
    QByteArray bytes = good;
    d.apply(bytes);
    xbase_test::writeFile(table(), bytes);
    db.errorCode(0);
    EXPECT_EQ(db.open(table()), nullptr) << d.what;
    EXPECT_EQ(db.errorCode(0), kErrFormat) << d.what;
    EXPECT_TRUE(db.errorMessage().contains("CUST.DBF")) << d.what;
    EXPECT_EQ(xbase_test::readFile(table()), bytes) << d.what << ": never written";
  }
}

TEST_F(XBaseTest, WhatACrashLeavesStillOpens) {
  customers({{"1", "Ann", 0}, {"2", "Bob", 0}, {"3", "Cy", 0}})->close();
  const QByteArray good = xbase_test::readFile(table());
  const struct {
    const char* what;
    std::function<void(QByteArray&)> apply;
    long count;
    bool whole;  // the file holds every record its header counts, and no more
  } cases[] = {
      {"count smaller than the records", [](QByteArray& b) { b[4] = 2; }, 2, false},
      {"partial last record", [](QByteArray& b) { b.chop(10); }, 2, false},
      {"no end-of-file byte", [](QByteArray& b) { b.chop(1); }, 3, true},
      {"count larger than the file", [](QByteArray& b) { b[4] = 9; }, 3, false},
  };
  for (const auto& c : cases) {
    QByteArray bytes = good;
    c.apply(bytes);
    xbase_test::writeFile(table(), bytes);
    auto t = db.open(table());
    ASSERT_TRUE(t) << c.what;
    EXPECT_EQ(t->recCount(), c.count) << c.what;
    if (!c.whole) {
      // Records are missing, or the header forgot one: nothing goes over what is left of
      // them (the header repair of the pack command counts what the file holds first).
      EXPECT_EQ(t->appendBlank(), kErrShort) << c.what;
      t->close();
      EXPECT_EQ(xbase_test::readFile(table()), bytes) << c.what;
      continue;
    }
    // An append goes after the counted records.
    ASSERT_EQ(t->appendBlank(), kSuccess);
    t->field("ID")->assign(QString("N"));
    ASSERT_EQ(t->close(), kSuccess);
    auto again = db.open(table());
    EXPECT_EQ(again->recCount(), c.count + 1) << c.what;
    ASSERT_EQ(again->go(c.count + 1), kSuccess);
    EXPECT_EQ(again->field("ID")->text().trimmed(), "N");
  }
}

}  // namespace
