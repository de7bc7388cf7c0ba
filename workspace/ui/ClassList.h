#pragma once
// "Add Classifications to Quotation": the agent puts classes on the quote and takes them
// off, and types the payroll and employees of the plan's standard classes. The window owns
// nothing: it edits the quote's own lists and classes.
#include <QDialog>
#include <memory>
#include <vector>

#include "rating/TessaronClass.h"
#include "workspace/ClassListRules.h"
#include "workspace/ui/ClassWindowDialogs.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class QWidget;
class TCurrencyEdit;
class TEnterAsTab;
class TListViewSorted;
class TTessaronQuote;

class TfrmClassList : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmClassList(QWidget* owner);

  void SetQuote(TTessaronQuote* quote);
  TTessaronQuote* Quote() const { return quote_; }

  void RefreshLists(bool clear);
  void FillLists();
  void ClearEntries();
  // With the employee question (Calculate) or without; false when the question stopped it.
  bool Recalculate(bool askEmployees);
  // Searches the available classes for the code; true when a class was added.
  bool SearchClasses(const QString& code);
  // The class of the selected row of the list view, or null.
  TTessaronClass* GetSelectedClass(TListViewSorted* view) const;
  void AddSelectedAvailable();
  void EditSelectedActive();
  void DeleteSelectedActive();

  // User classes deleted while the window was showing: freed after the showing.
  std::vector<std::unique_ptr<TTessaronClass>> DeletedClasses;

  QLineEdit* txtSearch;
  TListViewSorted* lstAvailable;
  TListViewSorted* lstActive;
  QCheckBox* chkClericalIfAny;
  TCurrencyEdit* txtClericalPayroll;
  QLineEdit* txtClericalEmp;
  QCheckBox* chkSalesIfAny;
  TCurrencyEdit* txtSalesPayroll;
  QLineEdit* txtSalesEmp;
  QWidget* pnlDrivers;
  QCheckBox* chkDriversIfAny;
  TCurrencyEdit* txtDriversPayroll;
  QLineEdit* txtDriversEmp;
  QWidget* pnlSubClass;
  QPushButton* btnUserClasses;
  QPushButton* btnDelete;
  QPushButton* btnCalculate;
  QPushButton* btnCancel;
  TEnterAsTab* EnterAsTab1;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Group {
    QCheckBox* IfAny;
    TCurrencyEdit* Payroll;
    QLineEdit* Employees;
  };
  TTessaronClass* groupClass(int index) const;
  std::vector<TClassGroup> groups() const;
  bool CheckEmployees();
  void ifAnyClick(int index);
  void txtSearchExit(Qt::FocusReason reason);
  void btnUserClassesClick();

  TTessaronQuote* quote_ = nullptr;
  TClassWindowDialogs dialogs_;
  Group groups_[3];
  bool writingZeros_ = false;
  bool searching_ = false;
};

// The quote window's part of a showing: the window is handed the quote and shown; Cancel
// puts the quote's classes, payroll and employees back as they were. Deleted user classes
// are freed once the showing is over. True for OK.
bool ShowClassList(TfrmClassList& window, TTessaronQuote& quote);
