#pragma once
// "Sub Class Information": the parent class and title of one user-defined class.
#include <QDialog>
#include <vector>

#include "rating/TessaronClass.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TCBTable;

class TfrmSubClass : public QDialog {
  Q_OBJECT

 public:
  // The parents offered come from the class list; a selected class is chosen and cannot
  // be changed (an existing sub-class keeps its parent). The title takes what the user
  // class table keeps of it (none: any length).
  TfrmSubClass(QWidget* owner, const QString& title, TTessaronClass* selected, const TClassList& classes,
               TCBTable* userClasses = nullptr);

  // Refills the parents with or without their codes, keeping the chosen one.
  void FillClassList();

  // After OK: the chosen parent and the trimmed title.
  TTessaronClass* Parent = nullptr;
  QString Title;

  QComboBox* lstClasses;
  QLineEdit* txtTitle;
  QCheckBox* chkShowCode;
  QPushButton* btnDone;
  QPushButton* btnCancel;

 private:
  void btnDoneClick();
  TTessaronClass* selectedClass() const;

  const TClassList& classes_;
};
