/*
 * Lists the classes of an outside class table and adds them to WCCLASS under the broker, state and
 * File ID chosen. Opening a file fills classes_ and the visible list; adding works from classes_,
 * so a file must be opened first. The target is read from the controls when the classes are added,
 * not when the file is opened, so it may be changed in between. A successful add empties the list
 * and closes the dialog as accepted.
 */
#include "workspace/maintenance/frmAddNewFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "controls/FilenameEdit.h"
#include "foundation/MessageBoxes.h"
#include "rating/TessaronDatabase.h"
#include "workspace/maintenance/BrokerStateCombos.h"
#include "workspace/DialogParts.h"

TfrmAddNewFile::TfrmAddNewFile(QWidget* owner, TTessaronDatabase& database) : QDialog(owner), database_(database) {
  setObjectName(QStringLiteral("frmAddNewFile"));
  setWindowTitle(QStringLiteral("Add New Class File"));
  txtFile = new TFilenameEdit(this);
  txtFile->setObjectName(QStringLiteral("txtFile"));
  txtFile->SetFilter(QStringLiteral("All files (*.*)|*.*|DBase Files (*.DBF)|*.dbf"));
  // The class table to read in: the chooser takes only a file that is there.
  txtFile->SetDialogOptions(txtFile->DialogOptions() | OpenOption(TOpenOption::ofFileMustExist) |
                            OpenOption(TOpenOption::ofPathMustExist));
  txtFileID = NamedEdit(this, "txtFileID");
  cmbBrokers = NamedCombo(this, "cmbBrokers");
  cmbStates = NamedCombo(this, "cmbStates");
  lstClasses = new QListWidget(this);
  lstClasses->setObjectName(QStringLiteral("lstClasses"));
  chkAcceptable = new QCheckBox(QStringLiteral("Accept"), this);
  chkAcceptable->setObjectName(QStringLiteral("chkAcceptable"));
  chkAcceptable->setChecked(true);
  Button3 = NamedButton(this, QStringLiteral("&Open File"), "Button3");
  Button1 = NamedButton(this, QStringLiteral("&Add File"), "Button1");
  Button2 = NamedButton(this, QStringLiteral("&Cancel"), "Button2");
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("File"), txtFile);
  fields->addRow(QStringLiteral("File ID"), txtFileID);
  fields->addRow(QStringLiteral("Broker"), cmbBrokers);
  fields->addRow(QStringLiteral("State"), cmbStates);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(new QLabel(QStringLiteral("Classes"), this));
  layout->addWidget(lstClasses);
  layout->addLayout(ButtonRow({Button3, Button1, Button2}, chkAcceptable));
  connect(Button3, &QPushButton::clicked, this, [this] { GuardEvent([this] { Button3Click(); }); });
  connect(Button1, &QPushButton::clicked, this, [this] { GuardEvent([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // The combos have to exist before they are filled, and txtFileID before fileIdEdit hands it on
  // for binding.
  FillBrokerAndStateCombos(database_, *cmbBrokers, *cmbStates);
  BindIdEdits({fileIdEdit()});
}

// Serves both the binding in the constructor and the reading in target, so both go by the same
// column.
TTableIdEdit TfrmAddNewFile::fileIdEdit() const {
  return {QStringLiteral("File ID"), txtFileID, {{database_.WCCLASS, QStringLiteral("File_ID")}}};
}

// The list shows the rows of classes_ in the same order, so the two are emptied together.
void TfrmAddNewFile::clearClasses() {
  lstClasses->clear();
  classes_.clear();
}

// Only blank fields are caught here. Whether the File ID is a usable number is decided in target,
// when the classes are added.
void TfrmAddNewFile::Button3Click() {
  if (txtFileID->text().trimmed().isEmpty() || txtFile->text().trimmed().isEmpty()) {
    ShowInformation(QStringLiteral("Please Complete the form before attempting to add a file"));
    return;
  }
  LoadFile();
}

// Clearing comes first, so that if reading the new file raises an exception, no classes of the
// file before remain to be added.
void TfrmAddNewFile::LoadFile() {
  clearClasses();
  classes_ = ReadClassFile(database_, txtFile->text().trimmed());
  for (const TImportedClass& row : classes_) lstClasses->addItem(row.Class->GetDisplayPhrase());
}

// Nothing is written until three checks pass: there are classes, the File ID is a number that
// fits, and AddClassesRefusal has no objection to the target. A failed check leaves the dialog
// open with the loaded classes kept.
void TfrmAddNewFile::Button1Click() {
  if (classes_.empty()) {
    ShowInformation(QStringLiteral("No Classes exist to Add"));
    return;
  }
  const std::optional<TClassFileTarget> where = target();
  // ReadIds has already shown the reason and set the focus, so no second message is given.
  if (!where) return;
  if (const QString refusal = AddClassesRefusal(*database_.WCCLASS, *where); !refusal.isEmpty()) {
    ShowInformation(refusal);
    txtFileID->setFocus();
    return;
  }
  // If this raises, the two lines below are not reached: the dialog stays open and the classes
  // stay loaded.
  AddClasses();
  clearClasses();
  accept();
}

// The File ID goes on as the text of the parsed number, not as typed: "007" becomes "7".
std::optional<TClassFileTarget> TfrmAddNewFile::target() const {
  const auto ids = ReadIds({fileIdEdit()});
  if (!ids) return std::nullopt;
  return TClassFileTarget{SelectedId(*cmbBrokers), SelectedId(*cmbStates), QString::number(ids->first()),
                          chkAcceptable->isChecked()};
}

// Can be called without Button1Click, so it reads the target itself and adds nothing when the File
// ID is refused. It does not ask AddClassesRefusal; that is done in Button1Click. The leading "::"
// below picks the free function, which this method's name hides.
void TfrmAddNewFile::AddClasses() {
  const std::optional<TClassFileTarget> where = target();
  if (!where) return;
  ::AddClasses(*database_.WCCLASS, classes_, *where);
  ShowInformation(QStringLiteral("Add Table Method Complete"));
}
