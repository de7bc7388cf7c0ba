/*
 * Builds the program's main window, opens the rating database and keeps each quote in a window of
 * its own inside the MDI area. Create runs the constructor, which builds and wires the menus and
 * buttons, and then FormCreate, which reads the installation and opens the database. Commands from
 * menus and buttons pass through run, which first commits the input in the active quote window.
 * NewQuote serves new and stored quotes alike, and UpdateMenuState then fits the commands to the
 * active quote. databaseOpen_ holds back whatever needs the database.
 */
#include "workspace/ui/WC_MDI.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/DateUtil.h"
#include "foundation/EventGuard.h"
#include "foundation/CommandLineSwitches.h"
#include "foundation/Exception.h"
#include "foundation/FormatSettings.h"
#include "foundation/MessageBoxes.h"
#include "foundation/StateTable.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "rating/CustLOBInfo.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronAppInfo.h"
#include "rating/TessaronQuote.h"
#include "workspace/ActionGate.h"
#include "workspace/DatabaseCorrection.h"
#include "workspace/DownPaySetting.h"
#include "workspace/Installation.h"
#include "workspace/ui/MainCommands.h"
#include "workspace/ui/MainWindowCommands.h"
#include "workspace/MenuVisibility.h"
#include "workspace/ModalDialog.h"
#include "workspace/QuoteCommandState.h"
#include "workspace/StateChoice.h"
#include "workspace/TvkwcSettings.h"
#include "workspace/ui/frmAbout.h"
#include "workspace/ui/frmAgencyProfile.h"
#include "workspace/ui/frmLoadCust.h"
#include "workspace/ui/frmStateList.h"
#include "workspace/ui/frmTessaronDetail.h"

namespace {

constexpr int MassachusettsId = 13;
constexpr int NewYorkId = 14;
constexpr int RetiredPlan = 4;

// Dynamic properties on the actions keep what SetCommandEnabled needs: whether a handler is
// connected, whether the database is required, and which menu item a tool button follows.
const char* const WiredProperty = "kelvorWired";
const char* const QuoteCommandProperty = "kelvorQuoteCommand";
const char* const MenuItemProperty = "kelvorMenuItem";

// The menu item a tool button stands for; null for a button of its own.
QAction* menuItemOf(const QAction* button) {
  // An action without the property yields a null object, which the cast passes on as null.
  return qobject_cast<QAction*>(button->property(MenuItemProperty).value<QObject*>());
}

QAction* menuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  auto* action = menu->addAction(caption);
  // The object name is the command's identity: Command looks it up, and commands() leaves out
  // actions without one.
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

QAction* toolButton(QToolBar* bar, const char* name, const QString& caption, QStyle::StandardPixmap icon) {
  auto* action = bar->addAction(bar->style()->standardIcon(icon), caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(caption);
  return action;
}

QPushButton* taskButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // A click leaves the focus in the quote's field, where run can still find and commit the input.
  button->setFocusPolicy(Qt::NoFocus);
  button->setMinimumHeight(32);
  return button;
}

}  // namespace

std::unique_ptr<TWC_MDI> TWC_MDI::Create(IWebServices& webServices, const TAcordServices* forms) {
  std::unique_ptr<TWC_MDI> window(new TWC_MDI(webServices, forms));
  // Separate from the constructor because it shows messages and enables commands, which needs a
  // window that is built and wired.
  window->FormCreate();
  return window;
}

TWC_MDI::TWC_MDI(IWebServices& webServices, const TAcordServices* forms) : webServices_(webServices), forms_(forms) {
  setObjectName(QStringLiteral("WC_MDI"));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The order counts: buildToolBar ties its buttons to menu items that must exist by then, and
  // wireCommands at the end needs the actions, the task buttons and the MDI area.
  buildMenus();
  buildToolBar();
  buildTaskButtons();
  mdiArea = new QMdiArea(central);
  mdiArea->setObjectName(QStringLiteral("mdiArea"));
  // Quote windows that do not fit the area scroll in it: the main window never grows to
  // hold them (tiling would grow it past the screen).
  mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(Panel2);
  layout->addWidget(mdiArea, 1);
  setCentralWidget(central);
  connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    // Qt also sends this signal with null when no subwindow is active; the menu state is then left
    // alone.
    if (sub) run([this] { UpdateMenuState(); });
  });
  wireCommands();
}

TWC_MDI::~TWC_MDI() {
  // The quote windows go first: their quotes use the database the application
  // information holds.
  for (QMdiSubWindow* sub : mdiArea->subWindowList()) delete sub;
  // Closes the log before the application information goes, since log writes through it. The
  // pointer is null if FormCreate never got as far as creating it.
  if (appInfo_) {
    log(QStringLiteral("ZIZedo - App Log End"));
    appInfo_->StopLogging();
  }
  appInfo_.reset();
}

void TWC_MDI::buildMenus() {
  File1 = menuBar()->addMenu(QStringLiteral("&File"));
  File1->setObjectName(QStringLiteral("File1"));
  mnuNewQuote = menuItem(File1, "mnuNewQuote", QStringLiteral("&New Quote"), QKeySequence(QStringLiteral("Ctrl+N")));
  mnuOpenQuote = menuItem(File1, "mnuOpenQuote", QStringLiteral("&Open Quote"), QKeySequence(QStringLiteral("Ctrl+O")));
  mnuSaveQuote = menuItem(File1, "mnuSaveQuote", QStringLiteral("&Save Quote"), QKeySequence(QStringLiteral("Ctrl+S")));
  File1->addSeparator();
  mnuPrint = menuItem(File1, "mnuPrint", QStringLiteral("&Print Quote Worksheet"), QKeySequence(QStringLiteral("Ctrl+P")));
  mnuPrintACORD = menuItem(File1, "mnuPrintACORD", QStringLiteral("Print &ACORD Form"), QKeySequence(QStringLiteral("Ctrl+A")));
  mnuPoolApp = menuItem(File1, "mnuPoolApp", QStringLiteral("Print Poo&l Application"), QKeySequence(QStringLiteral("Ctrl+L")));
  mnuPrintFinanceAgreement = menuItem(File1, "mnuPrintFinanceAgreement", QStringLiteral("Print &Finance Agreement"),
                                      QKeySequence(QStringLiteral("Ctrl+F")));
  // Ctrl+E belongs to the e-mail alone: two items sharing a shortcut would fire neither.
  mnuEmail = menuItem(File1, "mnuEmail", QStringLiteral("&Email Quote"), QKeySequence(QStringLiteral("Ctrl+E")));
  ExportMenuSep = File1->addSeparator();
  ExportMenuSep->setObjectName(QStringLiteral("ExportMenuSep"));
  mnuExportQuote = menuItem(File1, "mnuExportQuote", QStringLiteral("&Export Quote"));
  File1->addSeparator();
  mnuExit = menuItem(File1, "mnuExit", QStringLiteral("E&xit"));

  View1 = menuBar()->addMenu(QStringLiteral("&View"));
  View1->setObjectName(QStringLiteral("View1"));
  mnuAgencyProfile = menuItem(View1, "mnuAgencyProfile", QStringLiteral("&Agency Profile"));

  MyWindows = menuBar()->addMenu(QStringLiteral("&Window"));
  MyWindows->setObjectName(QStringLiteral("MyWindows"));
  mnuTile = menuItem(MyWindows, "mnuTile", QStringLiteral("&Tile"));
  mnuCascade = menuItem(MyWindows, "mnuCascade", QStringLiteral("&Cascade"));
  mnuArrange = menuItem(MyWindows, "mnuArrange", QStringLiteral("&Arrange"));
  // The list of open windows is rebuilt each time the menu opens, so nothing has to keep it up to
  // date as windows come, go or change title.
  connect(MyWindows, &QMenu::aboutToShow, this, [this] { fillWindowMenu(); });

  mnuUtilities = menuBar()->addMenu(QStringLiteral("&Utilities"));
  mnuUtilities->setObjectName(QStringLiteral("mnuUtilities"));
  mnuPack = menuItem(mnuUtilities, "mnuPack", QStringLiteral("&Pack and Reindex Data"));
  mnuUpperCase = menuItem(mnuUtilities, "mnuUpperCase", QStringLiteral("Upp&ercase Class Codes"));
  mnuChooseState = menuItem(mnuUtilities, "mnuChooseState", QStringLiteral("&Choose Active State"));
  mnuDeleteClassCodes = menuItem(mnuUtilities, "mnuDeleteClassCodes", QStringLiteral("&Delete Class Codes"));
  mnuAddNewClassFile = menuItem(mnuUtilities, "mnuAddNewClassFile", QStringLiteral("Add New Class File"));
  CopyInputs1 = menuItem(mnuUtilities, "CopyInputs1", QStringLiteral("Copy Inputs"));
  CopyHazardCodes1 = menuItem(mnuUtilities, "CopyHazardCodes1", QStringLiteral("Copy Ha&zard Codes"));
  CreateDistributionData1 = menuItem(mnuUtilities, "CreateDistributionData1", QStringLiteral("Create Distribution Data"));
  mnuUtilities->addSeparator();
  mnuMAApp2003 = menuItem(mnuUtilities, "mnuMAApp2003", QStringLiteral("Use .doc Application (MA Only)"));
  mnuMAApp2007 = menuItem(mnuUtilities, "mnuMAApp2007", QStringLiteral("Use .docx Application (MA Only)"));
  // The group is exclusive, as is Qt's default: checking one item unchecks the other, which
  // ChooseMAApplicationVersion relies on.
  auto* versions = new QActionGroup(this);
  for (QAction* item : {mnuMAApp2003, mnuMAApp2007}) {
    item->setCheckable(true);
    versions->addAction(item);
  }
  for (QAction* hidden : {mnuUpperCase, mnuChooseState, mnuDeleteClassCodes, mnuAddNewClassFile, CopyInputs1,
                          CopyHazardCodes1, CreateDistributionData1, mnuMAApp2003, mnuMAApp2007})
    hidden->setVisible(false);

  Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
  Help1->setObjectName(QStringLiteral("Help1"));
  Help2 = menuItem(Help1, "Help2", QStringLiteral("&Help"));
  mnuFrequentlyAsked = menuItem(Help1, "mnuFrequentlyAsked", QStringLiteral("&Frequently Asked Questions"));
  mnuOpNotes = menuItem(Help1, "mnuOpNotes", QStringLiteral("&Operational Notes"));
  mnuWebUpdate = menuItem(Help1, "mnuWebUpdate", QStringLiteral("&Update From the Web"));
  // Has no caption yet; UpdateMenuState gives it the web title of the active quote before showing
  // it.
  mnuWebLink = menuItem(Help1, "mnuWebLink", QString());
  Help1->addSeparator();
  mnuAbout = menuItem(Help1, "mnuAbout", QStringLiteral("&About"));
  mnuPoolApp->setVisible(false);
  mnuWebUpdate->setVisible(false);
  mnuWebLink->setVisible(false);

  // The quote commands: disabled while the database is closed.
  for (QAction* command : {mnuNewQuote, mnuOpenQuote, mnuSaveQuote, mnuPrint, mnuPrintACORD, mnuPoolApp,
                           mnuPrintFinanceAgreement, mnuEmail, mnuExportQuote, mnuAgencyProfile, mnuPack, mnuUpperCase,
                           mnuChooseState, mnuDeleteClassCodes, mnuAddNewClassFile, CopyInputs1, CopyHazardCodes1,
                           CreateDistributionData1, mnuWebUpdate, mnuWebLink})
    command->setProperty(QuoteCommandProperty, true);
}

void TWC_MDI::buildToolBar() {
  ToolBar1 = addToolBar(QStringLiteral("Tool bar"));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  btnNewQuote = toolButton(ToolBar1, "btnNewQuote", QStringLiteral("New"), QStyle::SP_FileIcon);
  btnOpenQuote = toolButton(ToolBar1, "btnOpenQuote", QStringLiteral("Open"), QStyle::SP_DialogOpenButton);
  btnSaveQuote = toolButton(ToolBar1, "btnSaveQuote", QStringLiteral("Save"), QStyle::SP_DialogSaveButton);
  btnPrintQuote = toolButton(ToolBar1, "btnPrintQuote", QStringLiteral("Print"), QStyle::SP_FileDialogDetailedView);
  btnAcordViewer = toolButton(ToolBar1, "btnAcordViewer", QStringLiteral("ACORD"), QStyle::SP_FileDialogContentsView);
  ToolButton1 = toolButton(ToolBar1, "ToolButton1", QStringLiteral("PDF"), QStyle::SP_DriveFDIcon);
  btnEMail = toolButton(ToolBar1, "btnEMail", QStringLiteral("E-Mail"), QStyle::SP_MessageBoxInformation);
  btnExportQuote = toolButton(ToolBar1, "btnExportQuote", QStringLiteral("Export"), QStyle::SP_ArrowRight);
  // The rest of the bar; the web link sits at its right end.
  pnlToolbar = new QWidget(ToolBar1);
  pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
  pnlToolbar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ToolBar1->addWidget(pnlToolbar);
  btnWebLink = toolButton(ToolBar1, "btnWebLink", QString(), QStyle::SP_DirLinkIcon);
  // These stay hidden until UpdateMenuState finds a quote they apply to. New, Open and PDF are
  // visible from the start.
  for (QAction* hidden : {btnSaveQuote, btnPrintQuote, btnAcordViewer, btnEMail, btnExportQuote, btnWebLink})
    hidden->setVisible(false);
  for (QAction* command : {btnNewQuote, btnOpenQuote, btnSaveQuote, btnPrintQuote, btnAcordViewer, ToolButton1, btnEMail,
                           btnExportQuote, btnWebLink})
    command->setProperty(QuoteCommandProperty, true);
  // Each button but the PDF one is its menu item's: it does what the item does and is
  // greyed with it.
  for (const auto& [button, item] : {std::pair{btnNewQuote, mnuNewQuote}, {btnOpenQuote, mnuOpenQuote},
                                     {btnSaveQuote, mnuSaveQuote}, {btnPrintQuote, mnuPrint},
                                     {btnAcordViewer, mnuPrintACORD}, {btnEMail, mnuEmail},
                                     {btnExportQuote, mnuExportQuote}, {btnWebLink, mnuWebLink}})
    StandFor(button, item);
}

void TWC_MDI::buildTaskButtons() {
  // A strip under the tool bar, the three buttons sharing its width.
  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* row = new QHBoxLayout(Panel2);
  row->setContentsMargins(7, 4, 7, 4);
  btnTaskNew = taskButton(Panel2, "btnTaskNew", QStringLiteral("Start New Quotation"));
  btnTaskOpen = taskButton(Panel2, "btnTaskOpen", QStringLiteral("Open Stored Quotation"));
  btnTaskExit = taskButton(Panel2, "btnTaskExit", QStringLiteral("Exit to Windows"));
  for (QPushButton* button : {btnTaskNew, btnTaskOpen, btnTaskExit}) row->addWidget(button, 1);
}

// Gathers the commands by walking the menus and the tool bar, so a new named item is included
// without a list to maintain. Separators, unnamed actions such as the one holding the tool bar's
// panel, and the entries for open windows are not commands.
QList<QAction*> TWC_MDI::commands() const {
  QList<QAction*> result;
  for (const QWidget* holder : std::initializer_list<const QWidget*>{File1, View1, MyWindows, mnuUtilities, Help1, ToolBar1})
    for (QAction* action : holder->actions())
      if (!action->isSeparator() && !action->objectName().isEmpty() && !windowListActions_.contains(action))
        result << action;
  return result;
}

QAction* TWC_MDI::Command(const QString& name) const {
  for (QAction* action : commands())
    if (action->objectName() == name) return action;
  return nullptr;
}

// Marks the command as wired before enabling it, as SetCommandEnabled keeps an unwired one greyed.
// Call it once for each command: a second call adds a handler and does not replace the first.
void TWC_MDI::Wire(QAction* command, std::function<void()> handler) {
  command->setProperty(WiredProperty, true);
  connect(command, &QAction::triggered, this, [this, handler = std::move(handler)] { run(handler); });
  SetCommandEnabled(command, true);
}

void TWC_MDI::SetCommandEnabled(QAction* command, bool enabled) {
  // A button that stands for a menu item is greyed exactly when the item is.
  if (const QAction* item = menuItemOf(command)) {
    command->setEnabled(item->isEnabled());
    return;
  }
  const bool wired = command->property(WiredProperty).toBool();
  const bool needsDatabase = command->property(QuoteCommandProperty).toBool();
  // All conditions must hold. With the database closed, mnuSaveQuote stays greyed even when
  // enabled is true, while mnuAbout, which does not need the database, can be used.
  command->setEnabled(enabled && wired && (databaseOpen_ || !needsDatabase));
}

// Makes a tool button a second face of a menu item: its click triggers the item, so the handler is
// wired once, on the item. Both actions must exist already.
void TWC_MDI::StandFor(QAction* button, QAction* item) {
  button->setProperty(MenuItemProperty, QVariant::fromValue<QObject*>(item));
  button->setProperty(WiredProperty, true);
  connect(button, &QAction::triggered, item, &QAction::trigger);
  // The signal reports later changes only, so the item's present state is copied once as well.
  connect(item, &QAction::enabledChanged, button, &QAction::setEnabled);
  button->setEnabled(item->isEnabled());
}


void TWC_MDI::wireCommands() {
  const auto newQuote = [this] { NewQuote(nullptr, nullptr); };
  Wire(mnuNewQuote, newQuote);
  Wire(mnuOpenQuote, [this] { OpenQuote(); });
  Wire(mnuSaveQuote, [this] { SaveQuote(); });
  // Ending the program asks every quote window first, as closing the window does.
  Wire(mnuExit, [this] { close(); });
  Wire(mnuAgencyProfile, [this] { ShowAgencyProfile(); });
  Wire(mnuTile, [this] { mdiArea->tileSubWindows(); });
  Wire(mnuCascade, [this] { mdiArea->cascadeSubWindows(); });
  Wire(mnuArrange, [this] { ArrangeIcons(); });
  Wire(mnuAbout, [this] { ShowAbout(); });
  Wire(mnuMAApp2003, [this] { ChooseMAApplicationVersion(true); });
  Wire(mnuMAApp2007, [this] { ChooseMAApplicationVersion(false); });
  // Comes after the menus and tool bar are built, because it wires their actions. The object it
  // returns need not be kept: it is a child of this window, and ShowPrintTypeDialog finds it that
  // way.
  InstallMainCommands(*this);
  // The task buttons are not actions and bypass Wire, so they call run themselves to get the same
  // commit of pending input.
  connect(btnTaskNew, &QPushButton::clicked, this, [this, newQuote] { run(newQuote); });
  connect(btnTaskOpen, &QPushButton::clicked, this, [this] { run([this] { OpenQuote(); }); });
  connect(btnTaskExit, &QPushButton::clicked, this, [this] { close(); });
}

// The commit and the command share one guarded block: if committing the input throws, the command
// does not run.
void TWC_MDI::run(const std::function<void()>& command) {
  GuardEvent([&] {
    // What a command reads of the quote is what was checked and rated.
    if (TfrmTessaronDetail* quoteWindow = ActiveQuoteWindow()) quoteWindow->CommitFocusedInput();
    command();
  });
}

void TWC_MDI::log(const QString& text) const {
  // Does nothing until FormCreate has made the application information, so it can be called at any
  // stage.
  if (appInfo_) appInfo_->Log(text);
}

TAppInfo* TWC_MDI::AppInfo() { return appInfo_.get(); }

void TWC_MDI::FormCreate() {
  // These settings are shared by the whole program, so they are in place before the database is
  // opened and the first quote is made.
  formatSettings().DateSeparator = QLatin1Char('/');
  formatSettings().ShortDateFormat = QStringLiteral("mm/dd/yyyy");
  kit::DefaultFourDigitYear = true;

  const QString programFolder = platform::programFolder();
  webUpdateLink_.clear();
  const TInstallation installation = TInstallation::Read(programFolder);
  // Needed early: the menu visibility, the plans offered and several rules in NewQuote depend on
  // this number.
  brokerId_ = installation.BrokerId;
  setWindowTitle(installation.Caption);
  setWindowIcon(installation.Icon());

  appInfo_ = TTessaronAppInfo::Create();
  appInfo_->AppPath = programFolder;
  appInfo_->Integrate = HasSwitch(QStringLiteral("Integrate"));
  appInfo_->NoProfile = HasSwitch(QStringLiteral("NoProfile"));
  appInfo_->ShowHourglass();

  // The log comes first, so that whatever follows can be traced.
  appInfo_->StartLogging();
  log(QStringLiteral("ZIZedo - App Log Start"));
  // A database that cannot be opened does not end the program. The error is logged and shown,
  // databaseOpen_ stays unset, and the window comes up with the commands that need the database
  // greyed.
  try {
    appInfo_->OpenDatabase();
    TfrmTessaronDetail::InstallCustomerEditor(*appInfo_->QuoteDB);
    // Set last, so a failure in either step before it counts as a closed database.
    databaseOpen_ = true;
  } catch (const Exception& e) {
    log(QStringLiteral("ZIZedo - Open Database - Failed - ") + e.Message());
    ShowError(QStringLiteral("The rating database could not be opened from the folder ") +
              platform::shownPath(appInfo_->DataPath) +
              QStringLiteral(".  No quote can be made until it is there.\n\n") + e.Message());
  }
  const platform::IniFile ini(appInfo_->GetIniFileName());
  applyMenuVisibility(ini.ReadBool(QStringLiteral("General"), QStringLiteral("DebugOptionsOn"), false));
  // Saving waits for a quote window's plan (the menu state); the export does nothing for
  // either state's quote, so it stays greyed.
  for (QAction* command : commands()) SetCommandEnabled(command, command != mnuSaveQuote && command != mnuExportQuote);
  // The task buttons are not among commands(), so they are enabled here on their own. Exit is left
  // out, as it must work without a database.
  for (QPushButton* button : {btnTaskNew, btnTaskOpen}) button->setEnabled(databaseOpen_);
  // Also reached after a failed open, because the catch lets the code run on; the hourglass shown
  // above is taken back either way.
  appInfo_->RestoreCursor();
}

void TWC_MDI::applyMenuVisibility(bool debugOptionsOn) {
  // Debug options and the broker number together decide which optional items appear. This changes
  // visibility only; enabling them is left to SetCommandEnabled.
  const TMenuVisibility v = MenuVisibilityFor(debugOptionsOn, brokerId_);
  for (QAction* item : {mnuUpperCase, mnuChooseState, mnuAddNewClassFile, CopyInputs1, CopyHazardCodes1,
                        CreateDistributionData1, mnuDeleteClassCodes})
    item->setVisible(v.MaintenanceItems);
  mnuFrequentlyAsked->setVisible(v.HelpTexts);
  mnuOpNotes->setVisible(v.HelpTexts);
  mnuPoolApp->setVisible(v.PoolApplication);
  mnuMAApp2003->setVisible(v.MAApplicationVersions);
  mnuMAApp2007->setVisible(v.MAApplicationVersions);
  // One stored setting drives both check marks. Setting them from code does not emit triggered, so
  // nothing is written back to the settings here.
  const bool office2003 = TvkwcSettings::ReadUseOffice2003App();
  mnuMAApp2003->setChecked(office2003);
  mnuMAApp2007->setChecked(!office2003);
}

void TWC_MDI::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window can be shown more than once, for instance after being hidden; only the first time
  // starts a new quote.
  if (shown_) return;
  shown_ = true;
  if (databaseOpen_) run([this] { NewQuote(nullptr, nullptr); });
}

void TWC_MDI::closeEvent(QCloseEvent* event) {
  // Starts as false, so if the command breaks off before CloseAllChildren returns, the main window
  // stays open.
  bool closed = false;
  run([&] { closed = CloseAllChildren(); });
  if (closed) event->accept();
  else event->ignore();
}

// --- opening quotes

bool TWC_MDI::GetActiveStateFromAbout(int& stateId) const {
  // A state of 0 means that none is set, and NewQuote then asks the user.
  stateId = ActiveStateFromAbout(appInfo_->DataPath);
  return stateId != 0;
}

// Fills stateIds with the states of the plans picked and returns true only when there is at least
// one. The list is cleared first, so after a cancel or an error it is empty and not left over from
// an earlier choice.
bool TWC_MDI::SelectActiveState(QStringList& stateIds, bool allCompanies) {
  stateIds.clear();
  const std::vector<TStatePlan> plans = StatePlansOf(*appInfo_->Database->WCPLAN, brokerId_, allCompanies);
  if (plans.empty()) {
    ShowError(QStringLiteral("No Active Companies to rate"));
    return false;
  }
  TfrmStateList dialog(this);
  if (allCompanies) dialog.lstPlans->setSelectionMode(QAbstractItemView::MultiSelection);
  for (const TStatePlan& plan : plans) {
    auto* item = new QListWidgetItem(plan.Name, dialog.lstPlans);
    // The state number travels with the list entry, so the plan's name never has to be turned back
    // into a state.
    item->setData(Qt::UserRole, plan.StateId);
  }
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  for (int row = 0; row < dialog.lstPlans->count(); ++row) {
    const QListWidgetItem* item = dialog.lstPlans->item(row);
    if (item->isSelected()) stateIds << QString::number(item->data(Qt::UserRole).toInt());
  }
  // Accepting the dialog with nothing selected counts as no choice; NewQuote relies on this when
  // it takes the first entry.
  return !stateIds.isEmpty();
}

bool TWC_MDI::CheckDatabasePatch() {
  // The key joins the active state and the broker: "MA" with broker 5 gives "MA_5".
  TDatabaseCorrection correction(appInfo_->DataPath, appInfo_->ActiveState + QLatin1Char('_') + QString::number(brokerId_));
  bool corrected = false;
  if (correction.Required()) {
    log(QStringLiteral("ZIZedo - Database Correction - Start"));
    corrected = correction.Run(appInfo_->QuoteDB->GetCustDBO(), QDateTime::currentDateTime());
  }
  // Done whether or not a correction ran. The return value is true only when one was required and
  // Run reported success.
  appInfo_->RestoreCursor();
  return corrected;
}

// Opens the stored quote lobInfo describes, or a new one when it is null. The result is null when
// the database is closed, the state choice is cancelled, the plan is refused or creation fails.
// The quote belongs to its window, so the pointer is good only while that window lives.
TTessaronQuote* TWC_MDI::NewQuote(const TCustLOBInfo* lobInfo, TTessaronRatingData* carryOver) {
  if (!databaseOpen_) return nullptr;
  // A second window on a stored quote would save over the first one's changes: the open
  // window comes forward instead.
  if (QMdiSubWindow* open = lobInfo ? subWindowOfQuote(lobInfo->QuoteID()) : nullptr) {
    if (open->isMinimized()) open->showNormal();
    mdiArea->setActiveSubWindow(open);
    UpdateMenuState();
    return quoteWindowOf(open)->Quote();
  }
  log(QStringLiteral("ZIZedo - New Quote Method"));
  CheckDatabasePatch();
  log(QStringLiteral("ZIZedo - NBrokerID Var = ") + QString::number(brokerId_) + QStringLiteral(" (Check 1)"));

  // The quote window gets a header of its own, so the caller's lobInfo need only live for the
  // duration of this call.
  auto header = std::make_unique<TCustLOBInfo>();
  int stateId = 0;
  if (lobInfo) {
    header->Assign(*lobInfo);
    stateId = StateAbbrevToID(header->State);
    log(QStringLiteral("ZIZedo - New Quote Method - LOB Assigned"));
  } else {
    log(QStringLiteral("ZIZedo - New Quote Method - LOB not Assigned"));
    if (!GetActiveStateFromAbout(stateId)) {
      QStringList chosen;
      if (!SelectActiveState(chosen, false)) return nullptr;
      stateId = chosen.first().toInt();
    }
    header->State = StateIDToAbbrev(stateId);
    log(QStringLiteral("ZIZedo - New Quote Method - State ID = ") + QString::number(stateId));
  }

  // All four conditions must hold: broker 1, New York, a stored quote and a saved plan equal to
  // RetiredPlan. The saved plan is tested last, so the stored data is read only for quotes that
  // already meet the other three.
  if (brokerId_ == 1 && stateId == NewYorkId && header->QuoteID() > 0 &&
      appInfo_->QuoteDB->GetCustDBO().LoadSavedPlan(header->QuoteID(), brokerId_) == RetiredPlan) {
    ShowInformation(QStringLiteral("Villanova Rates are no longer provided in this software.  This quote cannot be restored"));
    log(QStringLiteral("ZIZedo - New Quote Method - End of Method"));
    return nullptr;
  }

  // The single menu item takes the state of the quote being opened: "MA" gives "Print MA Pool
  // Application", with l as the access key.
  mnuPoolApp->setText(QStringLiteral("Print ") + header->State.trimmed() + QStringLiteral(" Poo&l Application"));
  TTessaronQuote* result = nullptr;
  try {
    TQuoteContext context;
    context.Database = appInfo_->Database.get();
    context.ProgramFolder = appInfo_->AppPath;
    context.DataFolder = appInfo_->DataPath;
    context.Store = appInfo_->QuoteDB.get();
    // Captures nothing of this window and looks up the application information at each call,
    // skipping the line when there is none. The leading :: is needed, since the plain name would
    // mean this class's own AppInfo.
    context.Log = [](const QString& text) {
      if (TAppInfo* info = ::AppInfo()) info->Log(text);
    };
    context.StateIdOf = &StateAbbrevToID;
    context.Acord = forms_;
    context.AcordFolder = appInfo_->ACORDPath;
    context.FormDataFolder = appInfo_->FormDataPath();
    std::unique_ptr<TTessaronQuote> quote = CreateStateQuote(stateId, context, brokerId_, carryOver, *header);
    log(QStringLiteral("ZIZedo - New Quote Method - Quote Object Create - Call to create Detail Form"));
    // The quote record carries the date the quote rates with (today for a new quote, the
    // earliest rating date for an older stored one): it is what a save stores.
    if (header->Effective() != quote->EffectiveDate()) quote->SetEffectiveDate(quote->EffectiveDate());
    // Only a quote not yet stored takes the installation's down payment, and only for broker 5; a
    // stored quote is left with its own percentage.
    if (header->QuoteID() < 1 && brokerId_ == 5) quote->SetDownPaymentPercent(ReadDownPaySetting(appInfo_->AppPath));
    // Taken before the move below, which leaves quote empty; the window owns the object from then
    // on.
    TTessaronQuote* made = quote.get();
    TfrmTessaronDetail* window = TfrmTessaronDetail::Create(nullptr, std::move(quote), std::move(header), *this);
    QMdiSubWindow* sub = mdiArea->addSubWindow(window);
    // Closing the subwindow frees it together with the quote window inside. Code that keeps a
    // pointer to either must expect it to go, as fillWindowMenu does with its QPointer.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    TvkwcSettings::WriteInstallInfo(brokerId_, made->LOBInfo()->State, appInfo_->AppPath);
    // Must be set before UpdateMenuState, which reads it to decide whether to show the web update
    // item.
    webUpdateLink_ = made->PlanProfile().Web_Update.trimmed();
    // Assigned this late so that an exception in any step before it returns null.
    result = made;
    UpdateMenuState();
  } catch (...) {
    ShowEventError(std::current_exception());
  }
  log(QStringLiteral("ZIZedo - New Quote Method - End of Method"));
  return result;
}

bool TWC_MDI::IsQuoteOpen(qint32 quoteID) { return subWindowOfQuote(quoteID) != nullptr; }

QMdiSubWindow* TWC_MDI::subWindowOfQuote(qint32 quoteID) const {
  // Quotes never saved have no number of their own yet, so they must not match one another;
  // several may be open at once.
  if (quoteID < 1) return nullptr;
  for (QMdiSubWindow* sub : quoteSubWindows()) {
    const TTessaronQuote* quote = quoteWindowOf(sub)->Quote();
    // Either number is enough: the quote's own or the one in its header record.
    if (quote && (quote->QuoteID() == quoteID || quote->LOBInfo()->QuoteID() == quoteID)) return sub;
  }
  return nullptr;
}

// --- menu state

TfrmTessaronDetail* TWC_MDI::quoteWindowOf(QMdiSubWindow* sub) const {
  // Gives null for a null subwindow and for one that holds something other than a quote window, so
  // callers need not test beforehand.
  return sub ? qobject_cast<TfrmTessaronDetail*>(sub->widget()) : nullptr;
}

QList<QMdiSubWindow*> TWC_MDI::quoteSubWindows() const {
  QList<QMdiSubWindow*> result;
  for (QMdiSubWindow* sub : mdiArea->subWindowList(QMdiArea::CreationOrder))
    if (quoteWindowOf(sub)) result << sub;
  return result;
}

TfrmTessaronDetail* TWC_MDI::ActiveQuoteWindow() const {
  if (mdiArea->subWindowList().isEmpty()) return nullptr;
  // The current subwindow, unlike the active one, is still reported when a dialog or another
  // program has the focus, so commands keep their target.
  return quoteWindowOf(mdiArea->currentSubWindow());
}

TTessaronQuote* TWC_MDI::GetActiveQuote() {
  TfrmTessaronDetail* window = ActiveQuoteWindow();
  return window ? window->Quote() : nullptr;
}

void TWC_MDI::UpdateMenuState() {
  TfrmTessaronDetail* window = ActiveQuoteWindow();
  if (!window) return;
  const TQuoteCommandState s = QuoteCommandStateOf(window->Quote());
  // The titles are set before the items are shown further down, because both start without a
  // caption.
  if (s.WebShown()) {
    mnuWebLink->setText(s.WebTitle);
    btnWebLink->setText(s.WebTitle);
  }
  if (!webUpdateLink_.isEmpty()) mnuWebUpdate->setVisible(true);
  // Saving is enabled or not; the other quote commands show or hide. A hidden menu item's
  // shortcut does not fire either.
  btnSaveQuote->setVisible(s.CanSave);
  // The tool button is greyed along with the item through the link made by StandFor, so it needs
  // no call of its own here.
  SetCommandEnabled(mnuSaveQuote, s.CanSave);
  btnExportQuote->setVisible(s.CanExport);
  mnuExportQuote->setVisible(s.CanExport);
  ExportMenuSep->setVisible(s.CanExport);
  btnPrintQuote->setVisible(s.QuotePresent);
  btnEMail->setVisible(s.QuotePresent);
  btnAcordViewer->setVisible(s.AcordAllowed);
  mnuPrintACORD->setVisible(s.AcordAllowed);
  mnuPrintFinanceAgreement->setVisible(s.HasFinance);
  mnuWebLink->setVisible(s.WebShown());
  btnWebLink->setVisible(s.WebShown());
}

// --- commands

void TWC_MDI::ShowPrintTypeDialog(TTessaronQuote& quote) {
  // The commands object is this window's child, made by InstallMainCommands; without it the call
  // does nothing.
  if (auto* commands = findChild<TMainCommands*>()) commands->ShowPrintTypeDialog(quote);
}

// True means that the action is refused and the caller must stop, which is also the answer when
// there is no agency profile to check.
bool TWC_MDI::CheckQuoteAction(TTessaronQuote* quote, const QString& action, bool requireAddress) {
  if (!appInfo_->AgencyProfile) return true;
  TActionGate gate;
  gate.EditAgencyProfile = [this] { ShowAgencyProfile(); };
  // The customer editor is offered only when a quote window is there to be its parent; otherwise
  // the gate's callback stays empty.
  if (TfrmTessaronDetail* window = ActiveQuoteWindow())
    gate.EditCustomer = [window](TTessaronQuote& q, bool address) {
      TfrmTessaronDetail::EditCustomerInfo(q, window, address);
    };
  return gate.Refuses(*appInfo_->AgencyProfile, quote, action, requireAddress);
}

void TWC_MDI::OpenQuote() {
  TfrmLoadCust dialog(this, appInfo_->QuoteDB->GetCustDBO(), false);
  // Lets the dialog ask whether a stored quote is already open in a window here.
  dialog.IsQuoteOpen = [this](qint32 quoteID) { return IsQuoteOpen(quoteID); };
  // NewQuote runs while the dialog still exists and copies the chosen header, so nothing refers to
  // the dialog once it is gone.
  if (ShowModal(dialog) == QDialog::Accepted)
    if (const TCustLOBInfo* chosen = dialog.SelectedQuote()) NewQuote(chosen, nullptr);
  UpdateMenuState();
}

// Does nothing without an active quote. The caption is refreshed only when the store reports that
// the quote was saved.
void TWC_MDI::SaveQuote() {
  TfrmTessaronDetail* window = ActiveQuoteWindow();
  TTessaronQuote* quote = window ? window->Quote() : nullptr;
  if (!quote) return;
  // (The store refuses a quote without classes, or one read in part, and says why.)
  if (appInfo_->QuoteDB->SaveQuote(*quote)) window->SetCaption();
}

// Closes the newest window first and stops at the first that refuses. With windows 1, 2 and 3, if
// 3 closes and 2 refuses, then 1 and 2 stay open, 3 stays closed and the result is false.
bool TWC_MDI::CloseAllChildren() {
  const QList<QMdiSubWindow*> windows = mdiArea->subWindowList(QMdiArea::CreationOrder);
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (!(*it)->close()) return false;
  return true;
}

// Note the sense of the result: true means that windows are open, the user has been told, and the
// caller must not go on. Every subwindow counts, not only those with a quote.
bool TWC_MDI::CheckNoOpenWindows() {
  if (mdiArea->subWindowList().isEmpty()) return false;
  ShowInformation(QStringLiteral("Cannot Perform Function With Open Windows"));
  return true;
}

void TWC_MDI::ShowAbout() {
  TfrmAbout about(this, appInfo_->DataPath, brokerId_, appInfo_->AppPath);
  ShowModal(about);
}

void TWC_MDI::ShowAgencyProfile() {
  if (!appInfo_->AgencyProfile) return;
  TfrmAgencyProfile profile(this, *appInfo_->AgencyProfile, appInfo_->NoProfile);
  ShowModal(profile);
}

bool TWC_MDI::UseOffice2007App() const { return mnuMAApp2007->isChecked(); }

void TWC_MDI::ChooseMAApplicationVersion(bool office2003) {
  (office2003 ? mnuMAApp2003 : mnuMAApp2007)->setChecked(true);
  // Reads the item and not the argument, which works because the group has just unchecked the
  // other one: for false, mnuMAApp2007 is checked, mnuMAApp2003 is not, and false is stored.
  TvkwcSettings::WriteUseOffice2003App(mnuMAApp2003->isChecked());
}

// Lines up the minimized windows along the bottom edge, oldest at the left. In a viewport 600
// high, windows 160 wide and 30 high go to y 570 at x 0, 160 and 320.
void TWC_MDI::ArrangeIcons() {
  int left = 0;
  const int foot = mdiArea->viewport()->height();
  for (QMdiSubWindow* sub : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    sub->move(left, foot - sub->height());
    left += sub->width();
  }
}

void TWC_MDI::fillWindowMenu() {
  // Removes only the entries added the last time, separator included; the fixed commands of the
  // menu are not in this list.
  for (QAction* action : windowListActions_) {
    MyWindows->removeAction(action);
    delete action;
  }
  windowListActions_.clear();
  const QList<QMdiSubWindow*> windows = mdiArea->subWindowList(QMdiArea::CreationOrder);
  // Returns before the separator is added, so the menu does not end in a bare line when no window
  // is open.
  if (windows.isEmpty()) return;
  windowListActions_ << MyWindows->addSeparator();
  int number = 0;
  for (QMdiSubWindow* sub : windows) {
    ++number;
    QString caption = sub->windowTitle();
    // A single & would be taken as an access key and vanish from the caption: a window titled "A &
    // B" becomes "&1 A && B" and shows as "1 A & B". The number is filled in before the caption,
    // so a percent sign in a title is not mistaken for a placeholder.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* item = MyWindows->addAction(QStringLiteral("&%1 %2").arg(number).arg(caption));
    item->setCheckable(true);
    item->setChecked(sub == mdiArea->activeSubWindow());
    // The window may be gone by the time the entry is triggered; the QPointer is null then and the
    // click does nothing.
    connect(item, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) mdiArea->setActiveSubWindow(sub);
    });
    windowListActions_ << item;
  }
}
