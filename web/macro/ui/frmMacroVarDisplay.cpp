/*
 * Shows the two variable lists in an editable grid, one at a time, and saves the shown one to a
 * text file on request. The grid is only a view: ShowList fills it from lists_, and WriteGridBack
 * carries the edits back into the working copy. Each action that leaves or uses the shown list
 * therefore calls WriteGridBack first. The caller's lists change only through the Set button.
 */
#include "web/macro/ui/frmMacroVarDisplay.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "controls/ModalRunner.h"
#include "foundation/FileUtils.h"
#include "foundation/MessageBoxes.h"
#include "platform/Paths.h"

TfrmMacroVarDisplay::TfrmMacroVarDisplay(QStringList& dataIn, QStringList& dataOut, QWidget* parent)
    : QDialog(parent), lists_(dataIn, dataOut) {
  setObjectName(QStringLiteral("frmMacroVarDisplay"));
  setWindowTitle(QStringLiteral("Data Variables"));
  grdValues_ = new QTableWidget(0, 2, this);
  grdValues_->setObjectName(QStringLiteral("grdValues"));
  grdValues_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
  grdValues_->verticalHeader()->hide();
  lstListChoice_ = new QComboBox(this);
  lstListChoice_->setObjectName(QStringLiteral("lstListChoice"));
  lstListChoice_->addItems(TMacroVarLists::Titles());
  auto* label = new QLabel(QStringLiteral("List to View"), this);
  label->setBuddy(lstListChoice_);
  btnSet_ = new QPushButton(QStringLiteral("&Set and Close"), this);
  btnSet_->setObjectName(QStringLiteral("btnSet"));
  btnDone_ = new QPushButton(QStringLiteral("&Cancel"), this);
  btnDone_->setObjectName(QStringLiteral("btnDone"));
  btnSave_ = new QPushButton(QStringLiteral("Save to File"), this);
  btnSave_->setObjectName(QStringLiteral("btnSave"));

  auto* top = new QHBoxLayout;
  top->addWidget(label);
  top->addWidget(lstListChoice_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnSave_);
  buttons->addStretch();
  buttons->addWidget(btnSet_);
  buttons->addWidget(btnDone_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(grdValues_, 1);
  layout->addLayout(buttons);
  resize(460, 360);

  // Connected only after the titles were added: adding them moves the current index from -1 to 0,
  // which would otherwise run the change handler while the window is still being built.
  connect(lstListChoice_, &QComboBox::currentIndexChanged, this,
          [this](int index) { GuardEvent([&] { lstListChoiceChange(index); }); });
  connect(btnSet_, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnSetClick(); }); });
  // Cancel needs no undoing, as the edits so far live only in the working copies, which go away
  // with the window.
  connect(btnDone_, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnSave_, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnSaveClick(); }); });
  // Index 0 agrees with the title the drop-down shows at the start.
  ShowList(0);
}

bool TfrmMacroVarDisplay::ShowMacroVars(QStringList& dataIn, QStringList& dataOut) {
  TfrmMacroVarDisplay window(dataIn, dataOut);
  return kit::RunModal(window) == QDialog::Accepted;
}

void TfrmMacroVarDisplay::ShowList(int index) {
  // The index must be switched before Rows is called, because Rows reads the shown list.
  lists_.Show(index);
  const auto rows = lists_.Rows();
  grdValues_->setRowCount(int(rows.size()));
  for (int row = 0; row < int(rows.size()); ++row) {
    // The table takes ownership of the new item and deletes the one it replaces.
    grdValues_->setItem(row, 0, new QTableWidgetItem(rows[size_t(row)].first));
    grdValues_->setItem(row, 1, new QTableWidgetItem(rows[size_t(row)].second));
  }
}

void TfrmMacroVarDisplay::WriteGridBack() {
  std::vector<TMacroVarLists::Row> rows;
  const auto text = [this](int row, int column) {
    const QTableWidgetItem* item = grdValues_->item(row, column);
    // A cell without an item reads as empty text.
    return item ? item->text() : QString();
  };
  for (int row = 0; row < grdValues_->rowCount(); ++row) rows.emplace_back(text(row, 0), text(row, 1));
  lists_.WriteBack(rows);
}

void TfrmMacroVarDisplay::lstListChoiceChange(int index) {
  // The grid and lists_ still belong to the previous list at this point. With the two calls
  // swapped, ShowList would overwrite the edits before they were stored.
  WriteGridBack();
  ShowList(index);
}

void TfrmMacroVarDisplay::btnSetClick() {
  // The grid goes into the working copy before Commit hands the copies over; otherwise the last
  // edits in the grid would be lost.
  WriteGridBack();
  lists_.Commit();
  accept();
}

void TfrmMacroVarDisplay::btnSaveClick() {
  // What the user typed in the grid is what gets saved.
  WriteGridBack();
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("dlgSave"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("Text Files (*.txt)"));
  dialog.setDirectory(GetMyDocumentsPath());
  dialog.selectFile(lists_.SaveFileName());
  // Leaving the file dialog gives up the saving only; the edits written back above stay in the
  // working copy, still uncommitted.
  if (kit::RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  if (!lists_.SaveShown(path))
    ShowError(QStringLiteral("The file %1 could not be written.").arg(platform::shownPath(path)));
}

void TfrmMacroVarDisplay::FitValueColumn() {
  // Gives the value column what the name column leaves, less 27 pixels: a grid 400 wide with a
  // name column of 100 yields 273. The lower limit of 0 keeps a very wide name column from
  // producing a negative width.
  grdValues_->setColumnWidth(1, std::max(0, grdValues_->width() - grdValues_->columnWidth(0) - 27));
}

void TfrmMacroVarDisplay::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FitValueColumn();
}
