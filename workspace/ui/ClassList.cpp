/*
 * Lets the user put together the classes of a quote: available classes above, chosen ones below,
 * and between them the clerical, sales and drivers groups with payroll, employees and an "If Any"
 * box. ShowClassList takes a snapshot of the quote before showing the window, since changes go
 * into the quote at once, and restores it unless the window is accepted. Recalculate carries the
 * group entries into the quote, and FillLists brings the quote's state back to the controls. List
 * rows hold bare pointers to classes, so the lists must be refilled when classes come or go.
 */
#include "workspace/ui/ClassList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CurrencyEdit.h"
#include "controls/EnterAsTab.h"
#include "foundation/EventGuard.h"
#include "controls/FlagScope.h"
#include "controls/ListViewSorted.h"
#include "foundation/MessageBoxes.h"
#include "rating/TessaronQuote.h"
#include "workspace/ClassEntryRules.h"
#include "workspace/ui/ClassSearch.h"
#include "workspace/DialogParts.h"
#include "workspace/ModalDialog.h"
#include "workspace/ui/UserClasses.h"

namespace {
// Indexes into groups_ and into the names and captions arrays of the constructor. groupClass
// switches on them too, so the order must stay the same in all of these.
constexpr int Clerical = 0, Sales = 1, Drivers = 2;

TListViewSorted* classView(QWidget* parent, const char* name, const QStringList& captions, const QList<int>& widths) {
  auto* view = new TListViewSorted(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->SetColumns(captions, widths);
  view->SetReadOnly(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setRootIsDecorated(false);
  // As the form sets them: the first column, then descending stored as written, so the
  // first click on the first column sorts ascending.
  view->SetSortedColumn(0);
  view->SetSortAscending(false);
  // With this policy the actions that menuItem adds to the view form its context menu.
  view->setContextMenuPolicy(Qt::ActionsContextMenu);
  return view;
}

QAction* menuItem(QWidget* view, const char* name, const QString& caption) {
  auto* action = new QAction(caption, view);
  action->setObjectName(QString::fromLatin1(name));
  view->addAction(action);
  return action;
}

void addRow(TListViewSorted* view, const QStringList& texts, TTessaronClass* item) {
  QTreeWidgetItem* row = view->AddRow(texts);
  // Only the bare pointer is stored, under column 0 and Qt::UserRole, where GetSelectedClass looks
  // for it. The row does not own the class, which must live as long as the row is used.
  row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(item));
}
}  // namespace

TfrmClassList::TfrmClassList(QWidget* owner) : QDialog(owner), dialogs_(this) {
  setObjectName(QStringLiteral("frmClassList"));
  setWindowTitle(QStringLiteral("Add Classifications to Quotation"));
  // No close box: Cancel (or Escape) closes.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
  resize(614, 425);

  txtSearch = MaskedEdit(this, "txtSearch", QStringLiteral("####;1; "), 4);
  lstAvailable = classView(this, "lstAvailable", {QStringLiteral("Classifications Available for Quotation"),
                                                  QStringLiteral("Code")}, {370, 60});
  lstActive = classView(this, "lstActive",
                        {QStringLiteral("Classifications chosen for Quotation"), QStringLiteral("Payroll"),
                         QStringLiteral("Employees"), QStringLiteral("Premium")},
                        {340, 75, 65, 80});
  auto* groupsGrid = new QGridLayout;
  const char* names[] = {"Clerical", "Sales", "Drivers"};
  const char* captions[] = {"Clerical Staff:", "Outside Sales:", "Drivers, etc:"};
  // The drivers' controls sit in a panel of their own, so that FillLists can hide them in one step
  // when the quote has no drivers class.
  pnlDrivers = new QWidget(this);
  pnlDrivers->setObjectName(QStringLiteral("pnlDrivers"));
  auto* driversRow = new QHBoxLayout(pnlDrivers);
  driversRow->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 3; ++i) {
    QWidget* parent = i == Drivers ? pnlDrivers : this;
    const QString name = QString::fromLatin1(names[i]);
    Group& g = groups_[i];
    g.IfAny = new QCheckBox(QStringLiteral("If Any"), parent);
    g.IfAny->setObjectName(QStringLiteral("chk") + name + QStringLiteral("IfAny"));
    g.Payroll = PayrollEdit(parent, QStringLiteral("txt") + name + QStringLiteral("Payroll"));
    g.Employees = MaskedEdit(parent, qPrintable(QStringLiteral("txt") + name + QStringLiteral("Emp")),
                             QStringLiteral("#####;1; "), 5);
    auto* label = new QLabel(QString::fromLatin1(captions[i]), parent);
    if (i == Drivers) {
      for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(g.Payroll),
                         static_cast<QWidget*>(g.Employees), static_cast<QWidget*>(g.IfAny)})
        driversRow->addWidget(w);
      // The panel spans the four columns that the other groups fill with label, payroll, employees
      // and box.
      groupsGrid->addWidget(pnlDrivers, i, 0, 1, 4);
    } else {
      groupsGrid->addWidget(label, i, 0);
      groupsGrid->addWidget(g.Payroll, i, 1);
      groupsGrid->addWidget(g.Employees, i, 2);
      groupsGrid->addWidget(g.IfAny, i, 3);
    }
    // clicked comes from the user and not from setChecked, so the change handler below and
    // FillLists can set the box without starting ifAnyClick.
    connect(g.IfAny, &QCheckBox::clicked, this, [this, i] { GuardEvent([this, i] { ifAnyClick(i); }); });
    // A changed payroll or employee count unchecks "If Any", except while ifAnyClick writes its
    // own zeros under the flag.
    const auto change = [this, i] {
      if (!writingZeros_) groups_[i].IfAny->setChecked(false);
    };
    g.Payroll->OnChange = change;
    connect(g.Employees, &QLineEdit::textChanged, this, [change] { GuardEvent(change); });
    // Payroll reports being left through OnExit; the employees edit is watched for it in
    // eventFilter.
    g.Payroll->OnExit = [this] { Recalculate(false); };
    g.Employees->installEventFilter(this);
  }
  chkClericalIfAny = groups_[Clerical].IfAny;
  txtClericalPayroll = groups_[Clerical].Payroll;
  txtClericalEmp = groups_[Clerical].Employees;
  chkSalesIfAny = groups_[Sales].IfAny;
  txtSalesPayroll = groups_[Sales].Payroll;
  txtSalesEmp = groups_[Sales].Employees;
  chkDriversIfAny = groups_[Drivers].IfAny;
  txtDriversPayroll = groups_[Drivers].Payroll;
  txtDriversEmp = groups_[Drivers].Employees;

  pnlSubClass = new QWidget(this);
  pnlSubClass->setObjectName(QStringLiteral("pnlSubClass"));
  btnUserClasses = FocusOnlyButton(pnlSubClass, QStringLiteral("&Setup User Classes"), "btnUserClasses");
  (new QHBoxLayout(pnlSubClass))->addWidget(btnUserClasses);
  btnDelete = FocusOnlyButton(this, QStringLiteral("&Delete Class From Quote"), "btnDelete");
  btnCalculate = FocusOnlyButton(this, QStringLiteral("&Calculate"), "btnCalculate");
  btnCancel = FocusOnlyButton(this, QStringLiteral("Ca&ncel"), "btnCancel");

  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(QStringLiteral("Search for a Specific Class Code:"), this));
  search->addWidget(txtSearch);
  search->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(lstAvailable);
  layout->addWidget(new QLabel(QStringLiteral("(Double-Click on a class to add it)"), this));
  layout->addLayout(groupsGrid);
  layout->addWidget(pnlSubClass);
  layout->addWidget(lstActive);
  layout->addWidget(new QLabel(QStringLiteral("(Double-Click a class to edit it)"), this));
  layout->addWidget(new QLabel(QStringLiteral("Some Class Phraseologies may be truncated.  Refer to manual for exact "
                                              "wording before submitting application."),
                               this));
  layout->addLayout(ButtonRow({btnCalculate, btnCancel}, btnDelete));
  EnterAsTab1 = AddEnterAsTab(*this);
  // The lists take the room the window leaves; each shows a good number of rows, and the
  // window opens large enough for that.
  for (TListViewSorted* view : {lstAvailable, lstActive}) {
    layout->setStretchFactor(view, 1);
    // Room for the header, eight lines of text and 8 pixels more: a header of 24 and a line
    // spacing of 16 give 24 + 128 + 8 = 160.
    view->setMinimumHeight(view->header()->sizeHint().height() + 8 * view->fontMetrics().lineSpacing() + 8);
  }
  // Takes the larger value in each direction, so the size set at the top stays the least: a hint
  // of 580 by 700 opens at 614 by 700.
  resize(sizeHint().expandedTo(size()));

  const auto addAvailable = [this] { GuardEvent([this] { AddSelectedAvailable(); }); };
  const auto editActive = [this] { GuardEvent([this] { EditSelectedActive(); }); };
  const auto deleteActive = [this] { GuardEvent([this] { DeleteSelectedActive(); }); };
  // Makes a handler for the given list. The inner lambda copies view, because it runs long after
  // this call has returned.
  const auto showInfo = [this](TListViewSorted* view) {
    return [this, view] {
      GuardEvent([this, view] {
        if (TTessaronClass* item = GetSelectedClass(view)) item->ShowInfo(dialogs_, false);
      });
    };
  };
  connect(lstAvailable, &QTreeWidget::itemDoubleClicked, this, addAvailable);
  connect(lstActive, &QTreeWidget::itemDoubleClicked, this, editActive);
  connect(menuItem(lstAvailable, "mnuAddAvailable", QStringLiteral("&Add Class")), &QAction::triggered, this,
          addAvailable);
  connect(menuItem(lstAvailable, "mnuInfoAvailable", QStringLiteral("&Show Class Information")), &QAction::triggered,
          this, showInfo(lstAvailable));
  connect(menuItem(lstActive, "mnuEditActive", QStringLiteral("&Edit Class")), &QAction::triggered, this, editActive);
  connect(menuItem(lstActive, "mnuDeleteActive", QStringLiteral("&Delete Class")), &QAction::triggered, this,
          deleteActive);
  connect(menuItem(lstActive, "mnuInfoActive", QStringLiteral("&Show Class Information")), &QAction::triggered, this,
          showInfo(lstActive));
  // The menu items act only on a selected row.
  for (TListViewSorted* view : {lstAvailable, lstActive})
    connect(view, &QTreeWidget::itemSelectionChanged, this, [view] {
      for (QAction* action : view->actions()) action->setEnabled(!view->selectedItems().isEmpty());
    });
  connect(btnDelete, &QPushButton::clicked, this, deleteActive);
  connect(btnCalculate, &QPushButton::clicked, this, [this] {
    GuardEvent([this] {
      // The window closes only once the entries are collected; a refused payroll, or No or Cancel
      // to the employee question, keeps it open.
      if (Recalculate(true)) accept();
    });
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnUserClasses, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnUserClassesClick(); }); });
  for (QObject* watched : {static_cast<QObject*>(txtSearch), static_cast<QObject*>(lstAvailable),
                           static_cast<QObject*>(lstActive)})
    watched->installEventFilter(this);
}

// Belongs before the window is shown, as the lists stay unfilled without a quote. The dialogs
// opened from here get the quote's class table at the same time.
void TfrmClassList::SetQuote(TTessaronQuote* quote) {
  quote_ = quote;
  dialogs_.SetClassTable(ClassTableOf(quote));
}

// Null without a quote, and for the drivers when the quote has no such class. Callers must test
// for it.
TTessaronClass* TfrmClassList::groupClass(int index) const {
  if (!quote_) return nullptr;
  switch (index) {
    case Clerical: return quote_->GetClericalClass();
    case Sales: return quote_->GetSalesClass();
    default: return quote_->HasNoDriversClass() ? nullptr : quote_->GetDriversClass();
  }
}

// A payroll that cannot be read goes out as 0. Recalculate therefore checks the payroll texts of
// groups that have a class before it calls this.
std::vector<TClassGroup> TfrmClassList::groups() const {
  std::vector<TClassGroup> out;
  for (int i = 0; i < 3; ++i)
    out.push_back({groupClass(i), QString::number(PayrollOfText(groups_[i].Payroll->Text()).value_or(0)),
                   groups_[i].Employees->text(), groups_[i].IfAny->isChecked()});
  return out;
}

void TfrmClassList::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Passing false keeps available rows that are already loaded; the chosen classes and the group
  // entries are read from the quote at each showing.
  GuardEvent([this] { RefreshLists(false); });
}

void TfrmClassList::ClearEntries() {
  for (Group& g : groups_) {
    g.Payroll->SetText(QStringLiteral("0"));
    g.Employees->clear();
  }
  // An empty list is also the signal for RefreshLists to load the available classes again.
  lstAvailable->clear();
  lstActive->clear();
}

void TfrmClassList::RefreshLists(bool clear) {
  if (clear) ClearEntries();
  // Loads the available classes only into an empty list, so a plain refresh adds no row twice.
  if (quote_ && lstAvailable->topLevelItemCount() == 0 && quote_->AvailableClasses())
    for (const auto& item : *quote_->AvailableClasses()) addRow(lstAvailable, AvailableRowTexts(*item), item.get());
  FillLists();
  if (lstAvailable->topLevelItemCount() > 0) lstAvailable->setCurrentItem(lstAvailable->topLevelItem(0));
}

void TfrmClassList::FillLists() {
  if (!quote_) return;
  // Rebuilt whole, so no row is left pointing to a class that was taken off the quote. The
  // selection in this list is lost with it.
  lstActive->clear();
  TActiveClassList& active = quote_->GetActiveClasses();
  for (int i = 0; i < active.Count(); ++i) addRow(lstActive, ActiveRowTexts(*active[i]), active[i]);
  // Payroll, employees and premium show whole, however large.
  lstActive->FitColumnsToTexts({1, 2, 3});
  pnlDrivers->setVisible(!quote_->HasNoDriversClass());
  for (int i = 0; i < 3; ++i) {
    TTessaronClass* item = groupClass(i);
    // Without a class the two edits keep their text, and only the box is set.
    if (item) {
      groups_[i].Payroll->SetText(QString::number(item->GetPayroll()));
      groups_[i].Employees->setText(QString::number(item->Employees));
    }
    // Set after the edits, both ways: a box left checked from before (a class since taken
    // off, or a showing cancelled) would put its class back on the next collection.
    groups_[i].IfAny->setChecked(IfAnyHolds(*quote_, item));
  }
}

// True means the entries may be collected. Yes writes 1 into each group reported as unstaffed, No
// puts the focus on the first of them and stops, and Cancel just stops.
bool TfrmClassList::CheckEmployees() {
  const std::vector<int> unstaffed = UnstaffedGroups(groups());
  if (unstaffed.empty()) return true;
  switch (ConfirmYesNoCancel(QStringLiteral("You haven't entered the number of employees for one or more of the "
                                            "classes.  Default to 1 employee?"))) {
    case TQuestionAnswer::Yes:
      for (int i : unstaffed) groups_[i].Employees->setText(QStringLiteral("1"));
      return true;
    case TQuestionAnswer::No:
      groups_[unstaffed.front()].Employees->setFocus(Qt::OtherFocusReason);
      return false;
    case TQuestionAnswer::Cancel: break;
  }
  return false;
}

// Returns false when nothing was collected. The payroll check and the employee question both come
// before CollectEntries, so stopping at either leaves the quote as it was. Only the Calculate
// button passes true; leaving a field or clicking "If Any" collects without the question.
bool TfrmClassList::Recalculate(bool askEmployees) {
  if (!quote_) return false;
  // A payroll the class cannot hold is never stored as something else. Leaving the field
  // refuses it already; this holds for a button pressed by its key while the field has it.
  for (int i = 0; i < 3; ++i)
    if (groupClass(i) && !PayrollOfText(groups_[i].Payroll->Text())) {
      ShowError(PayrollTooLargeMessage());
      groups_[i].Payroll->setFocus(Qt::OtherFocusReason);
      return false;
    }
  if (askEmployees && !CheckEmployees()) return false;
  CollectEntries(*quote_, groups());
  // Writes the values now held by the quote back into the edits and boxes.
  FillLists();
  // Both calls are needed: GetSelectedClass selects the current row again, so clearing the
  // selection alone would let the old row be picked.
  lstAvailable->setCurrentItem(nullptr);
  lstAvailable->clearSelection();
  return true;
}

TTessaronClass* TfrmClassList::GetSelectedClass(TListViewSorted* view) const {
  QTreeWidgetItem* row = view->currentItem();
  // The current row can be unselected, for instance after the selection was cleared; it counts as
  // chosen here. With neither a current nor a selected row the result is null.
  if (row && !row->isSelected()) row->setSelected(true);
  const QList<QTreeWidgetItem*> selected = view->selectedItems();
  if (selected.isEmpty()) return nullptr;
  return static_cast<TTessaronClass*>(selected.front()->data(0, Qt::UserRole).value<void*>());
}

void TfrmClassList::AddSelectedAvailable() {
  TTessaronClass* item = GetSelectedClass(lstAvailable);
  // The edit dialog comes before the adding, so a false result from Edit adds nothing to the
  // quote.
  if (!item || !quote_ || !item->Edit(dialogs_)) return;
  AddClassToQuote(*quote_, *item);
  FillLists();
  lstAvailable->setCurrentItem(nullptr);
  lstAvailable->clearSelection();
}

void TfrmClassList::EditSelectedActive() {
  TTessaronClass* item = GetSelectedClass(lstActive);
  // The row points to the class in the quote itself, so after a successful edit only the display
  // needs renewing.
  if (item && item->Edit(dialogs_)) FillLists();
}

void TfrmClassList::DeleteSelectedActive() {
  TTessaronClass* item = GetSelectedClass(lstActive);
  if (!item || !quote_) return;
  // Through the quote, so the class leaves no payroll or employees behind.
  quote_->RemoveClass(*item);
  FillLists();
}

// True only when a class was added, which tells the caller to refill the lists. No match brings a
// message, a single match goes straight to editing, and several are offered in the search window
// first.
bool TfrmClassList::SearchClasses(const QString& code) {
  if (!quote_ || !quote_->AvailableClasses()) return false;
  TfrmSearch search(this, dialogs_);
  const std::vector<TTessaronClass*> matches = MatchingClasses(*quote_->AvailableClasses(), code);
  for (TTessaronClass* item : matches) search.AddRow(*item);
  TTessaronClass* taken = nullptr;
  if (matches.empty()) {
    ShowInformation(QStringLiteral("No Classifications found for ") + code);
    return false;
  }
  if (matches.size() == 1)
    taken = matches.front();
  else if (ShowModal(search) == QDialog::Accepted)
    taken = search.SelectedClass();
  // Nothing picked in the search window and an edit that returns false end the same way, with the
  // quote unchanged.
  if (!taken || !taken->Edit(dialogs_)) return false;
  AddClassToQuote(*quote_, *taken);
  return true;
}

void TfrmClassList::ifAnyClick(int index) {
  if (groups_[index].IfAny->isChecked()) {
    // While the zeros are written, the flag stops the change handlers from unchecking the box the
    // user has just checked. It ends with this block, before Recalculate.
    FlagScope zeros(writingZeros_);
    groups_[index].Payroll->SetText(QStringLiteral("0"));
    groups_[index].Employees->setText(QStringLiteral("0"));
  }
  // Runs for unchecking as well, so the quote follows the box both ways.
  Recalculate(false);
}

void TfrmClassList::txtSearchExit(Qt::FocusReason reason) {
  const QString code = txtSearch->text().trimmed();
  // A running search opens message boxes and dialogs that move the focus, which can bring this
  // handler in again; searching_ turns such a call away.
  if (code.isEmpty() || searching_) return;
  // Only moving to another field of the window asks for a search: leaving for Cancel, or
  // the window closing (Escape) or losing the activation, is no request to search.
  if (!isVisible() || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
      QApplication::focusWidget() == btnCancel)
    return;
  FlagScope busy(searching_);
  if (SearchClasses(code)) FillLists();
  // Emptied whether or not a class was added, so leaving the field again without typing starts no
  // new search.
  txtSearch->clear();
  txtSearch->setFocus(Qt::OtherFocusReason);
}

void TfrmClassList::btnUserClassesClick() {
  // Passing true empties the lists first, so the available classes are loaded anew along with the
  // chosen ones. DeletedClasses is the same member that ShowClassList gives to the snapshot when
  // restoring.
  if (quote_ && TfrmUserClasses::Execute(*quote_, DeletedClasses, this)) RefreshLists(true);
}

bool TfrmClassList::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  auto* view = qobject_cast<TListViewSorted*>(watched);
  if (view && type == QEvent::FocusIn) {
    // Entering a list without a selection takes its first row, so that Enter has something to act
    // on.
    if (view->selectedItems().isEmpty() && view->topLevelItemCount() > 0)
      view->setCurrentItem(view->topLevelItem(0));
    // Enter belongs to the list while it has the focus; losing the focus turns the move to the
    // next field on again.
    EnterAsTab1->Deactivate();
  } else if (view && type == QEvent::FocusOut) {
    EnterAsTab1->Activate();
  } else if (view && type == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !view->selectedItems().isEmpty()) {
      // Enter acts as a double-click on the selected row.
      if (view == lstAvailable)
        GuardEvent([this] { AddSelectedAvailable(); });
      else
        GuardEvent([this] { EditSelectedActive(); });
      // The key is used up here, so neither the view nor the dialog acts on it as well.
      return true;
    }
  } else if (watched == txtSearch && type == QEvent::FocusIn) {
    txtSearch->selectAll();
  } else if (watched == txtSearch && type == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The focus event is only watched: it still goes on to the base class below, as the edit needs
    // it itself.
    GuardEvent([this, reason] { txtSearchExit(reason); });
  } else if (type == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
    for (const Group& g : groups_)
      if (watched == g.Employees) GuardEvent([this] { Recalculate(false); });
  }
  return QDialog::eventFilter(watched, event);
}

// The snapshot has to be taken before the window opens, because adding, editing and deleting
// change the quote directly. DeletedClasses must stay filled until Restore has used it, and is
// emptied on both ways out.
bool ShowClassList(TfrmClassList& window, TTessaronQuote& quote) {
  window.SetQuote(&quote);
  TClassListSnapshot snapshot(quote);
  const bool accepted = ShowModal(window) == QDialog::Accepted;
  if (!accepted) {
    snapshot.Restore(window.DeletedClasses);
    // The boxes and rows stand as the quote has them again.
    window.FillLists();
  }
  // The window's lists no longer show them once it is hidden.
  window.DeletedClasses.clear();
  return accepted;
}
