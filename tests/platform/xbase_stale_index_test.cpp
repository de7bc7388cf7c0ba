// Tables whose key fields another xBase program changed in place, without keeping the
// index: every move in tag order ends, visits each record at most once, and finds the
// records by the keys they now hold; a table opened for reading is left byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "PeerEdit.h"
#include "XBaseFixture.h"

using namespace xbase;
using xbase_test::XBaseTest;

namespace {

struct Change {
  const char* what;
  QStringList records;  // numbered from 1
  const char* id;       // the key they now hold
};

// Records 1-3 hold A, 4-6 B, 7-9 C (names a1 .. c3).
const Change kChanges[] = {
    {"one record inside a range, to a lower key", {"5"}, "A"},
    {"the first record of a range", {"4"}, "C"},
    {"the last record of a range", {"6"}, "A"},
    {"the first and last records of the table", {"1", "9"}, "B"},
    {"every record", {"all"}, "B"},
};

void PrintTo(const Change& change, std::ostream* os) { *os << change.what; }

class XBaseStaleIndex : public XBaseTest, public ::testing::WithParamInterface<Change> {
 protected:
  void SetUp() override {
    std::vector<std::tuple<QString, QString, double>> rows;
    for (const char* range : {"A", "B", "C"})
      for (int i = 1; i <= 3; ++i) rows.emplace_back(range, QString(range).toLower() + QString::number(i), 0);
    auto t = customers(rows);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->createIndex({{"ID_TAG", "ID", "", 0, 0}}), kSuccess);
    ASSERT_EQ(t->close(), kSuccess);
    // What the records hold now: id by record number.
    for (int recno = 1; recno <= 9; ++recno) ids[recno] = QString("ABC"[(recno - 1) / 3]);
    for (const QString& r : GetParam().records)
      for (int recno = 1; recno <= 9; ++recno)
        if (r == "all" || r.toInt() == recno) ids[recno] = GetParam().id;
  }

  void change() {
    ASSERT_TRUE(PeerEdit(table(), "ID", GetParam().id, GetParam().records));
  }

  // Names of the records holding id, in record order (the tag keeps duplicates so).
  std::vector<QString> holding(const QString& id) const {
    std::vector<QString> out;
    for (const auto& [recno, held] : ids)
      if (held == id) out.push_back(QString("abc"[(recno - 1) / 3]) + QString::number((recno - 1) % 3 + 1));
    return out;
  }
  std::vector<QString> inTagOrder() const {
    std::vector<QString> out;
    for (const char* id : {"A", "B", "C"})
      for (const QString& name : holding(id)) out.push_back(name);
    return out;
  }

  // Bounded: a loop that would run on stops after twice the records.
  static std::vector<QString> seekAll(Table& t, const QString& key) {
    std::vector<QString> out;
    int rc = t.seek(key);
    for (; rc == kSuccess && out.size() < 20; rc = t.seekNext(key)) out.push_back(name(t));
    EXPECT_TRUE(rc == kEof || rc == kAfter) << rc;
    return out;
  }
  static std::vector<QString> forward(Table& t) {
    std::vector<QString> out;
    int rc = t.top();
    for (; rc == kSuccess && out.size() < 20; rc = t.skip(1)) out.push_back(name(t));
    EXPECT_EQ(rc, kEof);
    return out;
  }
  // From past the last record (reached in natural order) back to the first.
  static std::vector<QString> backward(Table& t) {
    Tag* tag = t.selectedTag();
    t.selectTag(nullptr);
    EXPECT_EQ(t.go(9), kSuccess);
    EXPECT_EQ(t.skip(1), kEof);
    t.selectTag(tag);
    std::vector<QString> out;
    int rc = t.skip(-1);
    for (; rc == kSuccess && out.size() < 20; rc = t.skip(-1)) out.push_back(name(t));
    EXPECT_EQ(rc, kBof);
    std::reverse(out.begin(), out.end());
    return out;
  }
  static QString name(Table& t) { return t.field("NAME")->text().trimmed(); }

  std::map<int, QString> ids;
};

TEST_P(XBaseStaleIndex, SeeksAndSkipsFollowTheRecordsAndEnd) {
  change();
  for (const char* first : {"seek", "forward", "backward"}) {
    SCOPED_TRACE(first);
    auto t = db.open(table());
    ASSERT_TRUE(t);
    t->selectTag(t->tag("ID_TAG"));
    // Whichever move meets the stale entry first, each one then sees the records as they are.
    if (QString(first) == "forward") {
      EXPECT_EQ(forward(*t), inTagOrder());
    }
    if (QString(first) == "backward") {
      EXPECT_EQ(backward(*t), inTagOrder());
    }
    for (const char* id : {"A", "B", "C"}) EXPECT_EQ(seekAll(*t, id), holding(id)) << id;
    EXPECT_EQ(forward(*t), inTagOrder());
    EXPECT_EQ(t->close(), kSuccess);
  }
  // The rebuilt keys were written: a fresh open finds the records by their keys at once.
  Connection other;
  auto t = other.open(table());
  ASSERT_TRUE(t);
  EXPECT_EQ(seekAll(*t, "B"), holding("B"));
}

// Changed under an open table: a seek reaches the stale entries as they come; the first
// move that looks at the file itself (top) finds the change.
TEST_P(XBaseStaleIndex, ChangedUnderAnOpenTableEveryLoopEnds) {
  auto t = db.open(table());
  ASSERT_TRUE(t);
  t->selectTag(t->tag("ID_TAG"));
  ASSERT_EQ(t->seek("B"), kSuccess);
  change();
  for (const char* id : {"A", "B", "C"}) {
    std::vector<QString> found = seekAll(*t, id);
    const std::vector<QString> wanted = holding(id);
    for (const QString& name : found) EXPECT_NE(std::find(wanted.begin(), wanted.end(), name), wanted.end()) << id;
    std::sort(found.begin(), found.end());
    EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << id;
  }
  EXPECT_EQ(forward(*t), inTagOrder());
  for (const char* id : {"A", "B", "C"}) EXPECT_EQ(seekAll(*t, id), holding(id)) << id;
  EXPECT_EQ(backward(*t), inTagOrder());
}

TEST_P(XBaseStaleIndex, ATableOpenedForReadingIsReadAroundItsIndexAndNotWritten) {
  change();
  const QByteArray dbf = xbase_test::readFile(table());
  const QByteArray mdx = xbase_test::readFile(table("CUST.mdx"));
  {
    Connection reader;
    reader.readOnly(1);
    auto t = reader.open(table());
    ASSERT_TRUE(t) << reader.errorMessage().toStdString();
    EXPECT_TRUE(t->readOnly());
    t->selectTag(t->tag("ID_TAG"));
    for (const char* id : {"A", "B", "C"}) EXPECT_EQ(seekAll(*t, id), holding(id)) << id;
    EXPECT_EQ(forward(*t), inTagOrder());
    // Nothing may be changed through it.
    ASSERT_EQ(t->top(), kSuccess);
    EXPECT_EQ(t->field("NAME")->assign(QStringLiteral("x")), kErrReadOnly);
    EXPECT_EQ(t->appendBlank(), kErrReadOnly);
    EXPECT_EQ(t->deleteRecord(), kErrReadOnly);
    EXPECT_EQ(t->pack(), kErrReadOnly);
    EXPECT_EQ(t->createIndex({{"ID_TAG", "ID", "", 0, 0}}), kErrReadOnly);
    EXPECT_EQ(t->close(), kSuccess);
  }
  EXPECT_EQ(xbase_test::readFile(table()), dbf);
  EXPECT_EQ(xbase_test::readFile(table("CUST.mdx")), mdx);
}

INSTANTIATE_TEST_SUITE_P(Changes, XBaseStaleIndex, ::testing::ValuesIn(kChanges));

}  // namespace
