// The main window: start-up from About.ini and the program's INI file, which menu items
// an installation shows, opening quote windows, the customer database correction, a
// database that does not open, the quote commands per plan, and closing every window.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>

#include "../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "RecordingWebServices.h"
#include "WorkspaceFolder.h"
#include "foundation/CBTable.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rating/CustLOBInfo.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronQuote.h"
#include "workspace/DatabaseCorrection.h"
#include "workspace/Installation.h"
#include "workspace/MenuVisibility.h"
#include "workspace/ui/WC_MDI.h"
#include "workspace/ui/frmTessaronDetail.h"

namespace {

// Drives the real main window over a workspace folder: a test writes About.ini and the INI files,
// creates or shows the window, then checks its actions, windows, messages and stored settings. The
// settings have to be written first, because the window reads the broker and the debug option when
// it is created. create() leaves the window hidden and without a quote, while start() shows it and
// so opens the start-up quote. NewQuote() takes up a later change of the active state without a
// new window. Dialog answers are queued in modals before the call that opens the dialog.
class MainWindow : public ::testing::Test, WithWidgetTestApp {
 protected:
  // Replaces the whole file. The assertion leaves just this helper when the file cannot be opened,
  // and the calling test goes on.
  void writeAbout(const QString& text) {
    QFile file(folder.dataFolder() + QStringLiteral("About.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toLatin1());
  }
  // An empty state leaves "Active_State=" without a value, which makes the program ask for one.
  void aboutFor(int broker, const QString& state) {
    writeAbout(QStringLiteral("[Detail]\nActive_Broker=%1\nActive_State=%2\n").arg(broker).arg(state));
  }
  // The new window is created before the assignment destroys an earlier one. Tests that must not
  // have two at once reset window first.
  TWC_MDI& create() {
    window = TWC_MDI::Create(web);
    return *window;
  }
  // Shows the window: its first showing opens the start-up quote.
  TWC_MDI& start() {
    create().show();
    return *window;
  }
  // Counts the sub-windows of the MDI area, whatever they hold.
  int quoteWindows() const { return window->mdiArea->subWindowList().size(); }
  // The default "(none)" tells a missing key from one stored with an empty value.
  QString tvkwc(const QString& section, const QString& key) const {
    return platform::IniFile(QStringLiteral("TVKWC.ini")).ReadString(section, key, QStringLiteral("(none)"));
  }
  // Stores a header row alone, without classes, which is enough for tests that count or empty the
  // table.
  void saveHeader(int quoteID) {
    TCustLOBInfo header;
    header.SetQuoteID(quoteID);
    header.SetCustNum(1);
    header.State = QStringLiteral("MA");
    window->AppInformation().QuoteDB->GetCustDBO().SaveQuoteRecord(header);
  }
  int storedQuotes() { return window->AppInformation().QuoteDB->GetCustDBO().CUST_LOB->RecordCount(); }

  WorkspaceFolder folder;
  RecordingInteraction interaction;
  ModalScript modals;
  RecordingWebServices web;
  std::unique_ptr<TWC_MDI> window;

  // Also called directly from a test that starts the window twice. The check for null lets the
  // later call by the framework pass without effect.
  void TearDown() override {
    if (window) {
      for (QMdiSubWindow* sub : window->mdiArea->subWindowList()) delete sub;
      window.reset();
    }
  }
};

// The title comes from the section of the active broker. Broker 3 takes its own title although
// Broker_1 has one, and broker 5, without a section, gets the default caption and not Broker_1's.
// Without Active_Broker the broker is 1.
TEST_F(MainWindow, CaptionAndBrokerComeFromAboutIni) {
  struct Case {
    const char* about;
    int broker;
    QString caption;
  };
  const QString fallback = QString::fromLatin1(TInstallation::DefaultCaption);
  const Case cases[] = {
      {"", 1, fallback},
      {"[Detail]\nActive_State=MA\n[Broker_1]\nAppTitle=Harbor Rating\n", 1, QStringLiteral("Harbor Rating")},
      {"[Detail]\nActive_Broker=3\n[Broker_3]\nAppTitle=Broker Three WC\n[Broker_1]\nAppTitle=Not this\n", 3,
       QStringLiteral("Broker Three WC")},
      {"[Detail]\nActive_Broker=5\n[Broker_1]\nAppTitle=Not this\n", 5, fallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.about);
    writeAbout(QString::fromLatin1(c.about));
    const TInstallation installation = TInstallation::Read(folder.path());
    EXPECT_EQ(installation.BrokerId, c.broker);
    EXPECT_EQ(installation.Caption, c.caption);
    EXPECT_FALSE(installation.Icon().isNull()) << "a missing icon file gives the built-in one";
  }
  // About.ini still holds the last case, so the window must show broker 5 with the default
  // caption.
  create();
  EXPECT_EQ(window->windowTitle(), fallback);
  EXPECT_EQ(window->BrokerId(), 5);
  EXPECT_FALSE(window->windowIcon().isNull());
  EXPECT_TRUE(window->DatabaseOpen());
}

// The maintenance items follow the debug option alone, and the pool and Massachusetts items follow
// broker 5 alone. The help texts depend on both: they are missing just for broker 3 with debugging
// on.
TEST_F(MainWindow, DebugOptionsAndBrokerDecideTheOptionalItems) {
  struct Case {
    bool debug;
    int broker;
    bool maintenance, help, pool, maApp;
  };
  const Case cases[] = {
      {false, 1, false, true, false, false}, {false, 3, false, true, false, false}, {false, 5, false, true, true, true},
      {true, 1, true, true, false, false},   {true, 3, true, false, false, false},  {true, 5, true, true, true, true},
  };
  const QStringList maintenance = {QStringLiteral("mnuUpperCase"),       QStringLiteral("mnuChooseState"),
                                   QStringLiteral("mnuAddNewClassFile"), QStringLiteral("CopyInputs1"),
                                   QStringLiteral("CopyHazardCodes1"),   QStringLiteral("CreateDistributionData1"),
                                   QStringLiteral("mnuDeleteClassCodes")};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "DebugOptionsOn " << c.debug << ", broker " << c.broker);
    // The rule is checked by itself first, then through the window, so a failure shows whether the
    // rule or its use in the menus is wrong.
    const TMenuVisibility v = MenuVisibilityFor(c.debug, c.broker);
    EXPECT_EQ(v.MaintenanceItems, c.maintenance);
    EXPECT_EQ(v.HelpTexts, c.help);

    aboutFor(c.broker, QStringLiteral("MA"));
    folder.writeProgramIni(QStringLiteral("General"), QStringLiteral("DebugOptionsOn"), c.debug ? "1" : "0");
    create();
    // For an action, isVisible() gives its own flag, so it can be checked although the window has
    // not been shown.
    for (const QString& name : maintenance) EXPECT_EQ(window->Command(name)->isVisible(), c.maintenance) << name.toStdString();
    EXPECT_EQ(window->mnuFrequentlyAsked->isVisible(), c.help);
    EXPECT_EQ(window->mnuOpNotes->isVisible(), c.help);
    EXPECT_EQ(window->mnuPoolApp->isVisible(), c.pool);
    // Broker 5 shows both versions, so the .docx can be chosen again after the .doc.
    EXPECT_EQ(window->mnuMAApp2003->isVisible(), c.maApp);
    EXPECT_EQ(window->mnuMAApp2007->isVisible(), c.maApp);
    // The .docx by default, for every broker.
    EXPECT_FALSE(window->mnuMAApp2003->isChecked());
    EXPECT_TRUE(window->mnuMAApp2007->isChecked());
    // Destroyed here, so the next case is built from its own settings with no other window alive.
    window.reset();
  }
}

TEST_F(MainWindow, TheApplicationVersionChoiceIsKeptInTvkwcIni) {
  aboutFor(5, QStringLiteral("MA"));
  create();
  // Nothing stored yet: the .docx, the document the program can fill.
  EXPECT_TRUE(window->UseOffice2007App());
  EXPECT_TRUE(window->mnuMAApp2007->isChecked());
  window->mnuMAApp2003->trigger();
  // The stored value has the opposite sense of UseOffice2007App(): 1 stands for the .doc and 0 for
  // the .docx.
  EXPECT_EQ(tvkwc(QStringLiteral("General"), QStringLiteral("Use2003MAAppNot2007")), QStringLiteral("1"));
  EXPECT_FALSE(window->UseOffice2007App());
  // The window goes first, so the choice seen below can have come just from the INI file.
  window.reset();
  // A new start reads the choice back, and the .docx can be chosen again.
  create();
  EXPECT_TRUE(window->mnuMAApp2003->isChecked());
  window->mnuMAApp2007->trigger();
  EXPECT_TRUE(window->UseOffice2007App());
  EXPECT_EQ(tvkwc(QStringLiteral("General"), QStringLiteral("Use2003MAAppNot2007")), QStringLiteral("0"));
}

TEST_F(MainWindow, EveryMenuItemAndToolButtonHasItsCaptionAndShortcut) {
  create();
  struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
  };
  const Item items[] = {
      {"mnuNewQuote", "&New Quote", "Ctrl+N"},
      {"mnuOpenQuote", "&Open Quote", "Ctrl+O"},
      {"mnuSaveQuote", "&Save Quote", "Ctrl+S"},
      {"mnuPrint", "&Print Quote Worksheet", "Ctrl+P"},
      {"mnuPrintACORD", "Print &ACORD Form", "Ctrl+A"},
      {"mnuPoolApp", "Print Poo&l Application", "Ctrl+L"},
      {"mnuPrintFinanceAgreement", "Print &Finance Agreement", "Ctrl+F"},
      {"mnuEmail", "&Email Quote", "Ctrl+E"},
      {"mnuExportQuote", "&Export Quote", ""},
      {"mnuExit", "E&xit", ""},
      {"mnuAgencyProfile", "&Agency Profile", ""},
      {"mnuTile", "&Tile", ""},
      {"mnuCascade", "&Cascade", ""},
      {"mnuArrange", "&Arrange", ""},
      {"mnuPack", "&Pack and Reindex Data", ""},
      {"mnuUpperCase", "Upp&ercase Class Codes", ""},
      {"mnuChooseState", "&Choose Active State", ""},
      {"mnuDeleteClassCodes", "&Delete Class Codes", ""},
      {"mnuAddNewClassFile", "Add New Class File", ""},
      {"CopyInputs1", "Copy Inputs", ""},
      {"CopyHazardCodes1", "Copy Ha&zard Codes", ""},
      {"CreateDistributionData1", "Create Distribution Data", ""},
      {"mnuMAApp2003", "Use .doc Application (MA Only)", ""},
      {"mnuMAApp2007", "Use .docx Application (MA Only)", ""},
      {"Help2", "&Help", ""},
      {"mnuFrequentlyAsked", "&Frequently Asked Questions", ""},
      {"mnuOpNotes", "&Operational Notes", ""},
      {"mnuWebUpdate", "&Update From the Web", ""},
      {"mnuWebLink", "", ""},
      {"mnuAbout", "&About", ""},
  };
  for (const Item& item : items) {
    QAction* action = window->Command(QString::fromLatin1(item.name));
    ASSERT_NE(action, nullptr) << item.name;
    EXPECT_EQ(action->text(), QString::fromLatin1(item.caption)) << item.name;
    // An empty text gives an empty key sequence, so for items without a shortcut this checks that
    // none is set.
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut))) << item.name;
  }
  for (const char* button : {"btnNewQuote", "btnOpenQuote", "btnSaveQuote", "btnPrintQuote", "btnAcordViewer",
                             "ToolButton1", "btnEMail", "btnExportQuote", "btnWebLink"}) {
    QAction* action = window->Command(QString::fromLatin1(button));
    ASSERT_NE(action, nullptr) << button;
    // The buttons are actions, and being found by name is not enough: they must also have been
    // added to the tool bar.
    EXPECT_TRUE(window->ToolBar1->actions().contains(action)) << button;
  }
  EXPECT_EQ(window->btnTaskNew->text(), QStringLiteral("Start New Quotation"));
  EXPECT_EQ(window->btnTaskOpen->text(), QStringLiteral("Open Stored Quotation"));
  EXPECT_EQ(window->btnTaskExit->text(), QStringLiteral("Exit to Windows"));
  for (QAction* wired : {window->mnuNewQuote, window->mnuOpenQuote, window->mnuExit, window->mnuAbout, window->mnuTile,
                         window->mnuPack, window->Help2})
    EXPECT_TRUE(wired->isEnabled()) << wired->objectName().toStdString();
  // The window was created but not shown, so there is no quote yet whose plan could allow saving.
  EXPECT_FALSE(window->mnuSaveQuote->isEnabled()) << "disabled until a quote's plan allows saving";
}

TEST_F(MainWindow, EachStateOpensOneWindowAndRecordsItsInstallation) {
  for (const QString& state : {QStringLiteral("MA"), QStringLiteral("NJ")}) {
    SCOPED_TRACE(state.toStdString());
    aboutFor(1, state);
    start();
    ASSERT_EQ(quoteWindows(), 1);
    TTessaronQuote* quote = window->GetActiveQuote();
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->StateAbbrev(), state);
    // The key is the broker, an underscore and the state, such as "1_MA", and the value is the
    // program's folder.
    EXPECT_EQ(tvkwc(QStringLiteral("Install_Info"), QStringLiteral("1_") + state), folder.path());
    // Ends this round's window, so the next state starts the program afresh and again has one
    // quote window.
    TearDown();
  }
  EXPECT_TRUE(interaction.messages.empty()) << interaction.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindow, AnUnknownActiveStateAsksForOneAndAnotherStateIsRefused) {
  aboutFor(1, QStringLiteral("ZZ"));
  // The state "ZZ" is not known, so the start-up asks for one. The answer finds New Jersey by the
  // start of its text, so what follows the name in the list does not matter.
  modals.answer(QStringLiteral("frmStateList"), [](QDialog& d) {
    auto* list = ModalScript::child<QListWidget>(d, QStringLiteral("lstPlans"));
    ASSERT_GE(list->count(), 2);
    const QList<QListWidgetItem*> nj = list->findItems(QStringLiteral("New Jersey"), Qt::MatchStartsWith);
    ASSERT_EQ(nj.size(), 1);
    list->setCurrentItem(nj.first());
    ModalScript::clickButton(d, QStringLiteral("btnSelect"));
  });
  start();
  ASSERT_EQ(quoteWindows(), 1);
  EXPECT_EQ(window->GetActiveQuote()->StateAbbrev(), QStringLiteral("NJ"));

  // A state of the table that is rated by neither quote class.
  aboutFor(1, QStringLiteral("NY"));
  // The window from above stays open, so the refusal must leave the count at 1 and give back null.
  EXPECT_EQ(window->NewQuote(nullptr, nullptr), nullptr);
  EXPECT_EQ(quoteWindows(), 1);
  // This is the whole list of messages so far, so the choice made after "ZZ" showed no error.
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Unrecognized State requested.  Unable to continue with quote.")});
  // A refused state must not be recorded as installed.
  EXPECT_EQ(tvkwc(QStringLiteral("Install_Info"), QStringLiteral("1_NY")), QStringLiteral("(none)"));

  // Cancelling the choice opens nothing.
  aboutFor(1, QString());
  modals.click(QStringLiteral("frmStateList"), QStringLiteral("btnCancel"));
  // Cancelling gives null as the refusal does, but without a new message box being expected.
  EXPECT_EQ(window->NewQuote(nullptr, nullptr), nullptr);
  EXPECT_EQ(quoteWindows(), 1);
}

TEST_F(MainWindow, TheDatabaseCorrectionCopiesTheTablesAndRunsOnce) {
  aboutFor(1, QStringLiteral("MA"));
  // The section is the state followed by the broker, "MA_1", the other way round from the "1_MA"
  // key in TVKWC.ini. The flag must be set before the check runs.
  platform::IniFile(folder.dataFolder() + QStringLiteral("Patch.ini"))
      .WriteBool(QStringLiteral("MA_1"), QStringLiteral("Patch1Required"), true);
  create();
  saveHeader(7);
  saveHeader(8);
  // Two rows are confirmed first, so that the count of 0 after the correction means something.
  ASSERT_EQ(storedQuotes(), 2);
  const QString quoteFolder = window->AppInformation().QuotePath;

  // True means that the correction ran. The second call further down returns false because it has
  // been recorded as done.
  ASSERT_TRUE(window->CheckDatabasePatch());
  EXPECT_EQ(storedQuotes(), 0);
  EXPECT_EQ(interaction.texts(), QStringList{TDatabaseCorrection::ReplacedMessage});
  const QStringList copies = QDir(platform::toLocalPath(quoteFolder)).entryList({QStringLiteral("Before correction *")}, QDir::Dirs);
  // One run makes one copy folder, and its name is needed to look inside.
  ASSERT_EQ(copies.size(), 1);
  const QDir copy(platform::toLocalPath(quoteFolder) + copies.first());
  // Both spellings of the extension are asked for, and a file that fits both is listed once. The
  // copy must hold 8 tables.
  EXPECT_EQ(copy.entryList({QStringLiteral("*.dbf"), QStringLiteral("*.DBF")}, QDir::Files).size(), 8);
  // The copy holds the stored quotes: a table of the program's own reads it.
  EXPECT_GT(QFileInfo(copy.filePath(QStringLiteral("CUST_LOB.DBF"))).size(),
            QFileInfo(platform::resolveCaseInsensitive(quoteFolder + QStringLiteral("CUST_LOB.DBF"))).size());
  // This flag, kept in a file apart from Patch.ini, is what stops a second run while
  // Patch1Required is still set.
  EXPECT_TRUE(platform::IniFile(folder.dataFolder() + QStringLiteral("Patchcmp.ini"))
                  .ReadBool(QStringLiteral("MA_1"), QStringLiteral("Patch1Completed"), false));

  // A new row stored after the correction, which a second run would empty.
  saveHeader(9);
  EXPECT_FALSE(window->CheckDatabasePatch());
  EXPECT_EQ(storedQuotes(), 1) << "the correction is not repeated";
  // The one message is the one from the first run, so the second call was silent.
  EXPECT_EQ(interaction.messages.size(), 1u);
}

// The correction empties the tables, so it must not start unless its completion can be recorded.
// Otherwise it would run again at the next start and empty quotes stored since.
TEST_F(MainWindow, TheCorrectionRefusesWhenItCannotRecordThatItRan) {
  aboutFor(1, QStringLiteral("MA"));
  platform::IniFile(folder.dataFolder() + QStringLiteral("Patch.ini"))
      .WriteBool(QStringLiteral("MA_1"), QStringLiteral("Patch1Required"), true);
  // A folder where the flag file would go: it can be neither written nor read.
  ASSERT_TRUE(QDir().mkpath(folder.dataFolder() + QStringLiteral("Patchcmp.ini")));
  create();
  saveHeader(7);
  // False here means refused, the same result as for a correction already done. The error box is
  // what tells the two apart.
  EXPECT_FALSE(window->CheckDatabasePatch());
  EXPECT_EQ(storedQuotes(), 1) << "nothing is emptied";
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(interaction.messages[0].text.contains(QStringLiteral("Patchcmp.ini")));
  EXPECT_TRUE(interaction.messages[0].text.contains(QStringLiteral("Your stored quotes are unchanged.")));
}

TEST_F(MainWindow, ADataFolderThatDoesNotOpenIsToldAndOpensNoQuote) {
  // Removed after the fixture has set up the folder and before the window exists, so opening the
  // database fails during start-up.
  ASSERT_TRUE(QDir(folder.dataFolder()).removeRecursively());
  start();
  EXPECT_FALSE(window->DatabaseOpen());
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(interaction.messages[0].text.contains(platform::shownPath(window->AppInformation().DataPath)))
      << interaction.messages[0].text.toStdString();
  EXPECT_EQ(quoteWindows(), 0);
  // What needs the database is disabled, both in the menus and on the tool bar, while About and
  // Exit stay usable below.
  for (QAction* command : {window->mnuNewQuote, window->mnuOpenQuote, window->mnuSaveQuote, window->btnNewQuote,
                           window->btnOpenQuote, window->mnuAgencyProfile})
    EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
  EXPECT_FALSE(window->btnTaskNew->isEnabled());
  EXPECT_FALSE(window->btnTaskOpen->isEnabled());
  EXPECT_TRUE(window->mnuAbout->isEnabled());
  EXPECT_TRUE(window->mnuExit->isEnabled());
  // The log started first: the failure is in it.
  const QStringList* log = window->AppInformation().LogList();
  ASSERT_NE(log, nullptr);
  const QString lines = log->join(QLatin1Char('\n'));
  // indexOf() gives -1 for a line that is missing, so the next check makes sure that the failure
  // line is really there.
  EXPECT_LT(lines.indexOf(QStringLiteral("ZIZedo - App Log Start")), lines.indexOf(QStringLiteral("Open Database - Failed")));
  EXPECT_GE(lines.indexOf(QStringLiteral("Open Database - Failed")), 0);
}

// The plan's settings are changed in place on the open quote, and UpdateMenuState() must bring the
// actions in line with them. The cases go back and forth, so an item hidden by one case has to
// come back in the next.
TEST_F(MainWindow, ThePlanDecidesTheQuoteCommands) {
  aboutFor(1, QStringLiteral("MA"));
  start();
  TTessaronQuote* quote = window->GetActiveQuote();
  ASSERT_NE(quote, nullptr);
  struct Case {
    bool save, exportable, worksheetOnly, finance;
    const char* webTitle;
  };
  const Case cases[] = {
      {true, false, false, false, ""},
      {false, true, true, true, "Harbor Insurance"},
      {true, true, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.save << c.exportable << c.worksheetOnly << c.finance << c.webTitle);
    quote->PlanProfile().Can_Save = c.save;
    quote->PlanProfile().Can_Export = c.exportable;
    quote->PlanProfile().ONLY_WKSHT = c.worksheetOnly;
    quote->PlanProfile().HAS_FINANC = c.finance;
    quote->PlanProfile().Web_Title = QString::fromLatin1(c.webTitle);
    window->UpdateMenuState();
    EXPECT_EQ(window->btnSaveQuote->isVisible(), c.save);
    // Saving is treated in two ways: the tool button is hidden when the plan forbids it, but the
    // menu item stays visible and is disabled.
    EXPECT_EQ(window->mnuSaveQuote->isEnabled(), c.save);
    EXPECT_EQ(window->btnExportQuote->isVisible(), c.exportable);
    EXPECT_EQ(window->btnAcordViewer->isVisible(), !c.worksheetOnly);
    // Printing the worksheet and e-mailing do not depend on these settings.
    EXPECT_TRUE(window->btnPrintQuote->isVisible());
    EXPECT_TRUE(window->btnEMail->isVisible());
    // The web link has no flag of its own: a title that is not empty shows it and becomes its
    // caption.
    const bool web = *c.webTitle != 0;
    EXPECT_EQ(window->mnuWebLink->isVisible(), web);
    EXPECT_EQ(window->btnWebLink->isVisible(), web);
    if (web) {
      EXPECT_EQ(window->mnuWebLink->text(), QString::fromLatin1(c.webTitle));
    }
    // The menu items show and hide as their tool buttons do; only saving is enabled or not.
    EXPECT_EQ(window->mnuExportQuote->isVisible(), c.exportable);
    EXPECT_EQ(window->ExportMenuSep->isVisible(), c.exportable);
    EXPECT_EQ(window->mnuPrintACORD->isVisible(), !c.worksheetOnly);
    EXPECT_EQ(window->mnuPrintFinanceAgreement->isVisible(), c.finance);
    EXPECT_TRUE(window->mnuSaveQuote->isVisible());
  }
}

// The gate returns true to refuse. It checks the agency name first, then the premium, then the
// company, and the test supplies them in that order, so each step gets one refusal further.
TEST_F(MainWindow, TheActionGateAsksForWhatIsMissingOnce) {
  aboutFor(1, QStringLiteral("MA"));
  start();
  TTessaronQuote* quote = window->GetActiveQuote();
  ASSERT_NE(quote, nullptr);
  const QString print = QStringLiteral("print");
  const QString submit = QStringLiteral("Export to WCRIB");

  // No agency name, and none given in the profile dialog.
  modals.click(QStringLiteral("frmAgencyProfile"), QStringLiteral("btnCancel"));
  EXPECT_TRUE(window->CheckQuoteAction(quote, submit, true));
  // The action's name is put into the sentences as it stands, with "ing" added in the first one,
  // so "Export to WCRIB" turns into "Export to WCRIBing".
  EXPECT_EQ(interaction.texts(),
            (QStringList{QStringLiteral("Your Agency Profile isn't complete.  Please fill it out before Export to WCRIBing."),
                         QStringLiteral("Cannot Export to WCRIB Quote without an Agency Profile")}));

  // A name given there goes on to the premium check.
  interaction.messages.clear();
  modals.answer(QStringLiteral("frmAgencyProfile"), [](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtCompany"), QStringLiteral("Harbor Agency"));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  // The name typed into the profile dialog counts at once, so the gate goes past the agency and
  // stops at the quote without a premium.
  EXPECT_TRUE(window->CheckPrintAllowed(quote));
  EXPECT_EQ(interaction.texts().last(), QStringLiteral("Cannot print Quote without a valid premium"));
  EXPECT_TRUE(window->CheckPrintAllowed(nullptr));

  // A quote with a premium and no company: the customer dialog, cancelled.
  ASSERT_TRUE(quote->LoadClassList());
  TTessaronClass* item = quote->FindAvailableClass(QStringLiteral("5403"), QString());
  ASSERT_NE(item, nullptr);
  // The payroll is set before the class is added and the premium calculated. A premium is needed
  // to get as far as the company check.
  item->SetPayroll(100000);
  ASSERT_TRUE(quote->AddClass(*item));
  ASSERT_TRUE(quote->CalculatePremium());
  interaction.messages.clear();
  modals.click(QStringLiteral("frmCustInfo"), QStringLiteral("btnCancel"));
  EXPECT_TRUE(window->CheckPrintAllowed(quote));
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Unable to print without a Company Name")});

  // With a company, an incomplete address is asked for but does not refuse.
  interaction.messages.clear();
  quote->Customer().SetCompany(QStringLiteral("Harbor Tool & Die Co."));
  // With the company set, printing is allowed without a dialog.
  EXPECT_FALSE(window->CheckPrintAllowed(quote));
  modals.click(QStringLiteral("frmCustInfo"), QStringLiteral("btnCancel"));
  // Cancelling the customer dialog still lets the submission go on, since the company name is
  // there.
  EXPECT_FALSE(window->CheckQuoteAction(quote, submit, true));
  EXPECT_TRUE(interaction.messages.empty());
  // One showing for the missing company and one for the address at the submission, so the allowed
  // print in between showed none.
  EXPECT_EQ(modals.shown.count(QStringLiteral("frmCustInfo")), 2);
}

TEST_F(MainWindow, TheWindowMenuListsTheQuotesAndArrangesTheMinimisedOnes) {
  aboutFor(1, QStringLiteral("MA"));
  start();
  window->resize(1000, 800);
  aboutFor(1, QStringLiteral("NJ"));
  window->mnuNewQuote->trigger();
  ASSERT_EQ(quoteWindows(), 2);
  // Creation order keeps subs[0] as the start-up quote, whichever window is active, and matches
  // the numbering in the menu.
  const QList<QMdiSubWindow*> subs = window->mdiArea->subWindowList(QMdiArea::CreationOrder);

  // The list of windows is made when the menu is about to show. Sending the signal by hand does
  // this without opening a popup.
  emit window->MyWindows->aboutToShow();
  QStringList listed;
  QAction* firstEntry = nullptr;
  for (QAction* action : window->MyWindows->actions())
    if (action->text().startsWith(QLatin1Char('&')) && action->text().at(1).isDigit()) {
      listed << action->text();
      if (!firstEntry) firstEntry = action;
    }
  EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 ") + subs[0]->windowTitle(), QStringLiteral("&2 ") + subs[1]->windowTitle()}));
  ASSERT_NE(firstEntry, nullptr);
  EXPECT_FALSE(firstEntry->isChecked()) << "the quote opened last is the active one";
  firstEntry->trigger();
  EXPECT_EQ(window->mdiArea->activeSubWindow(), subs[0]);
  // Shown again, the list is made anew.
  emit window->MyWindows->aboutToShow();
  int entries = 0;
  // Counts the checkable entries. If the old list had been kept when the new one was made, there
  // would be 4 and not 2.
  for (QAction* action : window->MyWindows->actions()) entries += action->isCheckable() ? 1 : 0;
  EXPECT_EQ(entries, 2);

  for (QMdiSubWindow* sub : subs) sub->showMinimized();
  window->mnuArrange->trigger();
  const int foot = window->mdiArea->viewport()->height();
  // bottom() of a QRect is y + height - 1, so one is added to compare it with the height of the
  // area.
  EXPECT_EQ(subs[0]->geometry().bottom() + 1, foot);
  EXPECT_EQ(subs[1]->geometry().bottom() + 1, foot);
  EXPECT_EQ(subs[0]->x(), 0);
  // The second minimised window stands directly to the right of the first, with no gap between
  // them.
  EXPECT_EQ(subs[1]->x(), subs[0]->width());

  modals.answer(QStringLiteral("frmAbout"), [](QDialog& d) { d.accept(); });
  window->mnuAbout->trigger();
  modals.click(QStringLiteral("frmAgencyProfile"), QStringLiteral("btnCancel"));
  window->mnuAgencyProfile->trigger();
  // The exact list also shows that no dialog was opened by the earlier steps of this test.
  EXPECT_EQ(modals.shown, (QStringList{QStringLiteral("frmAbout"), QStringLiteral("frmAgencyProfile")}));
}

// A window that refuses to close, as a quote whose save prompt is cancelled.
class RefusingWindow : public QWidget {
 public:
  // Can be changed during a test, so that the same window first refuses and later agrees.
  bool refuse = true;
  int asked = 0;

 protected:
  // An ignored close event makes close() return false and leaves the window open. The asking is
  // counted in both cases.
  void closeEvent(QCloseEvent* event) override {
    ++asked;
    if (refuse) event->ignore();
    else event->accept();
  }
};

TEST_F(MainWindow, ClosingStopsAtTheFirstWindowThatRefuses) {
  aboutFor(1, QStringLiteral("MA"));
  start();
  ASSERT_EQ(quoteWindows(), 1);
  QMdiSubWindow* first = window->mdiArea->subWindowList().first();
  auto* refusing = new RefusingWindow;
  auto* refusingSub = window->mdiArea->addSubWindow(refusing);
  auto* last = new RefusingWindow;
  last->refuse = false;
  auto* lastSub = window->mdiArea->addSubWindow(last);
  // Keeps the last window in existence after it has closed, because its count is read afterwards.
  // A sub-window made by addSubWindow() would otherwise be deleted on closing.
  lastSub->setAttribute(Qt::WA_DeleteOnClose, false);
  refusingSub->show();
  lastSub->show();

  // The windows are asked from the last to the first: the last one closes, the middle one refuses,
  // and the quote window is not reached.
  EXPECT_FALSE(window->CloseAllChildren());
  EXPECT_EQ(last->asked, 1) << "the last window is asked first";
  EXPECT_EQ(refusing->asked, 1);
  EXPECT_TRUE(window->mdiArea->subWindowList().contains(refusingSub));
  EXPECT_TRUE(window->mdiArea->subWindowList().contains(first)) << "the first quote window was never asked";

  // Exit and closing the main window go the same way.
  window->mnuExit->trigger();
  EXPECT_EQ(refusing->asked, 2);
  EXPECT_TRUE(window->isVisible());
  // Closing the main window goes through the same question, so the refusal keeps it open and the
  // count goes up by one more.
  EXPECT_FALSE(window->close());
  EXPECT_EQ(refusing->asked, 3);

  refusing->refuse = false;
  // With the refusal lifted the closing runs to the end, and no active quote is left behind.
  EXPECT_TRUE(window->close());
  EXPECT_EQ(window->GetActiveQuote(), nullptr);
}

}  // namespace
