// The main window's commands over a fake main window: the print choice, PDF export and
// e-mail of the golden Massachusetts quote, the web link and update, help files, the pack,
// upper-casing, the state choice and the maintenance items' refusal with windows open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QWidget>

#include "../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "FileBytes.h"
#include "ModalScript.h"
#include "NoDesktopOpener.h"
#include "RecordingInteraction.h"
#include "RecordingWebServices.h"
#include "WorkspaceFolder.h"
#include "foundation/AgencyInformation.h"
#include "foundation/CBTable.h"
#include "foundation/DateTime.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Shell.h"
#include "output/print/Printer.h"
#include "rating/ClassListUtils.h"
#include "rating/QuoteDataItems.h"
#include "rating/QuoteRunner.h"
#include "rating/SeekKey.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronQuote.h"
#include "workspace/MainCommandHost.h"
#include "workspace/ui/MainCommands.h"
#include "workspace/ui/OutputDialogs.h"
#include "workspace/PrintChoice.h"
#include "workspace/QuoteEmail.h"

namespace {

// Runs TMainCommands against a fake host and checks what comes out: recorded messages and
// questions, files handed to the shell, PDF files, the mail and the contents of the tables. A test
// sets the host's fields to script its answers, calls a command, then reads back what the host and
// the recorders noted. The fixture's database is shared by the host and the quote sessions, so
// quotes saved in a session can be counted in its tables. The shell opener, the agency source and
// the output dialogs are global hooks that have to be taken out again, since they point into
// objects of one test.
class FakeMainWindow final : public IMainCommandHost {
 public:
  QWidget* Window() override { return nullptr; }
  TTessaronQuote* GetActiveQuote() override { return quote; }
  // True means refused, in spite of the name, and a null quote is refused too. A command must stop
  // when it gets true.
  bool CheckPrintAllowed(TTessaronQuote* q) override { return refusePrint || !q; }
  // True means that windows are open and the command must stop. The message is shown here, so the
  // command adds none of its own.
  bool CheckNoOpenWindows() override {
    if (openWindows) ShowInformation("Cannot Perform Function With Open Windows");
    return openWindows;
  }
  bool CloseAllChildren() override {
    ++closeAsked;
    return childrenClose;
  }
  // An empty chosenStates plays the cancelled dialog. The flag is kept so that a test can see
  // which list the command asked for.
  bool SelectActiveState(QStringList& ids, bool all) override {
    allCompanies = all;
    ids = chosenStates;
    return !ids.isEmpty();
  }
  bool GetActiveStateFromAbout(int&) const override { return false; }
  void CloseMainWindow() override { closed = true; }
  TTessaronAppInfo& AppInformation() override { return *info; }
  IWebServices& WebServices() override { return *web; }
  int BrokerId() const override { return broker; }
  QString WebUpdateLink() const override { return "https://update.example/wc"; }
  bool UseOffice2007App() const override { return true; }

  TTessaronQuote* quote = nullptr;
  TTessaronAppInfo* info = nullptr;
  IWebServices* web = nullptr;
  // refusePrint, openWindows and childrenClose script the host's answers, while closed and
  // allCompanies record what the commands did.
  bool refusePrint = false, openWindows = false, childrenClose = true, closed = false, allCompanies = false;
  int closeAsked = 0, broker = 1;
  QStringList chosenStates;
};

// The print and save dialogs answered from the test.
class ScriptedDialogs final : public IOutputDialogs {
 public:
  // Takes over the dialogs for the life of the object, so a local variable in a test limits the
  // script to that test.
  ScriptedDialogs() { SetOutputDialogs(this); }
  ~ScriptedDialogs() override { SetOutputDialogs(nullptr); }
  // Zero copies plays the cancelled dialog: the result is false. The showing is counted before
  // that, so cancelled dialogs count too.
  bool RunPrintDialog(QWidget*, int& c) override {
    ++printShown;
    c = copies;
    return copies > 0;
  }
  // An empty saveAs plays the cancelled dialog, though fileName is overwritten in that case as
  // well.
  bool RunPDFSaveDialog(QWidget*, QString& fileName) override {
    fileName = saveAs;
    return !saveAs.isEmpty();
  }
  int copies = 1, printShown = 0;
  QString saveAs;
};

// Writes what the plug-in was handed into sent-email.txt of the folder: the subject, the
// attachment, then the message file's lines.
class MailRecorder final : public IWebServices {
 public:
  // The output file is not created until SendEmail() runs, so its absence shows that nothing was
  // sent.
  explicit MailRecorder(QString file) : file_(std::move(file)) {}
  void LogWebPage(QObject*, const QString&) override {}
  void RunMacroBrowser(const TMacroBrowserRun&, QStringList&) override {}
  bool ShowWCRIBSubmit(TWCRIBEntries&) override { return false; }
  bool ShowWCRIBComplete(TAppInfo*) override { return false; }
  // Reads the message file during the call, because the command removes it afterwards. The path is
  // kept so that a test can check the removal.
  bool SendEmail(const QString& recipient, const QString& second, const QString& subject, const QString& fourth,
                 const QString& attachment, const QString& messageFile) override {
    messageFileSeen = messageFile;
    arguments = {recipient, second, fourth};
    QFile out(file_);
    if (!out.open(QIODevice::WriteOnly)) return false;
    QString text = "Subject: " + subject + "\nAttachment: " + attachment + "\n";
    // Splits at CR LF and drops blank lines, so the expected text in the test lists just the lines
    // that hold something.
    for (const QString& line : QString::fromUtf8(readBytes(messageFile)).split("\r\n", Qt::SkipEmptyParts))
      text += line + "\n";
    out.write(text.toUtf8());
    return true;
  }
  QString messageFileSeen;
  QStringList arguments;

 private:
  QString file_;
};

class MainCommands : public ::testing::Test, WithWidgetTestApp {
 protected:
  void SetUp() override {
    info = TTessaronAppInfo::Create();
    info->OpenDatabase();
    host.info = info.get();
    host.web = &web;
    // Follows the ShellExecute convention, where a result above 32 is success and 2 means file not
    // found. Web addresses succeed without a look at the disk, other names must exist. The name is
    // recorded first, so failed attempts are in shellOpened too.
    SetShellOpener([this](const QString& file, const QString&, const QString&, int) {
      shellOpened << file;
      return file.startsWith("http") || QFileInfo::exists(file) ? 42 : 2;
    });
    agency.Phone = "(617) 555-0142";
    // The lambda returns the address of a fixture member, so the source must be cleared before the
    // fixture goes.
    SetDataItemAgencySource([this] { return &agency; });
  }
  // Both hooks hold lambdas that capture this fixture, so they are replaced by empty ones before
  // it is destroyed.
  void TearDown() override {
    SetDataItemAgencySource({});
    SetShellOpener({});
    closeQuotes();
  }
  // Each session put its own message channel in front of the one before: the last goes
  // first.
  void closeQuotes() {
    while (!sessions.empty()) sessions.pop_back();
    host.quote = nullptr;
  }

  // The golden Massachusetts quote (total 12,332) of Harbor Bakery, active in the host.
  TTessaronQuote& openGoldenQuote() {
    TQuoteRequest request;
    request.DataFolder = folder.dataFolder();
    request.State = "MA";
    request.EffectiveDate = EncodeDate(2026, 8, 1);
    // Each text is a class code and its payroll: "5403=250000" is 250,000 under class 5403.
    request.Payrolls = {ParseClassAmount("5403=250000"), ParseClassAmount("8810=120000")};
    request.Inputs = {{"lstPartTwo", "500/500/500"}, {"txtExpMod", "0.90"}, {"txtConstCredit", "5"},
                      {"lstMedical", "1000"},        {"txtARAP", "1.05"},   {"txtLossMgmt", "3"},
                      {"txtFees", "150"}};
    // The session works on the fixture's own database and store. That is how the pack test finds
    // the saved quotes in info's tables.
    request.Database = info->Database.get();
    request.Store = info->QuoteDB.get();
    // The session owns the quote that is returned and put into the host, so both stay valid until
    // closeQuotes() removes it.
    sessions.push_back(std::make_unique<TQuoteSession>(request));
    // The inputs have to be in place before Rate(), or the premium checked below would not include
    // them.
    for (const auto& [name, value] : request.Inputs) sessions.back()->ApplyInput(name, value);
    EXPECT_TRUE(sessions.back()->Rate());
    TTessaronQuote& quote = sessions.back()->Quote();
    // Checked here so that the tests start from a known premium: the e-mail text quotes it as
    // $12,332.
    EXPECT_EQ(quote.Amounts().TotalPremium, 12332);
    quote.Customer().SetCompany("Harbor Bakery");
    quote.Customer().SetFirstName("Dana");
    host.quote = &quote;
    return quote;
  }

  RecordingInteraction interaction;
  ModalScript modals;
  WorkspaceFolder folder;
  std::unique_ptr<TTessaronAppInfo> info;
  // Built from folder.path(), so folder must be declared before it. In the same way host must come
  // before commands, which is constructed from it.
  MailRecorder web{folder.path() + "sent-email.txt"};
  FakeMainWindow host;
  TMainCommands commands{host};
  TAgencyInformation agency;
  QStringList shellOpened;
  // Quotes from earlier calls stay alive beside the active one until closeQuotes() runs.
  std::vector<std::unique_ptr<TQuoteSession>> sessions;
};

// What the print jobs were asked to print, in order.
class RecordingJobs final : public IQuotePrintJobs {
 public:
  // The returned number of copies decides how often the documents follow; zero stands for a
  // cancelled or refused print.
  int PrintWorksheet() override {
    printed << "worksheet";
    return worksheetCopies;
  }
  bool PrintAcordForm() override {
    printed << "acord";
    return acordPrinted;
  }
  void PrintFinanceAgreement() override { printed << "finance"; }
  void PrintPoolApplication() override { printed << "pool"; }
  void PrintTextDocument(const TDocument& document) override { printed << document.Name; }
  int worksheetCopies = 0;
  bool acordPrinted = false;
  QStringList printed;
};

// The worksheet's copies carry over to the documents: 2 copies print Notice twice, then Waiver
// twice. After a printed ACORD form the documents come once, even with worksheetCopies at 3, and
// after the finance agreement or the pool application they do not come at all. The numbers inside
// the two documents differ, yet both are printed equally often.
TEST_F(MainCommands, PrintChoicePrintsDocumentsOnlyAfterWhatActuallyPrinted) {
  const QList<TDocument> documents = {{"Notice", "notice.txt", 1, 0}, {"Waiver", "waiver.txt", 2, 1}};
  const struct {
    TPrintType type;
    int worksheetCopies;
    bool acordPrinted, documentsShown;
    QStringList printed;
  } cases[] = {
      {TPrintType::Worksheet, 2, false, true, {"worksheet", "Notice", "Notice", "Waiver", "Waiver"}},
      {TPrintType::Worksheet, 0, false, true, {"worksheet"}},  // cancelled or refused
      {TPrintType::Worksheet, 1, false, false, {"worksheet"}},
      {TPrintType::Acord, 3, true, true, {"acord", "Notice", "Waiver"}},
      {TPrintType::Acord, 3, false, true, {"acord"}},
      {TPrintType::Finance, 3, true, true, {"finance"}},
      {TPrintType::PoolApp, 3, true, true, {"pool"}},
  };
  for (const auto& c : cases) {
    // A new recorder for each case, so that printed holds the jobs of that case alone.
    RecordingJobs jobs;
    jobs.worksheetCopies = c.worksheetCopies;
    jobs.acordPrinted = c.acordPrinted;
    RunPrintChoice(c.type, documents, c.documentsShown, jobs);
    EXPECT_EQ(jobs.printed, c.printed) << int(c.type) << " " << c.worksheetCopies << " " << c.acordPrinted;
    // The cursor must be back to the default whether or not something was printed.
    EXPECT_EQ(interaction.cursor, TScreenCursor::crDefault);
  }
}

TEST_F(MainCommands, WorksheetPrintsWithThePrintDialogsAnswer) {
  TTessaronQuote& quote = openGoldenQuote();
  ScriptedDialogs dialogs;
  const QString job = folder.path() + "printed.pdf";
  // The printer writes to a file, so the file's presence shows whether a job was printed.
  Printer().SetOutputFileName(job);
  // A worksheet-only plan prints directly, without the choice.
  quote.PlanProfile().ONLY_WKSHT = true;
  commands.ShowPrintTypeDialog(quote);
  EXPECT_TRUE(modals.shown.isEmpty());
  EXPECT_EQ(dialogs.printShown, 1);
  EXPECT_TRUE(readBytes(job).startsWith("%PDF"));
  // Removed so that the check for no file below can tell a cancelled print from this one.
  QFile::remove(job);

  // The choice, with the worksheet cancelled in the print dialog: nothing prints.
  quote.PlanProfile().ONLY_WKSHT = false;
  // Zero copies makes RunPrintDialog() return false, as a cancelled dialog does.
  dialogs.copies = 0;
  modals.click("frmPrintType", "Button1");
  commands.ShowPrintTypeDialog(quote);
  EXPECT_EQ(modals.shown, QStringList({"frmPrintType"}));
  // The count runs on from the direct print above: one dialog there and one here.
  EXPECT_EQ(dialogs.printShown, 2);
  EXPECT_FALSE(QFileInfo::exists(job));
  // A refused gate asks for nothing.
  host.refusePrint = true;
  // A refusal gives 0 copies, and the dialog count stays at 2 because the gate comes before the
  // print dialog.
  EXPECT_EQ(commands.PrintWorksheet(), 0);
  EXPECT_EQ(dialogs.printShown, 2);
  // Printer() is shared, so the file name is cleared to keep later tests from printing into this
  // folder.
  Printer().SetOutputFileName(QString());
}

// The PDF and the mail as a reviewer finds them in the kept fixture.
TEST_F(MainCommands, PdfAndEmail) {
  openGoldenQuote();
  // The address is written to the program's INI file before the command runs, and comes back in
  // the last line of the mail.
  folder.writeProgramIni("Web", "PDFReaderURL", "https://reader.example/get");
  commands.EmailQuote();
  const QString pdf = info->AppPath + "wcquote.pdf";
  EXPECT_TRUE(readBytes(pdf).startsWith("%PDF"));
  EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join("|").toStdString();
  const QStringList sent = QString::fromUtf8(readBytes(folder.path() + "sent-email.txt")).split("\n", Qt::SkipEmptyParts);
  // Pieces from several sources meet here: the first name and the premium from the quote, the
  // telephone number from the agency source, and the reader's address from the INI file.
  EXPECT_EQ(sent, QStringList({"Subject: Estimated Workers Compensation Quotation", "Attachment: " + pdf,
                               "To: Dana",
                               "Your quote for Workers Compensation Insurance is attached to this email.  The total "
                               "estimated premium is $12,332.  Please contact me at (617) 555-0142 if you have any "
                               "questions.  Thank you.NOTE: The attached quote requires the FREE Adobe Acrobat Reader "
                               "to view.",
                               "If you don't already have it, go to https://reader.example/get"}));
  // The recipient is empty, and the second and fourth arguments are both "0".
  EXPECT_EQ(web.arguments, QStringList({"", "0", "0"}));
  // The message text was the user's own temporary file, gone after sending.
  EXPECT_FALSE(web.messageFileSeen.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(web.messageFileSeen));

  // A chosen file, shown on request.
  ScriptedDialogs dialogs;
  dialogs.saveAs = folder.path() + "chosen.pdf";
  // Answers yes to the question whether to show the file. That answer is what brings the chosen
  // file to the shell opener.
  interaction.answers = {true};
  commands.ExportQuotePDFToChosenFile();
  EXPECT_TRUE(readBytes(dialogs.saveAs).startsWith("%PDF"));
  EXPECT_EQ(interaction.questions, QStringList({"Show the PDF that was just created?"}));
  EXPECT_EQ(shellOpened, QStringList({dialogs.saveAs}));
}

// The refused gate must stop the command before either file is written, so no mail goes out
// without its attachment.
TEST_F(MainCommands, EmailStopsWhenNoPdfIsWritten) {
  openGoldenQuote();
  host.refusePrint = true;
  commands.EmailQuote();
  EXPECT_FALSE(QFileInfo::exists(folder.path() + "sent-email.txt"));
  EXPECT_FALSE(QFileInfo::exists(info->AppPath + "wcquote.pdf"));
}

TEST_F(MainCommands, WebLinkAndWebUpdate) {
  TTessaronQuote& quote = openGoldenQuote();
  // This name neither begins with "http" nor exists as a file, so the opener returns 2 and the
  // command reports the failure.
  quote.PlanProfile().Web_Link = "no-such-page";
  commands.ShowWebLink();
  EXPECT_EQ(interaction.texts(), QStringList({"Unable to show website: no-such-page: the file does not exist."}));

  // The update stops at a quote window that refuses to close.
  interaction.answers = {false, true, true};
  // One answer is used per call. The first is no, so the windows are not asked to close. The
  // second is yes, but closing is refused. The third is yes and closing succeeds, so the main
  // window closes.
  commands.WebUpdate();
  EXPECT_EQ(host.closeAsked, 0);
  host.childrenClose = false;
  commands.WebUpdate();
  EXPECT_EQ(host.closeAsked, 1);
  EXPECT_FALSE(host.closed);
  host.childrenClose = true;
  commands.WebUpdate();
  EXPECT_TRUE(host.closed);
  // The update address appears once, from the third call, so the two earlier calls stopped before
  // opening it.
  EXPECT_EQ(shellOpened, QStringList({"no-such-page", "https://update.example/wc"}));
}

// Broker 1 gets faq.txt and broker 5 gets faqtvk.txt. That second file does not exist in the
// workspace folder, so the attempt is recorded and an error is shown.
TEST_F(MainCommands, HelpAndTheFaqByBroker) {
  commands.ShowHelp();
  commands.ShowFrequentlyAsked();
  commands.ShowOperationalNotes();
  host.broker = 5;
  commands.ShowFrequentlyAsked();
  EXPECT_EQ(shellOpened, QStringList({folder.path() + "docs/wchelp.html", folder.path() + "docs/faq.txt",
                                      folder.path() + "docs/opn.txt", folder.path() + "docs/faqtvk.txt"}));
  EXPECT_EQ(interaction.texts(),
            QStringList({"Unable to open " + folder.path() + "docs/faqtvk.txt: the file does not exist."}));
}

// Without a desktop opener the agent learns what is missing and where the file lies.
TEST_F(MainCommands, WithoutADesktopOpenerTheAgentIsGivenThePathToOpenByHand) {
  // Takes the place of the fixture's opener for this test, which is why shellOpened stays empty at
  // the end.
  NoDesktopOpener noOpener;
  commands.ShowHelp();
  commands.ShowFrequentlyAsked();
  commands.ShowOperationalNotes();
  const QString byHand = QStringLiteral(": no program is set to open this kind of file on this computer. Open the file by hand.");
  EXPECT_EQ(interaction.texts(), QStringList({"Unable to open " + folder.path() + "docs/wchelp.html" + byHand,
                                              "Unable to open " + folder.path() + "docs/faq.txt" + byHand,
                                              "Unable to open " + folder.path() + "docs/opn.txt" + byHand}));
  for (const auto& message : interaction.messages) EXPECT_EQ(message.type, TMsgDlgType::mtError);
  EXPECT_TRUE(shellOpened.isEmpty());
}

TEST_F(MainCommands, PackRemovesDeletedQuotes) {
  ASSERT_EQ(info->QuotePath, info->DataPath);
  qint32 deleted = 0;
  for (int i = 0; i < 2; ++i) {
    TTessaronQuote& quote = openGoldenQuote();
    quote.LOBInfo()->SetDescription("Harbor Bakery");
    ASSERT_TRUE(info->QuoteDB->SaveQuote(quote)) << interaction.texts().join("|").toStdString();
    // Overwritten on each pass, so it ends as the ID of the second quote, and the first one is the
    // quote that remains.
    deleted = quote.QuoteID();
  }
  info->QuoteDB->GetCustDBO().DeleteQuote(deleted);
  // The sessions share the tables with the command, so they are closed before the pack.
  closeQuotes();

  // With windows open the pack stops before its question, so the questions list must still be
  // empty.
  host.openWindows = true;
  commands.Pack();
  EXPECT_TRUE(interaction.questions.isEmpty());
  host.openWindows = false;
  interaction.answers = {true};
  commands.Pack();
  EXPECT_EQ(interaction.questions, QStringList({"Be Sure all other users have exited before continuing.  Proceed?"}));
  TCBTable& headers = *info->QuoteDB->GetCustDBO().CUST_LOB;
  // Two quotes were saved and one deleted, so one header row is left after the pack.
  EXPECT_EQ(headers.RecordCount(), 1);
  EXPECT_EQ(interaction.texts(), QStringList({"Cannot Perform Function With Open Windows"}));
  EXPECT_EQ(interaction.cursor, TScreenCursor::crDefault);
}

TEST_F(MainCommands, UppercaseKeepsAUserClassParent) {
  // A class whose sub-code was typed in lower case, with a user class made under it.
  TCBTable& classes = *info->Database->WCCLASS;
  int found = 0;
  for (const char* file : {"1", "2"}) {
    // The key joins parts of fixed width, 6, 6 and 3 characters. SeekNext() then goes through the
    // rows that share the key until it meets class 2003.
    const QString key = KeyPart(1, 6) + KeyPart(13, 6) + KeyText(file, 3);
    for (bool more = classes.Seek(key, "PLAN_FILE"); more; more = classes.SeekNext(key))
      if (classes.GetString("C_CODE").trimmed() == "2003") {
        classes.PutString("C_SUBCODE", "ab");
        classes.Flush();
        ++found;
        // Stops at the first match, so found rises by at most one per key and must reach 2 over
        // the two keys.
        break;
      }
  }
  ASSERT_EQ(found, 2);
  {
    TTessaronQuote& quote = openGoldenQuote();
    TTessaronClass* parent = quote.FindAvailableClass("2003", "ab");
    ASSERT_NE(parent, nullptr);
    // The user class hangs on its parent by the parent's sub-code, "ab" at this point, and that
    // text is about to change.
    auto user = MakeUserSubClass(*parent, "Bakery office");
    user->SubCode = "%1";
    quote.AddUserClass(std::move(user));
  }
  // Closed before the command runs, so that the quote opened afterwards reads its classes from the
  // changed tables.
  closeQuotes();
  host.openWindows = true;
  commands.UppercaseClassPhrases();
  host.openWindows = false;
  commands.UppercaseClassPhrases();
  EXPECT_EQ(interaction.texts(),
            QStringList({"Cannot Perform Function With Open Windows", "Uppercase Function Complete"}));
  TTessaronQuote& quote = openGoldenQuote();
  ASSERT_NE(quote.FindAvailableClass("2003", "AB"), nullptr);
  const TTessaronClass* user = quote.FindAvailableClass("2003", "%1");
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->Phrase.startsWith("BAKERY OFFICE")) << user->Phrase.toStdString();
  // The stored link has to change along with the parent's sub-code. Left at "ab", it would name a
  // class that is now "AB".
  EXPECT_EQ(user->ParentSubCode, QString("AB"));
}

// The plan table as a reviewer finds it in the kept fixture.
TEST_F(MainCommands, ChoosesActiveStates) {
  host.chosenStates = {"13"};
  commands.ChooseActiveState();
  // The command must ask for the states of all companies and not just those of the active broker.
  EXPECT_TRUE(host.allCompanies);
  TCBTable& plans = *info->Database->WCPLAN;
  QStringList active;
  for (plans.First(); !plans.Eof(); plans.Next())
    active << plans.GetString("Broker_ID").trimmed() + "/" + plans.GetString("State_ID").trimmed() + "=" +
                  (plans.GetBoolean("Active") ? "T" : "F");
  // Choosing "13" leaves that plan as the one active row. The others are off, among them the row
  // of broker 6.
  EXPECT_EQ(active, QStringList({"1/13=T", "1/15=F", "6/15=F"}));
}

TEST_F(MainCommands, MaintenanceItemsRefuseWithOpenWindows) {
  host.openWindows = true;
  commands.DeleteClassCodes();
  commands.AddNewClassFile();
  commands.CopyInputs();
  commands.CopyHazardCodes();
  commands.CreateDistributionData();
  // Five commands give five equal messages, and no dialog has been opened before the check.
  EXPECT_EQ(interaction.texts(), QStringList(5, "Cannot Perform Function With Open Windows"));
  EXPECT_TRUE(modals.shown.isEmpty());
  host.openWindows = false;
  // The same command with no windows open reaches its dialog, which shows that the refusal above
  // came from the open window.
  modals.click("frmCopyHazardCodes", "btnClose");
  commands.CopyHazardCodes();
  EXPECT_EQ(modals.shown, QStringList({"frmCopyHazardCodes"}));
}

}  // namespace
