// The program over a customer table cut short (a crash or an interrupted copy): saving is
// refused with the table's damage in an error box, "Load Quotation" warns of what is
// missing from its list, and the table's bytes stay as they were.
#include <gtest/gtest.h>

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "ClassWindowScript.h"
#include "LoadQuoteScript.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "RecordingWebServices.h"
#include "WorkspaceFolder.h"
#include "foundation/CBTable.h"
#include "platform/Paths.h"
#include "platform/XBaseTable.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronCustDBO.h"
#include "rating/TessaronQuoteDBInterface.h"
#include "workspace/ui/WC_MDI.h"
#include "workspace/ui/frmLoadCust.h"
#include "workspace/ui/frmTessaronDetail.h"

// Stores a real quote through the main window, damages one of the stored DBF files, then repeats
// the save and the open and checks the boxes shown and the file's bytes. The fixture scripts the
// modal dialogs and records the messages, so a test queues its dialog answers before the command
// that opens them. headerBytes() reads whatever file headers names at that moment: the first test
// sets it to CUST_LOB.DBF, the second to CUSTWCCL.DBF. It must be set, and the damage must be on
// disk, before the "before" copy is taken.
class DamagedCustomerTables : public ::testing::Test, WithWidgetTestApp {
 protected:
  // Deletes the quote windows outright instead of closing them, so a quote with unsaved changes
  // gets no chance to prompt. subWindowList() returns its list by value, so deleting a window does
  // not disturb the loop.
  void TearDown() override {
    if (window) {
      for (QMdiSubWindow* sub : window->mdiArea->subWindowList()) delete sub;
      window.reset();
    }
  }
  // The program started on a Massachusetts quote window with one class added.
  TfrmTessaronDetail* startWithAClass() {
    {
      // The inner block ends the QFile's life, which flushes and closes About.ini before Create()
      // starts the program.
      QFile about(folder.dataFolder() + QStringLiteral("About.ini"));
      EXPECT_TRUE(about.open(QIODevice::WriteOnly | QIODevice::Truncate));
      about.write("[Detail]\nActive_Broker=1\nActive_State=MA\n");
    }
    window = TWC_MDI::Create(web);
    window->show();
    TfrmTessaronDetail* w = window->ActiveQuoteWindow();
    if (!w) return nullptr;
    // The answers go in before the click, because click() returns only once the handler behind it
    // has finished. The one entry is class 8810 with a payroll of 120000.
    QueueClassEntries([this](const QString& name, ModalScript::Answer a) { modals.answer(name, std::move(a)); },
                      {{QStringLiteral("8810"), 120000, 5}});
    w->btnAdd->click();
    return w;
  }
  // Answers the customer dialog with the company name that the second test later looks for in the
  // list of stored quotes.
  static void customer(QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtCompany"), QStringLiteral("Harbor Tool & Die Co."));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  }

  // Opens the file anew on each call, so it sees the bytes on disk and not a table's buffers. A
  // file that cannot be opened gives an empty array.
  QByteArray headerBytes() {
    QFile f(headers);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Members are destroyed in reverse order, so the folder, the scripts and the web services
  // outlive the window that was created over them.
  WorkspaceFolder folder;
  RecordingInteraction interaction;
  ModalScript modals;
  RecordingWebServices web;
  std::unique_ptr<TWC_MDI> window;
  QString headers;
};

TEST_F(DamagedCustomerTables, TheWindowsShowTheRefusalAndWhatIsMissing) {
  TfrmTessaronDetail* w = startWithAClass();
  ASSERT_NE(w, nullptr);
  modals.answer(QStringLiteral("frmCustInfo"), customer);
  window->SaveQuote();
  // A positive ID shows that the first save stored the quote. On failure the recorded box texts
  // are printed, which usually tell why.
  ASSERT_GT(w->Quote()->LOBInfo()->QuoteID(), 0) << interaction.texts().join("|").toStdString();
  ASSERT_TRUE(interaction.messages.empty()) << interaction.texts().join("|").toStdString();

  // The quote's header row loses its second half, and the end-of-file byte.
  TTessaronAppInfo& info = window->AppInformation();
  headers = platform::resolveCaseInsensitive(info.QuotePath + QStringLiteral("CUST_LOB.DBF"));
  const int record = info.QuoteDB->GetCustDBO().CUST_LOB->Data()->recordLength();
  {
    QFile f(headers);
    // The file ends with one record and one end byte. With a record length of 101, 101 / 2 is 50,
    // so 51 bytes go and 51 bytes of the record remain: the header still counts 1, but no whole
    // record is left.
    ASSERT_TRUE(f.resize(f.size() - 1 - record / 2));
  }
  // Taken after the cut, so the comparisons below show that the damaged file is neither repaired
  // nor appended to.
  const QByteArray before = headerBytes();

  modals.answer(QStringLiteral("frmCustInfo"), customer);
  window->SaveQuote();
  // The list was empty after the first save, so this single box belongs to the refused one.
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(interaction.messages[0].text.contains(
      QStringLiteral("CUST_LOB.DBF is damaged: its header counts 1 records but the file holds only 0 (record 1 is "
                     "missing)")))
      << interaction.messages[0].text.toStdString();
  EXPECT_EQ(headerBytes(), before);

  ASSERT_TRUE(window->CloseAllChildren());
  // Closed windows may wait for a deferred delete, which normally runs from the event loop.
  // Sending those events now destroys them before the next command.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  interaction.messages.clear();
  modals.answer(QStringLiteral("frmLoadCust"),
                [](QDialog& d) { ModalScript::clickButton(d, QStringLiteral("btnCancel")); });
  window->OpenQuote();
  ASSERT_FALSE(interaction.messages.empty());
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtWarning);
  EXPECT_TRUE(interaction.messages[0].text.startsWith(QStringLiteral("Some customers or quotes may be missing")));
  EXPECT_TRUE(interaction.messages[0].text.contains(QStringLiteral("(record 1 is missing)")));
  EXPECT_EQ(headerBytes(), before);
}

// A stored value that cannot be read: the quote window still opens the quote, its box
// names the value and the table, and saving it is refused naming them again, with the
// stored rows left as they were.
TEST_F(DamagedCustomerTables, AQuoteReadInPartIsShownSoAndNeverSavedOver) {
  TfrmTessaronDetail* w = startWithAClass();
  ASSERT_NE(w, nullptr);
  modals.answer(QStringLiteral("frmCustInfo"), customer);
  window->SaveQuote();
  // Copied out now, because w does not outlive the closing of its window below.
  const qint32 quoteID = w->Quote()->LOBInfo()->QuoteID();
  ASSERT_GT(quoteID, 0) << interaction.texts().join("|").toStdString();
  ASSERT_TRUE(window->CloseAllChildren());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // The class row's payroll becomes text.
  TTessaronCustDBO& rows = window->AppInformation().QuoteDB->GetCustDBO();
  // The key is the number padded with spaces on the right to 10 characters: quote 1 is sought as
  // "1" and nine spaces.
  ASSERT_TRUE(rows.CUSTWCCL->Seek(QString::number(quoteID).leftJustified(10), QStringLiteral("ID")));
  rows.CUSTWCCL->PutString(QStringLiteral("PAYROLL"), QStringLiteral("12x4"));
  // headerBytes() reads through its own QFile, so the changed row has to reach the disk before the
  // copy is taken.
  rows.CUSTWCCL->Flush();
  headers = platform::resolveCaseInsensitive(window->AppInformation().QuotePath + QStringLiteral("CUSTWCCL.DBF"));
  const QByteArray before = headerBytes();

  interaction.messages.clear();
  modals.answer(QStringLiteral("frmLoadCust"),
                [](QDialog& d) { ChooseTheFirstQuote(d, QStringLiteral("Harbor Tool & Die Co.")); });
  window->OpenQuote();
  // The first window is gone, so w must be fetched again from the window that OpenQuote() made.
  w = window->ActiveQuoteWindow();
  ASSERT_NE(w, nullptr);
  const QString lost = QStringLiteral("Field Payroll of record 1 in table CUSTWCCL.DBF holds \"12x4\", which is not a whole number.");
  ASSERT_FALSE(interaction.messages.empty());
  EXPECT_TRUE(interaction.messages[0].text.startsWith(QStringLiteral("Part of the stored quote could not be read")));
  EXPECT_TRUE(interaction.messages[0].text.contains(lost)) << interaction.messages[0].text.toStdString();

  // Cleared so that the count of one below covers the save alone.
  interaction.messages.clear();
  window->SaveQuote();
  ASSERT_EQ(interaction.messages.size(), 1u) << interaction.texts().join("|").toStdString();
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(interaction.messages[0].text.contains(lost)) << interaction.messages[0].text.toStdString();
  EXPECT_EQ(headerBytes(), before);
}
