// A table whose file is shorter than its header says (a crash or an interrupted copy):
// the engine reads what the file holds, and writes nothing to it. Files that are not
// regular files are refused without waiting on them.
#include <sys/stat.h>

#include <QFile>
#include <functional>

#include "XBaseFixture.h"

using namespace xbase_test;

class XBaseShortFileTest : public XBaseTest {
 protected:
  // Five customers whose file then loses the last record and a half.
  std::unique_ptr<xbase::Table> cutShort() {
    auto t = customers({{"1", "ONE", 1}, {"2", "TWO", 2}, {"3", "THREE", 3}, {"4", "FOUR", 4}, {"5", "FIVE", 5}});
    const int length = t->recordLength();
    t.reset();
    QFile f(table());
    EXPECT_TRUE(f.resize(f.size() - 1 - length - length / 2));  // the end-of-file byte, 5, half of 4
    return db.open(table());
  }
};

TEST_F(XBaseShortFileTest, ReadsWhatTheFileHoldsAndWritesNothing) {
  auto t = cutShort();
  ASSERT_TRUE(t) << db.errorMessage().toStdString();
  EXPECT_EQ(t->recordsMissing(), 2u);
  EXPECT_EQ(t->recCount(), 3);
  EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"ONE", "TWO", "THREE"}));
  const QByteArray before = readFile(table());

  const std::vector<std::pair<const char*, std::function<int(xbase::Table&)>>> writes = {
      {"append", [](xbase::Table& x) { return x.appendBlank(); }},
      {"rewrite", [](xbase::Table& x) {
         x.go(2);
         x.field("NAME")->assign(QStringLiteral("CHANGED"));
         return x.flush();
       }},
      {"delete", [](xbase::Table& x) {
         x.go(1);
         x.deleteRecord();
         return x.flush();
       }},
      {"zap", [](xbase::Table& x) { return x.zap(1, x.recCount()); }},
      {"pack", [](xbase::Table& x) { return x.pack(); }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    EXPECT_EQ(write(*t), xbase::kErrShort);
    EXPECT_TRUE(db.errorMessage().contains("its header counts 5 records but the file holds only 3"))
        << db.errorMessage().toStdString();
    EXPECT_EQ(readFile(table()), before);
    t->close();
    t = db.open(table());
    ASSERT_TRUE(t);
  }
}

// Another program cuts the file short while the table is open here.
TEST_F(XBaseShortFileTest, AFileCutShortWhileOpenIsNoticedBeforeWriting) {
  auto t = customers({{"1", "ONE", 1}, {"2", "TWO", 2}, {"3", "THREE", 3}});
  QFile f(table());
  ASSERT_TRUE(f.resize(f.size() - 1 - t->recordLength()));
  const QByteArray before = readFile(table());
  EXPECT_EQ(t->appendBlank(), xbase::kErrShort);
  EXPECT_EQ(readFile(table()), before);
}

TEST_F(XBaseShortFileTest, ATableThatIsNotARegularFileIsRefusedWithoutWaiting) {
  // An index under a FIFO's name: the table opens without it, for writing or reading.
  customers({{"1", "ONE", 1}}).reset();
  ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.file("CUST.MDX")).constData(), 0600), 0);
  for (int readOnly : {0, 1}) {
    SCOPED_TRACE(readOnly);
    db.readOnly(readOnly);
    auto t = db.open(table());
    ASSERT_TRUE(t) << db.errorMessage().toStdString();
    EXPECT_TRUE(t->indexProblem().endsWith("it is not a regular file.")) << t->indexProblem().toStdString();
    EXPECT_EQ(column(*t, "NAME"), std::vector<QString>{"ONE"});
  }
  ASSERT_EQ(::mkfifo(QFile::encodeName(table("PIPE.DBF")).constData(), 0600), 0);
  EXPECT_FALSE(db.open(table("PIPE.DBF")));
  EXPECT_TRUE(db.errorMessage().contains("not a regular file")) << db.errorMessage().toStdString();
}
