#pragma once
// "Add New Class File": the classes of an outside class table listed, then added to WCCLASS
// under a broker, state and file id.
#include <QDialog>
#include <vector>

#include "workspace/ClassFileImport.h"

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

  TTessaronDatabase& database_;
  std::vector<TImportedClass> classes_;
};
