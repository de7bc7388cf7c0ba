#pragma once
// "User Defined Class Setup": the user-defined classes of the quote's rate book, with add,
// edit and delete.
#include <QDialog>
#include <memory>
#include <vector>

#include "rating/TessaronClass.h"

class QPushButton;
class TTessaronQuote;
class TTVKListViewTypeSearch;

class TfrmUserClasses : public QDialog {
  Q_OBJECT

 public:
  TfrmUserClasses(QWidget* owner, TTessaronQuote& quote);

  // Shows the window for the quote; true when a user class was added, changed or deleted.
  // Deleted classes are handed to `deleted`: a window that may still show them frees them
  // when it is done with them.
  static bool Execute(TTessaronQuote& quote, std::vector<std::unique_ptr<TTessaronClass>>& deleted,
                      QWidget* owner = nullptr);

  void AddOrUpdateRow(TTessaronClass& item);
  // The selected row's class (a single row is selected first); null, with a message, when
  // none is selected.
  TTessaronClass* GetSelectedUserClass();
  void EditUserClass(TTessaronClass* item);

  qint32 ChangeCount = 0;
  std::vector<std::unique_ptr<TTessaronClass>> Deleted;

  TTVKListViewTypeSearch* lstUserClasses;
  QPushButton* btnAddSubClass;
  QPushButton* btnEditSubClass;
  QPushButton* btnDeleteSubClass;
  QPushButton* btnClose;

 private:
  void btnDeleteSubClassClick();
  int rowOf(const TTessaronClass* item) const;
  void selectRow(int row);

  TTessaronQuote& quote_;
};
