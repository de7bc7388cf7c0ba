/*
 * Lists the user-defined classes among the quote's available classes and lets the user add, edit
 * and delete them. Each row carries a plain pointer to its class, while the quote owns the
 * classes. A deleted class moves from the quote into Deleted, and Execute passes it on to the
 * caller, so pointers kept elsewhere do not dangle at once. ChangeCount grows with each completed
 * change and decides whether Close reports the window as accepted.
 */
#include "workspace/ui/UserClasses.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "controls/TVKListViewTypeSearch.h"
#include "foundation/MessageBoxes.h"
#include "rating/ClassListUtils.h"
#include "rating/TessaronQuote.h"
#include "rating/TessaronRateBook.h"
#include "workspace/ui/ClassWindowDialogs.h"
#include "workspace/DialogParts.h"
#include "workspace/ModalDialog.h"

TfrmUserClasses::TfrmUserClasses(QWidget* owner, TTessaronQuote& quote) : QDialog(owner), quote_(quote) {
  setObjectName(QStringLiteral("frmUserClasses"));
  setWindowTitle(QStringLiteral("User Defined Class Setup"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  auto* note = new QLabel(QStringLiteral("Use this form to create custom classifications that will appear in your Class "
                                         "lists for more tailored rating"),
                          this);
  note->setWordWrap(true);
  lstUserClasses = new TTVKListViewTypeSearch(this);
  lstUserClasses->setObjectName(QStringLiteral("lstUserClasses"));
  // Five values describe each column. The two columns match the phrase and the code that
  // AddOrUpdateRow joins with a tab.
  lstUserClasses->SetColumns({"Classifications Available for Quotation", "Left", "364", "Both", true, "Code", "Left",
                              "61", "Both", true});
  lstUserClasses->SetSortedColumn(0);
  lstUserClasses->SetSortedDirection(TPZListViewSortedDir::sdAscending);
  lstUserClasses->SetSorted(true);
  btnAddSubClass = FocusOnlyButton(this, QStringLiteral("&Add"), "btnAddSubClass");
  btnEditSubClass = FocusOnlyButton(this, QStringLiteral("&Edit"), "btnEditSubClass");
  btnDeleteSubClass = FocusOnlyButton(this, QStringLiteral("&Delete"), "btnDeleteSubClass");
  btnClose = FocusOnlyButton(this, QStringLiteral("&Close"), "btnClose");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {btnAddSubClass, btnEditSubClass, btnDeleteSubClass}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(lstUserClasses);
  layout->addLayout(buttons);
  resize(460, 320);

  if (quote_.AvailableClasses())
    for (const auto& item : *quote_.AvailableClasses())
      if (item->IsUserSubClass()) AddOrUpdateRow(*item);
  lstUserClasses->Items().SortRows();

  connect(btnAddSubClass, &QPushButton::clicked, this, [this] { GuardEvent([this] { EditUserClass(nullptr); }); });
  // Shared by the Edit button and the double click. A null class simply ends the edit, since
  // GetSelectedUserClass has already told the user to select one.
  const auto editSelected = [this] {
    GuardEvent([this] {
      if (TTessaronClass* item = GetSelectedUserClass()) EditUserClass(item);
    });
  };
  connect(btnEditSubClass, &QPushButton::clicked, this, editSelected);
  lstUserClasses->OnDblClick = editSelected;
  connect(btnDeleteSubClass, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnDeleteSubClassClick(); }); });
  connect(btnClose, &QPushButton::clicked, this, [this] { done(ChangeCount < 1 ? Rejected : Accepted); });
}

bool TfrmUserClasses::Execute(TTessaronQuote& quote, std::vector<std::unique_ptr<TTessaronClass>>& deleted,
                              QWidget* owner) {
  TfrmUserClasses window(owner, quote);
  const bool changed = ShowModal(window) == QDialog::Accepted;
  // The window would free its deleted classes on return, so they are moved out first, whatever the
  // dialog's result.
  for (auto& item : window.Deleted) deleted.push_back(std::move(item));
  return changed;
}

// Finds a row by the identity of its class. Sorting moves rows, so a row number must be looked up
// afresh and not kept across a sort.
int TfrmUserClasses::rowOf(const TTessaronClass* item) const {
  const TPZListModel& rows = lstUserClasses->Items();
  for (int row = 0; row < rows.Count(); ++row)
    if (rows.Object(row) == item) return row;
  return -1;
}

void TfrmUserClasses::selectRow(int row) { lstUserClasses->SetItemIndex(row); }

void TfrmUserClasses::AddOrUpdateRow(TTessaronClass& item) {
  const QString text = item.GetPhrase() + QLatin1Char('\t') + item.Code.trimmed();
  TPZListModel& rows = lstUserClasses->Items();
  const int row = rowOf(&item);
  if (row >= 0) {
    rows.SetText(row, text);
    return;
  }
  // Add returns the new row's index, to which the class is then attached; without that pointer
  // rowOf could not find the row again.
  rows.SetObject(rows.Add(text), &item);
}

TTessaronClass* TfrmUserClasses::GetSelectedUserClass() {
  TPZListModel& rows = lstUserClasses->Items();
  if (rows.Count() == 1) selectRow(0);
  const int row = lstUserClasses->ItemIndex();
  // A current row alone is not enough: it must also be marked as selected.
  if (row < 0 || row >= rows.Count() || !rows.Selected(row)) {
    ShowInformation(QStringLiteral("Please select an item in the list"));
    return nullptr;
  }
  return static_cast<TTessaronClass*>(rows.Object(row));
}

// Serves both uses: null creates a new class, a class edits that one. A cancelled dialog returns
// before the quote, the rows or ChangeCount is touched.
void TfrmUserClasses::EditUserClass(TTessaronClass* item) {
  if (!quote_.AvailableClasses()) return;
  TTessaronClass* parent = item ? quote_.FindAvailableClass(item->ParentCode, item->ParentSubCode) : nullptr;
  QStringList lines;
  std::vector<TTessaronClass*> parents;
  GetClassListLines(lines, parents, *quote_.AvailableClasses(), true, false);
  const auto at = std::find(parents.begin(), parents.end(), parent);
  // The dialog wants a position in the parent list, so with three parents and the second one
  // matching this gives 1. It is -1 for a new class or a parent that is not in the list.
  const int selected = parent && at != parents.end() ? int(at - parents.begin()) : -1;
  TSubClassDialog dialog(this, *quote_.AvailableClasses(), parents,
                         quote_.RateBook() ? quote_.RateBook()->USRCLASS : nullptr);
  std::unique_ptr<TTessaronClass> created;
  if (!EditUserSubClass(dialog, lines, parents, selected, item, created)) return;
  // From here the quote owns a created class; the reference returned is what the row will point
  // to.
  TTessaronClass& saved = created ? quote_.AddUserClass(std::move(created)) : *item;
  // True only for an edit; a new class went to the quote through AddUserClass instead.
  if (&saved == item) quote_.SaveUserClass(saved);
  AddOrUpdateRow(saved);
  lstUserClasses->Items().SortRows();
  // Must follow the sort, which may have moved the row.
  selectRow(rowOf(&saved));
  ++ChangeCount;
}

void TfrmUserClasses::btnDeleteSubClassClick() {
  TTessaronClass* item = GetSelectedUserClass();
  if (!item) return;
  if (!ConfirmYesNo(QStringLiteral("Are you sure you want to delete ") + item->GetDisplayPhrase() + QStringLiteral("?")))
    return;
  // The row goes before the class leaves the quote, so the list never holds a pointer to a class
  // already taken out.
  lstUserClasses->Items().Delete(rowOf(item));
  if (auto removed = quote_.DeleteUserClass(*item)) Deleted.push_back(std::move(removed));
  ++ChangeCount;
}
