/*
 * Checks that an xBase table's index agrees with its records while they are read, changed, packed
 * and reopened. Most tests start from one small table with several tags, select a tag, move or
 * seek, and compare the result code and the NAME of the record reached. Others change the .mdx
 * file behind the engine's back, or change the table through a second handle, and check what the
 * first handle or a fresh open makes of it. The last two tests go to the limits: key blocks that
 * must split, and tables, keys, expressions and tag lists at and just past their maximum.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "XBaseFixture.h"
#include "platform/XBaseKeyList.h"
#include "platform/XBaseLimits.h"

using namespace xbase;
using xbase_test::XBaseTest;

namespace {

// Adds a table with a ready-made index to the shared fixture; tests that need other records call
// customers() themselves.
class XBaseIndexTest : public XBaseTest {
 protected:
  // Record order (cy, Ann, Bob, Abe, Dee) differs from the order of both ID_TAG and by_name, so a
  // walk that ignored the selected tag would show. Two records share the ID 10 to test duplicates.
  std::unique_ptr<Table> indexed() {
    auto t = customers({{"30", "cy", 3}, {"10", "Ann", 1}, {"20", "Bob", 2}, {"10", "Abe", 4}, {"200", "Dee", 5}});
    EXPECT_EQ(t->createIndex({{"ID_TAG", "ID", "", 0, 0},
                              {"by_name", "UPPER(NAME)", "", 0, 0},
                              {"ID_AMT", "ID+STR(AMOUNT,8,1)", "", 0, 0},
                              {"NUM", "COUNT+ID", "", 0, 0}}),
              kSuccess)
        << db.errorMessage().toStdString();
    return t;
  }
  // Collects the NAME of each match: seek finds the first, seekNext the following ones, and any
  // code other than kSuccess ends the loop. Without a match the result is empty.
  std::vector<QString> seekAll(Table& t, const QString& key) {
    std::vector<QString> out;
    for (int rc = t.seek(key); rc == kSuccess; rc = t.seekNext(key)) out.push_back(t.field("NAME")->text().trimmed());
    return out;
  }
};

TEST_F(XBaseIndexTest, NavigationFollowsTheSelectedTag) {
  auto t = indexed();
  t->selectTag(t->tag("by_name"));
  // Keys are upper-cased, so "cy" sorts as CY between Bob and Dee; by its own bytes it would come
  // last.
  EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"Abe", "Ann", "Bob", "cy", "Dee"}));
  // ID is a character field, so its keys compare as text and 200 comes before 30.
  t->selectTag(t->tag("ID_TAG"));
  // Duplicates keep record order.
  EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"Ann", "Abe", "Bob", "Dee", "cy"}));
  EXPECT_EQ(t->skip(-1), kSuccess);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "cy");
  // A step past the beginning reports kBof but leaves the table on the first entry in tag order,
  // Ann.
  EXPECT_EQ(t->skip(-10), kBof);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "Ann");
  t->selectTag(nullptr);
  EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"cy", "Ann", "Bob", "Abe", "Dee"}));
}

// Another handle emptied the table under a handle standing on a record in tag order.
TEST_F(XBaseIndexTest, SteppingInATagEmptiedByAnotherHandleEndsAtEof) {
  auto t = indexed();
  auto other = db.open(table());
  ASSERT_TRUE(other);
  // Both directions end at eof: with no entries left, a step back gives kEof too, not kBof.
  for (long n : {-1L, 1L}) {
    SCOPED_TRACE(n);
    ASSERT_EQ(t->go(2), kSuccess);
    t->selectTag(t->tag("ID_TAG"));
    ASSERT_EQ(other->zap(1, other->recCount()), kSuccess);
    EXPECT_EQ(t->skip(n), kEof);
    EXPECT_TRUE(t->eof());
    // Prepares the next round, whose go(2) needs a second record in the table just emptied.
    t->selectTag(nullptr);
    ASSERT_EQ(other->appendBlank(), kSuccess);
    ASSERT_EQ(other->appendBlank(), kSuccess);
    ASSERT_EQ(other->flush(), kSuccess);
  }
}

TEST_F(XBaseIndexTest, TagNamesIgnoreCaseAndUnknownTagsFail) {
  auto t = indexed();
  ASSERT_NE(t->tag("id_tag"), nullptr);
  EXPECT_EQ(t->tag("Id_Tag"), t->tag("ID_TAG"));
  EXPECT_EQ(t->tag("BY_NAME")->expression(), "UPPER(NAME)");
  // Six characters of ID and eight from STR(AMOUNT,8,1).
  EXPECT_EQ(t->tag("ID_AMT")->keyLength(), 14);
  // Clears the stored code, so that the one read below comes from the lookup of NOPE.
  db.errorCode(0);
  EXPECT_EQ(t->tag("NOPE"), nullptr);
  EXPECT_EQ(db.errorCode(0), kErrTagName);
}

// A key that begins with the text sought gives kSuccess; otherwise kAfter stands on the next
// greater key, and kEof means there is none.
struct SeekCase {
  const char* tag;
  const char* key;
  int result;
  const char* name;  // the record it stands on, "" at eof
};

TEST_F(XBaseIndexTest, SeekExactByPrefixAndLonger) {
  auto t = indexed();
  // For 15 no key matches and the next one is 20, so the seek stands on Bob; 99 is past the last
  // key, 30. "Bob" misses because the keys are upper case: lower-case letters sort after capitals,
  // so it falls behind BOB and stops at CY. The longer ID_AMT keys pad ID to six characters, which
  // lets the amount tell Abe from Ann.
  const SeekCase cases[] = {
      {"ID_TAG", "10    ", kSuccess, "Ann"}, {"ID_TAG", "10", kSuccess, "Ann"},
      {"ID_TAG", "2", kSuccess, "Bob"},      {"ID_TAG", "20 ", kSuccess, "Bob"}, {"ID_TAG", "200", kSuccess, "Dee"},
      {"ID_TAG", "15", kAfter, "Bob"},       {"ID_TAG", "99", kEof, ""},
      {"ID_TAG", "30    EXTRA", kSuccess, "cy"},  // compared at the key length
      {"BY_NAME", "BOB", kSuccess, "Bob"},   {"BY_NAME", "Bob", kAfter, "cy"},
      {"ID_AMT", "10         4.0", kSuccess, "Abe"}, {"ID_AMT", "10         1.0", kSuccess, "Ann"},
      {"NUM", "     20", kSuccess, "Bob"},
  };
  for (const SeekCase& c : cases) {
    t->selectTag(t->tag(c.tag));
    EXPECT_EQ(t->seek(QString(c.key)), c.result) << c.tag << " " << c.key;
    EXPECT_EQ(t->field("NAME")->text().trimmed(), c.name) << c.tag << " " << c.key;
  }
}

TEST_F(XBaseIndexTest, SeekWithoutASelectedTagUsesTheFirst) {
  auto t = indexed();
  // The first tag is ID_TAG, in the order given to createIndex.
  EXPECT_EQ(t->seek(QString("20")), kSuccess);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "Bob");
}

TEST_F(XBaseIndexTest, SeekNextVisitsEveryMatchingEntry) {
  auto t = indexed();
  t->selectTag(t->tag("ID_TAG"));
  EXPECT_EQ(seekAll(*t, "10"), (std::vector<QString>{"Ann", "Abe"}));
  // Seek-next goes on by the same prefix as the seek, so "2" takes in both 20 and 200.
  EXPECT_EQ(seekAll(*t, "2"), (std::vector<QString>{"Bob", "Dee"}));
  EXPECT_EQ(seekAll(*t, "4"), (std::vector<QString>{}));
  // From a record that does not match, seek-next seeks.
  ASSERT_EQ(t->seek(QString("30")), kSuccess);
  EXPECT_EQ(t->seekNext(QString("10")), kSuccess);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "Ann");
}

TEST_F(XBaseIndexTest, KeysFollowEveryChangeOfAKeyField) {
  auto t = indexed();
  t->selectTag(t->tag("ID_TAG"));
  ASSERT_EQ(t->seek(QString("30")), kSuccess);
  t->field("ID")->assign(QString("05"));
  ASSERT_EQ(t->seek(QString("05")), kSuccess);  // the move writes the record first
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "cy");
  // The old key is gone, and no greater one is left: the keys are now 05, 10, 10, 20 and 200.
  EXPECT_EQ(t->seek(QString("30")), kEof);
  ASSERT_EQ(t->appendBlank(), kSuccess);
  t->field("ID")->assign(QString("07"));
  t->field("NAME")->assign(QString("New"));
  ASSERT_EQ(t->flush(), kSuccess);
  EXPECT_EQ(seekAll(*t, "0"), (std::vector<QString>{"cy", "New"}));
  // Deleted rows keep their keys until pack; pack and zap rebuild.
  ASSERT_EQ(t->seek(QString("05")), kSuccess);
  ASSERT_EQ(t->deleteRecord(), kSuccess);
  EXPECT_EQ(seekAll(*t, "0"), (std::vector<QString>{"cy", "New"}));
  ASSERT_EQ(t->pack(), kSuccess);
  EXPECT_EQ(seekAll(*t, "0"), (std::vector<QString>{"New"}));
  t->selectTag(t->tag("BY_NAME"));
  EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"Abe", "Ann", "Bob", "Dee", "New"}));
  ASSERT_EQ(t->zap(1, t->recCount()), kSuccess);
  EXPECT_EQ(t->top(), kEof);
  EXPECT_EQ(t->seek(QString("A")), kEof);
  // The first key of an empty index.
  ASSERT_EQ(t->appendBlank(), kSuccess);
  t->field("NAME")->assign(QString("First"));
  ASSERT_EQ(t->flush(), kSuccess);
  // BY_NAME is still selected after the zap; under ID_TAG this seek would find nothing, as the new
  // record's ID is blank.
  EXPECT_EQ(t->seek(QString("FIRST")), kSuccess);
}

TEST_F(XBaseIndexTest, TheIndexOpensWithTheTableAndSeesOtherHandles) {
  {
    auto t = indexed();
    ASSERT_EQ(t->close(), kSuccess);
  }
  EXPECT_TRUE(QFile::exists(tmp.file("CUST.mdx")));
  auto a = db.open(table());
  // The other spelling of the name leads to the same table and its index.
  auto b = db.open(tmp.path() + "cust.dbf");
  ASSERT_TRUE(a && b);
  a->selectTag(a->tag("ID_TAG"));
  b->selectTag(b->tag("ID_TAG"));
  EXPECT_EQ(seekAll(*a, "10"), (std::vector<QString>{"Ann", "Abe"}));
  ASSERT_EQ(b->appendBlank(), kSuccess);
  b->field("ID")->assign(QString("10"));
  b->field("NAME")->assign(QString("Zed"));
  ASSERT_EQ(b->flush(), kSuccess);
  // The first handle was not reopened, yet it sees the key the second one flushed. Zed comes last
  // because equal keys stay in record order.
  EXPECT_EQ(seekAll(*a, "10"), (std::vector<QString>{"Ann", "Abe", "Zed"}));
  // autoOpen off: no tags, and the table still opens.
  db.autoOpen(0);
  auto c = db.open(table());
  // Set back at once, so that only the open above goes without its index.
  db.autoOpen(1);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->tag("ID_TAG"), nullptr);
}

TEST_F(XBaseIndexTest, AMissingIndexDoesNotStopTheTable) {
  {
    auto t = indexed();
    ASSERT_EQ(t->close(), kSuccess);
  }
  ASSERT_TRUE(QFile::remove(tmp.file("CUST.mdx")));
  auto t = db.open(table());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->recCount(), 5);
  EXPECT_EQ(t->tag("ID_TAG"), nullptr);
  // An absent index is no problem to report, unlike a damaged one, whose report names the file.
  EXPECT_TRUE(t->indexProblem().isEmpty());
}

// Damage that must make the index be treated as missing, never trusted.
TEST_F(XBaseIndexTest, ADamagedOrForeignIndexIsTreatedAsMissing) {
  // Each entry changes a copy of a good index. Two of them flip a single bit, which leaves the
  // size as it was, so checking the length alone would not catch them.
  const std::vector<std::pair<const char*, std::function<void(QByteArray&)>>> damages = {
      {"foreign", [](QByteArray& b) { b = QByteArray(2048, 'x'); }},
      {"empty", [](QByteArray& b) { b.clear(); }},
      {"header byte", [](QByteArray& b) { b[13] = char(b[13] ^ 0x40); }},
      {"key byte", [](QByteArray& b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x01); }},
      {"cut short", [](QByteArray& b) { b.truncate(b.size() / 2); }},
      {"dBASE IV header", [](QByteArray& b) { b.replace(0, 8, QByteArray("\x03\x7b\x0c\x0c\x00\x00\x00\x00", 8)); }},
  };
  {
    auto t = indexed();
    ASSERT_EQ(t->close(), kSuccess);
  }
  const QByteArray good = xbase_test::readFile(tmp.file("CUST.mdx"));
  for (const auto& [what, damage] : damages) {
    // Starts from the good bytes each time, because the round before replaced the file with a new
    // index of one tag.
    QByteArray bytes = good;
    damage(bytes);
    xbase_test::writeFile(tmp.file("CUST.mdx"), bytes);
    auto t = db.open(table());
    ASSERT_TRUE(t) << what;
    EXPECT_EQ(t->recCount(), 5) << what;
    db.errorCode(0);
    EXPECT_EQ(t->tag("ID_TAG"), nullptr) << what;
    EXPECT_EQ(db.errorCode(0), kErrTagName) << what;
    EXPECT_TRUE(db.errorMessage().contains("CUST.mdx")) << what;
    EXPECT_TRUE(t->indexProblem().contains("CUST.mdx")) << what;
    EXPECT_EQ(xbase_test::readFile(tmp.file("CUST.mdx")), bytes) << what << ": never written";
    // Building the index again replaces it.
    ASSERT_EQ(t->createIndex({{"ID_TAG", "ID", "", 0, 0}}), kSuccess) << what;
    ASSERT_NE(t->tag("ID_TAG"), nullptr);
    t->selectTag(t->tag("ID_TAG"));
    EXPECT_EQ(t->seek(QString("20")), kSuccess) << what;
    ASSERT_EQ(t->close(), kSuccess);
  }
}

// Another program copies over the index file of an open table, shortening it in place:
// the table goes on without tags, as with any index it cannot use.
TEST_F(XBaseIndexTest, AnIndexShortenedWhileOpenIsTreatedAsMissing) {
  auto t = indexed();
  t->selectTag(t->tag("ID_TAG"));
  ASSERT_EQ(t->top(), kSuccess);
  QFile index(tmp.file("CUST.mdx"));
  // Shortens the same file the table holds open; removing it and writing a new one would leave the
  // open handle with the old contents.
  ASSERT_TRUE(index.resize(0));
  // Errors are negative codes, so this is a failure and not kEof.
  EXPECT_LT(t->skip(1), 0);
  EXPECT_EQ(t->tag("ID_TAG"), nullptr);
  EXPECT_TRUE(t->indexProblem().contains("CUST.mdx"));
  t->selectTag(nullptr);
  EXPECT_EQ(column(*t, "NAME"), (std::vector<QString>{"cy", "Ann", "Bob", "Abe", "Dee"}));
  // Building the index again replaces it.
  ASSERT_EQ(t->createIndex({{"ID_TAG", "ID", "", 0, 0}}), kSuccess);
  t->selectTag(t->tag("ID_TAG"));
  EXPECT_EQ(t->seek(QString("20")), kSuccess);
}

TEST_F(XBaseIndexTest, AStaleIndexIsRebuiltFromTheRecords) {
  {
    auto t = indexed();
    ASSERT_EQ(t->close(), kSuccess);
  }
  // Kept from before the changes below, and put back after them: the engine updates its own index,
  // so this is how the table gets ahead of it.
  const QByteArray index = xbase_test::readFile(tmp.file("CUST.mdx"));
  {
    // Another tool changes and appends records without knowing the index.
    auto t = db.open(table());
    ASSERT_EQ(t->appendBlank(), kSuccess);
    t->field("ID")->assign(QString("77"));
    ASSERT_EQ(t->go(1), kSuccess);
    t->field("ID")->assign(QString("88"));
    ASSERT_EQ(t->close(), kSuccess);
  }
  xbase_test::writeFile(tmp.file("CUST.mdx"), index);
  auto t = db.open(table());
  t->selectTag(t->tag("ID_TAG"));
  EXPECT_EQ(t->seek(QString("77")), kSuccess);
  EXPECT_EQ(t->seek(QString("88")), kSuccess);
  EXPECT_EQ(t->field("NAME")->text().trimmed(), "cy");
  // An index used as it was would still find record 1 under 30. After the rebuild the keys are 10,
  // 10, 20, 200, 77 and 88, so the next one is 77.
  EXPECT_EQ(t->seek(QString("30")), kAfter);
  EXPECT_EQ(t->field("ID")->text().trimmed(), "77");
}

TEST_F(XBaseIndexTest, BadTagListsAreRefused) {
  auto t = customers({{"1", "Ann", 1}});
  struct Case {
    TagInfo info;
    int code;
  };
  // The refused values are, in turn, an unknown field, a missing operand, STR of a character
  // field, an empty name, a name of 12 characters, a filter, and a nonzero value in either of the
  // last two members.
  const Case cases[] = {
      {{"T", "NOPE", "", 0, 0}, kErrExpression},
      {{"T", "ID+", "", 0, 0}, kErrExpression},
      {{"T", "STR(NAME)", "", 0, 0}, kErrExpression},
      {{"", "ID", "", 0, 0}, kErrParameter},
      {{"TOOLONGNAME1", "ID", "", 0, 0}, kErrParameter},
      {{"T", "ID", "ID='1'", 0, 0}, kErrParameter},
      {{"T", "ID", "", 1, 0}, kErrParameter},
      {{"T", "ID", "", 0, 1}, kErrParameter},
  };
  for (const Case& c : cases) EXPECT_EQ(t->createIndex({c.info}), c.code) << c.info.expression.toStdString();
  // Tag names ignore case, so these two are the same name.
  EXPECT_EQ(t->createIndex({{"A", "ID", "", 0, 0}, {"a", "NAME", "", 0, 0}}), kErrParameter);
  // No refused list leaves an index file behind.
  EXPECT_FALSE(QFile::exists(tmp.file("CUST.mdx")));
}

TEST(XBaseLimits, KeyBlocksSplitAndKeepOrder) {
  detail::KeyList keys(4);
  // More than five blocks' worth of entries, so the list cannot stay in one block.
  const int n = kKeyBlockEntries * 5 + 7;
  for (int i = 0; i < n; ++i) {
    char key[5];
    // 7919 is prime, so unless n is a multiple of it, i * 7919 % n gives each number from 0 to n -
    // 1 once, in scattered order. Keys therefore arrive unsorted and land in the middle of blocks.
    std::snprintf(key, sizeof key, "%04d", (i * 7919) % n);
    keys.insert(key, std::uint32_t(i + 1));
  }
  EXPECT_EQ(keys.size(), std::size_t(n));
  EXPECT_TRUE(keys.coversRecords(std::uint32_t(n)));
  std::string previous;
  for (auto p = keys.begin(); !keys.atEnd(p); p = keys.next(p)) {
    const std::string k(keys.key(p), 4);
    EXPECT_LE(previous, k);
    previous = k;
  }
  for (int i = 0; i < n; i += 2) {
    char key[5];
    std::snprintf(key, sizeof key, "%04d", (i * 7919) % n);
    // Takes the same key and record number that were inserted for this i. The even values of i go,
    // which leaves n / 2 rounded down: of 7 entries, 0, 2, 4 and 6 go and 3 stay.
    EXPECT_TRUE(keys.erase(key, std::uint32_t(i + 1)));
  }
  EXPECT_EQ(keys.size(), std::size_t(n / 2));
}

TEST_F(XBaseTest, EveryLimitHolds) {
  // Fields.
  std::vector<FieldSpec> many;
  for (int i = 0; i < kMaxFields; ++i) many.push_back({QString("F%1").arg(i), 'C', 1, 0});
  EXPECT_EQ(createTable(table("MANY.DBF"), many), kSuccess);
  auto t = db.open(table("MANY.DBF"));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->fieldCount(), kMaxFields);
  many.push_back({"ONEMORE", 'C', 1, 0});
  EXPECT_EQ(createTable(table("MORE.DBF"), many), kErrLimit);
  // Record length and field width: the widest record the other limits allow fits.
  std::vector<FieldSpec> wide;
  for (int i = 0; i < kMaxFields; ++i) wide.push_back({QString("W%1").arg(i), 'C', kMaxFieldWidth, 0});
  ASSERT_EQ(createTable(table("WIDE.DBF"), wide), kSuccess);
  auto w = db.open(table("WIDE.DBF"));
  ASSERT_TRUE(w);
  // The extra byte is the deletion flag at the start of each record.
  EXPECT_EQ(w->recordLength(), 1 + kMaxFields * kMaxFieldWidth);
  EXPECT_LE(w->recordLength(), kMaxRecordLength);
  EXPECT_EQ(createTable(table("W1.DBF"), {{"A", 'C', kMaxFieldWidth + 1, 0}}), kErrLimit);
  // A header stating more fields than the limit is refused when read.
  {
    // Makes a table with one field too many by repeating the first 32-byte descriptor, which
    // follows the 32-byte header. Its name is changed from F0 to Z0, so that it is not refused as
    // a duplicate.
    QByteArray bytes = xbase_test::readFile(table("MANY.DBF"));
    QByteArray descriptor = bytes.mid(32, 32);
    descriptor[0] = 'Z';
    bytes.insert(32, descriptor);
    // The header, one descriptor for each field and the byte that ends the list. This length and
    // the record length are stored low byte first and must match the added field, so that the
    // field count is what is wrong.
    const int headerLength = 32 + 32 * (kMaxFields + 1) + 1;
    bytes[8] = char(headerLength & 0xFF);
    bytes[9] = char(headerLength >> 8);
    // The record length: the deletion flag and kMaxFields + 1 fields of one byte.
    bytes[10] = char((kMaxFields + 2) & 0xFF);
    bytes[11] = char((kMaxFields + 2) >> 8);
    xbase_test::writeFile(table("TOOMANY.DBF"), bytes);
    EXPECT_EQ(db.open(table("TOOMANY.DBF")), nullptr);
    EXPECT_EQ(db.errorCode(0), kErrFormat);
  }
  EXPECT_EQ(createTable(table("N1.DBF"), {{"ABCDEFGHIJK", 'C', 1, 0}}), kErrParameter);
  // Key length and tag count.
  ASSERT_EQ(createTable(table("KEYS.DBF"), {{"A", 'C', kMaxFieldWidth, 0}, {"B", 'C', 1, 0}}), kSuccess);
  auto k = db.open(table("KEYS.DBF"));
  ASSERT_TRUE(k);
  EXPECT_EQ(k->createIndex({{"LONG", "A", "", 0, 0}}), kErrLimit);
  EXPECT_EQ(k->createIndex({{"MOST", "STR(B," + QString::number(kMaxKeyLength) + ")", "", 0, 0}}), kErrExpression);
  // Repeating "B+" and ending with "B" gives an odd length, so it reaches the limit only if that
  // is odd, as the next line checks. For a limit of 7 it would be three times "B+" and one "B".
  const QString longest = QString("B+").repeated((kMaxExpressionLength - 1) / 2) + "B";
  ASSERT_EQ(longest.size(), kMaxExpressionLength);
  EXPECT_EQ(k->createIndex({{"EXPR", longest, "", 0, 0}}), kSuccess);
  EXPECT_EQ(k->createIndex({{"EXPR", longest + "+B", "", 0, 0}}), kErrExpression);
  std::vector<TagInfo> tags;
  // Runs to kMaxTags inclusive, one tag too many; pop_back then leaves exactly the limit.
  for (int i = 0; i <= kMaxTags; ++i) tags.push_back({QString("T%1").arg(i), "B", "", 0, 0});
  EXPECT_EQ(k->createIndex(tags), kErrLimit);
  tags.pop_back();
  EXPECT_EQ(k->createIndex(tags), kSuccess);
  // The EXPR tag built before is not counted, so a new list replaces the old tags and does not add
  // to them.
  EXPECT_EQ(k->tags().size(), std::size_t(kMaxTags));
}

}  // namespace
