#pragma once
// "Add New Class File": the classes of an outside class table listed, then added to WCCLASS
// under a broker, state and file id.
#include <QDialog>
#include <optional>
#include <vector>

#include "workspace/maintenance/ClassFileImport.h"
#include "workspace/maintenance/RateTableIds.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TFilenameEdit;
class TTessaronDatabase;

class TfrmAddNewFile : public QDialog {
  Q_OBJECT

 public:
  TfrmAddNewFile(QWidget* owner, TTessaronDatabase& database);

  void Button3Click();
  void Button1Click();
  void LoadFile();
  void AddClasses();

  TFilenameEdit* txtFile;
  QLineEdit* txtFileID;
  QComboBox *cmbBrokers, *cmbStates;
  QListWidget* lstClasses;
  QCheckBox* chkAcceptable;
  QPushButton *Button3, *Button1, *Button2;

 private:
  void clearClasses();
  TTableIdEdit fileIdEdit() const;
  // Where the classes go, with the File ID as typed; none (refused, naming it) when the
  // File ID is not one.
  std::optional<TClassFileTarget> target() const;

  TTessaronDatabase& database_;
  std::vector<TImportedClass> classes_;
};
