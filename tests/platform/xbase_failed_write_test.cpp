#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <functional>
#include <set>

#include "XBaseFixture.h"
#include "platform/XBaseTesting.h"

using namespace xbase;
using xbase_test::XBaseTest;

namespace {

// Keys used anywhere in the steps below; a seek for any of them must land on a record
// that holds it, or report no match.
const char* const kIds[] = {"1", "2", "3", "4", "22"};
const char* const kNames[] = {"ANN", "BOB", "CY", "DEE", "BOBBY"};

struct Step {
  const char* what;
  std::function<int(Table&)> run;
};

int assignRow(Table& t, const char* id, const char* name) {
  int rc = t.field("ID")->assign(id);
  if (rc == kSuccess) rc = t.field("NAME")->assign(name);
  return rc;
}

// A realistic run of changes; each returns 0 or the first failure.
const std::vector<Step>& steps() {
  static const std::vector<Step> list = {
      {"append", [](Table& t) {
         int rc = t.appendBlank();
         if (rc == kSuccess) rc = assignRow(t, "4", "Dee");
         return rc == kSuccess ? t.flush() : rc;
       }},
      {"rewrite a key", [](Table& t) {
         int rc = t.go(2);
         if (rc == kSuccess) rc = assignRow(t, "22", "Bobby");
         return rc == kSuccess ? t.flush() : rc;
       }},
      {"rewrite by moving", [](Table& t) {
         int rc = t.go(4);
         if (rc == kSuccess) rc = t.field("NAME")->assign("Ann");
         return rc == kSuccess ? t.go(1) : rc;
       }},
      {"delete and recall", [](Table& t) {
         int rc = t.go(1);
         if (rc == kSuccess) rc = t.deleteRecord();
         if (rc == kSuccess) rc = t.flush();
         if (rc == kSuccess) rc = t.recall();
         return rc == kSuccess ? t.flush() : rc;
       }},
      {"pack", [](Table& t) {
         int rc = t.go(3);
         if (rc == kSuccess) rc = t.deleteRecord();
         if (rc == kSuccess) rc = t.flush();
         return rc == kSuccess ? t.pack() : rc;
       }},
      {"zap", [](Table& t) { return t.zap(1, t.recCount()); }},
  };
  return list;
}

class XBaseFailedWriteTest : public XBaseTest {
 protected:
  void makeTable() {
    QFile::remove(table());
    QFile::remove(tmp.file("CUST.mdx"));
    auto t = customers({{"1", "Ann", 0}, {"2", "Bob", 0}, {"3", "Cy", 0}});
    ASSERT_EQ(t->createIndex({{"ID", "ID", "", 0, 0}, {"NAME", "UPPER(NAME)", "", 0, 0}}), kSuccess);
    ASSERT_EQ(t->close(), kSuccess);
  }

  // The table's files as they are on disk now, beside it, as another process would find them.
  QString snapshot() {
    QDir(tmp.path()).mkpath("copy");
    const QString copy = tmp.file("copy/CUST.DBF");
    QFile::remove(copy);
    QFile::remove(tmp.file("copy/CUST.mdx"));
    EXPECT_TRUE(QFile::copy(table(), copy));
    if (QFile::exists(tmp.file("CUST.mdx"))) {
      EXPECT_TRUE(QFile::copy(tmp.file("CUST.mdx"), tmp.file("copy/CUST.mdx")));
    }
    return copy;
  }

  // Every record is found under each tag by its own key, each tag lists every record once
  // in key order, and a seek never stands on a record that does not hold the key sought.
  static void expectAgreement(Table& t, const std::string& where) {
    const long count = t.recCount();
    ASSERT_GE(count, 0) << where;
    struct TagCheck {
      const char* tag;
      const char* field;
      bool upper;
    };
    for (const TagCheck& c : {TagCheck{"ID", "ID", false}, TagCheck{"NAME", "NAME", true}}) {
      auto keyOf = [&](Table& tb) {
        QString k = tb.field(c.field)->text();
        return c.upper ? k.toUpper() : k;
      };
      Tag* tag = t.tag(c.tag);
      ASSERT_NE(tag, nullptr) << where;
      for (long recno = 1; recno <= count; ++recno) {
        t.selectTag(nullptr);
        ASSERT_EQ(t.go(recno), kSuccess) << where;
        const QString key = keyOf(t);
        t.selectTag(tag);
        bool found = false;
        for (int rc = t.seek(key); rc == kSuccess && !found; rc = t.seekNext(key)) found = t.recNo() == recno;
        EXPECT_TRUE(found) << where << ": record " << recno << " not found under " << c.tag << " by \""
                           << key.toStdString() << "\"";
      }
      t.selectTag(tag);
      std::vector<long> seen;
      QString previous;
      for (int rc = t.top(); rc == kSuccess && !t.eof(); rc = t.skip(1)) {
        seen.push_back(t.recNo());
        EXPECT_LE(previous, keyOf(t)) << where << ": " << c.tag << " out of order at record " << t.recNo();
        previous = keyOf(t);
      }
      std::sort(seen.begin(), seen.end());
      std::vector<long> all(static_cast<std::size_t>(count));
      for (long i = 0; i < count; ++i) all[std::size_t(i)] = i + 1;
      EXPECT_EQ(seen, all) << where << ": " << c.tag << " does not list every record once";
      const auto& keys = c.upper ? kNames : kIds;
      for (const char* k : keys) {
        QString sought = QString(k).leftJustified(c.upper ? 12 : 6);
        for (int rc = t.seek(sought); rc == kSuccess; rc = t.seekNext(sought))
          EXPECT_EQ(keyOf(t), sought) << where << ": seek under " << c.tag << " stood on record " << t.recNo();
      }
    }
    t.selectTag(nullptr);
  }
};

// After a write that fails at any point of a run of changes, the index still finds every
// record on disk and nothing else: through another handle of this process, in a process
// that opens the files as they were left, and after the table is closed and opened again.
TEST_F(XBaseFailedWriteTest, AFailedWriteNeverLeavesTheIndexDisagreeing) {
  bool completed = false;
  for (int writes = 0; writes < 200 && !completed; ++writes) {
    makeTable();
    auto t = db.open(table());
    ASSERT_TRUE(t);
    xbase::testing::FailWritesAfter(writes);
    std::string where = "after " + std::to_string(writes) + " writes";
    completed = true;
    for (const Step& step : steps()) {
      if (step.run(*t) < 0) {
        where += ", failing in " + std::string(step.what);
        completed = false;
        break;
      }
    }
    xbase::testing::StopFailingWrites();
    const QString copy = snapshot();
    {
      Connection other;
      auto again = other.open(table());
      ASSERT_TRUE(again) << where;
      expectAgreement(*again, where + " (another handle)");
    }
    {
      Connection other;
      auto elsewhere = other.open(copy);
      ASSERT_TRUE(elsewhere) << where;
      expectAgreement(*elsewhere, where + " (the files as left)");
    }
    expectAgreement(*t, where + " (the same handle)");
    t->close();
    auto reopened = db.open(table());
    ASSERT_TRUE(reopened) << where;
    expectAgreement(*reopened, where + " (reopened)");
    reopened->close();
    if (HasFailure()) return;
  }
  EXPECT_TRUE(completed);
}

}  // namespace
