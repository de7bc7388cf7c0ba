/*
 * Runs the window of one workers' compensation quote: its inputs, class list, dates, totals and
 * commands. Create builds the window and loads the quote; afterwards most commands follow one
 * path: commit the field being typed in, change the quote through a dialog, then rate it with
 * ShowPremium and refresh the list with FillClassList. The window owns the quote, and the quote
 * owns the inputs lying on pnlAdjustment. CloseQuery releases the quote before the window itself
 * goes, which is why so many methods test quote_ first.
 */
#include "workspace/ui/frmTessaronDetail.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "controls/DateEdit.h"
#include "controls/EnterAsTab.h"
#include "controls/FlagScope.h"
#include "controls/ListViewSorted.h"
#include "controls/MaskedText.h"
#include "controls/TextFit.h"
#include "foundation/EventGuard.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Rounding.h"
#include "platform/Paths.h"
#include "rating/ControlSpec.h"
#include "rating/CustLOBInfo.h"
#include "rating/QuoteError.h"
#include "rating/ControlInterface.h"
#include "rating/QuoteInputs.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"
#include "rating/TessaronQuoteDBInterface.h"
#include "rating/ui/WidgetControlOwner.h"
#include "workspace/BureauSubmission.h"
#include "workspace/ui/ClassList.h"
#include "workspace/ClassRows.h"
#include "workspace/ui/ClassWindowDialogs.h"
#include "workspace/DownPaySetting.h"
#include "workspace/ModalDialog.h"
#include "workspace/PremiumDisplay.h"
#include "workspace/QuoteWindowHost.h"
#include "workspace/SavedInputWidth.h"
#include "workspace/ui/frmCustInfo.h"
#include "workspace/ui/frmDeviate.h"
#include "workspace/ui/frmDownPay.h"
#include "workspace/ui/frmEffectiveDate.h"
#include "workspace/ui/frmPremiumDetail.h"

namespace {

// Role under which a class row carries the address of its class.
constexpr int ClassRole = Qt::UserRole + 1;
// Form number ViewDetail passes to LoadControls to get the premium detail's controls.
constexpr int PremiumDetailForm = 2;
constexpr int LastDetailItem = 16;  // the total premium closes the premium detail

QString DateText(TDateTime date) { return FormatDateTime(QStringLiteral("mm/dd/yyyy"), date); }

// Auto-default is off, so Enter does not press whichever of these buttons has the focus.
QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// A value the window sums up is never narrower than its whole text: its least width
// follows the text it is given.
void KeepWholeText(QLineEdit& edit) {
  // The larger of the whole text's width and the line edit's own least width, so an empty or short
  // text does not shrink the field to nothing.
  const auto fit = [&edit] {
    edit.setMinimumWidth(std::max(WidthForWholeText(edit), edit.QLineEdit::minimumSizeHint().width()));
  };
  fit();
  // The edit is also the connection's context, so the lambda with its reference to the edit goes
  // when the edit does.
  QObject::connect(&edit, &QLineEdit::textChanged, &edit, fit);
}

QLineEdit* Amount(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(QStringLiteral("N/A"), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  KeepWholeText(*edit);
  return edit;
}

QLabel* Panel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// One width for a row of buttons: the least given, or what the widest caption needs.
int CommonWidth(std::initializer_list<QPushButton*> buttons, int least) {
  // With a least width of 96 and captions needing 80, 110 and 90 pixels the result is 110; with
  // none above 96 it stays 96.
  int width = least;
  for (const QPushButton* b : buttons) width = std::max(width, b->sizeHint().width());
  return width;
}

// The panel as large as the controls placed on it.
void FitToChildren(QWidget& panel) {
  // isHidden leaves out controls hidden on purpose but counts those not visible merely because
  // their window is not shown yet, so the panel can be measured before the first show. The 8
  // pixels are a margin: a right edge of 109 gives a least width of 117.
  QRect bounds;
  for (QWidget* child : panel.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!child->isHidden()) bounds = bounds.united(child->geometry());
  panel.setMinimumSize(bounds.right() + 8, bounds.bottom() + 8);
}

// The inputs' panel fitted to its inputs, its scrolled area as tall as they need (a scroll
// bar's height aside; it scrolls only in a very low window): the room left goes to the
// class list.
void FitAdjustmentPanel(QWidget& panel) {
  constexpr int kLowestInputsArea = 320;
  FitToChildren(panel);
  // Stops at the nearest scroll area, the one around the inputs. Going further up would reach
  // scrContent and limit the height of the whole scrolled content.
  for (QWidget* p = panel.parentWidget(); p; p = p->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(p)) {
      const int needed =
          panel.minimumHeight() + 2 * scroll->frameWidth() + scroll->horizontalScrollBar()->sizeHint().height();
      // A need of 500 pixels gives a height between 320 and 500; a need of 200 fixes it at 200.
      scroll->setMaximumHeight(needed);
      scroll->setMinimumHeight(std::min(needed, kLowestInputsArea));
      return;
    }
  }
}

// Restores the quote's hand-over pointer whatever happens: the quote never keeps it.
struct CarryOverDrop {
  TTessaronQuote& quote;
  ~CarryOverDrop() { quote.DropCarryOver(); }
};

}  // namespace

// The window to use is one that came through here: the constructor alone leaves it without inputs.
// If loading fails the window is deleted, its quote and record with it, and the exception goes on
// to the caller.
TfrmTessaronDetail* TfrmTessaronDetail::Create(QWidget* parent, std::unique_ptr<TTessaronQuote> quote,
                                               std::unique_ptr<TCustLOBInfo> lobInfo, IQuoteWindowHost& host) {
  auto* window = new TfrmTessaronDetail(parent, std::move(quote), std::move(lobInfo), host);
  try {
    window->LoadQuote();
    window->SetCaption();
  } catch (...) {
    delete window;
    throw;
  }
  return window;
}

// dates_ is built from *quote_, so the quote must not be null and quote_ must be declared before
// dates_ in the class. lobInfo may be null; the quote then keeps the record it already has.
TfrmTessaronDetail::TfrmTessaronDetail(QWidget* parent, std::unique_ptr<TTessaronQuote> quote,
                                       std::unique_ptr<TCustLOBInfo> lobInfo, IQuoteWindowHost& host)
    : QWidget(parent), lobInfo_(std::move(lobInfo)), quote_(std::move(quote)), host_(host), dates_(*quote_, *this, host) {
  // The quote gets a plain pointer while the window keeps ownership, so lobInfo_ has to outlive
  // the quote. The destructor sees to that by releasing the quote first.
  if (lobInfo_) quote_->SetLOBInfo(lobInfo_.get());
  // WindowOf finds the window again through the quote's context.
  quote_->SetWindow(this);
  // A new quote takes today's date without writing it into its record, which the
  // customer dialog and the store read.
  if (quote_->LOBInfo()->Effective() != quote_->EffectiveDate()) quote_->SetEffectiveDate(quote_->EffectiveDate());
  setObjectName(QStringLiteral("frmTessaronDetail"));
  setWindowTitle(QStringLiteral("New Quote"));
  buildControls();
  initControls();
  connectCommands();
  ClassListForm = new TfrmClassList(this);
  ClassListForm->SetQuote(quote_.get());
}

// After CloseQuery the quote is already gone and the reset does nothing.
TfrmTessaronDetail::~TfrmTessaronDetail() {
  // The inputs are the quote's; they go with it, before the panel they lie on.
  quote_.reset();
}

// Null when the quote has no window or its window is of another class.
TfrmTessaronDetail* TfrmTessaronDetail::WindowOf(const TTessaronQuote& quote) {
  return dynamic_cast<TfrmTessaronDetail*>(quote.Context().Window);
}

void TfrmTessaronDetail::log(const QString& text) const {
  if (quote_ && quote_->Context().Log) quote_->Context().Log(text);
}

// Creates the widgets and stacks them in three bands: the dates, a scrolled middle part and the
// totals. Values and visibility come later in initControls, and the inputs themselves in
// makeInputs.
void TfrmTessaronDetail::buildControls() {
  // The dates stand above the scrolled part, in two rows so that a tiled window holds them.
  auto* dates = new QWidget(this);
  dates->setObjectName(QStringLiteral("pnlDates"));
  pnlEffective = Panel(dates, "pnlEffective");
  dtEffective = new TDateEdit(dates);
  dtEffective->setObjectName(QStringLiteral("dtEffective"));
  dtEffective->SetDirectInput(false);
  dtEffective->SetCheckOnExit(true);
  KeepWholeText(*dtEffective);
  btnChangeDate = Button(dates, QStringLiteral("Change &Date"), "btnChangeDate");
  pnlRateFileEffectiveDate = Panel(dates, "pnlRateFileEffectiveDate");
  auto* datesLayout = new QGridLayout(dates);
  datesLayout->addWidget(new QLabel(QStringLiteral("Proposal Effective Date:"), dates), 0, 0);
  datesLayout->addWidget(pnlEffective, 0, 1);
  datesLayout->addWidget(dtEffective, 0, 2);
  datesLayout->addWidget(btnChangeDate, 0, 3);
  datesLayout->addWidget(new QLabel(QStringLiteral("Rates Effective:"), dates), 1, 0);
  datesLayout->addWidget(pnlRateFileEffectiveDate, 1, 1);
  datesLayout->setColumnStretch(4, 1);

  // Has no layout of its own: FitAdjustmentPanel derives its size from where the inputs lie.
  pnlAdjustment = new QWidget;
  pnlAdjustment->setObjectName(QStringLiteral("pnlAdjustment"));
  auto* adjustmentScroll = new QScrollArea(this);
  adjustmentScroll->setWidget(pnlAdjustment);
  // The panel grows with the scroll area, and the least size set by FitToChildren decides when
  // scroll bars appear.
  adjustmentScroll->setWidgetResizable(true);
  adjustmentScroll->setFrameShape(QFrame::NoFrame);

  lstClasses = new TListViewSorted(this);
  lstClasses->setObjectName(QStringLiteral("lstClasses"));
  lstClasses->SetColumns({QStringLiteral("Classification"), QStringLiteral("Code"), QStringLiteral("Payroll"),
                          QStringLiteral("Rate"), QStringLiteral("Premium")},
                         {300, 60, 90, 60, 90});
  lstClasses->SetReadOnly(true);
  lstClasses->setRootIsDecorated(false);
  lstClasses->setContextMenuPolicy(Qt::CustomContextMenu);
  // A header click sorts nothing: the quote's order stands.
  lstClasses->header()->setSectionsClickable(false);

  btnAdd = Button(this, QStringLiteral("Add Class"), "btnAdd");
  btnDelete = Button(this, QStringLiteral("Delete Class"), "btnDelete");
  btnDeviate = Button(this, QStringLiteral("Deviations"), "btnDeviate");
  btnViewDetail = Button(this, QStringLiteral("View Detail"), "btnViewDetail");
  btnSubmit = Button(this, QStringLiteral("Submit to WCRIB"), "btnSubmit");
  btnCustomer = Button(this, QStringLiteral("Customer"), "btnCustomer");
  btnPrint = Button(this, QStringLiteral("Print"), "btnPrint");
  btnClose = Button(this, QStringLiteral("Close"), "btnClose");
  btnDownPay = Button(this, QStringLiteral("..."), "btnDownPay");
  btnDownPay->setFixedWidth(28);
  btnDummyToGetTabFromEnterAsTab = Button(this, QString(), "btnDummyToGetTabFromEnterAsTab");
  btnDummyToGetTabFromEnterAsTab->setFixedSize(0, 0);
  btnDummyToGetTabFromEnterAsTab->setFocusPolicy(Qt::NoFocus);

  txtTotalPremium = Amount(this, "txtTotalPremium");
  txtDownPay = Amount(this, "txtDownPay");
  // eventFilter opens the premium detail on a double click in either amount and selects a first
  // row when the class list gets the focus.
  txtTotalPremium->installEventFilter(this);
  txtDownPay->installEventFilter(this);
  lstClasses->installEventFilter(this);

  popClasses = new QMenu(this);
  popClasses->setObjectName(QStringLiteral("popClasses"));
  mnuAddClass = popClasses->addAction(QStringLiteral("&Add New Class"));
  mnuAddClass->setObjectName(QStringLiteral("mnuAddClass"));
  mnuEditClass = popClasses->addAction(QStringLiteral("&Edit Class"));
  mnuEditClass->setObjectName(QStringLiteral("mnuEditClass"));
  mnuDeleteClass = popClasses->addAction(QStringLiteral("&Delete Class"));
  mnuDeleteClass->setObjectName(QStringLiteral("mnuDeleteClass"));
  mnuClassInfo = popClasses->addAction(QStringLiteral("&Show Class Information"));
  mnuClassInfo->setObjectName(QStringLiteral("mnuClassInfo"));

  // The class buttons share one width, 96 pixels or what the widest caption needs, so a
  // hidden one leaves a gap of one button.
  auto* classButtons = new QHBoxLayout;
  classButtons->addStretch(1);
  const int classButtonWidth = CommonWidth({btnAdd, btnDelete, btnDeviate}, 96);
  for (QPushButton* b : {btnAdd, btnDelete, btnDeviate}) {
    b->setFixedWidth(classButtonWidth);
    classButtons->addWidget(b);
  }

  // The totals stand below the scrolled part: a window of any size shows them whole.
  auto* totalsPanel = new QWidget(this);
  totalsPanel->setObjectName(QStringLiteral("pnlTotals"));
  auto* totals = new QHBoxLayout(totalsPanel);
  totals->addStretch(1);
  totals->addWidget(new QLabel(QStringLiteral("Total Premium:"), totalsPanel));
  totals->addWidget(txtTotalPremium);
  totals->addSpacing(12);
  totals->addWidget(new QLabel(QStringLiteral("Down Payment:"), totalsPanel));
  totals->addWidget(txtDownPay);
  totals->addWidget(btnDownPay);

  auto* commands = new QHBoxLayout;
  for (QPushButton* b : {btnViewDetail, btnSubmit, btnCustomer, btnPrint, btnClose}) commands->addWidget(b);
  commands->addWidget(btnDummyToGetTabFromEnterAsTab);
  commands->addStretch(1);

  // The rest scrolls when the window is smaller than it needs (tiled windows on a small
  // screen), so no button is cut.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("pnlContent"));
  auto* layout = new QVBoxLayout(content);
  layout->addWidget(adjustmentScroll);
  layout->addLayout(classButtons);
  layout->addWidget(lstClasses, 1);
  layout->addLayout(commands);
  scrContent = new QScrollArea(this);
  scrContent->setObjectName(QStringLiteral("scrContent"));
  scrContent->setFrameShape(QFrame::NoFrame);
  scrContent->setWidgetResizable(true);
  scrContent->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(dates);
  outer->addWidget(scrContent, 1);
  outer->addWidget(totalsPanel);

  enterAsTab_ = new TEnterAsTab(this);
  enterAsTab_->Activate();
}

// Sets what depends on the quote and its plan: dates, visible buttons, their widths and the
// enabled commands.
void TfrmTessaronDetail::initControls() {
  TTessaronQuote& quote = *quote_;
  ShowEffectiveDate(quote.EffectiveDate());
  // Without user deviations the two class buttons close up to the right.
  btnDeviate->setVisible(quote.PlanProfile().User_Dev);
  btnDownPay->setVisible(quote.PlanProfile().UserDownPy);
  const bool bureau = quote.StateAbbrev() == QLatin1String("MA");
  btnSubmit->setVisible(bureau);
  // View Detail takes Submit's place too where there is no bureau submission.
  const int width = CommonWidth({btnViewDetail, btnSubmit}, 96);
  btnSubmit->setFixedWidth(width);
  // Without the bureau button a common width of 96 becomes 193, two buttons and one pixel.
  btnViewDetail->setFixedWidth(bureau ? width : 2 * width + 1);
  setClassCommands(!quote.GetActiveClasses().IsEmpty());
}

void TfrmTessaronDetail::connectCommands() {
  // Wraps a command so that the field being typed in is committed first; otherwise the command
  // could work with the value from before the typing. Both steps run inside one guard, so an
  // exception while committing keeps the command from running.
  const auto on = [this](QPushButton* button, void (TfrmTessaronDetail::*command)()) {
    connect(button, &QPushButton::clicked, this, [this, command] {
      GuardEvent([&] {
        CommitFocusedInput();
        (this->*command)();
      });
    });
  };
  // Wired by hand because AddClasses returns a bool and does not fit the command type above.
  connect(btnAdd, &QPushButton::clicked, this, [this] { GuardEvent([this] { AddClasses(); }); });
  on(btnDelete, &TfrmTessaronDetail::DeleteClass);
  on(btnDeviate, &TfrmTessaronDetail::EditDeviations);
  on(btnViewDetail, &TfrmTessaronDetail::ViewDetail);
  on(btnSubmit, &TfrmTessaronDetail::Submit);
  on(btnCustomer, &TfrmTessaronDetail::EditCustomer);
  on(btnPrint, &TfrmTessaronDetail::Print);
  on(btnChangeDate, &TfrmTessaronDetail::ChangeDate);
  on(btnDownPay, &TfrmTessaronDetail::EditDownPayment);
  // Not sent through the wrapper, since closeEvent commits the focused field itself.
  connect(btnClose, &QPushButton::clicked, this, [this] { GuardEvent([this] { CloseWindow(); }); });
  connect(mnuAddClass, &QAction::triggered, this, [this] { GuardEvent([this] { AddClasses(); }); });
  connect(mnuEditClass, &QAction::triggered, this, [this] { GuardEvent([this] { EditClass(); }); });
  connect(mnuDeleteClass, &QAction::triggered, this, [this] {
    GuardEvent([this] {
      DeleteClass();
      // Happens whether or not the agent confirmed the deletion. When the last class has gone the
      // button is disabled and takes no focus.
      btnDelete->setFocus();
    });
  });
  connect(mnuClassInfo, &QAction::triggered, this, [this] { GuardEvent([this] { ShowClassInfo(); }); });
  connect(lstClasses, &QTreeWidget::itemDoubleClicked, this, [this] { GuardEvent([this] { EditClass(); }); });
  connect(lstClasses, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    GuardEvent([&] {
      // The menu's entries are set for the present selection just before it opens.
      popClassesPopup();
      // The position arrives in the viewport's coordinates, as usual for scrolling views, so the
      // viewport must do the mapping.
      popClasses->popup(lstClasses->viewport()->mapToGlobal(at));
    });
  });
  dtEffective->OnAcceptDate = [this](TDateTime& date, bool& accept) {
    // Once the quote is released the date is refused without touching dates_, which was built on
    // that quote.
    GuardEvent([&] { accept = quote_ && dates_.AcceptDate(date); });
  };
}

// Adding a class is left out on purpose of the list: it has to work while there are no classes.
void TfrmTessaronDetail::setClassCommands(bool enabled) {
  btnDeviate->setEnabled(enabled);
  btnDelete->setEnabled(enabled);
  mnuEditClass->setEnabled(enabled);
  mnuDeleteClass->setEnabled(enabled);
  mnuClassInfo->setEnabled(enabled);
}

// Replaces the states setClassCommands gave the menu entries with ones based on the selection. A
// single row is selected first, so a right click beside it still offers its commands.
void TfrmTessaronDetail::popClassesPopup() {
  if (lstClasses->topLevelItemCount() == 1) lstClasses->setCurrentItem(lstClasses->topLevelItem(0));
  const bool selected = selectedClass() != nullptr;
  mnuEditClass->setEnabled(selected);
  mnuDeleteClass->setEnabled(selected);
  mnuClassInfo->setEnabled(selected);
}

// The class of the current row, or null. A row that is current but not selected is no choice, and
// the stored address is passed on only if the quote still has that class.
TTessaronClass* TfrmTessaronDetail::selectedClass() const {
  QTreeWidgetItem* row = lstClasses->currentItem();
  if (!row || !row->isSelected() || !quote_) return nullptr;
  auto* item = static_cast<TTessaronClass*>(row->data(0, ClassRole).value<void*>());
  return item && quote_->HasClass(*item) ? item : nullptr;
}

// A blank company with the state text Ohio gives "New Quote (Ohio)".
void TfrmTessaronDetail::SetCaption() {
  if (!quote_) return;
  const QString company = quote_->Customer().Company().trimmed();
  setWindowTitle((company.isEmpty() ? QStringLiteral("New Quote") : company) + QStringLiteral(" (") +
                 quote_->PlanProfile().STATE_TEXT.trimmed() + QLatin1Char(')'));
}

// Builds the inputs, then brings in stored values, then carried-over ones, and shows the result.
// The inputs have to exist before either source can fill them. For a quote with neither source the
// totals keep their N/A.
void TfrmTessaronDetail::LoadQuote() {
  TTessaronQuote& quote = *quote_;
  CarryOverDrop drop{quote};
  {
    // While the flag is set RebuildInputs returns at once, so a handler that fires during
    // makeInputs cannot start a second build inside the first.
    FlagScope rebuilding(rebuilding_);
    makeInputs();
  }
  FitAdjustmentPanel(*pnlAdjustment);
  TCursorScope cursor(TScreenCursor::crHourGlass);
  bool loaded = false, changed = false;
  // Quote numbers above 0 are stored quotes. Loading also needs a store of the database kind; with
  // another kind of store this step is skipped.
  if (quote.LOBInfo()->QuoteID() > 0) {
    if (auto* store = dynamic_cast<TTessaronQuoteDBInterface*>(quote.Context().Store)) {
      store->LoadQuote(quote);
      loaded = true;
      changed = !quote.ReopenChanges().isEmpty();
    }
  }
  // Comes after the stored quote has been read, so the carried-over state is applied on top of it.
  if (quote.GetCarryOver()) {
    quote.RestoreFromCarryOver();
    loaded = true;
  }
  if (loaded) {
    ShowPremium();
    FillClassList();
    btnAdd->setFocus();
  }
  quote.StateHook();
  // A stored value that a field's check reset as the quote reopened: it is not the stored
  // quote any more, and closing it offers to save.
  quote.SetModified(changed ? 1 : 0);
}

void TfrmTessaronDetail::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // First show only. The menu and the focus are set here rather than in LoadQuote, when the window
  // is not on screen yet.
  if (shown_ || !quote_) return;
  shown_ = true;
  GuardEvent([this] {
    host_.UpdateMenuState();
    quote_->UpdateConstructionCreditControl();
    btnAdd->setFocus();
  });
}

// Rates the quote and shows the outcome, so it is more than a repaint; AddClasses restores the
// modified state after it for that reason.
void TfrmTessaronDetail::ShowPremium() {
  if (!quote_) return;
  const TPremiumTexts texts = RatePremiumTexts(*quote_);
  txtTotalPremium->setText(texts.Total);
  txtDownPay->setText(texts.DownPay);
}

void TfrmTessaronDetail::ShowPremiumNotAvailable() {
  txtTotalPremium->setText(QStringLiteral("N/A"));
  txtDownPay->setText(QStringLiteral("N/A"));
}

void TfrmTessaronDetail::Recalculate() { ShowPremium(); }

// Looks at direct children of the panel and hides rather than deletes them. FitToChildren skips
// hidden controls the next time the panel is fitted.
void TfrmTessaronDetail::RemoveControl(const QString& name) {
  // The quote frees the control itself; a widget of that name the inputs do not hold goes too.
  for (QWidget* widget : pnlAdjustment->findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly)) widget->hide();
}

void TfrmTessaronDetail::FocusControl(TInputControl& control) { control.SetFocus(); }

// Replaces the input controls but keeps what was entered. Calls arriving during a rebuild are
// dropped.
void TfrmTessaronDetail::RebuildInputs() {
  if (rebuilding_ || !quote_) return;
  FlagScope rebuilding(rebuilding_);
  TTessaronQuote& quote = *quote_;
  // Taken before makeInputs, which loads a fresh set of inputs in place of the present ones.
  const auto values = quote.Inputs().StoredValues();
  makeInputs();
  quote.Inputs().RestoreValues(values);
  quote.UpdateConstructionCreditControl();
  // Last, as restored values and the credit control can change which inputs are visible.
  FitAdjustmentPanel(*pnlAdjustment);
}

// Loads the quote's input controls onto pnlAdjustment and connects them. LoadQuote and
// RebuildInputs call it with rebuilding_ set, and another caller should do the same.
void TfrmTessaronDetail::makeInputs() {
  TTessaronQuote& quote = *quote_;
  // Stays null when the store is not the database kind; BindSavedInput is then called with a null
  // table.
  TCBTable* controlValues = nullptr;
  if (auto* store = dynamic_cast<TTessaronQuoteDBInterface*>(quote.Context().Store))
    controlValues = store->GetCustDBO().CUSTWCUI;
  auto owner = std::make_unique<TWidgetControlOwner>(pnlAdjustment);
  owner->BindEdit = [controlValues](QLineEdit& edit, const TControlSpec& spec) {
    BindSavedInput(edit, spec, controlValues);
  };
  quote.Inputs().Load(owner.get());
  // Load received a plain pointer, so the owner is kept in a member to live on after this method.
  // The former owner is destroyed only now, when the new controls are already loaded.
  inputOwner_ = std::move(owner);
  // The controls are set up before their events are hooked, so this setup does not run the
  // handlers being attached.
  quote.SetupDetailControls();
  quote.HookDetailControlEvents();
}

// Whatever is neither Yes nor No counts as Cancel, so a question that is dismissed does not lose
// the quote.
TSaveAnswer TfrmTessaronDetail::AskSave(const QString& text) {
  switch (ConfirmYesNoCancel(text)) {
    case TQuestionAnswer::Yes:
      return TSaveAnswer::Yes;
    case TQuestionAnswer::No:
      return TSaveAnswer::No;
    default:
      return TSaveAnswer::Cancel;
  }
}

// Rebuilds the rows from the quote and drops the selection. It has to run after a class is added,
// edited or removed, because the rows hold addresses of classes they do not own.
void TfrmTessaronDetail::FillClassList() {
  if (!quote_) return;
  lstClasses->clear();
  const std::vector<TClassRow> rows = ClassRowsOf(*quote_);
  for (const TClassRow& row : rows) {
    QTreeWidgetItem* item = lstClasses->AddRow(row.Texts);
    item->setData(0, ClassRole, QVariant::fromValue(static_cast<void*>(row.Class)));
    // Columns count from 0, so these are payroll, rate and premium.
    for (int column : {2, 3, 4}) item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Code, payroll, rate and premium show whole, however large.
  lstClasses->FitColumnsToTexts({1, 2, 3, 4});
  setClassCommands(!rows.empty());
  quote_->UpdateConstructionCreditControl();
}

// Returns whether the agent accepted the class window; false also when there is no quote or the
// class list could not be loaded.
bool TfrmTessaronDetail::AddClasses() {
  if (!quote_) return false;
  TTessaronQuote& quote = *quote_;
  if (!quote.LoadClassList()) return false;
  // Asked for just when the quote has no classes yet, not each time a class is added.
  if (quote.GetActiveClasses().IsEmpty())
    host_.WebServices().LogWebPage(this, QStringLiteral("NewQuoteDiagnostic.htm?lob=WC"));
  if (!ClassListForm) {
    ClassListForm = new TfrmClassList(this);
    ClassListForm->SetQuote(&quote);
  }
  // Remembered before the class window opens, because ShowPremium below rates the quote and may
  // touch the modified state even after Cancel.
  const qint32 modified = quote.Modified();
  const bool accepted = ShowClassList(*ClassListForm, quote);
  if (!accepted) ShowEffectiveDate(quote.EffectiveDate());
  // Also after Cancel: the window may have rated classes it then took back.
  ShowPremium();
  FillClassList();
  // Cancelled, the quote is as it was: rating it again changed nothing worth saving.
  if (!accepted) quote.SetModified(modified);
  return accepted;
}

// Runs from the menu and from a double click on a row. Totals and list are refreshed only when the
// edit was accepted; otherwise the selection stays as it is.
void TfrmTessaronDetail::EditClass() {
  TTessaronClass* item = selectedClass();
  if (!item) return;
  TClassWindowDialogs dialogs(this, ClassTableOf(quote_.get()));
  if (item->Edit(dialogs)) {
    ShowPremium();
    FillClassList();
  }
}

void TfrmTessaronDetail::DeleteClass() {
  TTessaronClass* item = selectedClass();
  if (!item) return;
  if (!ConfirmYesNo(RemoveClassQuestion(*item))) return;
  quote_->RemoveClass(*item);
  // The refresh follows the removal directly, since until then the list still has a row pointing
  // at the removed class.
  ShowPremium();
  FillClassList();
}

// Shows information only, so neither the premium nor the list is refreshed.
void TfrmTessaronDetail::ShowClassInfo() {
  TTessaronClass* item = selectedClass();
  if (!item) return;
  TClassWindowDialogs dialogs(this, ClassTableOf(quote_.get()));
  item->ShowInfo(dialogs, false);
}

// The main window puts this window into a frame after it is built. The base class handles the
// change first, then the frame is watched so that eventFilter hears of its layout and show events.
bool TfrmTessaronDetail::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ParentChange) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
      frame->installEventFilter(this);
      holdFrameSize();
    }
  }
  return handled;
}

void TfrmTessaronDetail::holdFrameSize() {
  // Tile, Cascade and the agent size the frame the main window puts this window in, not
  // the window: the frame never gets smaller than the window's least size, which holds the
  // dates and totals whole.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->setMinimumSize(frame->minimumSizeHint());
}

// Consumes just the double click on the totals; the other events watched here continue to their
// widgets.
bool TfrmTessaronDetail::eventFilter(QObject* watched, QEvent* event) {
  // The frame's own minimum hint can change with its layout, for example when a longer amount
  // widens a total, so it is applied again on these events.
  if (watched == parentWidget() && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
    holdFrameSize();
  // Gives the keyboard a row to start from when the list is entered without a current one.
  if (watched == lstClasses && event->type() == QEvent::FocusIn) {
    if (!lstClasses->currentItem() && lstClasses->topLevelItemCount() > 0)
      lstClasses->setCurrentItem(lstClasses->topLevelItem(0));
  } else if ((watched == txtTotalPremium || watched == txtDownPay) && event->type() == QEvent::MouseButtonDblClick) {
    GuardEvent([this] { ViewDetail(); });
    // Kept from the line edit, which would answer the double click by selecting text.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// --- dates

TDateTime TfrmTessaronDetail::PromptForEffectiveDate() {
  // Returns the agreed date and leaves applying it to the caller. After Cancel the answer is the
  // quote's present date, so a caller meets an unchanged date rather than an empty one.
  const TDateTime quoteDate = quote_->EffectiveDate();
  TfrmEffectiveDate dialog(this, host_.AppInfo(), quoteDate);
  log(QStringLiteral("WCDetail - PromptForEffectiveDate Begin - Quote Date = ") + DateText(quoteDate));
  if (ShowModal(dialog) == QDialog::Accepted) {
    const TDateTime date = dialog.ResultDate();
    log(QStringLiteral("WCDetail - PromptForEffectiveDate Accepted - Form Date = ") + DateText(date));
    log(QStringLiteral("WCDetail - PromptForEffectiveDate Accepted - Result = ") + DateText(date));
    return date;
  }
  log(QStringLiteral("WCDetail - PromptForEffectiveDate Denied - Result = ") + DateText(quoteDate));
  return quoteDate;
}

// The rates line asks the quote and not the date passed in, so the quote should already hold that
// date. With Effect_1 on 01/01 and Rate_Chang on 07/01, a quote dated 03/15 shows 01/01 and one
// dated 08/01 shows 07/01.
void TfrmTessaronDetail::ShowEffectiveDate(TDateTime date) {
  pnlEffective->setText(DateText(date));
  dtEffective->SetDate(date);
  // The rates in force on the quote's date: those of the rate change once it is reached.
  const TTessaronPlanProfile& plan = quote_->PlanProfile();
  pnlRateFileEffectiveDate->setText(DateText(quote_->IsBeforeRateChange() ? plan.Effect_1 : plan.Rate_Chang));
}

void TfrmTessaronDetail::FocusEffectiveDate() { dtEffective->setFocus(); }

void TfrmTessaronDetail::ChangeDate() {
  if (quote_) dates_.ChangeDate();
}

// --- premium detail, customer, down payment, deviations, print

void TfrmTessaronDetail::ViewDetail() {
  // Builds the detail's controls from the same input tables as the window's own inputs, fills in
  // the amounts and shows them until closed. The controls are made anew each time, so nothing has
  // to be kept up to date.
  if (!quote_) return;
  TTessaronQuote& quote = *quote_;
  // A total of zero stands for a quote that could not be rated.
  if (quote.Amounts().TotalPremium == 0) {
    ShowInformation(QStringLiteral("Quote is invalid.  There is no premium detail to show."));
    return;
  }
  // Declared in this order so that destruction runs backwards: the inputs go first, then their
  // owner, then the dialog they lie on.
  TfrmPremiumDetail detail(this);
  TWidgetControlOwner owner(detail.Contents);
  TControlInterface inputs;
  const int rateSet = quote.GetRateSet();
  inputs.LoadControls(*quote.Context().Database->WCINPUTS, *quote.Context().Database->INP_DATA, &owner, false, rateSet,
                      PremiumDetailForm, rateSet, quote.StateID());
  int lastBottom = 0;
  for (const auto& spec : inputs.Specs) {
    // A spec may come without a control; it has nothing to fill.
    if (!spec->Control) continue;
    // For these specs the value is the number of the data item to show, held as a floating-point
    // number and rounded to index with.
    const int item = RoundHalfAway(spec->Value);
    if (spec->Kind() == TInputKind::CurrencyEdit) spec->Control->SetText(quote.GetDataItemText(item, 0));
    // For a total line whose bottom() is 219 this gives 220, and the content's least height below
    // becomes 232.
    if (item == LastDetailItem) lastBottom = spec->Control->Bounds().bottom() + 1;
  }
  // It opens wide enough for every line, its Close 12 pixels below the total.
  FitToChildren(*detail.Contents);
  // Replaces the height from FitToChildren. Without the total's line lastBottom stays 0 and that
  // height is kept.
  if (lastBottom > 0) detail.Contents->setMinimumHeight(lastBottom + 12);
  detail.adjustSize();
  ShowModal(detail);
}

// Static, so the store can call it for a quote that has no window; window may then be null. Copies
// customer and quote header into the dialog and, after OK, back from it. Returns false when the
// agent cancels.
bool TfrmTessaronDetail::EditCustomerInfo(TTessaronQuote& quote, TfrmTessaronDetail* window, bool requireAddress) {
  auto* store = dynamic_cast<TTessaronQuoteDBInterface*>(quote.Context().Store);
  if (!store) throw EQuoteError(QStringLiteral("The customer tables are not open"));
  TTvkRatingClient saved;
  // The dialog can reload the quote's customer while it is open, through the callback given to it,
  // so Cancel needs this copy to put the former customer back.
  saved.Assign(quote.Customer());
  TfrmCustInfo dialog(window, store->GetCustDBO(), [&quote](qint32 custNum) { quote.ReloadCustomer(custNum); });
  dialog.RequireDetails = requireAddress;
  // Without a window there is no host to ask, and IsQuoteOpen is left unset.
  if (window) {
    IQuoteWindowHost* host = &window->host_;
    dialog.IsQuoteOpen = [host](qint32 quoteID) { return host->IsQuoteOpen(quoteID); };
  }
  const TTvkRatingClient& customer = quote.Customer();
  const TCustLOBInfo& record = *quote.LOBInfo();
  dialog.txtCompany->setText(customer.Company());
  dialog.txtFirst->setText(customer.FirstName());
  dialog.txtLast->setText(customer.LastName());
  dialog.txtStreet->setText(customer.Street());
  dialog.txtCity->setText(customer.City());
  dialog.txtState->setText(customer.State());
  dialog.txtZip->setText(customer.Zip());
  dialog.txtWork->setText(customer.WorkPhone());
  dialog.txtHome->setText(customer.Phone());
  dialog.txtFax->setText(customer.Fax());
  dialog.txtLOBDescription->setText(record.Description());
  dialog.txtLOBStreet->setText(record.Street);
  dialog.txtLOBCity->setText(record.City);
  dialog.txtLOBState->setText(record.State);
  dialog.txtLOBZip->setText(record.Zip);
  dialog.txtEffective->SetDate(record.Effective());
  dialog.txtExpiration->SetDate(record.Expiration());
  // Starts ticked when company, street, city, state and zip all equal the header's values, leading
  // and trailing blanks aside; one difference leaves it clear.
  dialog.chkSame->setChecked(customer.Company().trimmed() == record.Description().trimmed() &&
                             customer.Street().trimmed() == record.Street.trimmed() &&
                             customer.City().trimmed() == record.City.trimmed() &&
                             customer.State().trimmed() == record.State.trimmed() &&
                             customer.Zip().trimmed() == record.Zip.trimmed());
  // A plan that cannot save quotes has no use for the header fields or for choosing a stored
  // customer, so they are hidden. Their values are still copied both ways.
  const bool canSave = quote.PlanProfile().Can_Save;
  if (QWidget* group = dialog.findChild<QWidget*>(QStringLiteral("grpLOB"))) group->setVisible(canSave);
  dialog.chkSame->setVisible(canSave);
  dialog.btnSelectCustomer->setVisible(canSave);

  if (ShowModal(dialog) != QDialog::Accepted) {
    quote.Customer().Assign(saved);
    return false;
  }
  // Fetched anew from the quote, since the dialog may have reloaded the customer in the meantime.
  TTvkRatingClient& edited = quote.Customer();
  edited.SetCompany(dialog.txtCompany->text());
  edited.SetFirstName(dialog.txtFirst->text());
  edited.SetLastName(dialog.txtLast->text());
  edited.SetStreet(dialog.txtStreet->text());
  edited.SetCity(dialog.txtCity->text());
  edited.SetState(dialog.txtState->text());
  edited.SetZip(dialog.txtZip->text());
  edited.SetPhone(MaskedText(*dialog.txtHome));
  edited.SetWorkPhone(MaskedText(*dialog.txtWork));
  edited.SetFax(MaskedText(*dialog.txtFax));
  TCustLOBInfo& header = *quote.LOBInfo();
  header.SetDescription(dialog.txtLOBDescription->text());
  header.Street = dialog.txtLOBStreet->text();
  header.City = dialog.txtLOBCity->text();
  header.State = dialog.txtLOBState->text();
  header.Zip = dialog.txtLOBZip->text();
  quote.AcceptStoredForms(dialog.KeptTexts);
  // The caption carries the company, which may just have changed.
  if (window) window->SetCaption();
  return true;
}

// Gives the store a way to ask for customer details. The window is looked up at the time of each
// call, so the callback holds on to none.
void TfrmTessaronDetail::InstallCustomerEditor(TTessaronQuoteDBInterface& store) {
  store.EditCustomerInfo = [](TTessaronQuote& quote) { return EditCustomerInfo(quote, WindowOf(quote), false); };
}

void TfrmTessaronDetail::EditCustomer() {
  if (quote_) EditCustomerInfo(*quote_, this, false);
}

// Two results come back independently: the default percent is written even after Cancel, while the
// quote's own percent changes only after Done.
void TfrmTessaronDetail::EditDownPayment() {
  if (!quote_) return;
  TTessaronQuote& quote = *quote_;
  TfrmDownPay dialog(this, quote.Amounts().TotalPremium, DownPayDialogPercent(quote));
  const bool accepted = ShowModal(dialog) == QDialog::Accepted;
  // -1 means the default button was not pressed; 0 is a real default and is saved.
  if (dialog.DefaultPercent() > -1 && !WriteDownPaySetting(quote.Context().ProgramFolder, dialog.DefaultPercent()))
    ShowError(QStringLiteral("The default down payment could not be saved in ") +
              platform::shownPath(quote.Context().ProgramFolder + QStringLiteral("UserSets.ini")));
  if (accepted) {
    quote.SetDownPaymentPercent(dialog.Percent());
    ShowPremium();
  }
}

// The rate and premium columns can change with a deviation, so the list is refilled along with the
// totals.
void TfrmTessaronDetail::EditDeviations() {
  if (!quote_) return;
  TfrmDeviate dialog(this, *quote_);
  if (ShowModal(dialog) == QDialog::Accepted) {
    ShowPremium();
    FillClassList();
  }
}

void TfrmTessaronDetail::Print() {
  if (quote_) host_.ShowPrintTypeDialog(*quote_);
}

// --- submission to the bureau

void TfrmTessaronDetail::Submit() {
  // Checks everything that can refuse the submission first, then asks for the bureau entries, and
  // finally hands the quote's variables to the macro browser. Each refusal or Cancel returns
  // before the next step.
  if (!quote_) return;
  TTessaronQuote& quote = *quote_;
  // initControls hides the button for other states; the command checks again for itself.
  if (quote.StateAbbrev() != QLatin1String("MA")) {
    ShowInformation(QStringLiteral("This feature is only available in Massachusetts"));
    return;
  }
  // The settings first: a refused submission changes no date and opens no window.
  if (const QString refusal = host_.WebServices().BureauSubmissionRefusal(); !refusal.isEmpty()) {
    ShowError(refusal);
    return;
  }
  // floor drops the time of day, so 45000.75 counts as day 45000 and today + 1 is the whole day
  // 45001. The context's clock is used when there is one, otherwise the system date.
  const TDateTime today = std::floor(quote.Context().Today ? quote.Context().Today() : Date());
  // The effective date must lie after today: a quote dated today is also asked to move. Declining,
  // or a move that fails, ends the submission.
  if (today >= quote.EffectiveDate()) {
    if (!ConfirmYesNo(QStringLiteral("The WCRIB requires the Effective Date to be greater than today.  Click Yes to "
                                     "bump the Effective Date to tomorrow and continue with the Submission")))
      return;
    if (!dates_.MoveToTomorrow(today + 1)) return;
  }
  // A true answer means the action is blocked.
  if (host_.CheckQuoteAction(&quote, QStringLiteral("Export to WCRIB"), true)) return;
  // The dialog works on a copy, so cancelling it leaves the remembered entries for next time
  // untouched.
  TWCRIBEntries entries = WCRIBEntries;
  if (!host_.WebServices().ShowWCRIBSubmit(entries)) return;
  WCRIBEntries = entries;

  TMacroBrowserRun run;
  run.ScriptsFolder = quote.Context().DataFolder + QStringLiteral("Scripts/");
  run.ScriptID = QStringLiteral("MA_WCRIB");
  run.DataIn = SubmissionVariables(quote, entries);
  run.Caption = QStringLiteral("MA WCRIB Applicatin Prefill");
  // Captures the window, so it must not be called after the window is gone.
  run.Callback = [this](const QString& request, QStringList& dataIn, QStringList& dataOut) {
    AnswerMacroCommand(request, dataIn, dataOut);
  };
  QStringList dataOut;
  host_.WebServices().RunMacroBrowser(run, dataOut);
}

// Requests come in while the browser runs; one that arrives after the quote was released leaves
// both lists unchanged.
void TfrmTessaronDetail::AnswerMacroCommand(const QString& request, QStringList& dataIn, QStringList& dataOut) {
  if (quote_) AnswerBureauRequest(*quote_, host_.WebServices(), host_.AppInfo(), request, dataIn, dataOut);
}

// --- closing

bool TfrmTessaronDetail::CloseQuery() {
  if (!quote_) return true;
  if (!quote_->CanClose()) return false;
  // Goes before the quote, because SetQuote gave the class window a pointer to it. Setting the
  // member to null keeps a later delete or use from touching the freed window.
  delete ClassListForm;
  ClassListForm = nullptr;
  quote_.reset();
  // After the release, so the host sees this window without a quote.
  host_.UpdateMenuState();
  return true;
}

void TfrmTessaronDetail::CommitFocusedInput() {
  // A shortcut, a tool button or a frame's close box takes no focus, so the field being
  // typed in is never left; only a field of this window, the one with the focus now.
  QWidget* focused = QApplication::focusWidget();
  if (!focused || !isAncestorOf(focused) || !qobject_cast<QLineEdit*>(focused)) return;
  // Losing the focus runs the field's handlers, which may rebuild the inputs and delete this very
  // field; the QPointer turns null in that case.
  const QPointer<QWidget> field(focused);
  focused->clearFocus();
  // The focus returns only if the field still exists, no handler has moved it elsewhere and the
  // window is still visible.
  if (field && !QApplication::focusWidget() && isVisible()) field->setFocus(Qt::OtherFocusReason);
}

void TfrmTessaronDetail::CloseWindow() {
  // Closing only this widget would leave its empty frame listed in the main window.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
  else close();
}

void TfrmTessaronDetail::closeEvent(QCloseEvent* event) {
  // Stays false unless CloseQuery is reached and agrees, so an exception while committing or
  // asking keeps the window open.
  bool may = false;
  GuardEvent([&] {
    // Before CloseQuery, so that the question about saving already takes the last typed value into
    // account.
    CommitFocusedInput();
    may = CloseQuery();
  });
  if (may) event->accept();
  else event->ignore();
}
