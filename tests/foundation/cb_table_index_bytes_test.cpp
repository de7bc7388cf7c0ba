// An index is used only when it agrees with its table: every byte of a small index file
// (its header, its tags, its pages of keys and its journal of key changes) changed to each
// of three values, and the table then opened as the program opens it, never hides a row
// nor shows one that is not there. The table's own records are the measure: each tag lists
// every record once, in key order, and a seek of each record's key finds it.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <map>
#include <set>

#include "CBTestTables.h"
#include "TempFolder.h"
#include "platform/XBaseTable.h"

using namespace cbtest;

// Named, not anonymous: the tests derive from the fixture at file scope.
namespace cb_table_index_bytes_test {

struct TRow {
  long recno;
  QString name, code;
};

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The key of a row under a tag, as the tag's expression builds it.
QString keyOf(const TRow& row, const QString& tag) {
  const QString name = row.name.leftJustified(10, ' ');
  return tag == "NAME_TAG" ? name : row.code.leftJustified(4, ' ') + name;
}

class CBTableIndexBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    makeTable(tmp.path(), "CUST.DBF", customerFields(), customerTags());
    auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
    int id = 0;
    TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true, customerTags());
    // The index file's base holds these; the changes after it go to its journal: appends,
    // a key changed (a removal and an addition) and a row deleted.
    addCustomer(t, "CARTER", "B");
    addCustomer(t, "ABLE", "A");
    t.CreateIndex(customerTags());
    addCustomer(t, "BAKER", "A");
    addCustomer(t, "DRAKE", "C");
    ASSERT_TRUE(t.Seek("ABLE", "NAME_TAG"));
    t.PutString("NAME", "ADAMS");
    t.Flush();
    ASSERT_TRUE(t.Seek("DRAKE", "NAME_TAG"));
    t.Delete();
    t.Flush();
    t.Close();
    good = readAll(mdx());
    ASSERT_GT(good.size(), 64 + 100) << "a base and a journal";
  }

  QString mdx() const { return tmp.path() + "CUST.mdx"; }

  // The table's records in record order, read without any tag.
  static std::vector<TRow> records(TCBTable& t) {
    std::vector<TRow> rows;
    t.SelectTag(QString());
    for (t.First(); !t.Eof(); t.Next())
      rows.push_back({t.Data()->recNo(), t.GetString("NAME").trimmed(), t.GetString("CODE").trimmed()});
    return rows;
  }

  // What the tags show of the records, compared with the records; empty when they agree.
  // The seeks come first, as a quote is looked up: a walk through a tag mends keys it
  // finds disagreeing with their records, which would hide a key that is missing.
  static QStringList disagreements(TCBTable& t, const std::vector<TRow>& rows) {
    const QStringList tags = {QStringLiteral("NAME_TAG"), QStringLiteral("CODE_NAME")};
    QStringList found;
    for (const QString& tag : tags)
      for (const TRow& row : rows) {
        const bool sought = t.Seek(keyOf(row, tag), tag);
        const QString at = sought ? t.GetString("NAME").trimmed() : QString();
        if (at != row.name) found << QStringLiteral("%1 seeks \"%2\" and finds \"%3\"").arg(tag, row.name, at);
      }
    for (const QString& tag : tags) {
      std::vector<TRow> expected = rows;
      std::stable_sort(expected.begin(), expected.end(),
                       [&](const TRow& a, const TRow& b) { return keyOf(a, tag) < keyOf(b, tag); });
      QStringList want, got;
      for (const TRow& row : expected) want << QString::number(row.recno);
      t.SelectTag(tag);
      for (t.First(); !t.Eof() && got.size() <= int(rows.size()); t.Next()) got << QString::number(t.Data()->recNo());
      if (got != want) found << QStringLiteral("%1 lists records %2, not %3").arg(tag, got.join(','), want.join(','));
    }
    return found;
  }

  TempFolder tmp;
  QByteArray good;
};

}  // namespace cb_table_index_bytes_test
using cb_table_index_bytes_test::CBTableIndexBytes;
using cb_table_index_bytes_test::TRow;

TEST_F(CBTableIndexBytes, NoChangedByteHidesOrInventsARow) {
  std::vector<TRow> truth;
  {
    auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
    int id = 0;
    TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true, customerTags());
    truth = records(t);
    ASSERT_EQ(truth.size(), 4u);
    ASSERT_TRUE(disagreements(t, truth).isEmpty());
  }
  int changed = 0;
  for (int at = 0; at < good.size(); ++at) {
    const auto original = static_cast<unsigned char>(good[at]);
    for (const unsigned char value : {static_cast<unsigned char>(~original), static_cast<unsigned char>(0x00),
                                      static_cast<unsigned char>(0xFF)}) {
      if (value == original) continue;
      QByteArray bytes = good;
      bytes[at] = char(value);
      cb_table_index_bytes_test::writeAll(mdx(), bytes);
      ++changed;
      auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
      int id = 0;
      TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true, customerTags());
      const QStringList wrong = disagreements(t, truth);
      EXPECT_TRUE(wrong.isEmpty()) << "byte " << at << " set to " << int(value) << ": "
                                   << wrong.join(QStringLiteral("; ")).toStdString();
      EXPECT_EQ(records(t).size(), truth.size());
    }
  }
  EXPECT_GT(changed, 2 * good.size());
}
