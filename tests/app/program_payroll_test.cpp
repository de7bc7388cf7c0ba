// Payrolls in the running program, started as main starts it: a payroll beyond the largest
// a class holds is refused where the agent types it (the class window's clerical, sales
// and drivers groups, and Edit Classification), in the agent's words, the field keeping
// the focus and nothing stored as another figure; the largest payroll is taken and shown
// whole in the class lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>

#include "RunningProgram.h"
#include "controls/CurrencyEdit.h"
#include "controls/ListViewSorted.h"
#include "workspace/ui/ClassList.h"

namespace {

const QString kTooLarge = QStringLiteral("A payroll can be at most $2,147,483,647.  Please enter a smaller payroll.");
constexpr qint32 kLargest = 2147483647;
const QString kPremiumTooLarge = QStringLiteral("Premium cannot be greater than $1,000,000.  Quote is invalid");

// Every row's text in the column fits the column's width.
void expectColumnWhole(const TListViewSorted& list, int column) {
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    const QString text = list.topLevelItem(i)->text(column);
    EXPECT_LT(QFontMetrics(list.font()).horizontalAdvance(text), list.columnWidth(column))
        << list.objectName().toStdString() << " " << text.toStdString();
  }
}

class ProgramPayroll : public RunningProgram {
 protected:
  // Types the text over the field's own and moves the focus on, as the agent does.
  static void typeAndLeave(QLineEdit* edit, const QString& text, QWidget* next) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    edit->insert(text);
    next->setFocus(Qt::TabFocusReason);
    // The refusal's message comes once the focus change is done.
    QCoreApplication::processEvents();
  }
  // The field refused its payroll: one message in the agent's words, the focus and the
  // text kept.
  void expectRefused(QLineEdit* edit, const QString& typed) {
    EXPECT_EQ(interaction->texts(), QStringList{kTooLarge});
    EXPECT_EQ(QApplication::focusWidget(), edit) << edit->objectName().toStdString();
    EXPECT_EQ(edit->text(), typed);
    interaction->messages.clear();
  }
};

TEST_F(ProgramPayroll, TheClassWindowsGroupsRefuseAPayrollBeyondTheLargestAndTakeTheLargest) {
  start();
  TfrmTessaronDetail& w = *window().ActiveQuoteWindow();
  modals.answer(QStringLiteral("frmClassList"), [&](QDialog& d) {
    auto& list = static_cast<TfrmClassList&>(d);
    TTessaronQuote& quote = *list.Quote();
    struct Group {
      TTessaronClass* item;
      QLineEdit* payroll;
      QLineEdit* employees;
    };
    std::vector<Group> groups = {{quote.GetClericalClass(), list.txtClericalPayroll, list.txtClericalEmp},
                                 {quote.GetSalesClass(), list.txtSalesPayroll, list.txtSalesEmp}};
    if (!quote.HasNoDriversClass())
      groups.push_back({quote.GetDriversClass(), list.txtDriversPayroll, list.txtDriversEmp});
    for (const Group& g : groups) {
      SCOPED_TRACE(g.payroll->objectName().toStdString());
      for (const QString& typed : {QStringLiteral("3000000000"), QStringLiteral("-3000000000")}) {
        typeAndLeave(g.payroll, typed, list.lstAvailable);
        expectRefused(g.payroll, typed);
        EXPECT_FALSE(quote.HasClass(*g.item));
        // Calculate pressed by its key while the field still holds it: refused too.
        list.btnCalculate->click();
        expectRefused(g.payroll, typed);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(quote.HasClass(*g.item));
      }
      typeAndLeave(g.payroll, g.payroll == list.txtClericalPayroll ? QStringLiteral("2147483647")
                                                                   : QStringLiteral("45000"),
                   list.lstAvailable);
      typeAndLeave(g.employees, QStringLiteral("3"), list.lstAvailable);
      EXPECT_TRUE(quote.HasClass(*g.item));
    }
    EXPECT_EQ(quote.GetClericalClass()->GetPayroll(), kLargest);
    expectColumnWhole(*list.lstActive, 1);
    expectColumnWhole(*list.lstActive, 3);
    list.btnCalculate->click();
  });
  w.btnAdd->click();
  EXPECT_EQ(w.Quote()->GetClericalClass()->GetPayroll(), kLargest);
  // Taken as typed, the payroll rates beyond the plan's maximum premium, and the agent is
  // told so.
  EXPECT_EQ(interaction->texts(), QStringList{kPremiumTooLarge});
  expectColumnWhole(*w.lstClasses, 2);
  expectColumnWhole(*w.lstClasses, 4);
}

TEST_F(ProgramPayroll, EditClassificationRefusesAPayrollBeyondTheLargestAndTakesTheLargest) {
  start();
  TfrmTessaronDetail& w = *window().ActiveQuoteWindow();
  modals.answer(QStringLiteral("frmClassList"), [&](QDialog& d) {
    auto& list = static_cast<TfrmClassList&>(d);
    modals.answer(QStringLiteral("frmEditClass"), [&](QDialog& e) {
      auto* payroll = e.findChild<QLineEdit*>(QStringLiteral("txtPayroll"));
      auto* employees = e.findChild<QLineEdit*>(QStringLiteral("txtEmployees"));
      auto* close = e.findChild<QPushButton*>(QStringLiteral("btnClose"));
      ASSERT_TRUE(payroll && employees && close);
      for (const QString& typed : {QStringLiteral("3000000000"), QStringLiteral("-3000000000")}) {
        typeAndLeave(payroll, typed, employees);
        expectRefused(payroll, typed);
        // Close pressed by its key while the field still holds it: refused too.
        close->click();
        expectRefused(payroll, typed);
        EXPECT_TRUE(e.isVisible());
      }
      typeAndLeave(payroll, QStringLiteral("2147483647"), employees);
      typeAndLeave(employees, QStringLiteral("4"), close);
      close->click();
    });
    EXPECT_TRUE(list.SearchClasses(QStringLiteral("5403")));
    list.FillLists();
    expectColumnWhole(*list.lstActive, 1);
    expectColumnWhole(*list.lstActive, 3);
    list.btnCalculate->click();
  });
  w.btnAdd->click();
  TTessaronClass* carpentry = w.Quote()->FindAvailableClass(QStringLiteral("5403"), QString());
  ASSERT_NE(carpentry, nullptr);
  EXPECT_TRUE(w.Quote()->HasClass(*carpentry));
  EXPECT_EQ(carpentry->GetPayroll(), kLargest);
  EXPECT_EQ(carpentry->Employees, 4);
  expectColumnWhole(*w.lstClasses, 2);
  expectColumnWhole(*w.lstClasses, 4);
  EXPECT_EQ(interaction->texts(), QStringList{kPremiumTooLarge});
}

}  // namespace
