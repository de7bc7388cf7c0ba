#pragma once
// Puts classes on a quote through the class-code window as the agent does: a standard
// class (clerical, outside sales, drivers) through its group's payroll and employee
// fields, any other through the code search and its payroll dialog; then Calculate.
// The answers go to whatever answers the dialogs by name (the test kit's modal script, or
// a tool's own): queue(name, answer) is called for the class window and each payroll
// dialog, in the order they will open.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

#include "controls/CurrencyEdit.h"
#include "controls/ListViewSorted.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/ClassList.h"

struct TClassEntry {
  QString Code;
  qint32 Payroll = 0;
  qint32 Employees = 0;
};

namespace class_window_script {

// Replaces the edit's text as typing would, then leaves it (its exit handlers run).
inline void typeAndLeave(QLineEdit* edit, const QString& text, QWidget* next) {
  edit->setFocus();
  edit->selectAll();
  edit->insert(text);
  if (text.isEmpty()) edit->del();
  next->setFocus();
}

// Which standard group of the window the code belongs to; null when none.
inline QLineEdit* groupPayroll(TfrmClassList& w, const QString& code, QLineEdit*& employees) {
  TTessaronQuote& quote = *w.Quote();
  const struct {
    TTessaronClass* item;
    QLineEdit* payroll;
    QLineEdit* employees;
  } groups[] = {{quote.GetClericalClass(), w.txtClericalPayroll, w.txtClericalEmp},
                {quote.GetSalesClass(), w.txtSalesPayroll, w.txtSalesEmp},
                {quote.HasNoDriversClass() ? nullptr : quote.GetDriversClass(), w.txtDriversPayroll, w.txtDriversEmp}};
  for (const auto& g : groups)
    if (g.item && g.item->Code.trimmed() == code) {
      employees = g.employees;
      return g.payroll;
    }
  return nullptr;
}

}  // namespace class_window_script

template <typename Queue>
void QueueClassEntries(Queue&& queue, const std::vector<TClassEntry>& classes) {
  using namespace class_window_script;
  queue(QStringLiteral("frmClassList"), std::function<void(QDialog&)>([classes, queue](QDialog& d) {
          auto& w = static_cast<TfrmClassList&>(d);
          for (const TClassEntry& entry : classes) {
            QLineEdit* employees = nullptr;
            if (QLineEdit* payroll = groupPayroll(w, entry.Code, employees)) {
              typeAndLeave(employees, QString::number(entry.Employees), w.lstAvailable);
              typeAndLeave(payroll, QString::number(entry.Payroll), w.lstAvailable);
              continue;
            }
            queue(QStringLiteral("frmEditClass"), std::function<void(QDialog&)>([entry](QDialog& e) {
                    auto* payroll = e.findChild<QLineEdit*>(QStringLiteral("txtPayroll"));
                    auto* employees = e.findChild<QLineEdit*>(QStringLiteral("txtEmployees"));
                    auto* close = e.findChild<QPushButton*>(QStringLiteral("btnClose"));
                    if (!payroll || !employees || !close) return e.reject();
                    typeAndLeave(payroll, QString::number(entry.Payroll), employees);
                    typeAndLeave(employees, QString::number(entry.Employees), close);
                    close->click();
                  }));
            w.SearchClasses(entry.Code);
          }
          w.btnCalculate->click();
        }));
}
