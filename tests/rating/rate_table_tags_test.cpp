/*
 * Holds the tags the program declares for each rate table against the index built beside it, then
 * checks that opening the rate book repairs spoiled indexes. The comparison uses maps of
 * upper-cased names and expressions, so tag order and letter case do not count, but a tag missing
 * on either side does. The repair test changes files in the fixture's data folder first and opens
 * the book afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>

#include "QStringPrinter.h"
#include "RateBookFixture.h"
#include "foundation/CBTable.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseIndex.h"
#include "platform/XBaseTable.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableTags.h"

namespace {

// The tags of a table's index: name to expression, both upper-cased.
std::map<QString, QString> indexOf(xbase::Table& table) {
  std::map<QString, QString> out;
  for (xbase::Tag* tag : table.tags()) out[tag->name().toUpper()] = tag->expression().toUpper();
  return out;
}

}  // namespace

TEST(RateTableTags, EveryRateBookTableDeclaresTheTagsOfItsBuiltIndex) {
  const QDir data(QStringLiteral(KELVOR_PROGRAM_DATA));
  const QStringList files = data.entryList({QStringLiteral("*.dbf")}, QDir::Files);
  ASSERT_FALSE(files.isEmpty()) << "the demonstration rate book is not built";
  xbase::Connection connection;
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    auto table = connection.open(data.filePath(file));
    ASSERT_TRUE(table);
    // An index problem stops the test here, before it could pass for a difference in tags.
    ASSERT_EQ(table->indexProblem(), QString());
    std::map<QString, QString> declared;
    for (const TCBTagInfo& tag : ratetables::TagsOf(file)) declared[tag.Name.toUpper()] = tag.Expression.toUpper();
    EXPECT_FALSE(declared.empty());
    EXPECT_EQ(declared, indexOf(*table));
  }
}

TEST(RateTableTags, NamesAreMatchedWhateverTheirCase) {
  EXPECT_EQ(ratetables::TagsOf(QStringLiteral("usrclass.DBF")), ratetables::TagsOf(ratetables::USRCLASS));
  // An unknown table gives an empty list, not an error.
  EXPECT_TRUE(ratetables::TagsOf(QStringLiteral("NOTATABLE.DBF")).empty());
}

class RateBookIndexRepair : public RateBookFixture {};

TEST_F(RateBookIndexRepair, AnIndexLeftByAnotherProgramVersionIsRebuiltOnOpen) {
  // A foreign user-class index and a lost plan index: both are built again, and the
  // loaders' seeks find their tags.
  const QString foreign = dataFolder() + QStringLiteral("usrClass.mdx");
  QFile::remove(foreign);
  QFile file(foreign);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(4096, '\x01'));
  file.close();
  ASSERT_TRUE(QFile::remove(dataFolder() + QStringLiteral("WCPLAN.mdx")));

  // The rebuild takes place on opening, so both index files have to be spoiled before this call.
  open();
  ASSERT_NE(book->USRCLASS, nullptr);
  EXPECT_NO_THROW(book->USRCLASS->SelectTag(QStringLiteral("Code_Sub")));
  EXPECT_NO_THROW(database->WCPLAN->SelectTag(QStringLiteral("ID")));
  EXPECT_TRUE(QFile::exists(dataFolder() + QStringLiteral("WCPLAN.mdx")));
}
