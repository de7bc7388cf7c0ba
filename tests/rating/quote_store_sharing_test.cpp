// Copies of the program sharing one quote folder, each a process of its own, saving,
// deleting and packing at the same time.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <random>

#include "OtherProcess.h"
#include "QStringPrinter.h"
#include "QuoteStoreFixture.h"
#include "rating/QuoteSaveJournal.h"

namespace {

class QuoteStoreSharing : public QuoteStoreFixture {
 protected:
  // Version v of a quote: every part the save writes depends on it, so that a quote put
  // together from two saves matches no version. (The customer is left alone: quotes of
  // one customer share its row.)
  void become(TTessaronQuote& quote, int v) {
    quote.FindAvailableClass("0005", QString())->SetPayroll(1000 + v);
    TTessaronClass& perCapita = *quote.FindAvailableClass("0908", QString());
    if (v % 2 && !quote.HasClass(perCapita)) {
      perCapita.SetEmployees(3);
      quote.AddClass(perCapita);
    }
    if (!(v % 2) && quote.HasClass(perCapita)) quote.RemoveClass(perCapita);
    quote.FindAvailableClass("8810", QString())->SetDeviation(0.8 + (v % 7) * 0.01);
    setText(quote, "txtExpMod", QString::number(1.0 + (v % 50) / 100.0, 'f', 2));
    quote.PlanProfile().Down = 10 + v % 40;
    quote.LOBInfo()->SetDescription(QStringLiteral("Version ") + QString::number(v));
    quote.CalculatePremium();
  }
  static int versionOf(TTessaronQuote& quote) { return quote.FindAvailableClass("0005", QString())->GetPayroll() - 1000; }

  TTessaronQuote& firstVersion(qint32 customer = 0) {
    TTessaronQuote& quote = newQuote(QStringLiteral("MA"));
    if (customer > 0) quote.Customer().SetID(customer);
    add(quote, QStringLiteral("0005"), 1000);
    add(quote, QStringLiteral("8810"), 250000);
    become(quote, 0);
    return quote;
  }

  // The stored quote is whole: exactly one of the versions, and one of those given.
  void expectWholeVersion(qint32 id, const std::vector<int>& allowed) {
    quotes.clear();
    interaction.messages.clear();
    TTessaronQuote& reopened = reopen(id);
    const QuoteSnapshot stored = snapshotOf(reopened);
    const int v = versionOf(reopened);
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), v), allowed.end()) << "version " << v;
    become(reopened, v);
    EXPECT_EQ(stored, snapshotOf(reopened)) << "not version " << v << " throughout";
    EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join("|").toStdString();
    EXPECT_EQ(liveRows(store->GetCustDBO().CUST_LOB, "Quote_ID", QString::number(id)), 1);
  }

  // This copy lets go of the folder, so that the next one is a process of its own.
  void closeAll() {
    quotes.clear();
    store.reset();
    book.reset();
    database.reset();
  }
  void openAll() {
    open();
    store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  }

  // Another copy of the program running the work on its own database and store, started
  // once both copies have the tables open, so that the work runs beside this copy's.
  // Finished says whether the work succeeded.
  pid_t startOther(const std::function<bool()>& work) {
    // The other copy must not share this one's open files and locks.
    closeAll();
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
      bool ok = false;
      try {
        openAll();
        store->GetCustDBO();
        ok = write(ready[1], "r", 1) == 1 && work();
        closeAll();
      } catch (...) {
      }
      _exit(ok ? 0 : 1);
    }
    openAll();
    store->GetCustDBO();
    char c;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    close(ready[1]);
    return child;
  }
  static bool finished(pid_t child) {
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // Saves versions first .. first + count - 1 of a stored quote; false when one failed.
  bool saveVersions(qint32 id, int first, int count) {
    TTessaronQuote& quote = reopen(id);
    bool ok = true;
    for (int v = first; v < first + count; ++v) {
      become(quote, v);
      ok = store->SaveQuote(quote) && ok;
    }
    quotes.clear();
    return ok;
  }

  static bool noJournalLeft(const QString& folder) { return QDir(folder).entryList({"*.jnl"}).isEmpty(); }

  static constexpr int kSaves = 8;
};

// Two copies save quotes of the same customer, and then the same quote, at once.
TEST_F(QuoteStoreSharing, SavesAtOnceKeepEveryQuoteWholeAndTheLastSaveWins) {
  TTessaronQuote& a = firstVersion();
  ASSERT_TRUE(store->SaveQuote(a));
  TTessaronQuote& b = firstVersion(a.Customer().ID());
  ASSERT_TRUE(store->SaveQuote(b));
  const qint32 customer = a.Customer().ID(), idA = a.QuoteID(), idB = b.QuoteID();
  ASSERT_NE(idA, idB);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const int mine = 1000 * (round + 1), theirs = mine + 500;
    // Different quotes of one customer.
    pid_t other = startOther([&] { return saveVersions(idA, theirs, kSaves); });
    EXPECT_TRUE(saveVersions(idB, mine, kSaves));
    EXPECT_TRUE(finished(other));
    expectWholeVersion(idA, {theirs + kSaves - 1});
    expectWholeVersion(idB, {mine + kSaves - 1});
    EXPECT_EQ(liveRows(store->GetCustDBO().CUSTGNRL, "Cust_Num", QString::number(customer)), 1);

    // The same quote: whichever save completes last is the quote.
    other = startOther([&] { return saveVersions(idA, theirs + 100, kSaves); });
    EXPECT_TRUE(saveVersions(idA, mine + 100, kSaves));
    EXPECT_TRUE(finished(other));
    expectWholeVersion(idA, {theirs + 100 + kSaves - 1, mine + 100 + kSaves - 1});
    expectWholeVersion(idB, {mine + kSaves - 1});
    EXPECT_TRUE(noJournalLeft(dataFolder()));
  }
}

// A copy opening a quote while another copy is half-way through saving it waits for that
// save, and never reads the quote without the rows the save has yet to write again.
TEST_F(QuoteStoreSharing, AQuoteOpenedWhileAnotherCopySavesItIsReadWhole) {
  TTessaronQuote& quote = firstVersion();
  become(quote, 1);
  ASSERT_TRUE(store->SaveQuote(quote));
  const qint32 id = quote.QuoteID();
  int midSave[2];
  ASSERT_EQ(pipe(midSave), 0);
  const pid_t saving = startOther([&] {
    TTessaronQuote& changed = reopen(id);
    become(changed, 2);
    {
      // A slow save that has cleared the quote's classes and not yet written them again,
      // and then fails: its journal puts the quote back.
      TQuoteSaveJournal journal(dataFolder(), store->GetCustDBO(), id, changed.Customer().ID());
      store->GetCustDBO().SaveClasses(id, {});
      if (write(midSave[1], "m", 1) != 1) return false;
      usleep(200000);
    }
    return true;
  });
  char c;
  ASSERT_EQ(read(midSave[0], &c, 1), 1);
  close(midSave[0]);
  close(midSave[1]);
  expectWholeVersion(id, {1});
  EXPECT_TRUE(finished(saving));
  EXPECT_TRUE(noJournalLeft(dataFolder()));
}

// One copy deletes customers and quotes while another saves a quote of another customer.
TEST_F(QuoteStoreSharing, DeletingWhileAnotherCopySavesTouchesOnlyWhatIsDeleted) {
  TTessaronQuote& kept = firstVersion();
  ASSERT_TRUE(store->SaveQuote(kept));
  const qint32 keptID = kept.QuoteID(), keptCustomer = kept.Customer().ID();
  // Customers with two quotes each: the first customers go whole, of the others one quote.
  constexpr int kCustomers = 6;
  std::vector<qint32> customers, quoteIDs;
  for (int i = 0; i < kCustomers; ++i) {
    TTessaronQuote& first = firstVersion();
    ASSERT_TRUE(store->SaveQuote(first));
    TTessaronQuote& second = firstVersion(first.Customer().ID());
    ASSERT_TRUE(store->SaveQuote(second));
    customers.push_back(first.Customer().ID());
    quoteIDs.push_back(first.QuoteID());
    quoteIDs.push_back(second.QuoteID());
  }
  const pid_t other = startOther([&] {
    for (int i = 0; i < kCustomers; ++i) {
      if (i < kCustomers / 2)
        store->GetCustDBO().DeleteCustomer(customers[size_t(i)]);
      else
        store->GetCustDBO().DeleteQuote(quoteIDs[size_t(2 * i)]);
    }
    return true;
  });
  EXPECT_TRUE(saveVersions(keptID, 100, kSaves));
  ASSERT_TRUE(finished(other));

  expectWholeVersion(keptID, {100 + kSaves - 1});
  TTessaronCustDBO& rows = store->GetCustDBO();
  EXPECT_TRUE(rows.CustomerExists(keptCustomer));
  for (int i = 0; i < kCustomers; ++i) {
    SCOPED_TRACE(i);
    const bool whole = i < kCustomers / 2;
    EXPECT_EQ(liveRows(rows.CUSTGNRL, "Cust_Num", QString::number(customers[size_t(i)])), whole ? 0 : 1);
    TCustLOBInfo header;
    EXPECT_FALSE(rows.LoadQuoteRecord(quoteIDs[size_t(2 * i)], header));
    EXPECT_EQ(liveRows(rows.CUSTWCCL, "ID", QString::number(quoteIDs[size_t(2 * i)])), 0);
    EXPECT_EQ(rows.LoadQuoteRecord(quoteIDs[size_t(2 * i + 1)], header), !whole);
    if (!whole) expectWholeVersion(quoteIDs[size_t(2 * i + 1)], {0});
  }
}

// One copy deletes a quote, or its customer, while another saves that very quote: the
// quote is then either whole with its customer (a save came after the delete) or gone
// from every table, never half of either, nor a quote without its customer.
TEST_F(QuoteStoreSharing, AQuoteDeletedWhileAnotherCopySavesItIsWholeOrGone) {
  TTessaronQuote& quote = firstVersion();
  ASSERT_TRUE(store->SaveQuote(quote));
  const qint32 id = quote.QuoteID(), customer = quote.Customer().ID();
  const QString key = QString::number(id);
  std::mt19937 random(20261213);
  for (int round = 0; round < 8; ++round) {
    const bool wholeCustomer = round % 2;
    SCOPED_TRACE(wholeCustomer ? "customer" : "quote");
    SCOPED_TRACE(round);
    const int first = 100 * (round + 1);
    const unsigned wait = random() % 40000;
    const pid_t other = startOther([&] {
      usleep(wait);
      if (wholeCustomer)
        store->GetCustDBO().DeleteCustomer(customer);
      else
        store->GetCustDBO().DeleteQuote(id);
      return true;
    });
    // The quote as this copy has it open (the delete may come before it could reopen it).
    TTessaronQuote& saving = firstVersion(customer);
    saving.SetQuoteID(id);
    for (int v = first; v < first + 20; ++v) {
      become(saving, v);
      EXPECT_TRUE(store->SaveQuote(saving));
    }
    ASSERT_TRUE(finished(other));
    TTessaronCustDBO& rows = store->GetCustDBO();
    TCustLOBInfo header;
    if (rows.LoadQuoteRecord(id, header)) {
      expectWholeVersion(id, {first + 19});
      EXPECT_EQ(liveRows(rows.CUSTGNRL, "Cust_Num", QString::number(customer)), 1);
    } else {
      EXPECT_EQ(liveRows(rows.CUSTWCCL, "ID", key), 0);
      EXPECT_EQ(liveRows(rows.CUSTWCUI, "ID", key), 0);
      EXPECT_EQ(liveRows(rows.CUSTMISC, "Quote_ID", key), 0);
      EXPECT_EQ(liveRows(rows.CUSTGNRL, "Cust_Num", QString::number(customer)), wholeCustomer ? 0 : 1);
    }
  }
}

// The pack command while another copy has the tables open, or opens them to save.
TEST_F(QuoteStoreSharing, APackNamesTheTablesAnotherCopyHoldsAndLosesNoSave) {
  TTessaronQuote& quote = firstVersion();
  ASSERT_TRUE(store->SaveQuote(quote));
  const qint32 id = quote.QuoteID();
  ASSERT_TRUE(saveVersions(id, 1, 3));  // rows for the pack to remove
  closeAll();
  {
    OtherProcess holder([&] {
      openAll();
      store->GetCustDBO();
      return true;
    });
    ASSERT_TRUE(holder.Holding());
    openAll();
    EXPECT_EQ(store->GetCustDBO().PackAllTables().size(), 8);
    expectWholeVersion(id, {3});
    closeAll();
  }
  // A copy that starts, saves one version and ends, again and again, beside the packs.
  const pid_t other = startOther([&] {
    bool ok = true;
    for (int v = 10; v < 10 + kSaves; ++v) {
      // A copy that cannot have a table while the pack holds it, or whose save the pack
      // refused, is told so; the next try saves the version.
      bool saved = false;
      for (int tries = 0; !saved && tries < 100; ++tries) {
        closeAll();
        try {
          openAll();
          TTessaronQuote& saving = reopen(id);
          become(saving, v);
          saved = store->SaveQuote(saving);
        } catch (const Exception&) {
        }
        if (!saved) usleep(1000);
      }
      ok = ok && saved;
    }
    return ok;
  });
  // Packs that find the tables held name them and leave them; the others pack.
  for (int i = 0; i < 40; ++i) {
    store->GetCustDBO().PackAllTables();
    usleep(500);
  }
  EXPECT_TRUE(finished(other));
  expectWholeVersion(id, {10 + kSaves - 1});
  EXPECT_TRUE(store->GetCustDBO().PackAllTables().isEmpty());
  EXPECT_EQ(liveRows(store->GetCustDBO().CUSTWCCL, "ID", QString::number(id)),
            store->GetCustDBO().CUSTWCCL->RecordCount());
  EXPECT_TRUE(noJournalLeft(dataFolder()));
}

// A copy killed in the middle of a save while another copy goes on saving.
TEST_F(QuoteStoreSharing, ASaveKilledBesideAnotherCopysSavesIsPutBackAndTheirsStay) {
  TTessaronQuote& a = firstVersion();
  ASSERT_TRUE(store->SaveQuote(a));
  TTessaronQuote& b = firstVersion();
  ASSERT_TRUE(store->SaveQuote(b));
  const qint32 idA = a.QuoteID(), idB = b.QuoteID();
  // First a copy that dies right after writing the quote's header, while this copy has
  // the tables open: this copy reopens the quote as it was saved, header and all.
  {
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    const pid_t dying = startOther([&] {
      TTessaronQuote& quote = reopen(idA);
      become(quote, 1);
      char c;
      if (read(go[0], &c, 1) != 1) return false;
      TQuoteSaveJournal journal(dataFolder(), store->GetCustDBO(), idA, quote.Customer().ID());
      store->GetCustDBO().SaveQuoteRecord(*quote.LOBInfo());
      _exit(9);
    });
    EXPECT_EQ(write(go[1], "g", 1), 1);
    close(go[0]);
    close(go[1]);
    EXPECT_FALSE(finished(dying));
    expectWholeVersion(idA, {0});
  }
  // Then copies killed at any moment.
  std::mt19937 random(20261212);
  int lastA = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const int first = 1000 * (round + 1);
    const pid_t doomed = startOther([&] { return saveVersions(idA, first, 1000000); });
    // The other copy saves on while the doomed one dies.
    TTessaronQuote& saving = reopen(idB);
    for (int v = first; v < first + 6; ++v) {
      become(saving, v);
      EXPECT_TRUE(store->SaveQuote(saving));
      if (v == first + 2) {
        usleep(random() % 20000);
        kill(doomed, SIGKILL);
        waitpid(doomed, nullptr, 0);
      }
    }
    // The copy still running reopens the killed quote whole.
    std::vector<int> possible{lastA};
    for (int v = first; v < first + 1000; ++v) possible.push_back(v);
    expectWholeVersion(idA, possible);
    expectWholeVersion(idB, {first + 5});
    // And so does the next copy to open the folder.
    closeAll();
    openAll();
    expectWholeVersion(idA, possible);
    expectWholeVersion(idB, {first + 5});
    EXPECT_TRUE(noJournalLeft(dataFolder()));
    quotes.clear();
    lastA = versionOf(reopen(idA));
  }
}

}  // namespace
