// A customer table cut short (a crash or an interrupted copy) or a text that would split
// a stored row: the quote store refuses to write, names why, and leaves every table's
// bytes as they were; the pack command's header repair accepts the loss.
#include <gtest/gtest.h>

#include <QDir>

#include "QuoteStoreFixture.h"
#include "foundation/TablePacking.h"
#include "platform/Paths.h"
#include "platform/XBaseTable.h"


class QuoteStoreDamaged : public QuoteStoreFixture {
 protected:
  TTessaronQuote& quote() {
    TTessaronQuote& q = newQuote(QStringLiteral("MA"));
    add(q, QStringLiteral("8810"), 120000);
    q.CalculatePremium();
    return q;
  }

  // Every customer table's bytes, by file name.
  std::map<QString, QByteArray> tableBytes() {
    std::map<QString, QByteArray> out;
    for (const QString& name : store->GetCustDBO().TableNames()) {
      QFile f(platform::resolveCaseInsensitive(dataFolder() + name + QStringLiteral(".DBF")));
      EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
      out[name] = f.readAll();
    }
    return out;
  }

  // CUST_LOB loses its last record and a half, as `truncate` would leave it.
  void cutQuoteHeaders() {
    TCBTable& headers = *store->GetCustDBO().CUST_LOB;
    const int record = headers.Data()->recordLength();
    QFile f(platform::resolveCaseInsensitive(dataFolder() + QStringLiteral("CUST_LOB.DBF")));
    ASSERT_TRUE(f.resize(f.size() - 1 - record - record / 2));
  }
};


TEST_F(QuoteStoreDamaged, ATableCutShortIsListedAsDamagedAndNeverWritten) {
  std::vector<TTessaronQuote*> saved;
  for (int i = 0; i < 3; ++i) {
    saved.push_back(&quote());
    ASSERT_TRUE(store->SaveQuote(*saved.back()));
  }
  cutQuoteHeaders();
  TTessaronCustDBO& tables = store->GetCustDBO();
  const QStringList damaged = tables.DamagedTables();
  ASSERT_EQ(damaged.size(), 1);
  EXPECT_TRUE(damaged[0].contains(QStringLiteral("CUST_LOB.DBF is damaged: its header counts 3 records but the file "
                                                 "holds only 1 (records 2 to 3 are missing)")))
      << damaged[0].toStdString();
  EXPECT_TRUE(damaged[0].contains(QStringLiteral("Pack and Reindex Data"))) << damaged[0].toStdString();
  const auto before = tableBytes();

  // A new quote, the first (whose header row the file still holds), deletes.
  interaction.messages.clear();
  EXPECT_FALSE(store->SaveQuote(quote()));
  EXPECT_FALSE(store->SaveQuote(*saved[0]));
  ASSERT_EQ(interaction.messages.size(), 2u);
  for (const auto& message : interaction.messages) {
    EXPECT_EQ(message.type, TMsgDlgType::mtError);
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("The quote could not be saved.")));
    EXPECT_TRUE(message.text.endsWith(damaged[0])) << message.text.toStdString();
  }
  EXPECT_THROW(tables.DeleteQuote(saved[0]->QuoteID()), ECBDBError);
  EXPECT_THROW(tables.DeleteCustomer(saved[0]->Customer().ID()), ECBDBError);
  EXPECT_THROW(tables.PackAllTables(), ECBDBError);
  EXPECT_EQ(tableBytes(), before);
  // What the file holds still reads.
  TCustLOBInfo header;
  EXPECT_TRUE(tables.LoadQuoteRecord(saved[0]->QuoteID(), header));

  // The pack command's repair gives up the missing headers; saving goes on.
  RepairAndPackTables(dataFolder(), *database);
  EXPECT_TRUE(tables.DamagedTables().isEmpty());
  interaction.messages.clear();
  TTessaronQuote& again = quote();
  ASSERT_TRUE(store->SaveQuote(again)) << interaction.texts().join("|").toStdString();
  EXPECT_EQ(snapshotOf(reopen(again.QuoteID())), snapshotOf(again));
}

TEST_F(QuoteStoreDamaged, ATextHoldingALineBreakIsRefusedNamingItsField) {
  TTessaronQuote& first = quote();
  ASSERT_TRUE(store->SaveQuote(first));
  const auto before = tableBytes();
  struct Case {
    const char* field;
    std::function<void(TTessaronQuote&)> spoil;
  };
  const std::vector<Case> cases = {
      {"Company", [](TTessaronQuote& q) { q.Customer().SetCompany(QStringLiteral("Harbor\r\nEvil Co")); }},
      {"City", [](TTessaronQuote& q) { q.Customer().SetCity(QStringLiteral("Salem\tMA")); }},
      {"Descript", [](TTessaronQuote& q) { q.LOBInfo()->SetDescription(QStringLiteral("Nursery\nand more")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    for (bool saved : {false, true}) {
      TTessaronQuote& q = saved ? reopen(first.QuoteID()) : quote();
      c.spoil(q);
      interaction.messages.clear();
      EXPECT_FALSE(store->SaveQuote(q));
      ASSERT_EQ(interaction.messages.size(), 1u);
      EXPECT_TRUE(interaction.messages[0].text.contains(QStringLiteral("Field %1 of table").arg(c.field)))
          << interaction.messages[0].text.toStdString();
      EXPECT_EQ(tableBytes(), before);
    }
  }
}
