#pragma once
// The window of one open quote: its effective dates, the rating inputs its plan defines
// (built at run time on pnlAdjustment), its classes with payroll, rate and premium, and
// the total premium with the down payment. Every figure comes from the quote, which the
// window owns; the main window reaches it through Quote() and opens it through Create.
//
// The main window puts it in a QMdiSubWindow with Qt::WA_DeleteOnClose: closing the
// sub-window asks the window (the quote's save prompt), and a refusal keeps both open.
// Activating the sub-window should call the host's UpdateMenuState.
#include <QWidget>
#include <memory>

#include "foundation/DateTime.h"
#include "rating/QuoteWindow.h"
#include "workspace/QuoteDateFlow.h"
#include "workspace/WebServices.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QScrollArea;
class QTreeWidgetItem;
class TCustLOBInfo;
class TDateEdit;
class TEnterAsTab;
class TListViewSorted;
class TTessaronClass;
class TTessaronQuote;
class TTessaronQuoteDBInterface;
class TWidgetControlOwner;
class TfrmClassList;
class IQuoteWindowHost;

class TfrmTessaronDetail : public QWidget, public IQuoteWindow, private IQuoteDateView {
  Q_OBJECT

 public:
  // The window on the quote made for lobInfo (both owned from now on): the quote's window
  // callbacks come here, its inputs are built, and a stored quote or the classes and
  // inputs the quote was given to take over are loaded (the carry-over is not kept).
  // Raises what loading the quote raises; the window is not made then.
  static TfrmTessaronDetail* Create(QWidget* parent, std::unique_ptr<TTessaronQuote> quote,
                                    std::unique_ptr<TCustLOBInfo> lobInfo, IQuoteWindowHost& host);
  ~TfrmTessaronDetail() override;

  // The quote shown; null once the window agreed to close.
  TTessaronQuote* Quote() const { return quote_.get(); }
  // The quote window of a quote; null when it has none.
  static TfrmTessaronDetail* WindowOf(const TTessaronQuote& quote);

  // The customer dialog on the quote's customer and quote record; true on OK. window (may
  // be null) gets its caption again.
  static bool EditCustomerInfo(TTessaronQuote& quote, TfrmTessaronDetail* window, bool requireAddress);
  // Makes the store ask for the customer through EditCustomerInfo when a quote without a
  // name is saved.
  static void InstallCustomerEditor(TTessaronQuoteDBInterface& store);

  // The company (or "New Quote") and the plan's state text.
  void SetCaption();
  // Rebuilds the inputs for the quote's rate set and loads a stored quote or the classes
  // and inputs to take over.
  void LoadQuote();
  void FillClassList();
  // Whether the quote may go: its save prompt (a window without a quote may always go).
  // When it may, the quote is destroyed and the host's menus follow.
  bool CloseQuery();
  // The Close button: the same path as the close box of the window's frame (the save
  // prompt, then the frame goes with the window); a window without a frame closes itself.
  void CloseWindow();
  // Leaves the field the agent is typing in, as a click elsewhere would: its exit check and
  // the recalculation run, so a command that reads the quote next reads checked inputs
  // rated as they stand. The field keeps the focus unless its check placed it elsewhere.
  void CommitFocusedInput();

  // IQuoteWindow.
  void ShowPremium() override;
  void ShowPremiumNotAvailable() override;
  void Recalculate() override;
  void RemoveControl(const QString& name) override;
  void FocusControl(TInputControl& control) override;
  void RebuildInputs() override;
  TSaveAnswer AskSave(const QString& text) override;

  // The script's requests during a submission.
  void AnswerMacroCommand(const QString& request, QStringList& dataIn, QStringList& dataOut);

  // Commands (the buttons and the class list's pop-up).
  bool AddClasses();
  void EditClass();
  void DeleteClass();
  void ShowClassInfo();
  void ChangeDate();
  void ViewDetail();
  void EditCustomer();
  void EditDownPayment();
  void EditDeviations();
  void Print();
  void Submit();

  // The bureau-submission entries, kept while the window is open.
  TWCRIBEntries WCRIBEntries;

  // Holds the inputs, the classes and the commands; scrolls in a window smaller than
  // they need. The dates above it and the totals below it never scroll.
  QScrollArea* scrContent;
  QLabel* pnlEffective;
  TDateEdit* dtEffective;
  QPushButton* btnChangeDate;
  QLabel* pnlRateFileEffectiveDate;
  QWidget* pnlAdjustment;
  QLineEdit* txtTotalPremium;
  QLineEdit* txtDownPay;
  TListViewSorted* lstClasses;
  QPushButton *btnAdd, *btnDelete, *btnDeviate, *btnViewDetail, *btnSubmit, *btnCustomer, *btnPrint, *btnClose;
  QPushButton* btnDownPay;
  QPushButton* btnDummyToGetTabFromEnterAsTab;
  QMenu* popClasses;
  QAction *mnuAddClass, *mnuEditClass, *mnuDeleteClass, *mnuClassInfo;
  TfrmClassList* ClassListForm;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfrmTessaronDetail(QWidget* parent, std::unique_ptr<TTessaronQuote> quote, std::unique_ptr<TCustLOBInfo> lobInfo,
                     IQuoteWindowHost& host);
  void buildControls();
  void initControls();
  void connectCommands();
  void setClassCommands(bool enabled);
  TTessaronClass* selectedClass() const;
  void popClassesPopup();
  void log(const QString& text) const;
  void holdFrameSize();
  // Makes the quote's rating inputs on the adjustment panel (the previous ones go first,
  // with their controls), each edit of a saved input bound to the field its text is saved
  // in, and lets the state bind and hook them.
  void makeInputs();

  // IQuoteDateView.
  TDateTime PromptForEffectiveDate() override;
  void ShowEffectiveDate(TDateTime date) override;
  void FocusEffectiveDate() override;

  std::unique_ptr<TCustLOBInfo> lobInfo_;
  std::unique_ptr<TTessaronQuote> quote_;
  IQuoteWindowHost& host_;
  TQuoteDateFlow dates_;
  std::unique_ptr<TWidgetControlOwner> inputOwner_;
  TEnterAsTab* enterAsTab_ = nullptr;
  bool rebuilding_ = false;
  bool shown_ = false;
};
