// The class-code window: the standard-class groups, the search, Calculate with its
// employee question, delete, Enter in a list, and what Cancel puts back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <QFile>

#include "ClassWindowFixture.h"
#include "RateBookSource.h"
#include "RateBookWriter.h"
#include "controls/CurrencyEdit.h"
#include "controls/ListViewSorted.h"
#include "controls/TVKListViewTypeSearch.h"
#include "rating/ClassListUtils.h"
#include "workspace/ui/ClassList.h"

namespace {

// The tests call show, which queues an answer for the class-code window and opens that window on
// the fixture's quote. The answer runs while the window is open: it moves focus, clicks and sends
// keys, checks the quote's classes between steps, and finally closes the window. Windows opened
// from there, such as frmEditClass, take their answers from the same script, so those are queued
// before show. Once show has returned, the tests check what stayed on the quote and which messages
// and questions were recorded.
class ClassListWindow : public ClassWindowFixture {
 protected:
  // Shows the window on the quote; the answer works it and closes it.
  bool show(ModalScript::Answer answer) {
    // Queued first, because ShowClassList returns only after the window has closed.
    modals.answer(QStringLiteral("frmClassList"), std::move(answer));
    return ShowClassList(window, quote());
  }
  // The cast is unchecked, so this may be used only on the dialog handed to a frmClassList answer.
  static TfrmClassList& form(QDialog& d) { return static_cast<TfrmClassList&>(d); }
  static void leave(QWidget* from, QWidget* to) {
    from->setFocus();
    to->setFocus();
  }
  // Types the text into the edit and leaves it for the available list.
  static void typeAndLeave(TfrmClassList& w, QLineEdit* edit, const QString& text) {
    // The edit must hold the focus before the list takes it: the window collects a value, or
    // starts a search, when an edit is left, and text set in code alone would not reach the quote.
    edit->setFocus();
    ModalScript::setText(w, edit->objectName(), text);
    w.lstAvailable->setFocus();
  }
  // Serves as the answer for frmEditClass. Closing with btnClose is what hands both values to the
  // class being edited.
  static void enterValues(QDialog& d, const char* payroll, const char* employees) {
    ModalScript::setText(d, QStringLiteral("txtPayroll"), QLatin1String(payroll));
    ModalScript::setText(d, QStringLiteral("txtEmployees"), QLatin1String(employees));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  }
  static QStringList activeCaptions(TfrmClassList& w) {
    QStringList out;
    for (int i = 0; i < w.lstActive->topLevelItemCount(); ++i) out << w.lstActive->topLevelItem(i)->text(0);
    return out;
  }
  // Outlives the showing, so DeletedClasses can still be checked after show has returned.
  TfrmClassList window{nullptr};
};

// Payroll and the "If Any" box decide together whether a class is on the quote: a class at 0 is on
// only while its box is checked. Each group goes through the same states, and each step starts
// from the state the last one left.
TEST_F(ClassListWindow, StandardGroupsFollowIfAnyAndTheirPayroll) {
  // A plan without drivers hides the third group, so the loop below needs one that has them.
  ASSERT_FALSE(quote().HasNoDriversClass());
  show([&](QDialog& d) {
    TfrmClassList& w = form(d);
    struct G {
      QCheckBox* box;
      TCurrencyEdit* payroll;
      QLineEdit* employees;
      TTessaronClass* item;
    } groups[] = {{w.chkClericalIfAny, w.txtClericalPayroll, w.txtClericalEmp, quote().GetClericalClass()},
                  {w.chkSalesIfAny, w.txtSalesPayroll, w.txtSalesEmp, quote().GetSalesClass()},
                  {w.chkDriversIfAny, w.txtDriversPayroll, w.txtDriversEmp, quote().GetDriversClass()}};
    // The trace names the payroll edit, since a failure inside the loop would not otherwise tell
    // which group it came from.
    for (const G& g : groups) {
      SCOPED_TRACE(g.payroll->objectName().toStdString());
      g.box->click();  // edits at 0: checked, on the quote as "If Any"
      EXPECT_TRUE(g.box->isChecked());
      ASSERT_TRUE(quote().HasClass(*g.item));
      EXPECT_EQ(g.item->GetPayrollText(), QStringLiteral("If Any"));
      EXPECT_TRUE(activeCaptions(w).contains(g.item->GetDisplayPhrase()));

      typeAndLeave(w, g.payroll, QStringLiteral("5000"));  // typing unchecks; leaving keeps it on
      EXPECT_FALSE(g.box->isChecked());
      EXPECT_TRUE(quote().HasClass(*g.item));
      EXPECT_EQ(g.item->GetPayroll(), 5000);

      // The box was cleared by typing 5000, so this click checks it again and must drop the 5000
      // as well.
      g.box->click();  // after a payroll: zeros, still checked, still on at 0
      EXPECT_TRUE(g.box->isChecked());
      EXPECT_EQ(g.payroll->Value(), 0);
      EXPECT_EQ(g.employees->text().trimmed(), QStringLiteral("0"));
      EXPECT_TRUE(quote().HasClass(*g.item));
      EXPECT_EQ(g.item->GetPayroll(), 0);

      // With payroll 0 and the box cleared, nothing keeps the class on the quote.
      g.box->click();  // unchecked at 0: off on the next collection
      EXPECT_FALSE(quote().HasClass(*g.item));

      // The class is off at this point. Leaving the edit at 5000 counted as a payroll, but leaving
      // it at -700 must not bring the class on.
      typeAndLeave(w, g.payroll, QStringLiteral("-700"));  // a negative payroll takes it off
      EXPECT_FALSE(quote().HasClass(*g.item));
    }
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
}

TEST_F(ClassListWindow, HidesTheDriversGroupOfAPlanWithoutDrivers) {
  // The session goes before its plan table is rewritten; open then starts again on the changed
  // table.
  session.reset();
  QFile source(QStringLiteral(KELVOR_RATEBOOK_SOURCE "/WCPLAN.csv"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(source.readAll());
  // Guards the replacement: without this text it would change nothing, and the test would run on a
  // plan that still has drivers.
  ASSERT_TRUE(text.contains(QStringLiteral(",7380,")));
  // Empties the field but keeps both commas, so the later columns do not shift: "a,7380,b" becomes
  // "a,,b".
  text.replace(QStringLiteral(",7380,"), QStringLiteral(",,"));
  ratebook::writeTable(ratebook::parseTableSource(QStringLiteral("WCPLAN.csv"), text), folder.dataFolder());
  open(QStringLiteral("MA"));
  ASSERT_TRUE(quote().HasNoDriversClass());
  show([&](QDialog& d) {
    TfrmClassList& w = form(d);
    EXPECT_FALSE(w.pnlDrivers->isVisible());
    // Hidden edits still accept text set in code, so Calculate meets filled drivers values that
    // belong to no class.
    typeAndLeave(w, w.txtDriversPayroll, QStringLiteral("8000"));
    typeAndLeave(w, w.txtDriversEmp, QStringLiteral("2"));
    w.btnCalculate->click();
  });
  EXPECT_EQ(quote().GetActiveClasses().Count(), 0);  // the drivers edits reach no class
}

// The number of matches decides what a search does: 9999 has none and gives a message, 5403 has
// one and goes straight to its entry, 8810 has two and opens the search window first.
TEST_F(ClassListWindow, SearchesByCode) {
  // A user class shares its parent's code: two matches.
  quote().AddUserClass(MakeUserSubClass(available(QStringLiteral("8810")), QStringLiteral("Night clerks")));
  // Answers for one window are used in the order queued, so 40000 goes to 5403 and the 9000 queued
  // below goes to the night clerks.
  modals.answer(QStringLiteral("frmEditClass"), [](QDialog& d) { enterValues(d, "40000", "2"); });  // one match
  modals.answer(QStringLiteral("frmSearch"), [](QDialog& d) {
    auto* list = ModalScript::child<TTVKListViewTypeSearch>(d, QStringLiteral("lstClasses"));
    ASSERT_EQ(list->Items().Count(), 2);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_TRUE(list->Items().Text(1).startsWith(QStringLiteral("NIGHT CLERKS*\t")));
    // Clearing the row makes the first OK fail with a message. The window stays open, so the
    // second OK can take row 1, the user class.
    list->SetItemIndex(-1);
    ModalScript::clickButton(d, QStringLiteral("btnOK"));  // refused: no row
    list->SetItemIndex(1);
    ModalScript::clickButton(d, QStringLiteral("btnOK"));
  });
  modals.answer(QStringLiteral("frmEditClass"), [](QDialog& d) { enterValues(d, "9000", "1"); });
  TTessaronClass* nightClerks = nullptr;
  show([&](QDialog& d) {
    TfrmClassList& w = form(d);
    typeAndLeave(w, w.txtSearch, QStringLiteral("9999"));
    EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("No Classifications found for 9999")});
    EXPECT_TRUE(w.txtSearch->text().trimmed().isEmpty());
    // The emptied search edit gets the focus back, ready for another code.
    EXPECT_EQ(d.focusWidget(), w.txtSearch);

    typeAndLeave(w, w.txtSearch, QStringLiteral("5403"));
    EXPECT_EQ(available(QStringLiteral("5403")).GetPayroll(), 40000);
    EXPECT_TRUE(quote().HasClass(available(QStringLiteral("5403"))));

    typeAndLeave(w, w.txtSearch, QStringLiteral("8810"));
    // Only one user class was added, so this finds the night clerks. The quote keeps ownership;
    // the pointer is merely borrowed.
    for (const auto& item : *quote().AvailableClasses())
      if (item->IsUserSubClass()) nightClerks = item.get();
    ASSERT_NE(nightClerks, nullptr);
    EXPECT_TRUE(quote().HasClass(*nightClerks));
    EXPECT_EQ(nightClerks->GetPayroll(), 9000);
    EXPECT_TRUE(activeCaptions(w).contains(QStringLiteral("NIGHT CLERKS*")));

    // Leaving the search for Cancel does not search.
    w.txtSearch->setFocus();
    ModalScript::setText(w, QStringLiteral("txtSearch"), QStringLiteral("9999"));
    w.btnCancel->setFocus();
    EXPECT_EQ(interaction.texts().size(), 2);  // the 9999 message and the search window's refusal
    w.btnCalculate->click();
  });
  EXPECT_EQ(interaction.texts().last(), QStringLiteral("Please choose a class from the list"));
}

TEST_F(ClassListWindow, CalculateAsksForMissingEmployees) {
  // One answer for each of the three Calculate clicks, in order.
  interaction.yesNoCancelAnswers = {TQuestionAnswer::No, TQuestionAnswer::Cancel, TQuestionAnswer::Yes};
  const bool accepted = show([&](QDialog& d) {
    TfrmClassList& w = form(d);
    // Sales is entered before clerical, yet after No the focus goes to the clerical employees, so
    // the order of typing does not decide it.
    typeAndLeave(w, w.txtSalesPayroll, QStringLiteral("3000"));
    typeAndLeave(w, w.txtClericalPayroll, QStringLiteral("5000"));
    w.btnCalculate->click();  // No: the clerical employees take the focus
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), w.txtClericalEmp);
    w.btnCalculate->click();  // Cancel: nothing more
    EXPECT_TRUE(d.isVisible());
    // Cancel must not have filled in the default of 1.
    EXPECT_TRUE(w.txtClericalEmp->text().trimmed().isEmpty() || w.txtClericalEmp->text().trimmed() == "0");
    w.btnCalculate->click();  // Yes: one employee each, and OK
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_TRUE(accepted);
  // One question per click, although two classes lack employees.
  EXPECT_EQ(interaction.questions.size(), 3);
  EXPECT_EQ(interaction.questions.front(), QStringLiteral("You haven't entered the number of employees for one or "
                                                          "more of the classes.  Default to 1 employee?"));
  EXPECT_EQ(quote().GetClericalClass()->Employees, 1);
  EXPECT_EQ(quote().GetSalesClass()->Employees, 1);
  EXPECT_TRUE(quote().HasClass(*quote().GetSalesClass()));
}

TEST_F(ClassListWindow, DeletesWithoutAQuestionAndTakesEnterInAListAsADoubleClick) {
  TTessaronClass& carpentry = available(QStringLiteral("5403"));
  // The first entry answers Enter in the available list, the second Enter in the active list.
  modals.answer(QStringLiteral("frmEditClass"), [](QDialog& d) { enterValues(d, "20000", "2"); });
  modals.answer(QStringLiteral("frmEditClass"), [](QDialog& d) { enterValues(d, "25000", "3"); });
  show([&](QDialog& d) {
    TfrmClassList& w = form(d);
    w.btnDelete->click();  // nothing selected: nothing happens
    // Column 1 holds the class code. The row must be current before the key is sent, as Enter
    // works on the current row.
    for (int i = 0; i < w.lstAvailable->topLevelItemCount(); ++i)
      if (w.lstAvailable->topLevelItem(i)->text(1) == QStringLiteral("5403"))
        w.lstAvailable->setCurrentItem(w.lstAvailable->topLevelItem(i));
    w.lstAvailable->setFocus();
    sendKey(w.lstAvailable, Qt::Key_Return);
    EXPECT_TRUE(quote().HasClass(carpentry));
    w.lstActive->setFocus();  // the first row is selected on entering
    sendKey(w.lstActive, Qt::Key_Return);
    EXPECT_EQ(carpentry.GetPayroll(), 25000);
    w.lstActive->setCurrentItem(w.lstActive->topLevelItem(0));  // the refilled list has no selection
    w.btnDelete->click();
    EXPECT_FALSE(quote().HasClass(carpentry));
    EXPECT_EQ(carpentry.GetPayroll(), 0);  // removed through the quote: no payroll left behind
    EXPECT_EQ(carpentry.Employees, 0);
    EXPECT_EQ(w.lstActive->topLevelItemCount(), 0);
    // With the payroll cleared along with the class, Calculate finds no missing employees to ask
    // about.
    w.btnCalculate->click();
  });
  EXPECT_TRUE(interaction.questions.isEmpty());
}

// Starts with carpentry at 10000 and 2 and the night clerks at 1234 and 1, changes all there is
// through the window, then rejects it.
TEST_F(ClassListWindow, CancelPutsBackClassesPayrollAndEmployees) {
  TTessaronClass& carpentry = available(QStringLiteral("5403"));
  carpentry.SetPayroll(10000);
  carpentry.SetEmployees(2);
  quote().AddClass(carpentry);
  TTessaronClass& crew =
      quote().AddUserClass(MakeUserSubClass(available(QStringLiteral("8810")), QStringLiteral("Night clerks")));
  crew.SetPayroll(1234);
  crew.SetEmployees(1);
  quote().AddClass(crew);
  // Answers the question asked before the user class is deleted.
  interaction.answers = {true};
  modals.answer(QStringLiteral("frmEditClass"), [](QDialog& d) { enterValues(d, "77000", "9"); });
  // The delete click leaves the user-class window open, so the next queued click acts on the same
  // showing and closes it.
  modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnDeleteSubClass"));
  modals.click(QStringLiteral("frmUserClasses"), QStringLiteral("btnClose"));
  const bool accepted = show([&](QDialog& d) {
    TfrmClassList& w = form(d);
    w.lstActive->setFocus();
    sendKey(w.lstActive, Qt::Key_Return);  // carpentry's entry: 77000 and 9
    typeAndLeave(w, w.txtClericalPayroll, QStringLiteral("5000"));
    typeAndLeave(w, w.txtClericalEmp, QStringLiteral("4"));
    w.btnUserClasses->click();  // the night clerks deleted
    EXPECT_FALSE(quote().HasClass(crew));
    // The deleted class is held here until the showing ends, which keeps the crew reference usable
    // in the check above. After show has returned, crew must not be touched.
    EXPECT_EQ(window.DeletedClasses.size(), 1u);
    d.reject();  // Escape or Cancel
  });
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(quote().HasClass(carpentry));
  EXPECT_EQ(carpentry.GetPayroll(), 10000);
  EXPECT_EQ(carpentry.Employees, 2);
  EXPECT_FALSE(quote().HasClass(*quote().GetClericalClass()));
  EXPECT_EQ(quote().GetClericalClass()->GetPayroll(), 0);
  // The one left is carpentry: clerical came on during the showing and is taken off again.
  EXPECT_EQ(quote().GetActiveClasses().Count(), 1);  // the deleted class is not put back
  EXPECT_TRUE(window.DeletedClasses.empty());       // and was freed after the showing
}

}  // namespace
