// xbase-child ACTION TABLE: another copy of the program acting on a table, for the
// engine's sharing tests (the test starts it and reads its exit code):
//   open    opens the table (0, or 3 when refused)
//   append  appends a record ID 99, NAME "Child"
//   change  renames record 1 "Changed"
//   rekey   changes record 1's key with the write failing after $XBASE_WRITES writes, then dies
//   pack    holds the table alone, writes TABLE.ready, and packs it once TABLE.go exists
//   hold    holds the table open, writes TABLE.ready and the line "ready" on standard output,
//           and lets go once TABLE.stop exists
// Built with the tests, never installed.
#include <QFile>
#include <QString>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"
#include "platform/XBaseTesting.h"

using namespace xbase;

namespace {

int childAction(const std::string& action, const QString& path) {
  Connection db;
  if (action == "open") return db.open(path) ? 0 : 3;
  if (action == "append") {
    auto t = db.open(path);
    if (!t || t->appendBlank() != kSuccess) return 4;
    t->field("ID")->assign(QString("99"));
    t->field("NAME")->assign(QString("Child"));
    return t->close() == kSuccess ? 0 : 5;
  }
  if (action == "change") {
    auto t = db.open(path);
    if (!t || t->go(1) != kSuccess) return 4;
    t->field("NAME")->assign(QString("Changed"));
    return t->close() == kSuccess ? 0 : 5;
  }
  if (action == "rekey") {
    // Changes record 1's key with a write failing on the way, then dies.
    auto t = db.open(path);
    if (!t || t->go(1) != kSuccess) return 4;
    xbase::testing::FailWritesAfter(std::atoi(std::getenv("XBASE_WRITES")));
    t->field("ID")->assign(QString("77"));
    t->flush();
    std::_Exit(0);
  }
  if (action == "pack") {
    // Another copy's pack command: holds the table alone and packs it when told.
    db.accessMode(kAccessExclusive);
    auto t = db.open(path);
    if (!t) return 3;
    QFile(path + ".ready").open(QIODevice::WriteOnly);
    for (int i = 0; i < 1000 && !QFile::exists(path + ".go"); ++i) QThread::msleep(10);
    return t->pack() == kSuccess && t->close() == kSuccess ? 0 : 4;
  }
  if (action == "hold") {
    auto t = db.open(path);
    if (!t) return 3;
    QFile(path + ".ready").open(QIODevice::WriteOnly);
    // (A test that reads the line waits for it directly.)
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (int i = 0; i < 1000 && !QFile::exists(path + ".stop"); ++i) QThread::msleep(10);
    return 0;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  return childAction(argv[1], QString::fromLocal8Bit(argv[2]));
}
