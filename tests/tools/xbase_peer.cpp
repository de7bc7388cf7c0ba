// xbase-peer write TABLE: writes the table the peer check expects (see xbase_peers.py).
// xbase-peer append TABLE: appends one record to a table another tool wrote.
// xbase-peer pack TABLE: deletes the first record, appends a blank one and packs.
#include <cstdio>
#include <cstring>

#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

namespace {

// Wraps each library call. A code of zero or more comes back unchanged, so the last call's result
// can serve as the exit code, while a negative one prints the connection's message and ends the
// process with 1. std::exit does not unwind main, so destructors of its locals do not run then.
int check(xbase::Connection& db, int rc) {
  if (rc < 0) {
    std::fprintf(stderr, "%s\n", db.errorMessage().toStdString().c_str());
    std::exit(1);
  }
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const QString path = QString::fromLocal8Bit(argv[2]);
  xbase::Connection db;
  if (std::strcmp(argv[1], "write") == 0) {
    check(db, xbase::createTable(path, {{"ID", 'C', 6, 0}, {"NAME", 'C', 12, 0}, {"QTY", 'N', 5, 0},
                                        {"AMOUNT", 'N', 10, 2}, {"RATE", 'F', 8, 3}, {"OK", 'L', 1, 0},
                                        {"WHEN", 'D', 8, 0}}));
    auto t = db.open(path);
    // A null table has no code of its own, so -1 is passed to make check print the open error and
    // exit.
    if (!t) return check(db, -1);
    struct Row {
      const char* id;
      QString name;
      int qty;
      double amount, rate;
      char ok;
      const char* when;
    };
    // The third name has 19 characters for a field 12 wide, and its empty date marks a row whose
    // WHEN is not assigned.
    const Row rows[] = {{"A1", QString::fromUtf8("Zoë Café €"), 42, 1234.5, 0.125, 'T', "03/01/2009"},
                        {"B2", "Bob", -7, -0.5, 100, 'F', "12/31/1999"},
                        {"C3", "Cut to twelve chars", 0, 0, 0, 'F', ""}};
    for (const Row& r : rows) {
      check(db, t->appendBlank());
      check(db, t->field("ID")->assign(r.id));
      check(db, t->field("NAME")->assign(r.name));
      check(db, t->field("QTY")->assignInt(r.qty));
      check(db, t->field("AMOUNT")->assignDouble(r.amount));
      check(db, t->field("RATE")->assignDouble(r.rate));
      check(db, t->field("OK")->assignChar(r.ok));
      // Eight date characters and the terminator: "03/01/2009" is stored as "20090301".
      char stored[9];
      if (*r.when) {
        check(db, xbase::dateInit(stored, r.when, "MM/DD/CCYY"));
        check(db, t->field("WHEN")->assign(stored));
      }
    }
    // Record numbers start at 1, so this is the row "B2".
    check(db, t->go(2));
    check(db, t->deleteRecord());
    check(db, t->createIndex({{"ID", "ID", "", 0, 0}}));
    return check(db, t->close());
  }
  if (std::strcmp(argv[1], "append") == 0) {
    auto t = db.open(path);
    if (!t) return check(db, -1);
    check(db, t->appendBlank());
    check(db, t->field("ID")->assign("Z9"));
    check(db, t->field("NAME")->assign(QString::fromUtf8("Ours Ü")));
    // RATE and WHEN get no value here and stay as appendBlank left them.
    check(db, t->field("QTY")->assignInt(5));
    check(db, t->field("AMOUNT")->assignDouble(2.25));
    check(db, t->field("OK")->assignChar('T'));
    return check(db, t->close());
  }
  if (std::strcmp(argv[1], "pack") == 0) {
    // Must come before open, which takes the access mode from the connection; packing needs the
    // table held alone.
    db.accessMode(xbase::kAccessExclusive);
    auto t = db.open(path);
    if (!t) return check(db, -1);
    check(db, t->go(1));
    check(db, t->deleteRecord());
    check(db, t->appendBlank());
    check(db, t->pack());
    return check(db, t->close());
  }
  return 2;
}
