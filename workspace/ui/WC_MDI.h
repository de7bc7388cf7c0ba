#pragma once
// The program's main window: a frame over the open quote windows (one QMdiSubWindow
// each), with the menus, the tool bar and the three task buttons. It starts the run
// (About.ini's broker and title, the application information, the log, the rate database
// and agency profile) and opens every quote window through NewQuote.
//
// Made by Create (construction, then the creation steps). A command the window does not
// carry out yet stays disabled: Wire connects one and lets the menu state enable it.
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "workspace/MainCommandHost.h"
#include "workspace/QuoteWindowHost.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QToolBar;
class TTessaronAppInfo;
struct TAcordServices;
class TfrmTessaronDetail;

class TWC_MDI : public QMainWindow, public IQuoteWindowHost, public IMainCommandHost {
  Q_OBJECT

 public:
  // The window with its creation steps run: a database that does not open has been told
  // (naming the folder) and leaves the quote commands disabled. forms: the form window and
  // its questions, handed to every quote (none: the form commands do nothing).
  static std::unique_ptr<TWC_MDI> Create(IWebServices& webServices, const TAcordServices* forms = nullptr);
  ~TWC_MDI() override;

  // Whether the rate database and agency profile opened at start.
  bool DatabaseOpen() const { return databaseOpen_; }

  // --- IMainCommandHost
  QWidget* Window() override { return this; }
  TTessaronQuote* GetActiveQuote() override;
  bool CheckPrintAllowed(TTessaronQuote* quote) override { return CheckQuoteAction(quote, QStringLiteral("print"), false); }
  // True, after telling the agent, while any quote window is open.
  bool CheckNoOpenWindows() override;
  // Asks each quote window from the last to the first; false at the first that refuses.
  bool CloseAllChildren() override;
  // The state-choice dialog over the broker's plans (all of them with allCompanies,
  // several selectable); the chosen state ids in list order. False when cancelled, when
  // nothing was chosen, or when no plan matched ("No Active Companies to rate").
  bool SelectActiveState(QStringList& stateIds, bool allCompanies) override;
  // The state of About.ini ("Active_State"); false when it names none.
  bool GetActiveStateFromAbout(int& stateId) const override;
  void CloseMainWindow() override { close(); }
  TTessaronAppInfo& AppInformation() override { return *appInfo_; }
  // The installation's broker (About.ini).
  int BrokerId() const override { return brokerId_; }
  // The rate book's web-update address of the quote opened last; empty before.
  QString WebUpdateLink() const override { return webUpdateLink_; }
  bool UseOffice2007App() const override;

  // --- IQuoteWindowHost
  void UpdateMenuState() override;
  void ShowPrintTypeDialog(TTessaronQuote& quote) override;
  bool CheckQuoteAction(TTessaronQuote* quote, const QString& action, bool requireAddress) override;
  // Opens a quote window: a stored quote (lobInfo), a new one for the active state (or
  // the agent's choice), or one taking over carryOver. Null when none opened (told).
  TTessaronQuote* NewQuote(const TCustLOBInfo* lobInfo, TTessaronRatingData* carryOver) override;
  bool IsQuoteOpen(qint32 quoteID) override;
  IWebServices& WebServices() override { return webServices_; }
  TAppInfo* AppInfo() override;

  // The one-time correction of the customer database (see DatabaseCorrection.h); true
  // when it emptied the tables.
  bool CheckDatabasePatch();

  // --- commands
  TfrmTessaronDetail* ActiveQuoteWindow() const;
  void OpenQuote();
  void SaveQuote();
  void ShowAbout();
  void ShowAgencyProfile();
  // The minimised quote windows in a row along the foot of the area.
  void ArrangeIcons();
  // The radio pair of the Massachusetts application's version: the clicked one checked,
  // the choice stored.
  void ChooseMAApplicationVersion(bool office2003);

  // A command by object name (menu item or tool button); null when there is none.
  QAction* Command(const QString& name) const;
  // Every menu item and tool button.
  QList<QAction*> commands() const;
  // Connects a command and lets the menu state enable it from now on.
  void Wire(QAction* command, std::function<void()> handler);
  // Enables a wired command when allowed (an unwired one, or any quote command while the
  // database is closed, stays disabled). A tool button that stands for a menu item takes
  // the item's state whatever is asked.
  void SetCommandEnabled(QAction* command, bool enabled);
  // The button runs the menu item and is enabled exactly when the item is, from now on.
  void StandFor(QAction* button, QAction* item);

  QMdiArea* mdiArea;
  QMenu *File1, *View1, *MyWindows, *mnuUtilities, *Help1;
  QAction *mnuNewQuote, *mnuOpenQuote, *mnuSaveQuote, *mnuPrint, *mnuPrintACORD, *mnuPoolApp,
      *mnuPrintFinanceAgreement, *mnuEmail, *ExportMenuSep, *mnuExportQuote, *mnuExit;
  QAction* mnuAgencyProfile;
  QAction *mnuTile, *mnuCascade, *mnuArrange;
  QAction *mnuPack, *mnuUpperCase, *mnuChooseState, *mnuDeleteClassCodes, *mnuAddNewClassFile, *CopyInputs1,
      *CopyHazardCodes1, *CreateDistributionData1, *mnuMAApp2003, *mnuMAApp2007;
  QAction *Help2, *mnuFrequentlyAsked, *mnuOpNotes, *mnuWebUpdate, *mnuWebLink, *mnuAbout;
  QToolBar* ToolBar1;
  QAction *btnNewQuote, *btnOpenQuote, *btnSaveQuote, *btnPrintQuote, *btnAcordViewer, *ToolButton1, *btnEMail,
      *btnExportQuote, *btnWebLink;
  QWidget* pnlToolbar;
  QWidget* Panel2;
  QPushButton *btnTaskNew, *btnTaskOpen, *btnTaskExit;

 protected:
  TWC_MDI(IWebServices& webServices, const TAcordServices* forms);
  // The creation steps (after construction).
  void FormCreate();
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildToolBar();
  void buildTaskButtons();
  void wireCommands();
  void applyMenuVisibility(bool debugOptionsOn);
  void fillWindowMenu();
  void log(const QString& text) const;
  // Runs a command inside the event guard.
  void run(const std::function<void()>& command);
  TfrmTessaronDetail* quoteWindowOf(QMdiSubWindow* sub) const;
  QList<QMdiSubWindow*> quoteSubWindows() const;
  // The window of the stored quote with that id; null when none shows it.
  QMdiSubWindow* subWindowOfQuote(qint32 quoteID) const;

  IWebServices& webServices_;
  const TAcordServices* forms_;
  std::unique_ptr<TTessaronAppInfo> appInfo_;
  int brokerId_ = 1;
  QString webUpdateLink_;
  bool databaseOpen_ = false;
  bool shown_ = false;
  QList<QAction*> windowListActions_;
};
