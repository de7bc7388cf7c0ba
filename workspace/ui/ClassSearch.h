#pragma once
// "Search Results": one class picked when a typed code matches several.
#include <QDialog>

class QPushButton;
class TTessaronClass;
class TTVKListViewTypeSearch;
class IClassDialogs;

class TfrmSearch : public QDialog {
  Q_OBJECT

 public:
  TfrmSearch(QWidget* owner, IClassDialogs& dialogs);

  void AddRow(TTessaronClass& item);
  // The selected row's class, or null.
  TTessaronClass* SelectedClass() const;

  TTVKListViewTypeSearch* lstClasses;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void btnOKClick();
  IClassDialogs& dialogs_;
};
