// A table whose header miscounts its records: a file shorter than its header says (a crash
// or an interrupted copy), or one holding records past its header's count (a header
// another program wrote): the engine reads the records both agree on, and writes nothing
// to it. Files that are not regular files are refused without waiting on them.
#include <sys/stat.h>

#include <QFile>
#include <functional>

#include "XBaseFixture.h"

using namespace xbase_test;

namespace {

void setHeaderCount(const QString& file, std::uint32_t count) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  const char bytes[4] = {char(count & 0xFF), char(count >> 8 & 0xFF), char(count >> 16 & 0xFF), char(count >> 24)};
  ASSERT_TRUE(f.seek(4));
  ASSERT_EQ(f.write(bytes, 4), 4);
}

}  // namespace

class XBaseShortFileTest : public XBaseTest {
 protected:
  std::unique_ptr<xbase::Table> five() {
    return customers({{"1", "ONE", 1}, {"2", "TWO", 2}, {"3", "THREE", 3}, {"4", "FOUR", 4}, {"5", "FIVE", 5}});
  }
  // Five customers whose file then loses the last record and a half.
  std::unique_ptr<xbase::Table> cutShort() {
    auto t = five();
    const int length = t->recordLength();
    t.reset();
    QFile f(table());
    EXPECT_TRUE(f.resize(f.size() - 1 - length - length / 2));  // the end-of-file byte, 5, half of 4
    return db.open(table());
  }
  // Five customers whose header then counts three.
  std::unique_ptr<xbase::Table> countedShort() {
    five().reset();
    setHeaderCount(table(), 3);
    return db.open(table());
  }
};

TEST_F(XBaseShortFileTest, ReadsWhatTheFileHoldsAndWritesNothing) {
  struct Damage {
    const char* what;
    std::function<std::unique_ptr<xbase::Table>()> make;
    std::uint32_t missing, uncounted;
    const char* message;
  };
  const std::vector<Damage> damages = {
      {"cut short", [this] { return cutShort(); }, 2, 0, "its header counts 5 records but the file holds only 3"},
      {"counted short", [this] { return countedShort(); }, 0, 2, "its header counts 3 records but the file holds 5"},
  };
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
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    auto t = damage.make();
    ASSERT_TRUE(t) << db.errorMessage().toStdString();
    EXPECT_EQ(t->recordsMissing(), damage.missing);
    EXPECT_EQ(t->recordsUncounted(), damage.uncounted);
    EXPECT_EQ(t->recCount(), 3);
    EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"ONE", "TWO", "THREE"}));
    const QByteArray before = readFile(table());
    for (const auto& [what, write] : writes) {
      SCOPED_TRACE(what);
      EXPECT_EQ(write(*t), xbase::kErrShort);
      EXPECT_TRUE(db.errorMessage().contains(damage.message)) << db.errorMessage().toStdString();
      EXPECT_EQ(readFile(table()), before);
      t->close();
      t = db.open(table());
      ASSERT_TRUE(t);
    }
  }
}

// An append cut off between writing its blank record and counting it leaves a blank
// record past the count: nothing is lost, and the next append goes over it.
TEST_F(XBaseShortFileTest, ABlankRecordPastTheCountIsAnAppendCutOff) {
  auto t = customers({{"1", "ONE", 1}, {"2", "TWO", 2}});
  const int length = t->recordLength();
  t.reset();
  {
    QFile f(table());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(f.size() - 1));
    ASSERT_EQ(f.write(QByteArray(length, ' ') + char(0x1A)), length + 1);
  }
  t = db.open(table());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->recordsUncounted(), 0u);
  EXPECT_EQ(t->recCount(), 2);
  ASSERT_EQ(t->appendBlank(), 0) << db.errorMessage().toStdString();
  t->field("NAME")->assign(QStringLiteral("THREE"));
  ASSERT_EQ(t->close(), 0);
  t = db.open(table());
  EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"ONE", "TWO", "THREE"}));
  EXPECT_EQ(QFile(table()).size(), t->headerLength() + 3 * length + 1);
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
    EXPECT_TRUE(t->indexProblem().endsWith("it is a FIFO (named pipe), not a regular file.")) << t->indexProblem().toStdString();
    EXPECT_EQ(column(*t, "NAME"), std::vector<QString>{"ONE"});
  }
  ASSERT_EQ(::mkfifo(QFile::encodeName(table("PIPE.DBF")).constData(), 0600), 0);
  EXPECT_FALSE(db.open(table("PIPE.DBF")));
  EXPECT_EQ(db.errorMessage(), QStringLiteral("Cannot open table %1: it is a FIFO (named pipe), not a regular file.")
                                   .arg(table("PIPE.DBF")));
}

namespace {

// The header's two lengths, as another program (or a hand edit) leaves them.
void setLength(QByteArray& bytes, int at, int change) {
  const int value = (std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8) + change;
  bytes[at] = char(value & 0xFF);
  bytes[at + 1] = char(value >> 8 & 0xFF);
}
int lengthAt(const QByteArray& bytes, int at) { return std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8; }

}  // namespace

// A header that disagrees with itself: each of its lengths one off either way, the header
// ending inside its field descriptions or past the end of the file. Every record would be
// read off, so none is read and nothing (table or index) is written; 0x00 padding after
// the descriptions (the block some writers keep there) is no damage.
TEST_F(XBaseShortFileTest, AHeaderThatDisagreesWithItselfIsDamage) {
  five().reset();
  const QByteArray good = readFile(table());
  const QByteArray goodIndex = readFile(table("CUST.mdx"));
  const int headerLength = lengthAt(good, 8);
  const struct {
    const char* what;
    std::function<void(QByteArray&)> apply;
    const char* damage;  // empty: the table is sound
  } cases[] = {
      {"header length one over", [](QByteArray& b) { setLength(b, 8, 1); },
       "runs past the end of its field descriptions (257 bytes) over bytes that are not padding"},
      {"header length one under", [](QByteArray& b) { setLength(b, 8, -1); },
       "its header length of 256 bytes ends inside its field descriptions, which take 257 bytes"},
      {"header length ending in the descriptions", [](QByteArray& b) { setLength(b, 8, -40); },
       "ends inside its field descriptions"},
      {"header length past the end of the file", [](QByteArray& b) { setLength(b, 8, 30000); },
       "is shorter than its stated header"},
      {"record length one over", [](QByteArray& b) { setLength(b, 10, 1); },
       "its header states a record length of 52 bytes, but its fields take 51"},
      {"record length one under", [](QByteArray& b) { setLength(b, 10, -1); },
       "its header states a record length of 50 bytes, but its fields take 51"},
      {"one byte of padding", [=](QByteArray& b) {
         b.insert(headerLength, '\0');
         setLength(b, 8, 1);
       },
       ""},
      {"the 263-byte block", [=](QByteArray& b) {
         b.insert(headerLength, QByteArray(263, '\0'));
         setLength(b, 8, 263);
       },
       ""},
      {"a block that is not padding", [=](QByteArray& b) {
         b.insert(headerLength, QByteArray(262, '\0') + 'x');
         setLength(b, 8, 263);
       },
       "over bytes that are not padding"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = good;
    c.apply(bytes);
    writeFile(table(), bytes);
    writeFile(table("CUST.mdx"), goodIndex);
    auto t = db.open(table());
    ASSERT_TRUE(t) << db.errorMessage().toStdString();
    if (!*c.damage) {
      EXPECT_EQ(t->headerDamage(), QString());
      EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"ONE", "TWO", "THREE", "FOUR", "FIVE"}));
      continue;
    }
    EXPECT_TRUE(t->headerDamage().contains(c.damage)) << t->headerDamage().toStdString();
    EXPECT_EQ(t->recCount(), 0);
    EXPECT_EQ(t->top(), xbase::kEof);
    t->selectTag(t->tag("ID"));
    EXPECT_NE(t->seek("1"), xbase::kSuccess);
    EXPECT_NE(t->appendBlank(), xbase::kSuccess);
    EXPECT_NE(t->zap(1, t->recCount()), xbase::kSuccess);
    EXPECT_NE(t->pack(), xbase::kSuccess);
    t.reset();
    EXPECT_EQ(readFile(table()), bytes);
    EXPECT_EQ(readFile(table("CUST.mdx")), goodIndex);
  }
}

// Another program rewrites the header's lengths while the table is open here: nothing
// more is read by the old ones, and nothing is written.
TEST_F(XBaseShortFileTest, AHeaderRewrittenWhileOpenIsDamage) {
  auto t = five();
  QByteArray bytes = readFile(table());
  setLength(bytes, 8, 1);
  {
    QFile f(table());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes.left(12)), 12);
  }
  bytes = readFile(table());
  EXPECT_EQ(t->top(), xbase::kEof);
  EXPECT_TRUE(t->headerDamage().contains("not the 257 and 51 it had when it was opened")) << t->headerDamage().toStdString();
  EXPECT_NE(t->appendBlank(), xbase::kSuccess);
  EXPECT_EQ(readFile(table()), bytes);
}
