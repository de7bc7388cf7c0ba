/*
 * Lets the agent pick one class out of several matches. The opener adds the matches with AddRow,
 * shows the dialog and, once it is accepted, reads the pick with SelectedClass. OK and a double
 * click take the same path, which closes the dialog only while a row is selected. The rows hold
 * bare pointers, so the classes must outlive the dialog.
 */
#include "workspace/ui/ClassSearch.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "controls/TVKListViewTypeSearch.h"
#include "foundation/MessageBoxes.h"
#include "rating/ClassDialogs.h"
#include "rating/TessaronClass.h"
#include "workspace/ClassListRules.h"
#include "workspace/DialogParts.h"

TfrmSearch::TfrmSearch(QWidget* owner, IClassDialogs& dialogs) : QDialog(owner), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmSearch"));
  setWindowTitle(QStringLiteral("Search Results"));
  resize(362, 289);
  lstClasses = new TTVKListViewTypeSearch(this);
  lstClasses->setObjectName(QStringLiteral("lstClasses"));
  lstClasses->SetColumns({"Class:", "Left", "272", "Both", true, "Rate:", "Right", "44", "Both", true});
  lstClasses->SetItemHeight(18);
  btnOK = NamedButton(this, QStringLiteral("&OK"), "btnOK");
  btnOK->setDefault(true);
  btnCancel = FocusOnlyButton(this, QStringLiteral("&Cancel"), "btnCancel");
  auto* info = new QAction(QStringLiteral("&Show Class Information"), lstClasses);
  info->setObjectName(QStringLiteral("mnuClassInfo"));
  lstClasses->addAction(info);
  lstClasses->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lstClasses);
  layout->addLayout(ButtonRow({btnOK, btnCancel}));
  connect(btnOK, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnOKClick(); }); });
  lstClasses->OnDblClick = [this] { btnOKClick(); };
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(info, &QAction::triggered, this, [this] {
    GuardEvent([this] {
      if (TTessaronClass* item = SelectedClass()) item->ShowInfo(dialogs_, false);
    });
  });
}

void TfrmSearch::AddRow(TTessaronClass& item) {
  TPZListModel& rows = lstClasses->Items();
  // The class is tied to the index Add returns, so text and pointer stay on the same row.
  rows.SetObject(rows.Add(SearchRowText(item)), &item);
}

TTessaronClass* TfrmSearch::SelectedClass() const {
  const int row = lstClasses->ItemIndex();
  // Covers no selection as well as an index past the end: with 3 rows, -1 and 3 both give null.
  if (row < 0 || row >= lstClasses->Items().Count()) return nullptr;
  return static_cast<TTessaronClass*>(lstClasses->Items().Object(row));
}

void TfrmSearch::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // With the first row selected OK works at once; an empty list stays without a selection, and OK
  // then asks for one.
  if (lstClasses->Items().Count() > 0) lstClasses->SetItemIndex(0);
  lstClasses->setFocus();
}

void TfrmSearch::btnOKClick() {
  if (!SelectedClass()) {
    ShowInformation(QStringLiteral("Please choose a class from the list"));
    return;
  }
  accept();
}
