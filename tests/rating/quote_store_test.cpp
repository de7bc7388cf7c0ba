/*
 * Builds quotes in memory, saves them through the quote store into table files, reopens them by
 * number and compares the two as snapshots, so that a part lost on the way shows up as a
 * difference. Between save and reopen many tests damage rows, make writes fail, leave a journal
 * behind or kill a process. They share the fixture's database, store, list of open quotes and
 * recorded messages. The order matters: messages are cleared just before the step whose messages
 * are counted, open quotes are cleared before a store is replaced to imitate a new run, and
 * everything is closed before a fork.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <random>
#include <set>
#include <tuple>

#include "QStringPrinter.h"
#include "QuoteStoreFixture.h"
#include "RateBookSource.h"
#include "RateBookWriter.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/XBaseTesting.h"
#include "rating/FileLock.h"
#include "rating/NewYorkConstructionClass.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteSaveJournal.h"

namespace {

// Adds two sample quotes to the fixture, one per state, whose values differ from what an unread
// part would fall back to. Tests rely on those details: the Massachusetts quote has exactly three
// classes, so row counts such as 3 + 2 below change if a class is added here.
class QuoteStore : public QuoteStoreFixture {
 protected:
  void TearDown() override {
    // Write failures are switched on through free functions and not on the store, so replacing the
    // store does not end them. A test that leaves between switching them on and off would
    // otherwise make the tear-down, and tests after it, run with failing writes.
    xbase::testing::StopFailingWrites();
    QuoteStoreFixture::TearDown();
  }

  // A Massachusetts quote with a class whose carrier rate is not a three-decimal
  // deviation of its state rate (0005), a deviated class, a per-capita class and inputs.
  TTessaronQuote& massachusetts() {
    TTessaronQuote& quote = newQuote(QStringLiteral("MA"));
    add(quote, QStringLiteral("0005"), 123457);
    // 0.875 differs from the rate book's own deviation, so a reopened quote that lost its
    // deviation row cannot pass for a whole one.
    add(quote, QStringLiteral("8810"), 250000).SetDeviation(0.875);
    add(quote, QStringLiteral("0908"), 0, 3);
    setText(quote, "txtExpMod", QStringLiteral("1.17"));
    setText(quote, "txtARAP", QStringLiteral("1.05"));
    setText(quote, "lstPartTwo", QString());
    // The plan's own down payment is 25, which is what a reopen shows when the stored one cannot
    // be read. With 30 a lost value and a restored one can be told apart.
    quote.PlanProfile().Down = 30;
    // Calculated last, once the classes, inputs and plan are set, because the snapshots compare
    // the total along with the inputs.
    quote.CalculatePremium();
    return quote;
  }

  TTessaronQuote& newJersey() {
    TTessaronQuote& quote = newQuote(QStringLiteral("NJ"));
    // Takes whichever class heads the available list, so the test does not depend on a New Jersey
    // code. The list must not be empty, as front() has no element to give then.
    TTessaronClass& first = *quote.AvailableClasses()->front();
    add(quote, first.Code, 98765);
    add(quote, QStringLiteral("8810"), 410000);
    setText(quote, "txtExpMod", QStringLiteral("0.92"));
    setText(quote, "txtNJERN", QStringLiteral("123456"));
    // The check box is ticked only if the control exists; the quote is still usable without it.
    if (TInputControl* check = quote.Inputs().ControlByName(QStringLiteral("chkManagedCare"))) check->SetChecked(true);
    setText(quote, "lstPremiumDiscount", QString());
    quote.CalculatePremium();
    return quote;
  }
};

TEST_F(QuoteStore, EachStateSurvivesASaveAndReopenUnchanged) {
  for (const char* state : {"MA", "NJ"}) {
    SCOPED_TRACE(state);
    TTessaronQuote& quote = QString::fromLatin1(state) == QStringLiteral("MA") ? massachusetts() : newJersey();
    ASSERT_TRUE(store->SaveQuote(quote));
    EXPECT_GE(quote.QuoteID(), 1);
    // A completed save clears the modified mark. A save that fails leaves it set, which the tests
    // of failing saves check from the other side.
    EXPECT_EQ(quote.Modified(), 0);
    const QuoteSnapshot saved = snapshotOf(quote);
    // Guards the comparison below: two quotes that both calculated to nothing would match without
    // proving that anything was restored.
    ASSERT_GT(saved.total, 0);
    TTessaronQuote& reopened = reopen(quote.QuoteID());
    EXPECT_EQ(snapshotOf(reopened), saved);
  }
  // Checked after both states, since a value the reopen could not use would be reported here even
  // if the totals happened to agree.
  EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join("|").toStdString();
}

TEST_F(QuoteStore, AQuoteReopenedWithoutAPartIsNotSavedOverTheStoredOne) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  const QuoteSnapshot saved = snapshotOf(quote);
  // As a reopen leaves a quote one of whose parts it could not read (a table it could not
  // get at): what was read must not replace the stored quote.
  TTessaronQuote& partly = reopen(quote.QuoteID());
  EXPECT_FALSE(partly.PartlyRestored());
  // The reason is set by hand instead of damaging a table, so the rows stay good and the snapshot
  // below can show that the refused save changed none of them. The save's message has to begin
  // with the general sentence and end with this reason.
  partly.SetUnrestored({QStringLiteral("Table CUSTWCCL.DBF holds no class row of quote 1.")});
  setText(partly, "txtExpMod", QStringLiteral("1.10"));
  EXPECT_FALSE(store->SaveQuote(partly));
  EXPECT_TRUE(interaction.texts().last().startsWith(QStringLiteral("Part of this quote could not be read")))
      << interaction.texts().join("|").toStdString();
  EXPECT_TRUE(interaction.texts().last().endsWith(QStringLiteral("Table CUSTWCCL.DBF holds no class row of quote 1.")))
      << interaction.texts().join("|").toStdString();
  // The stored quote is as saved; reopened whole, it saves again.
  TTessaronQuote& whole = reopen(quote.QuoteID());
  EXPECT_EQ(snapshotOf(whole), saved);
  // A load starts the list of unread parts afresh. The reason put in here is gone after LoadQuote
  // has read all parts, so the quote counts as whole and may be saved again.
  whole.SetUnrestored({QStringLiteral("anything")});
  store->LoadQuote(whole);
  EXPECT_FALSE(whole.PartlyRestored());
  EXPECT_TRUE(store->SaveQuote(whole));
}

TEST_F(QuoteStore, NumbersComeFromDatainfoAndTheFirstAreOne) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  EXPECT_EQ(quote.Customer().ID(), 1);
  EXPECT_EQ(quote.QuoteID(), 1);
  const platform::IniFile ini(dataFolder() + "datainfo.ini");
  // The file keeps the last number given, not the next one: after one save it reads 1, and a file
  // that reads 4 leads to quote 5, as the deletion test below uses.
  EXPECT_EQ(ini.ReadInteger("General", "LastCustID", 0), 1);
  EXPECT_EQ(ini.ReadInteger("General", "LastQuoteID", 0), 1);
}

TEST_F(QuoteStore, ALostDatainfoNeverHandsOutANumberInUse) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  // Without the file the last number reads as its default, and counting from the file alone would
  // give number 1 a second time. Getting 2 shows that numbers already used in the tables count as
  // well.
  ASSERT_TRUE(QFile::remove(dataFolder() + "datainfo.ini"));
  TTessaronQuote& second = newJersey();
  ASSERT_TRUE(store->SaveQuote(second));
  EXPECT_EQ(second.Customer().ID(), 2);
  EXPECT_EQ(second.QuoteID(), 2);
  EXPECT_EQ(snapshotOf(reopen(1)).total, snapshotOf(quote).total);
}

TEST_F(QuoteStore, RepeatedSavesKeepOneLiveSetOfRows) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  const QString id = QString::number(quote.QuoteID());
  // Changed between saves: a class less, another payroll.
  quote.RemoveClass(*quote.FindAvailableClass("0908", QString()));
  // After this change the quote has two classes and another payroll, so rows left live from the
  // first save would show both in the count and in the reopened snapshot.
  quote.FindAvailableClass("0005", QString())->SetPayroll(5000);
  quote.CalculatePremium();
  ASSERT_TRUE(store->SaveQuote(quote));
  ASSERT_TRUE(store->SaveQuote(quote));
  TTessaronCustDBO& rows = store->GetCustDBO();
  EXPECT_EQ(liveRows(rows.CUSTGNRL, "Cust_Num", QString::number(quote.Customer().ID())), 1);
  EXPECT_EQ(liveRows(rows.CUST_LOB, "Quote_ID", id), 1);
  EXPECT_EQ(liveRows(rows.CUSTPLAN, "ID", id), 1);
  EXPECT_EQ(liveRows(rows.CUSTWCCL, "ID", id), 2);
  EXPECT_EQ(liveRows(rows.CUSTMISC, "Quote_ID", id), 1);
  EXPECT_EQ(liveRows(rows.CUSTWCUI, "ID", id), int(quote.Inputs().StoredValues().size()));
  // The earlier class rows are marked deleted with index "0".
  int earlier = 0;
  // The walk has to meet deleted records too, so it goes through the table record by record
  // instead of using the live row count.
  for (rows.CUSTWCCL->First(); !rows.CUSTWCCL->Eof(); rows.CUSTWCCL->Next())
    if (rows.CUSTWCCL->Deleted()) {
      ++earlier;
      EXPECT_EQ(rows.CUSTWCCL->GetString("Index").trimmed(), "0");
    }
  // The first save writes three class rows. The second marks those three and writes two, and the
  // third marks those two and writes two again: 3 + 2 = 5 deleted rows beside 2 live ones.
  EXPECT_EQ(earlier, 3 + 2);
  EXPECT_EQ(snapshotOf(reopen(quote.QuoteID())), snapshotOf(quote));
}

TEST_F(QuoteStore, AMissingCustomerTableStopsTheSaveWithItsMessageAndTakesNoNumber) {
  TTessaronQuote& quote = massachusetts();
  // The table may lie in the folder under either spelling, which are two names where case matters.
  // The second removal is tried only if the first finds nothing.
  ASSERT_TRUE(QFile::remove(dataFolder() + "CUSTMISC.DBF") || QFile::remove(dataFolder() + "custmisc.dbf"));
  // A new store has to open the tables itself and so meets the missing one; the earlier store may
  // already have had it open.
  store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  try {
    store->GetCustDBO();
    ADD_FAILURE() << "no error";
  } catch (const ECBDBError& error) {
    EXPECT_EQ(error.Message(), "Cannot add table to database that does not exist\r\nTable, " + dataFolder() +
                                   "CUSTMISC.DBF, not found.");
  }
  // Marked by hand so that a failing save that cleared the mark would be noticed.
  quote.SetModified(1);
  EXPECT_FALSE(store->SaveQuote(quote));
  EXPECT_EQ(quote.Modified(), 1);
  EXPECT_EQ(quote.QuoteID(), 0);
  ASSERT_EQ(interaction.texts().size(), 1);
  EXPECT_TRUE(interaction.texts()[0].contains("CUSTMISC.DBF, not found.")) << interaction.texts()[0].toStdString();
  // Opening the tables comes before taking numbers. Otherwise each failed try would use up a
  // customer and a quote number, and the file would exist by now.
  EXPECT_FALSE(QFile::exists(dataFolder() + "datainfo.ini"));
}

TEST_F(QuoteStore, TheQuoteRowCarriesTheQuotesNumberWhateverItsHeaderSaid) {
  TTessaronQuote& quote = massachusetts();
  // A quote that already has a number keeps it on saving. The header is given a different one, 0,
  // so the row shows which of the two was written.
  quote.SetQuoteID(7);
  quote.LOBInfo()->SetQuoteID(0);
  ASSERT_TRUE(store->SaveQuote(quote));
  TCustLOBInfo header;
  EXPECT_TRUE(store->GetCustDBO().LoadQuoteRecord(7, header));
  EXPECT_EQ(header.QuoteID(), 7);
  EXPECT_FALSE(store->GetCustDBO().LoadQuoteRecord(0, header));
}

TEST_F(QuoteStore, SavingUnderAnotherCustomerKeepsOneQuoteRow) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  // The customer number -1 stands for a customer not stored yet, so the save gives it the next
  // number, 2. The quote keeps its own number, and its row has to move from customer 1 to customer
  // 2 and not be copied.
  quote.Customer().SetID(-1);
  quote.Customer().SetCompany("Other Owner LLC");
  ASSERT_TRUE(store->SaveQuote(quote));
  EXPECT_EQ(quote.Customer().ID(), 2);
  TTessaronCustDBO& rows = store->GetCustDBO();
  EXPECT_EQ(liveRows(rows.CUST_LOB, "Quote_ID", QString::number(quote.QuoteID())), 1);
  EXPECT_TRUE(rows.QuoteRecordExists(2, quote.QuoteID()));
  EXPECT_FALSE(rows.QuoteRecordExists(1, quote.QuoteID()));
  TTessaronQuote& reopened = reopen(quote.QuoteID());
  EXPECT_EQ(reopened.Customer().Company(), "Other Owner LLC");
  ASSERT_EQ(reopened.Customer().Quotes.Count(), 1);
  EXPECT_EQ(reopened.Customer().Quote(0)->QuoteID(), quote.QuoteID());
  EXPECT_EQ(reopened.Customer().Quote(0)->Description(), "Nursery and landscaping");
  // Customer 1 is read on its own: its row must outlive the move with its company unchanged, and
  // only its list of quotes becomes empty.
  TTvkRatingClient first;
  first.SetID(1);
  store->ReadCustomer(first);
  EXPECT_EQ(first.Company(), "Harbor Nursery Inc");
  EXPECT_EQ(first.Quotes.Count(), 0);
}

// A second live row of the quote's number (left under another customer by a damaged save
// or a copy of the tables) is marked deleted when the quote is saved: one quote, one row.
TEST_F(QuoteStore, SavingAQuoteDeletesASecondLiveRowOfItsNumber) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  TTessaronCustDBO& rows = store->GetCustDBO();
  const QString id = QString::number(quote.QuoteID());
  // Written straight into the table, because a save by itself keeps one live row per quote number.
  // The flush puts the row in place before the next save looks for rows of this number.
  rows.CUST_LOB->Append();
  rows.CUST_LOB->PutString(QStringLiteral("Cust_Num"), QStringLiteral("99"));
  rows.CUST_LOB->PutString(QStringLiteral("Quote_ID"), id);
  rows.CUST_LOB->PutLong(QStringLiteral("LOB"), 1);
  rows.CUST_LOB->Flush();
  ASSERT_EQ(liveRows(rows.CUST_LOB, "Quote_ID", id), 2);
  ASSERT_TRUE(store->SaveQuote(quote));
  EXPECT_EQ(liveRows(rows.CUST_LOB, "Quote_ID", id), 1);
  EXPECT_TRUE(rows.QuoteRecordExists(quote.Customer().ID(), quote.QuoteID()));
  EXPECT_FALSE(rows.QuoteRecordExists(99, quote.QuoteID()));
}

TEST_F(QuoteStore, RefusesAQuoteWithoutClassesOrWhenTheCustomerDialogIsCancelled) {
  TTessaronQuote& empty = newQuote("MA");
  // A quote without classes is turned away with a message before the customer is looked at; the
  // dialog is not involved.
  EXPECT_FALSE(store->SaveQuote(empty));
  EXPECT_EQ(interaction.texts(), QStringList{"Cannot save Quote without active classes"});

  TTessaronQuote& unnamed = massachusetts();
  // Blanks count as no name. The customer still has its company here and the dialog is asked for
  // all the same, so a company does not stand in for a name, while the last name alone, given
  // further down, is enough.
  unnamed.Customer().SetFirstName("  ");
  unnamed.Customer().SetLastName("");
  int asked = 0;
  // The callback's result decides the save: false ends it before any number is taken, true lets it
  // go on with whatever the callback changed in the quote.
  store->EditCustomerInfo = [&](TTessaronQuote&) {
    ++asked;
    return false;
  };
  EXPECT_FALSE(store->SaveQuote(unnamed));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(unnamed.QuoteID(), 0);
  EXPECT_FALSE(QFile::exists(dataFolder() + "datainfo.ini"));  // no number taken

  store->EditCustomerInfo = [&](TTessaronQuote& quote) {
    ++asked;
    quote.Customer().SetLastName("Lee");
    return true;
  };
  EXPECT_TRUE(store->SaveQuote(unnamed));
  EXPECT_EQ(asked, 2);
  // A named customer and a described quote ask nothing.
  EXPECT_TRUE(store->SaveQuote(unnamed));
  EXPECT_EQ(asked, 2);

  // A quote without a description asks too, even for a named customer.
  unnamed.LOBInfo()->SetDescription("   ");
  store->EditCustomerInfo = [&](TTessaronQuote& quote) {
    ++asked;
    quote.LOBInfo()->SetDescription("Garden centre");
    return true;
  };
  EXPECT_TRUE(store->SaveQuote(unnamed));
  EXPECT_EQ(asked, 3);
  TCustLOBInfo header;
  ASSERT_TRUE(store->GetCustDBO().LoadQuoteRecord(unnamed.QuoteID(), header));
  EXPECT_EQ(header.Description(), "Garden centre");
}

TEST_F(QuoteStore, DeleteLeavesOtherQuotesAndPackRemovesTheRows) {
  platform::IniFile ini(dataFolder() + "datainfo.ini");
  // Sets the last number to 4 so that the quote becomes 5, and later to 49 so that the other
  // becomes 50. The two begin with the same digit, so a deletion that matched only the start of
  // the key would take quote 50 along with quote 5.
  ini.WriteInteger("General", "LastQuoteID", 4);
  TTessaronQuote& five = massachusetts();
  ASSERT_TRUE(store->SaveQuote(five));
  ASSERT_EQ(five.QuoteID(), 5);
  platform::IniFile(dataFolder() + "datainfo.ini").WriteInteger("General", "LastQuoteID", 49);
  TTessaronQuote& fifty = newJersey();
  ASSERT_TRUE(store->SaveQuote(fifty));
  ASSERT_EQ(fifty.QuoteID(), 50);
  const QuoteSnapshot kept = snapshotOf(fifty);

  TTessaronCustDBO& rows = store->GetCustDBO();
  rows.DeleteQuote(5);
  TCustLOBInfo header;
  EXPECT_FALSE(rows.LoadQuoteRecord(5, header));
  EXPECT_EQ(liveRows(rows.CUSTWCCL, "ID", "5"), 0);
  EXPECT_EQ(snapshotOf(reopen(50)), kept);

  const int before = rows.CUSTWCCL->RecordCount();
  EXPECT_TRUE(rows.PackAllTables().isEmpty());
  // Deleting only marks rows, so the record count falls at the pack and not before: the three
  // class rows of quote 5 go, and the rows of quote 50 stay.
  EXPECT_EQ(rows.CUSTWCCL->RecordCount(), before - 3);
  EXPECT_EQ(snapshotOf(reopen(50)), kept);

  // Deleting the customer takes its quotes too, so quote 50 is gone without a DeleteQuote of its
  // own.
  rows.DeleteCustomer(fifty.Customer().ID());
  EXPECT_FALSE(rows.LoadQuoteRecord(50, header));
  EXPECT_EQ(liveRows(rows.CUSTGNRL, "Cust_Num", QString::number(fifty.Customer().ID())), 0);

  rows.EmptyAllTables();
  EXPECT_EQ(rows.CUST_LOB->RecordCount(), 0);
  EXPECT_EQ(rows.CUSTGNRL->RecordCount(), 0);
}

TEST_F(QuoteStore, AFailedSaveReportsItAndTheQuoteAsLastSavedReopens) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  const QuoteSnapshot first = snapshotOf(quote);
  // Every part changed.
  quote.Customer().SetCompany("Renamed Nursery");
  quote.FindAvailableClass("0005", QString())->SetPayroll(777);
  quote.RemoveClass(*quote.FindAvailableClass("0908", QString()));
  add(quote, "8742", 88000);
  setText(quote, "txtExpMod", "0.85");
  quote.PlanProfile().Down = 40;
  quote.CalculatePremium();
  const QuoteSnapshot second = snapshotOf(quote);
  // If the two versions were equal, the comparisons in the loop could not tell a save that was put
  // back from one that was left half done.
  ASSERT_NE(first, second);

  // The save fails after every possible number of writes, until it has room enough.
  bool saved = false;
  int writes = 0;
  for (; writes < 400 && !saved; ++writes) {
    SCOPED_TRACE(writes);
    interaction.messages.clear();
    // Lets the given number of writes through and fails the ones after it. The count grows by one
    // a round, so the save is cut off at each point in turn: before its first write, after one,
    // after two, until the whole save fits.
    xbase::testing::FailWritesAfter(writes);
    saved = store->SaveQuote(quote);
    xbase::testing::StopFailingWrites();
    if (saved) break;
    EXPECT_EQ(interaction.messages.size(), 1u);
    EXPECT_EQ(quote.Modified(), 1);
    // A failed save must leave the first version stored whole, not merely report an error. The
    // next round relies on this, since it starts again from the same rows.
    EXPECT_EQ(snapshotOf(reopen(quote.QuoteID())), first);
    // Drops the copy just reopened, which would otherwise pile up with the rounds. The quote being
    // saved was opened earlier and stays in the list.
    quotes.pop_back();
  }
  ASSERT_TRUE(saved);
  // On success the loop leaves without counting up, so this is the number of failed rounds: a save
  // that first fits at 25 was cut off at 0 to 24. A low number would mean that the failures hardly
  // touched the save.
  EXPECT_GT(writes, 10);
  EXPECT_EQ(snapshotOf(reopen(quote.QuoteID())), second);
  EXPECT_TRUE(QDir(dataFolder()).entryList({"*.jnl"}).isEmpty());
}

// A run that stopped in the middle of a save (a crash, a lost network) leaves its journal.
TEST_F(QuoteStore, AnUnfinishedSaveOfAnotherRunIsPutBackUnlessItIsStillRunning) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  const QuoteSnapshot saved = snapshotOf(quote);
  const QString journalName = TQuoteSaveJournal::FileNameOf(dataFolder(), quote.QuoteID());
  {
    // The journal is made before the rows change, so it holds them as last saved. It goes out of
    // scope with nothing having completed it, and its file stays in the folder, as after a crash.
    TQuoteSaveJournal journal(dataFolder(), store->GetCustDBO(), quote.QuoteID(), quote.Customer().ID());
    // Half of a save: the classes are gone, the plan changed.
    store->GetCustDBO().SaveClasses(quote.QuoteID(), {});
    store->GetCustDBO().SavePlan(quote.QuoteID(), 6);
  }
  ASSERT_TRUE(QFile::exists(journalName));
  quotes.clear();

  // While the run that writes it holds its lock, the journal is left alone, and so are
  // the indexes: rebuilding them would shut out the copies opening the tables meanwhile.
  const auto indexFile = [&] {
    struct stat st {};
    ::stat(platform::resolveCaseInsensitive(dataFolder() + "CUSTWCCL.mdx").toLocal8Bit().constData(), &st);
    // Notices a rebuild of either kind: a file replaced by a new one gets another inode, and a
    // file rewritten in place gets another modification time, taken to the nanosecond because the
    // test runs within moments.
    return std::make_tuple(st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  };
  {
    // Holding the lock on the journal's name plays the part of the run that is still saving. It
    // ends with this block, after which the same journal counts as left behind.
    TFileLock running(journalName);
    const auto index = indexFile();
    store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
    // The half-done state shows through on purpose: while the lock is held the cleared classes are
    // not put back, so the quote has none.
    EXPECT_EQ(store->GetCustDBO().LoadClasses(1).size(), 0u);
    EXPECT_TRUE(QFile::exists(journalName));
    EXPECT_EQ(indexFile(), index);
  }
  store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  // The next store finds the journal unlocked, puts the classes and the plan back as they were,
  // and then removes the file.
  EXPECT_EQ(snapshotOf(reopen(1)), saved);
  EXPECT_FALSE(QFile::exists(journalName));
}

// Emptying or deleting the tables ends every unfinished save: its rows must not come back.
TEST_F(QuoteStore, EmptiedTablesGetNoRowsBackFromAnUnfinishedSave) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  const QString journalName = TQuoteSaveJournal::FileNameOf(dataFolder(), quote.QuoteID());
  {
    TQuoteSaveJournal journal(dataFolder(), store->GetCustDBO(), quote.QuoteID(), quote.Customer().ID());
    store->GetCustDBO().SaveClasses(quote.QuoteID(), {});
  }
  ASSERT_TRUE(QFile::exists(journalName));
  store->GetCustDBO().EmptyAllTables();
  EXPECT_FALSE(QFile::exists(journalName));
  quotes.clear();
  // A journal is put back when a store opens the folder, so the empty tables are checked through a
  // new store; the old one would not show rows coming back later.
  store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  TTessaronCustDBO& rows = store->GetCustDBO();
  EXPECT_EQ(rows.CUSTGNRL->RecordCount(), 0);
  EXPECT_EQ(rows.CUST_LOB->RecordCount(), 0);
  EXPECT_EQ(rows.CUSTWCCL->RecordCount(), 0);

  // Deleting the table files drops the journals that no running save holds.
  TempFolder other;
  const QString left = TQuoteSaveJournal::FileNameOf(other.path(), 7);
  const QString running = TQuoteSaveJournal::FileNameOf(other.path(), 8);
  QFile(left).open(QIODevice::WriteOnly);
  // Taking the lock also creates the file, so both journals exist before the deletion: number 7
  // with nobody holding it, number 8 held until the test ends.
  TFileLock held(running);
  rows.DeleteTableFiles(other.path());
  EXPECT_FALSE(QFile::exists(left));
  EXPECT_TRUE(QFile::exists(running));
}

// A quote deleted while an unfinished save of it lies in the folder stays deleted.
TEST_F(QuoteStore, ADeletedQuoteDoesNotComeBackFromAnUnfinishedSave) {
  for (const bool wholeCustomer : {false, true}) {
    SCOPED_TRACE(wholeCustomer ? "customer" : "quote");
    TTessaronQuote& quote = massachusetts();
    ASSERT_TRUE(store->SaveQuote(quote));
    {
      // Leaves a journal that holds the quote's classes, so the deletion has to deal with it as
      // well as with the rows. Otherwise the store opened below would write the deleted quote
      // back.
      TQuoteSaveJournal journal(dataFolder(), store->GetCustDBO(), quote.QuoteID(), quote.Customer().ID());
      store->GetCustDBO().SaveClasses(quote.QuoteID(), {});
    }
    if (wholeCustomer)
      store->GetCustDBO().DeleteCustomer(quote.Customer().ID());
    else
      store->GetCustDBO().DeleteQuote(quote.QuoteID());
    // The numbers are copied out because the quote is not to be used once the list of open quotes
    // has been cleared.
    const qint32 id = quote.QuoteID(), customer = quote.Customer().ID();
    quotes.clear();
    store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
    TTessaronCustDBO& rows = store->GetCustDBO();
    TCustLOBInfo header;
    EXPECT_FALSE(rows.LoadQuoteRecord(id, header));
    EXPECT_EQ(liveRows(rows.CUSTWCCL, "ID", QString::number(id)), 0);
    EXPECT_EQ(liveRows(rows.CUSTGNRL, "Cust_Num", QString::number(customer)), wholeCustomer ? 0 : 1);
    EXPECT_TRUE(QDir(dataFolder()).entryList({"*.jnl"}).isEmpty());
  }
}

// Deleting a customer deletes its quotes before its own row: a deletion that stops on a
// quote (here its journal cannot be written, a folder lying at the journal's name) leaves
// the customer's row, so no quote is ever left without its customer.
TEST_F(QuoteStore, ADeletionOfACustomerThatStopsOnAQuoteLeavesTheCustomer) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  const qint32 id = quote.QuoteID(), customer = quote.Customer().ID();
  const QString journal = TQuoteSaveJournal::FileNameOf(dataFolder(), id);
  // A folder under the journal's name keeps the file from being created there, which stops the
  // deletion at the quote, before the customer's own row is reached.
  ASSERT_TRUE(QDir().mkpath(journal));
  EXPECT_ANY_THROW(store->GetCustDBO().DeleteCustomer(customer));
  // Cleared away before the next store opens, so that what it finds depends on the rows alone and
  // not on the obstacle.
  ASSERT_TRUE(QDir(journal).removeRecursively());
  quotes.clear();
  store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  TTessaronCustDBO& rows = store->GetCustDBO();
  TCustLOBInfo header;
  EXPECT_TRUE(rows.LoadQuoteRecord(id, header)) << "the quote stays";
  EXPECT_EQ(liveRows(rows.CUSTGNRL, "Cust_Num", QString::number(customer)), 1) << "and so does its customer";
}

// A completed save whose journal could not be removed leaves it empty: nothing comes back.
TEST_F(QuoteStore, AnEmptiedJournalIsDroppedAndTheSaveStands) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  const QuoteSnapshot saved = snapshotOf(quote);
  const QString journalName = TQuoteSaveJournal::FileNameOf(dataFolder(), quote.QuoteID());
  // Opening for writing creates the file empty, and the temporary object closes it at the end of
  // the statement. An empty journal holds no rows to put back.
  ASSERT_TRUE(QFile(journalName).open(QIODevice::WriteOnly));
  quotes.clear();
  store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  EXPECT_EQ(snapshotOf(reopen(1)), saved);
  EXPECT_FALSE(QFile::exists(journalName));
}

TEST_F(QuoteStore, AFailedFirstSaveLeavesNoQuoteBehind) {
  TTessaronQuote& quote = massachusetts();
  // Has no upper bound: it ends when the number of writes let through is enough for the whole
  // save. Until then each failed try must take back the customer row as well, as that customer was
  // not stored before.
  for (int writes = 0;; ++writes) {
    SCOPED_TRACE(writes);
    xbase::testing::FailWritesAfter(writes);
    const bool saved = store->SaveQuote(quote);
    xbase::testing::StopFailingWrites();
    if (saved) break;
    TCustLOBInfo header;
    EXPECT_FALSE(store->GetCustDBO().LoadQuoteRecord(quote.QuoteID(), header));
    EXPECT_EQ(liveRows(store->GetCustDBO().CUSTGNRL, "Cust_Num", QString::number(quote.Customer().ID())), 0);
    EXPECT_EQ(liveRows(store->GetCustDBO().CUSTWCCL, "ID", QString::number(quote.QuoteID())), 0);
  }
  // Its numbers are not given again.
  TTessaronQuote& other = newJersey();
  ASSERT_TRUE(store->SaveQuote(other));
  EXPECT_NE(other.QuoteID(), quote.QuoteID());
  EXPECT_NE(other.Customer().ID(), quote.Customer().ID());
}

TEST_F(QuoteStore, BadStoredValuesGiveMessagesAndTheQuoteStillReopens) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  TTessaronCustDBO& rows = store->GetCustDBO();
  const qint32 id = quote.QuoteID();
  rows.SaveControlText(id, 2, "abc");                   // txtExpMod, a currency edit
  rows.SaveMiscValue(id, 1, "thirty", 0);               // the down payment
  // A class with a code the rate book does not have, saved next to the three real ones. The list
  // holds plain pointers, so this object has to last until SaveClasses has run.
  TTessaronClass gone(TTessaronClass::PayrollRated);
  gone.Code = "9999";
  gone.SetPayroll(1000);
  std::vector<const TTessaronClass*> classes;
  for (int i = 0; i < quote.GetActiveClasses().Count(); ++i) classes.push_back(quote.GetActiveClasses()[i]);
  classes.push_back(&gone);
  rows.SaveClasses(id, classes);
  interaction.messages.clear();

  TTessaronQuote& reopened = reopen(id);
  EXPECT_EQ(reopened.GetActiveClasses().Count(), 3);
  // The stored down payment was 30 before it was overwritten; 25 is the plan's own, used when the
  // stored text is not a number.
  EXPECT_DOUBLE_EQ(reopened.PlanProfile().Down, 25);
  // A class the rate book no longer has is told on its own; the values that cannot be
  // read are listed together, and the quote is read in part.
  const QStringList texts = interaction.texts();
  ASSERT_EQ(texts.size(), 2) << texts.join("|").toStdString();
  EXPECT_EQ(texts[0],
            "The below classes are no longer provided by the rating program and will not be restored on the "
            "quote:\r\r9999");
  EXPECT_TRUE(texts[1].startsWith("Part of the stored quote could not be read and was not restored:"));
  EXPECT_TRUE(texts[1].contains("abc"));
  EXPECT_TRUE(texts[1].contains("thirty"));
  // Only the two unreadable values count as not restored. The class missing from the rate book has
  // its own message and is not in this list.
  EXPECT_EQ(reopened.Unrestored().size(), 2) << reopened.Unrestored().join("|").toStdString();
}

TEST_F(QuoteStore, ADownPaymentOfInfinityOrNotANumberKeepsThePlansDownPayment) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  // Conversions from text commonly accept these as numbers, so checking that the text converts is
  // not enough; the value has to be finite as well.
  for (const char* stored : {"inf", "nan", "-inf"}) {
    SCOPED_TRACE(stored);
    store->GetCustDBO().SaveMiscValue(quote.QuoteID(), 1, stored, 0);
    interaction.messages.clear();
    TTessaronQuote& reopened = reopen(quote.QuoteID());
    EXPECT_DOUBLE_EQ(reopened.PlanProfile().Down, 25);
    ASSERT_EQ(interaction.texts().size(), 1);
    EXPECT_TRUE(interaction.texts()[0].contains(stored));
    // A down payment that is not a number would spoil amounts worked out from it, and a comparison
    // with such a value is false, so this check would fail.
    EXPECT_GT(reopened.Amounts().TotalPremium, 0);
  }
}

// The store's own restore of the classes, as the quote's load uses it.
TEST_F(QuoteStore, RestoreClassesPutsTheStoredClassesOnTheActiveList) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  TTessaronQuote& fresh = newQuote("MA");
  TTessaronCustDBO& rows = store->GetCustDBO();
  // Looks up the stored rows of the saved quote in the available classes of the fresh one and
  // fills its active list. The fresh quote itself has never been saved.
  rows.RestoreClasses(quote.QuoteID(), *fresh.AvailableClasses(), fresh.GetActiveClasses());
  ASSERT_EQ(fresh.GetActiveClasses().Count(), 3);
  const TTessaronClass& deviated = *fresh.FindAvailableClass("8810", QString());
  EXPECT_TRUE(fresh.HasClass(deviated));
  EXPECT_DOUBLE_EQ(deviated.Deviation, 0.875);
  EXPECT_EQ(deviated.GetPayroll(), 250000);
  // Restoring again adds no class twice.
  rows.RestoreClasses(quote.QuoteID(), *fresh.AvailableClasses(), fresh.GetActiveClasses());
  EXPECT_EQ(fresh.GetActiveClasses().Count(), 3);

  // A single class's deviation on its own; a quote without one leaves the rate book's.
  TTessaronClass& other = *newQuote("MA").FindAvailableClass("8810", QString());
  const double own = other.Deviation;
  // No quote 999 is stored, so there is no deviation row and the class must keep the value it had.
  rows.RestoreDeviation(999, other);
  EXPECT_DOUBLE_EQ(other.Deviation, own);
  rows.RestoreDeviation(quote.QuoteID(), other);
  EXPECT_DOUBLE_EQ(other.Deviation, 0.875);
  EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join("|").toStdString();
}

TEST_F(QuoteStore, AnIfAnyClassNoLongerPermittedAndAnOldPartTwoLimitAreMended) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  TTessaronClass survey(TTessaronClass::PayrollRated);
  survey.Code = "7219";  // an "If Any" survey class of the rate book
  // One class that may come back and one that may not, so that the count of 1 below shows the
  // refused class is left out without taking the other with it.
  std::vector<const TTessaronClass*> classes{quote.GetActiveClasses()[0], &survey};
  TTessaronCustDBO& rows = store->GetCustDBO();
  rows.SaveClasses(quote.QuoteID(), classes);
  rows.SaveControlText(quote.QuoteID(), 1, "1000/10000/1000");  // lstPartTwo
  interaction.messages.clear();
  TTessaronQuote& reopened = reopen(quote.QuoteID());
  EXPECT_EQ(reopened.GetActiveClasses().Count(), 1);
  EXPECT_EQ(reopened.Inputs().ControlByName("lstPartTwo")->Text(), "1000/1000/1000");
  // One message for two repairs: the dropped class is told, while the old limit is changed to
  // 1000/1000/1000 without a word.
  ASSERT_EQ(interaction.texts().size(), 1);
  // (Message boxes show "&" doubled.)
  const QString phrase = reopened.FindAvailableClass("7219", QString())->GetDisplayPhrase();
  EXPECT_EQ(interaction.texts()[0], "'If Any' option is no longer permitted for " + QString(phrase).replace("&", "&&") +
                                        " so the class will not be restored on the quote");
}

TEST_F(QuoteStore, TableFilesAreDeletedByName) {
  TempFolder other;
  for (const char* name : {"CUSTGNRL.dbf", "CUST_LOB.mdx", "CUSTMISC.dbt", "WCPLAN.dbf"})
    QFile(other.path() + name).open(QIODevice::WriteOnly);
  // The path ends in a separator, which is cut off here, so the deletion has to join folder and
  // file name itself. The three names belong to the store's own tables, whatever their extension;
  // WCPLAN does not and must stay.
  store->GetCustDBO().DeleteTableFiles(other.path().chopped(1));
  EXPECT_EQ(QDir(other.path()).entryList(QDir::Files), QStringList{"WCPLAN.dbf"});
}

// Values a damaged table may hold where numbers and dates belong.
TEST_F(QuoteStore, DamagedNumbersAndDatesGiveMessagesAndTheQuoteStillReopens) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  TTessaronCustDBO& rows = store->GetCustDBO();
  // Keys are padded to fixed widths: the quote number to ten characters, then the class row's
  // number to three, so row 3 of quote 1 is "1", nine blanks, "3" and two blanks. Without the
  // blanks the parts would not line up with the index.
  const QString key = QString::number(quote.QuoteID()).leftJustified(10);
  ASSERT_TRUE(rows.CUSTWCCL->Seek(key + "3  ", "ID_INDEX"));
  const QString damagedCode = rows.CUSTWCCL->GetString("CODE").trimmed();
  // Written as text, so that a number field can hold something that is not a number. The code was
  // read beforehand, to name the class that has to be missing after the reopen.
  rows.CUSTWCCL->PutString("PAYROLL", "12x4");
  rows.CUSTWCCL->Flush();
  ASSERT_TRUE(rows.CUSTDEVS->Seek(key + "8810      ", "ID_CODE"));
  rows.CUSTDEVS->PutString("Deviation", "#.#");
  rows.CUSTDEVS->Flush();
  ASSERT_TRUE(rows.CUSTPLAN->Seek(key, "ID"));
  rows.CUSTPLAN->PutString("PLAN", "?");
  rows.CUSTPLAN->Flush();
  ASSERT_TRUE(rows.CUST_LOB->Seek(key, "QUOTE_ID"));
  rows.CUST_LOB->PutString("Effective", "2026AB05");
  rows.CUST_LOB->Flush();
  interaction.messages.clear();

  TTessaronQuote& reopened = reopen(quote.QuoteID());
  // The quote opens on the plan it was asked for, and says the stored one was lost.
  EXPECT_EQ(reopened.PlanID(), 1);
  // A class whose payroll cannot be read is left out altogether and not restored with a payroll of
  // 0, which would give a premium that looks valid but is too low.
  EXPECT_EQ(reopened.GetActiveClasses().Count(), 2);
  EXPECT_FALSE(reopened.HasClass(*reopened.FindAvailableClass(damagedCode, QString())));
  // The deviation that cannot be read leaves the rate book's.
  const TTessaronClass& clerical = *reopened.FindAvailableClass("8810", QString());
  ASSERT_TRUE(reopened.HasClass(clerical));
  EXPECT_DOUBLE_EQ(clerical.Deviation, TTessaronClass::DeviationOf(clerical.CarrierRate, clerical.StateRate));
  // Makes sure that the check above means something: if the rate book's deviation were 0.875 too,
  // a restored value would look the same as a lost one.
  EXPECT_NE(clerical.Deviation, 0.875);
  const QString texts = interaction.texts().join("|");
  EXPECT_TRUE(texts.contains("Effective Date has been adjusted to 01/01/2025")) << texts.toStdString();
  for (const char* lost : {"Field Payroll of record 3 in table CUSTWCCL.DBF holds \"12x4\", which is not a whole number.",
                           "Field Deviation of record 1 in table CUSTDEVS.DBF holds \"#.#\", which is not a number.",
                           "Field PLAN of record 1 in table CUSTPLAN.DBF holds \"?\", which is not a whole number.",
                           "Field Effective of record 1 in table CUST_LOB.DBF holds \"2026AB05\", which is not a date."})
    EXPECT_TRUE(reopened.Unrestored().join("|").contains(QLatin1String(lost))) << lost << "\n"
                                                                               << texts.toStdString();
  EXPECT_GT(reopened.Amounts().TotalPremium, 0);
  // Saving is refused after such a reopen, as it would replace the stored rows with a quote that
  // lacks a class, a deviation and its plan.
  EXPECT_FALSE(store->SaveQuote(reopened));
}

// A class row whose number is damaged is told; the classes after it still reopen.
TEST_F(QuoteStore, ADamagedClassNumberIsToldAndTheOtherClassesReopen) {
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  TTessaronCustDBO& rows = store->GetCustDBO();
  const QString key = QString::number(quote.QuoteID()).leftJustified(10);
  ASSERT_TRUE(rows.CUSTWCCL->Seek(key + "2  ", "ID_INDEX"));
  const QString damagedCode = rows.CUSTWCCL->GetString("CODE").trimmed();
  rows.CUSTWCCL->PutString("Index", "x");
  rows.CUSTWCCL->Flush();
  interaction.messages.clear();

  TTessaronQuote& reopened = reopen(quote.QuoteID());
  ASSERT_EQ(reopened.GetActiveClasses().Count(), 2);
  EXPECT_EQ(reopened.GetActiveClasses()[0]->Code, quote.GetActiveClasses()[0]->Code);
  // The third saved class moves up to second place: the damaged row is skipped, reading goes on
  // after it, and the order of the others is kept.
  EXPECT_EQ(reopened.GetActiveClasses()[1]->Code, quote.GetActiveClasses()[2]->Code);
  const TTessaronClass& damaged = *reopened.FindAvailableClass(damagedCode, QString());
  EXPECT_FALSE(reopened.HasClass(damaged));
  EXPECT_EQ(reopened.Unrestored(),
            QStringList{damaged.GetDisplayPhrase() +
                        " is not restored: Field Index of record 2 in table CUSTWCCL.DBF holds \"x\", which is not a "
                        "whole number."});
  ASSERT_EQ(interaction.texts().size(), 1);
  EXPECT_TRUE(interaction.texts()[0].contains(QString(reopened.Unrestored()[0]).replace("&", "&&")))
      << interaction.texts()[0].toStdString();
}

TEST_F(QuoteStore, AFlagIsStoredApartFromText) {
  TTessaronCustDBO& rows = store->GetCustDBO();
  rows.SaveControlText(7, 3, "1.25");
  rows.SaveControlLogical(7, 4, true);
  bool flag = false;
  // Starts with a text of its own, so the empty result below proves that the load has set it.
  QString text = "x";
  ASSERT_TRUE(rows.LoadControlValue(7, 4, flag, text));
  EXPECT_TRUE(flag);
  EXPECT_EQ(text, "");
  ASSERT_TRUE(rows.LoadControlValue(7, 3, flag, text));
  EXPECT_FALSE(flag);
  EXPECT_EQ(text, "1.25");
  // 70 begins with the digit of the stored quote 7, so finding nothing shows that the numbers are
  // compared whole.
  EXPECT_FALSE(rows.LoadControlValue(70, 3, flag, text));
  rows.SaveControlLogical(7, 3, false);  // the same field written again: one row
  EXPECT_EQ(liveRows(rows.CUSTWCUI, "ID", "7"), 2);
}

TEST_F(QuoteStore, NewJerseyZeroPPAPFactorReopensAsOne) {
  TTessaronQuote& quote = newJersey();
  ASSERT_TRUE(store->SaveQuote(quote));
  // Written over the value the save stored, as control 7 of the quote, which the reopen reads into
  // txtPPAPFactor.
  store->GetCustDBO().SaveControlText(quote.QuoteID(), 7, "0");
  EXPECT_EQ(reopen(quote.QuoteID()).Inputs().ControlByName("txtPPAPFactor")->Text(), "1");
}

// A rate book whose Massachusetts plan enters its per-capita classes by territory.
class QuoteStoreMultiEntry : public QuoteStore {
 protected:
  void SetUp() override {
    // The usual set-up runs first and the rate book is altered after it. The tests below depend on
    // the change: only with it is class 0908 a multi-entry class, and their dynamic_cast gives
    // null otherwise.
    QuoteStore::SetUp();
    enterConstructionByContractor();
  }
};

TEST_F(QuoteStoreMultiEntry, PayrollEntriesSurviveAndSurplusRowsAreDeleted) {
  TTessaronQuote& quote = newQuote("MA");
  auto* multi = dynamic_cast<TMultiEntryTessaronClass*>(quote.FindAvailableClass("0908", QString()));
  ASSERT_NE(multi, nullptr);
  for (int entries : {1, 3, 2}) {
    SCOPED_TRACE(entries);
    // All four entries are set each round, the ones past the count to 0, because the same class
    // object is used again: going from 3 entries to 2 must clear the 3000 of the third.
    for (int i = 1; i <= 4; ++i) multi->SetEntryPayroll(i, i <= entries ? 1000 * i : 0);
    multi->SetPayroll(multi->GetPayroll());
    multi->SetEmployees(2);
    if (!quote.HasClass(*multi)) quote.AddClass(*multi);
    add(quote, "8810", 50000);
    quote.CalculatePremium();
    ASSERT_TRUE(store->SaveQuote(quote));
    // The count is 4 whatever the number of filled entries, so an entry of 0 has its row too, and
    // saving again reuses the rows instead of adding more.
    EXPECT_EQ(liveRows(store->GetCustDBO().CUSTMPR, "ID", QString::number(quote.QuoteID())), 4);
    EXPECT_EQ(snapshotOf(reopen(quote.QuoteID())), snapshotOf(quote));
  }
}

TEST_F(QuoteStoreMultiEntry, EntryRowsFollowTheNumberOfEntries) {
  TTessaronQuote& quote = newQuote("MA");
  auto* multi = dynamic_cast<TMultiEntryTessaronClass*>(quote.FindAvailableClass("0908", QString()));
  ASSERT_NE(multi, nullptr);
  const auto withEntries = [&](int count) {
    // Sets the list directly, unlike SetEntryPayroll, so that the number of entries itself
    // changes. Entry i gets payroll 100 times i and number i: for two entries the rows read back
    // as 1 with 100 and 2 with 200.
    multi->Items.clear();
    for (int i = 1; i <= count; ++i) multi->Items.push_back({100 * i, 0, i});
  };
  TTessaronCustDBO& rows = store->GetCustDBO();
  for (int count : {1, 2, 3}) {
    withEntries(count);
    // The count doubles as the quote number, so quotes 1, 2 and 3 end up with one, two and three
    // rows, and each count also shows that the other quotes' rows are not mixed in.
    rows.SavePayrollEntries(count, *multi);
    EXPECT_EQ(liveRows(rows.CUSTMPR, "ID", QString::number(count)), count) << count;
  }
  // Saved again with one entry fewer: the surplus row is marked deleted.
  withEntries(2);
  rows.SavePayrollEntries(3, *multi);
  EXPECT_EQ(liveRows(rows.CUSTMPR, "ID", "3"), 2);
  const auto entries = rows.LoadPayrollEntries(3, "0908", QString());
  EXPECT_EQ(entries, (std::vector<std::pair<int, qint32>>{{1, 100}, {2, 200}}));
  // And back to three: the deleted row is recalled, no row is added.
  const int before = rows.CUSTMPR->RecordCount();
  withEntries(3);
  rows.SavePayrollEntries(3, *multi);
  EXPECT_EQ(liveRows(rows.CUSTMPR, "ID", "3"), 3);
  // The record count includes rows marked deleted, so a third live row with an unchanged count
  // must be the old one recalled.
  EXPECT_EQ(rows.CUSTMPR->RecordCount(), before);
}

// An entry row whose entry number is damaged: told, and the class keeps its saved payroll.
TEST_F(QuoteStoreMultiEntry, ADamagedEntryNumberIsToldAndTheClassKeepsItsPayroll) {
  // Two kinds of damage: "x" is no number at all, while "9" is a number but names an entry the
  // class does not have. Both have to be told, with different words.
  for (const char* damaged : {"x", "9"}) {
    SCOPED_TRACE(damaged);
    TTessaronQuote& quote = newQuote("MA");
    auto* multi = dynamic_cast<TMultiEntryTessaronClass*>(quote.FindAvailableClass("0908", QString()));
    ASSERT_NE(multi, nullptr);
    multi->SetEntryPayroll(1, 1000);
    multi->SetEntryPayroll(2, 2000);
    multi->SetPayroll(multi->GetPayroll());
    quote.AddClass(*multi);
    add(quote, "8810", 50000);
    quote.CalculatePremium();
    ASSERT_TRUE(store->SaveQuote(quote));
    TTessaronCustDBO& rows = store->GetCustDBO();
    const QString key = QString::number(quote.QuoteID()).leftJustified(10) + "0908    ";
    ASSERT_TRUE(rows.CUSTMPR->Seek(key, "ID"));
    // The first seek lands on entry 1 of the class and this one moves on to entry 2, which the
    // next check confirms before the row is damaged.
    ASSERT_TRUE(rows.CUSTMPR->SeekNext(key));
    ASSERT_EQ(rows.CUSTMPR->GetString("Index").trimmed(), "2");
    rows.CUSTMPR->PutString("Index", damaged);
    rows.CUSTMPR->Flush();
    interaction.messages.clear();
    TTessaronQuote& reopened = reopen(quote.QuoteID());
    const TTessaronClass& restored = *reopened.FindAvailableClass("0908", QString());
    ASSERT_TRUE(reopened.HasClass(restored));
    // 1000 + 2000 as stored in the class's own row. The payroll does not come from adding up the
    // entries that could be read, which would give 1000, and so the premium below stays the same.
    EXPECT_EQ(restored.GetPayroll(), 3000);
    EXPECT_EQ(reopened.Amounts().TotalPremium, quote.Amounts().TotalPremium);
    const QString texts = interaction.texts().join("|");
    const QString told = QString(damaged) == "x"
                             ? QStringLiteral("Field Index of record 2 in table CUSTMPR.DBF holds \"x\", which is not a "
                                              "whole number.")
                             : QStringLiteral("Table CUSTMPR.DBF holds payroll entry 9 of ");
    EXPECT_TRUE(reopened.Unrestored().join("|").contains(told)) << texts.toStdString();
    EXPECT_TRUE(texts.contains(told)) << texts.toStdString();
    EXPECT_TRUE(texts.contains("is a Construction Class whose Payroll of $3,000 needs to be broken out by territory"))
        << texts.toStdString();
  }
}

TEST_F(QuoteStoreMultiEntry, AConstructionClassWithoutEntriesGetsItsPayrollBack) {
  TTessaronQuote& quote = newQuote("MA");
  TTessaronClass& multi = add(quote, "0908", 0, 2);
  add(quote, "8810", 50000);
  ASSERT_TRUE(store->SaveQuote(quote));
  // As an older save left it: a payroll but no entry rows.
  std::vector<const TTessaronClass*> classes{&multi};
  // An ordinary payroll-rated class under the same code has no entries, so saving it writes a
  // payroll of 45,000 and nothing to divide it by.
  TTessaronClass plain(TTessaronClass::PayrollRated);
  plain.Code = "0908";
  plain.SetPayroll(45000);
  classes[0] = &plain;
  store->GetCustDBO().SaveClasses(quote.QuoteID(), classes);
  interaction.messages.clear();
  TTessaronQuote& reopened = reopen(quote.QuoteID());
  auto* restored = dynamic_cast<TNewYorkConstructionClass*>(reopened.FindAvailableClass("0908", QString()));
  ASSERT_NE(restored, nullptr);
  // The whole payroll is put on the fourth entry, so none of it drops out of the premium, and the
  // message asks the user to divide it.
  EXPECT_EQ(restored->GetEntryPayroll(4), 45000);
  ASSERT_EQ(interaction.texts().size(), 1);
  EXPECT_TRUE(interaction.texts()[0].contains(" is a Construction Class whose Payroll of $45,000 needs to be broken "
                                              "out by territory."));
}

// A copy of the program killed at any moment of a save (a crash, a power cut): the quote
// reopens as it was saved either before or by that save, never as a mix of the two.
TEST_F(QuoteStore, ASaveKilledAtAnyMomentLeavesOneOfTheSavedVersions) {
  // Two versions of the quote: every part differs.
  const auto become = [this](TTessaronQuote& quote, bool second) {
    // Sets each part outright and adds or removes the per-capita class only when needed, so it
    // works from either version and may be called for the version the quote already has.
    quote.FindAvailableClass("0005", QString())->SetPayroll(second ? 777 : 123457);
    TTessaronClass& perCapita = *quote.FindAvailableClass("0908", QString());
    if (second && quote.HasClass(perCapita)) quote.RemoveClass(perCapita);
    if (!second && !quote.HasClass(perCapita)) {
      perCapita.SetEmployees(3);
      quote.AddClass(perCapita);
    }
    setText(quote, "txtExpMod", second ? "0.85" : "1.17");
    quote.PlanProfile().Down = second ? 40 : 30;
    quote.CalculatePremium();
  };
  TTessaronQuote& quote = massachusetts();
  ASSERT_TRUE(store->SaveQuote(quote));
  // Taken from a reopened quote and not from the one just saved, because the rounds below compare
  // against reopened quotes as well.
  const QuoteSnapshot first = snapshotOf(reopen(quote.QuoteID()));
  become(quote, true);
  ASSERT_TRUE(store->SaveQuote(quote));
  const QuoteSnapshot second = snapshotOf(reopen(quote.QuoteID()));
  ASSERT_NE(first, second);
  const qint32 id = quote.QuoteID();

  std::mt19937 random(20261212);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    quotes.clear();
    // Everything is closed before the fork, as a child inherits open files. With them the two
    // processes would share file positions and perhaps locks, and would not behave like two
    // separate runs.
    store.reset();
    book.reset();
    database.reset();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      open();
      store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
      TTessaronQuote& saving = reopen(id);
      // Goes on saving the two versions in turn until it is killed, so the child never returns
      // into the test framework. It starts with the first version, since the second is the one
      // stored before round 0.
      for (bool version = false;; version = !version) {
        become(saving, version);
        store->SaveQuote(saving);
      }
    }
    // Waits from 1 to just under 41 milliseconds. The seed is fixed, so the waits repeat from run
    // to run, though where in a save they fall does not. A kill before the first save has finished
    // is fine too: the earlier version must then reopen.
    usleep(1000 + random() % 40000);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child has ended makes sure that its files and locks are released before
    // the tables are opened here; otherwise its journal could still look like that of a running
    // save.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    open();
    store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
    interaction.messages.clear();
    const QuoteSnapshot reopened = snapshotOf(reopen(id));
    EXPECT_TRUE(reopened == first || reopened == second) << ::testing::PrintToString(reopened);
    EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join("|").toStdString();
    EXPECT_EQ(liveRows(store->GetCustDBO().CUST_LOB, "Quote_ID", QString::number(id)), 1);
  }
}

// Two copies of the program saving new customers into one folder at once.
TEST_F(QuoteStore, TwoProcessesSavingAtOnceGetDistinctNumbersAndLoseNothing) {
  constexpr int kEach = 20;
  store.reset();
  book.reset();
  database.reset();
  const auto saveMany = [this](const QString& company) {
    // Each process opens its own database and store here, after the fork, and closes them at the
    // end, so the two meet only through the files in the folder.
    open();
    store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
    bool ok = true;
    for (int i = 0; i < kEach; ++i) {
      TTessaronQuote& quote = newQuote("MA");
      quote.Customer().SetCompany(company + QString::number(i));
      add(quote, "8810", 1000 * (i + 1));
      ok = store->SaveQuote(quote) && ok;
      quotes.clear();
    }
    store.reset();
    book.reset();
    database.reset();
    return ok;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit status, because checks failing in it would not reach the
  // parent's results. Using _exit keeps it from running the rest of the test program or its
  // clean-up.
  if (child == 0) _exit(saveMany("Child ") ? 0 : 1);
  const bool parentOk = saveMany("Parent ");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(parentOk);

  open();
  store = std::make_unique<TTessaronQuoteDBInterface>(*database, dataFolder());
  TTessaronCustDBO& rows = store->GetCustDBO();
  std::set<QString> companies;
  std::set<qint32> customerNumbers;
  // Two processes with 20 saves each must use up exactly the numbers 1 to 40. A number given twice
  // would leave another one missing here.
  for (int number = 1; number <= 2 * kEach; ++number) {
    TTvkRatingClient customer;
    customer.SetID(number);
    rows.LoadCustomer(customer);
    EXPECT_TRUE(customer.Stored()) << number;
    companies.insert(customer.Company());
    customerNumbers.insert(number);
    TCustLOBInfo header;
    EXPECT_TRUE(rows.LoadQuoteRecord(number, header)) << number;
  }
  // The names "Child 0" to "Child 19" and "Parent 0" to "Parent 19" are all different, so a
  // customer overwritten by the other process would make this fewer than 40.
  EXPECT_EQ(companies.size(), size_t(2 * kEach));
  // Counts deleted records as well, so this also shows that no save had to be put back or written
  // twice.
  EXPECT_EQ(rows.CUSTGNRL->RecordCount(), 2 * kEach);
  EXPECT_EQ(rows.CUST_LOB->RecordCount(), 2 * kEach);
  const platform::IniFile ini(dataFolder() + "datainfo.ini");
  EXPECT_EQ(ini.ReadInteger("General", "LastCustID", 0), 2 * kEach);
}

}  // namespace
