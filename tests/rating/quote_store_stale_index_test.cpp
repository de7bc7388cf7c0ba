// The quote store's keyed loops over a class table another xBase program changed in place
// (python3-dbf rewrites a quote number without keeping the index): loading, reopening and
// deleting quotes end, and a deletion leaves no live row of the quote behind.
#include <gtest/gtest.h>

#include "PeerEdit.h"
#include "QuoteStoreFixture.h"

namespace {

struct TClassRowChange {
  const char* what;
  QStringList records;  // of CUSTWCCL, numbered from 1: quote 1's three classes, then quote 2's
  const char* quote;    // the quote number they now hold
  bool reopened;        // the store opened the tables again after the change
};

void PrintTo(const TClassRowChange& change, std::ostream* os) {
  *os << change.what << (change.reopened ? ", reopened" : ", while open");
}

class QuoteStoreStaleIndex : public QuoteStoreFixture, public ::testing::WithParamInterface<TClassRowChange> {
 protected:
  TTessaronQuote& saved() {
    TTessaronQuote& quote = newQuote(QStringLiteral("MA"));
    add(quote, QStringLiteral("5403"), 100000);
    add(quote, QStringLiteral("8810"), 50000);
    add(quote, QStringLiteral("0005"), 20000);
    quote.CalculatePremium();
    EXPECT_TRUE(store->SaveQuote(quote));
    return quote;
  }
};

TEST_P(QuoteStoreStaleIndex, KeyedLoopsEndAndDeleteEveryRowOfTheQuote) {
  ASSERT_EQ(saved().QuoteID(), 1);
  ASSERT_EQ(saved().QuoteID(), 2);
  TTessaronCustDBO& rows = store->GetCustDBO();
  ASSERT_EQ(liveRows(rows.CUSTWCCL, "ID", "1"), 3);
  ASSERT_EQ(liveRows(rows.CUSTWCCL, "ID", "2"), 3);
  rows.FlushAll();
  ASSERT_TRUE(PeerEdit(rows.CUSTWCCL->Path + rows.CUSTWCCL->FileName, "ID", GetParam().quote, GetParam().records));
  if (GetParam().reopened) rows.Reopen(false);

  for (const char* quote : {"1", "2"}) {
    SCOPED_TRACE(quote);
    const int held = liveRows(rows.CUSTWCCL, "ID", quote);
    EXPECT_LE(rows.LoadClasses(QString(quote).toInt()).size(), std::size_t(held));
    reopen(QString(quote).toInt());
  }
  for (const char* quote : {"1", "2"}) {
    SCOPED_TRACE(quote);
    rows.DeleteQuote(QString(quote).toInt());
    EXPECT_EQ(liveRows(rows.CUSTWCCL, "ID", quote), 0);
    EXPECT_TRUE(rows.LoadClasses(QString(quote).toInt()).empty());
  }
}

const TClassRowChange kChanges[] = {
    {"a row inside quote 1's rows moved to quote 2", {"2"}, "2", false},
    {"a row inside quote 1's rows moved to quote 2", {"2"}, "2", true},
    {"quote 2's first row moved to quote 1", {"4"}, "1", false},
    {"quote 2's first row moved to quote 1", {"4"}, "1", true},
    {"quote 1's last row moved to quote 2", {"3"}, "2", false},
    {"quote 1's last row moved to quote 2", {"3"}, "2", true},
    {"every row moved to quote 1", {"all"}, "1", false},
    {"every row moved to quote 1", {"all"}, "1", true},
};

INSTANTIATE_TEST_SUITE_P(Changes, QuoteStoreStaleIndex, ::testing::ValuesIn(kChanges));

}  // namespace
