// "Load Quotation" and "Customer/Quote Information" over a three-client quote store: one
// client without quotes, one with three, one with one.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "../controls/WidgetTestApp.h"
#include "SampleCustomer.h"
#include "QStringPrinter.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "WorkspaceFolder.h"
#include "foundation/CBTable.h"
#include "foundation/DateTime.h"
#include "rating/CustInfo.h"
#include "rating/CustLOBInfo.h"
#include "rating/TessaronCustDBO.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuoteDBInterface.h"
#include "workspace/CustInfoChecks.h"
#include "workspace/CustomerTree.h"
#include "workspace/ModalDialog.h"
#include "workspace/ui/frmCustInfo.h"
#include "workspace/ui/frmLoadCust.h"

namespace {

// The fixture opens a quote store on a folder of its own, and the tests fill it with clients and
// quotes before opening the tree or customer window through ShowModal. Answers queued beforehand
// work the window while it is open; when one leaves it open, the next answer for that name carries
// on in the same showing. Afterwards the tests read the window's selection, the recorded messages
// and questions, and the rows marked deleted in the tables. ResolveQuote and CheckCustInfo hold
// decisions that need no widgets, so they are also run directly over lists of cases.
const QString kTree = QStringLiteral("frmLoadCust");
const QString kCustomer = QStringLiteral("frmCustInfo");

// WithWidgetTestApp is a base rather than a member because Qt needs its application object before
// the first widget is built.
class CustomerDialogs : public ::testing::Test, WithWidgetTestApp {
 protected:
  void SetUp() override {
    database = TCBDatabase::CreateDatabase<TTessaronDatabase>(folder.dataFolder());
    // Works on the database created above by reference, so the database has to exist first.
    quoteDB = std::make_unique<TTessaronQuoteDBInterface>(*database, folder.dataFolder());
  }
  void TearDown() override {
    // Released in the reverse order of SetUp, as the interface must not outlive the database it
    // refers to.
    quoteDB.reset();
    database.reset();
  }
  // Valid only between SetUp and TearDown. The windows given this reference are locals of the test
  // bodies, so they are gone in time.
  TTessaronCustDBO& store() { return quoteDB->GetCustDBO(); }

  void addCustomer(qint32 id, const QString& company) {
    TCustInfo customer;
    // A fixed ID lets the quotes name their client and lets tests compare the number that comes
    // back. FillSampleCustomer supplies the other details, among them the city Salem.
    customer.SetID(id);
    FillSampleCustomer(customer, company);
    store().SaveCustomer(customer);
  }
  // The client is linked by number alone, and nothing here checks that it exists. The address is
  // the same for all, so quote captions differ only in description and dates. The term is one
  // year: 2026 gives 08/01/2026 to 08/01/2027.
  void addQuote(qint32 quoteID, qint32 custNum, const QString& description, int year) {
    TCustLOBInfo quote;
    quote.SetQuoteID(quoteID);
    quote.SetCustNum(custNum);
    quote.SetLOB(1);
    quote.SetDescription(description);
    quote.Street = QStringLiteral("12 Main St");
    quote.City = QStringLiteral("Boston");
    quote.State = QStringLiteral("MA");
    quote.Zip = QStringLiteral("02110");
    quote.SetEffective(EncodeDate(year, 8, 1));
    quote.SetExpiration(EncodeDate(year + 1, 8, 1));
    store().SaveQuoteRecord(quote);
  }
  // Zephyr Tools (one quote), Harbor Foods (three), Atlas Storage (none), in that table order.
  void threeClients() {
    // The clients are stored out of alphabetical order, so a sorted tree cannot come from the
    // table order by chance.
    addCustomer(1, QStringLiteral("Zephyr Tools"));
    addQuote(10, 1, QStringLiteral("Tool shop"), 2026);
    // The surrounding blanks check that the tree shows and finds the name trimmed.
    addCustomer(2, QStringLiteral("  Harbor Foods "));
    addQuote(20, 2, QStringLiteral("Bakery"), 2026);
    addQuote(21, 2, QStringLiteral("Fish market"), 2026);
    addQuote(22, 2, QStringLiteral("Cafe"), 2025);
    // The small first letter checks that case is ignored: compared by character code, "atlas"
    // would come after "Zephyr".
    addCustomer(3, QStringLiteral("atlas Storage"));
  }

  // Matches the shown text exactly, case included. A missing name is recorded as a failure and
  // gives null.
  static QTreeWidgetItem* customerNode(TfrmLoadCust& tree, const QString& name) {
    for (int i = 0; i < tree.CustTree->topLevelItemCount(); ++i)
      if (tree.CustTree->topLevelItem(i)->text(0) == name) return tree.CustTree->topLevelItem(i);
    ADD_FAILURE() << "no customer " << name.toStdString();
    return nullptr;
  }
  static QStringList customerNames(TfrmLoadCust& tree) {
    QStringList names;
    for (int i = 0; i < tree.CustTree->topLevelItemCount(); ++i) names << tree.CustTree->topLevelItem(i)->text(0);
    return names;
  }
  // Deleted rows of a table.
  static int deletedRows(TCBTable& table) {
    int count = 0;
    // Deleting marks a row and leaves it in the table, so the walk meets deleted rows too and can
    // count them. It moves the table's current row to the end.
    for (table.First(); !table.Eof(); table.Next()) count += table.Deleted() ? 1 : 0;
    return count;
  }

  // Declared first so that it is destroyed last, after the database objects that work on its
  // files.
  WorkspaceFolder folder;
  RecordingInteraction interaction;
  std::unique_ptr<TTessaronDatabase> database;
  std::unique_ptr<TTessaronQuoteDBInterface> quoteDB;
  ModalScript modals;
};

TEST_F(CustomerDialogs, ClientsAreSortedByNameAndQuoteNodesReadAsStored) {
  threeClients();
  modals.answer(kTree, [this](QDialog& d) {
    auto& tree = static_cast<TfrmLoadCust&>(d);
    EXPECT_EQ(customerNames(tree),
              (QStringList{QStringLiteral("atlas Storage"), QStringLiteral("Harbor Foods"), QStringLiteral("Zephyr Tools")}));
    QTreeWidgetItem* harbor = customerNode(tree, QStringLiteral("Harbor Foods"));
    // Before a client is opened, the tree shows the expand sign without knowing whether there are
    // quotes; expanding is what settles it.
    EXPECT_EQ(harbor->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    harbor->setExpanded(true);
    ASSERT_EQ(harbor->childCount(), 3);
    EXPECT_EQ(harbor->child(0)->text(0), QStringLiteral("Bakery [12 Main St Boston, MA 02110]  (08/01/2026 - 08/01/2027)"));
    EXPECT_EQ(harbor->child(2)->text(0), QStringLiteral("Cafe [12 Main St Boston, MA 02110]  (08/01/2025 - 08/01/2026)"));
    // QuoteOf leads from a node back to its stored record, so the ID proves that captions and
    // records stay paired.
    EXPECT_EQ(tree.QuoteOf(harbor->child(1))->QuoteID(), 21);
    // A client without quotes shows no expand indicator once looked into.
    QTreeWidgetItem* atlas = customerNode(tree, QStringLiteral("atlas Storage"));
    atlas->setExpanded(true);
    EXPECT_EQ(atlas->childCount(), 0);
    EXPECT_EQ(atlas->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  TfrmLoadCust tree(nullptr, store(), false);
  EXPECT_EQ(ShowModal(tree), QDialog::Rejected);
  EXPECT_EQ(tree.windowTitle(), QStringLiteral("Load Quotation"));
  // The message about an empty database must not appear when there are clients.
  EXPECT_TRUE(interaction.texts().isEmpty());
}

TEST_F(CustomerDialogs, ResolveQuoteTakesALoneQuoteAndWaitsOnSeveral) {
  // The select value is the index of the quote to select, with -1 for leaving the selection alone.
  // With no quote selected and three to choose from, index 0 is selected and the window stays;
  // with exactly one, index 0 is selected and the window closes.
  struct Case { bool quoteSelected; int quotes; int select; bool close; } cases[] = {
      {false, 1, 0, true}, {false, 3, 0, false}, {false, 0, -1, false}, {true, 3, -1, true}, {true, 1, 0, true}};
  for (const auto& c : cases) {
    const TQuoteResolution r = ResolveQuote(c.quoteSelected, c.quotes);
    EXPECT_EQ(r.SelectQuote, c.select) << c.quoteSelected << " " << c.quotes;
    EXPECT_EQ(r.Close, c.close) << c.quoteSelected << " " << c.quotes;
  }
  threeClients();
  // Three quotes: the first is selected and the window waits; OK again takes it.
  modals.answer(kTree, [this](QDialog& d) {
    auto& tree = static_cast<TfrmLoadCust&>(d);
    // The client is selected and not a quote, which is the case where ResolveQuote has to choose.
    tree.CustTree->setCurrentItem(customerNode(tree, QStringLiteral("Harbor Foods")));
    ModalScript::clickButton(d, QStringLiteral("btnOk"));
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(tree.SelectedQuote()->QuoteID(), 20);
  });
  // Runs on the window the first answer left open. Bakery is selected by now, so this OK closes
  // it.
  modals.click(kTree, QStringLiteral("btnOk"));
  TfrmLoadCust three(nullptr, store(), false);
  ASSERT_EQ(ShowModal(three), QDialog::Accepted);
  // The selection is still readable after closing, as the window object lives on in the test.
  EXPECT_EQ(three.SelectedQuote()->Description(), QStringLiteral("Bakery"));

  // One quote: OK on the client loads it at once.
  modals.answer(kTree, [this](QDialog& d) {
    auto& tree = static_cast<TfrmLoadCust&>(d);
    tree.CustTree->setCurrentItem(customerNode(tree, QStringLiteral("Zephyr Tools")));
    ModalScript::clickButton(d, QStringLiteral("btnOk"));
  });
  TfrmLoadCust one(nullptr, store(), false);
  ASSERT_EQ(ShowModal(one), QDialog::Accepted);
  TCustLOBInfo copy;
  // Callers take the record over with Assign, so the check covers a field that is not part of the
  // selection itself, the street.
  copy.Assign(*one.SelectedQuote());
  EXPECT_EQ(copy.QuoteID(), 10);
  EXPECT_EQ(copy.Street, QStringLiteral("12 Main St"));
}

TEST_F(CustomerDialogs, DeletesAQuote) {
  threeClients();
  // The first Delete is declined and must change nothing; the second goes through.
  interaction.answers = {false, true};
  modals.answer(kTree, [this](QDialog& d) {
    auto& tree = static_cast<TfrmLoadCust&>(d);
    QTreeWidgetItem* harbor = customerNode(tree, QStringLiteral("Harbor Foods"));
    harbor->setExpanded(true);
    // The middle quote, 21, is taken so that a wrong row would show: afterwards child 1 must be
    // 22.
    tree.CustTree->setCurrentItem(harbor->child(1));
    ModalScript::clickButton(d, QStringLiteral("btnDelete"));  // No
    EXPECT_EQ(harbor->childCount(), 3);
    ModalScript::clickButton(d, QStringLiteral("btnDelete"));  // Yes
    ASSERT_EQ(harbor->childCount(), 2);
    EXPECT_EQ(tree.QuoteOf(harbor->child(1))->QuoteID(), 22);
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  TfrmLoadCust tree(nullptr, store(), false);
  ShowModal(tree);
  const QString question = QStringLiteral("Are you sure you wish to delete this quote?");
  EXPECT_EQ(interaction.questions, (QStringList{question, question}));
  // Only the quote's row is marked. Its client stays, even when a quote is removed.
  EXPECT_EQ(deletedRows(*store().CUST_LOB), 1);
  EXPECT_EQ(deletedRows(*store().CUSTGNRL), 0);
  TCustLOBInfo header;
  // A deleted quote can no longer be loaded, while its neighbour still can.
  EXPECT_FALSE(store().LoadQuoteRecord(21, header));
  EXPECT_TRUE(store().LoadQuoteRecord(22, header));
}

TEST_F(CustomerDialogs, DeletesAClient) {
  threeClients();
  interaction.answers = {true};
  modals.answer(kTree, [this](QDialog& d) {
    auto& tree = static_cast<TfrmLoadCust&>(d);
    // With the client's own node selected, Delete applies to the client and all its quotes.
    tree.CustTree->setCurrentItem(customerNode(tree, QStringLiteral("Harbor Foods")));
    ModalScript::clickButton(d, QStringLiteral("btnDelete"));
    // The names are read afresh, because the Harbor Foods node is gone after the delete.
    EXPECT_EQ(customerNames(tree), (QStringList{QStringLiteral("atlas Storage"), QStringLiteral("Zephyr Tools")}));
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  TfrmLoadCust tree(nullptr, store(), false);
  ShowModal(tree);
  EXPECT_EQ(interaction.questions,
            QStringList{QStringLiteral("Deleting this client will remove all related quotes.  Do you wish to continue?")});
  EXPECT_EQ(deletedRows(*store().CUSTGNRL), 1);
  // All three Harbor Foods quotes go with the client; the Zephyr Tools quote is not counted.
  EXPECT_EQ(deletedRows(*store().CUST_LOB), 3);
}

TEST_F(CustomerDialogs, AnOpenQuoteIsNotDeletedNorItsClient) {
  threeClients();
  // Yes is queued although no question is expected: should one be asked after all, the delete
  // would go ahead and the row counts would show it.
  interaction.answers = {true, true};
  modals.answer(kTree, [this](QDialog& d) {
    auto& tree = static_cast<TfrmLoadCust&>(d);
    QTreeWidgetItem* harbor = customerNode(tree, QStringLiteral("Harbor Foods"));
    harbor->setExpanded(true);
    // Child 2 is quote 22, the one reported as open below.
    tree.CustTree->setCurrentItem(harbor->child(2));
    ModalScript::clickButton(d, QStringLiteral("btnDelete"));
    // One open quote out of three is enough to block the whole client.
    tree.CustTree->setCurrentItem(harbor);
    ModalScript::clickButton(d, QStringLiteral("btnDelete"));
    EXPECT_EQ(harbor->childCount(), 3);
    // Without a selection Delete gives its own message, the third in the expected list.
    tree.CustTree->clearSelection();
    ModalScript::clickButton(d, QStringLiteral("btnDelete"));
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  TfrmLoadCust tree(nullptr, store(), false);
  // Has to be set before ShowModal, since the window asks it while it is showing.
  tree.IsQuoteOpen = [](qint32 quoteID) { return quoteID == 22; };
  ShowModal(tree);
  EXPECT_EQ(interaction.texts(),
            (QStringList{QStringLiteral("This quote is open.  Close its window before deleting it."),
                         QStringLiteral("A quote of this client is open.  Close its window before deleting the client."),
                         QStringLiteral("You have not selected a client to delete")}));
  EXPECT_TRUE(interaction.questions.isEmpty());
  EXPECT_EQ(deletedRows(*store().CUST_LOB), 0);
  EXPECT_EQ(deletedRows(*store().CUSTGNRL), 0);
}

TEST_F(CustomerDialogs, AnEmptyTableIsTold) {
  modals.answer(kTree, [](QDialog& d) {
    EXPECT_EQ(static_cast<TfrmLoadCust&>(d).CustTree->topLevelItemCount(), 0);
    // The expected texts hold only the message about the empty database, so this OK must add none.
    ModalScript::clickButton(d, QStringLiteral("btnOk"));  // nothing selected: nothing happens
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  TfrmLoadCust tree(nullptr, store(), false);
  EXPECT_EQ(ShowModal(tree), QDialog::Rejected);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("There are no Customers in the database.")});
}

// The last constructor argument turns this mode on. Quotes play no part in it, so clients cannot
// be expanded and Delete is disabled.
TEST_F(CustomerDialogs, AssignModeChoosesACustomerOnly) {
  threeClients();
  modals.answer(kTree, [this](QDialog& d) {
    auto& tree = static_cast<TfrmLoadCust&>(d);
    EXPECT_EQ(tree.windowTitle(), QStringLiteral("Select Customer"));
    EXPECT_EQ(tree.lblInstruction->text(), QStringLiteral("Choose the Customer this new quote is for:"));
    EXPECT_FALSE(tree.btnDelete->isEnabled());
    QTreeWidgetItem* harbor = customerNode(tree, QStringLiteral("Harbor Foods"));
    EXPECT_EQ(harbor->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    EXPECT_FALSE(tree.CustTree->itemsExpandable());
    // Refused with a message and the window stays open, so the same answer can go on to choose a
    // client.
    ModalScript::clickButton(d, QStringLiteral("btnOk"));  // nothing chosen
    tree.CustTree->setCurrentItem(harbor);
    ModalScript::clickButton(d, QStringLiteral("btnOk"));
  });
  TfrmLoadCust tree(nullptr, store(), true);
  ASSERT_EQ(ShowModal(tree), QDialog::Accepted);
  EXPECT_EQ(tree.SelectedCustomer(), 2);
  // Harbor Foods has three stored quotes, but none may be loaded into the tree in this mode.
  EXPECT_EQ(customerNode(tree, QStringLiteral("Harbor Foods"))->childCount(), 0);
  EXPECT_EQ(interaction.texts(),
            QStringList{QStringLiteral("You must choose a customer to assign this quote to or hit Cancel")});
}

TEST_F(CustomerDialogs, SameAsCustomerCopiesUntilAQuoteFieldIsTyped) {
  // Never shown: the edits and the box pass on their changes without the window being visible.
  TfrmCustInfo info(nullptr, store(), {});
  info.txtStreet->setText(QStringLiteral("1 Old Rd"));
  ModalScript::setChecked(info, QStringLiteral("chkSame"), true);  // copies all four at once
  EXPECT_EQ(info.txtLOBStreet->text(), QStringLiteral("1 Old Rd"));
  ModalScript::setText(info, QStringLiteral("txtStreet"), QStringLiteral("40 Pier Rd"));
  ModalScript::setText(info, QStringLiteral("txtCompany"), QStringLiteral("Pier Cafe"));
  info.txtZip->setText(QStringLiteral("01970"));  // a change not typed is copied too
  EXPECT_EQ(info.txtLOBStreet->text(), QStringLiteral("40 Pier Rd"));
  EXPECT_EQ(info.txtLOBDescription->text(), QStringLiteral("Pier Cafe"));
  EXPECT_EQ(info.txtLOBZip->text(), QStringLiteral("01970"));
  // The copying itself changes the quote fields in code. That must not count as typing, or the
  // first copied change would turn the box off.
  EXPECT_TRUE(info.chkSame->isChecked());
  // A key typed in a quote field unchecks it; later customer changes stay apart.
  typeText(info.txtLOBStreet, QStringLiteral("x"));
  EXPECT_FALSE(info.chkSame->isChecked());
  ModalScript::setText(info, QStringLiteral("txtStreet"), QStringLiteral("2 New Rd"));
  // The typed x was added to the copied street, and the later "2 New Rd" no longer reaches the
  // field.
  EXPECT_EQ(info.txtLOBStreet->text(), QStringLiteral("40 Pier Rdx"));
}

TEST_F(CustomerDialogs, DoneChecksInOrder) {
  // Pairs the entries with the expected message and the name of the field to focus; both are empty
  // when the entries pass.
  struct Case { TCustInfoEntries entries; const char* message; const char* field; };
  // What a masked phone edit holds when nothing has been typed: not an empty string, yet it must
  // count as missing.
  const QString emptyPhone = QStringLiteral("(   )   -    ");
  // Complete entries that pass. The last two values are Same, off, and Required, on, so each case
  // below has to state only what it changes.
  TCustInfoEntries full{QStringLiteral("Pier Cafe"), QStringLiteral("Dana"), QStringLiteral("Reyes"),
                        QStringLiteral("9 Wharf St"), QStringLiteral("Salem"), QStringLiteral("MA"),
                        QStringLiteral("01970"), QStringLiteral("(978)555-0101"), QStringLiteral("Cafe"), false, true};
  // Changes a copy, so no case can affect the next.
  auto with = [&](auto change) { TCustInfoEntries e = full; change(e); return e; };
  // The first fault in order wins, which is why some cases blank two fields: with Company and
  // First both blank, only Company is reported. With Required off the missing phone is let
  // through, but a description is still needed, unless Same is on.
  const Case cases[] = {
      {with([](auto& e) { e.Company = QStringLiteral("  "); e.First.clear(); }),
       "You must provide a Company Name or click Cancel", "txtCompany"},
      {with([](auto& e) { e.First = QStringLiteral(" "); e.Last.clear(); }), "Please provide a First Name", "txtFirst"},
      {with([](auto& e) { e.Last.clear(); }), "Please provide a Last Name", "txtLast"},
      {with([](auto& e) { e.Street.clear(); }), "Please provide a Street", "txtStreet"},
      {with([](auto& e) { e.City.clear(); }), "Please provide a City", "txtCity"},
      {with([](auto& e) { e.State.clear(); }), "Please provide a State", "txtState"},
      {with([](auto& e) { e.Zip.clear(); }), "Please provide a Zip Code", "txtZip"},
      {with([&](auto& e) { e.Work = emptyPhone; }), "Please provide a Work Phone", "txtWork"},
      {with([&](auto& e) { e.Work = emptyPhone; e.Required = false; e.Description = QStringLiteral(" "); }),
       "You must either provide a Quote Description or choose to copy the Customer Information", "txtLOBDescription"},
      {with([&](auto& e) { e.Description.clear(); e.Same = true; }), "", ""},
      {full, "", ""},
  };
  for (const auto& c : cases) {
    const TCustInfoFault fault = CheckCustInfo(c.entries);
    EXPECT_EQ(fault.Message, QString::fromLatin1(c.message));
    EXPECT_EQ(fault.Field, QString::fromLatin1(c.field));
  }
  // The mask's punctuation is dropped before the test for emptiness, so only the ten digits remain
  // here.
  EXPECT_EQ(RequiredFieldText(QStringLiteral("(978)555-0101"), true), QStringLiteral("9785550101"));

  // Through the window: a phone of only the mask's literals is missing; the focus goes to it.
  modals.answer(kCustomer, [](QDialog& d) {
    auto& info = static_cast<TfrmCustInfo&>(d);
    // Fills all required customer fields except the phone, so that the phone is the first fault
    // Done finds.
    for (const char* name : {"txtCompany", "txtFirst", "txtLast", "txtStreet", "txtCity", "txtState", "txtZip"})
      ModalScript::setText(d, QString::fromLatin1(name), QStringLiteral("x"));
    // Confirms that the edit is not empty as text, so Done must look past the mask.
    EXPECT_TRUE(info.txtWork->text().contains(QLatin1Char('(')));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
    EXPECT_TRUE(info.txtWork->hasFocus());
    ModalScript::setText(d, QStringLiteral("txtWork"), QStringLiteral("9785550101"));
    // The phone passes now and the blank quote description is the next fault.
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
    // Copying the customer supplies the description, so the third Done is accepted.
    ModalScript::setChecked(d, QStringLiteral("chkSame"), true);
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  TfrmCustInfo info(nullptr, store(), {});
  // Makes the window demand the customer details; it is set before the showing, when Done will
  // need it.
  info.RequireDetails = true;
  EXPECT_EQ(ShowModal(info), QDialog::Accepted);
  EXPECT_EQ(interaction.texts(),
            (QStringList{QStringLiteral("Please provide a Work Phone"),
                         QStringLiteral("You must either provide a Quote Description or choose to copy the Customer "
                                        "Information")}));
}

// Choosing a client replaces the customer fields and reports the client's number through the
// callback given to the window.
TEST_F(CustomerDialogs, SelectACurrentCustomerReloadsTheQuotesCustomer) {
  threeClients();
  qint32 reloaded = 0;
  modals.answer(kCustomer, [](QDialog& d) {
    // Checked beforehand to show that loading a client turns it off, so the loaded company is not
    // copied into the quote description.
    ModalScript::setChecked(d, QStringLiteral("chkSame"), true);
    // Opens the tree on top of this window. The click returns only when the tree has closed, so
    // the lines after it see the loaded client.
    ModalScript::clickButton(d, QStringLiteral("btnSelectCustomer"));
    auto& info = static_cast<TfrmCustInfo&>(d);
    EXPECT_FALSE(info.chkSame->isChecked());
    EXPECT_EQ(info.txtCompany->text(), QStringLiteral("Zephyr Tools"));
    EXPECT_EQ(info.txtCity->text(), QStringLiteral("Salem"));
    EXPECT_TRUE(info.txtLOBDescription->text().isEmpty());
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  // Queued before the customer window is shown, since the tree opens from inside that window's
  // answer.
  modals.answer(kTree, [this](QDialog& d) {
    auto& tree = static_cast<TfrmLoadCust&>(d);
    tree.CustTree->setCurrentItem(customerNode(tree, QStringLiteral("Zephyr Tools")));
    ModalScript::clickButton(d, QStringLiteral("btnOk"));
  });
  TfrmCustInfo info(nullptr, store(), [&](qint32 custNum) { reloaded = custNum; });
  EXPECT_EQ(ShowModal(info), QDialog::Rejected);
  // The reload happened when the client was chosen, so cancelling the customer window does not
  // prevent it.
  EXPECT_EQ(reloaded, 1);
  // The customer window comes first, with the tree opened from within it.
  EXPECT_EQ(modals.shown, (QStringList{kCustomer, kTree}));
}

}  // namespace
