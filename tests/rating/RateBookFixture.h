#pragma once
// A copy of the demonstration rate book in a test's own folder, whose tables a test may
// replace with a few rows of its own (in the rate book's text form), with the shared
// database and a rate book opened on it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <memory>

#include "RateBookSource.h"
#include "RateBookWriter.h"
#include "foundation/CBDatabase.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronRateBook.h"
#include "TempFolder.h"

class RateBookFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    const QDir source(QStringLiteral(KELVOR_PROGRAM_DATA));
    const QStringList files = source.entryList({QStringLiteral("*.dbf"), QStringLiteral("*.mdx")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << "the demonstration rate book is not built";
    for (const QString& file : files) ASSERT_TRUE(QFile::copy(source.filePath(file), dataFolder() + file));
  }
  void TearDown() override {
    book.reset();
    database.reset();
  }

  QString programFolder() const { return temp.path(); }
  QString dataFolder() const { return temp.path() + QStringLiteral("Data/"); }

  // Replaces a table by the one given as text: the header line, tags and rows.
  void replaceTable(const QString& name, const QString& text) {
    ratebook::writeTable(ratebook::parseTableSource(name + QStringLiteral(".csv"), text), dataFolder());
  }

  void open() {
    database = TCBDatabase::CreateDatabase<TTessaronDatabase>(dataFolder());
    book = std::make_unique<TTessaronRateBook>(TTessaronRateBook::QuoteStateCode, programFolder(), dataFolder(),
                                               *database);
  }

  TempFolder temp;
  std::unique_ptr<TTessaronDatabase> database;
  std::unique_ptr<TTessaronRateBook> book;
};
