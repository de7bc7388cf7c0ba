// The class window in the running program, started as main starts it: its "If Any" boxes
// show what the quote holds each time it opens (a box checked in a cancelled showing, or
// for a class since deleted in the quote window, puts no class back), and Escape in the
// search box searches nothing and closes the window as Cancel does. Each sequence ends
// with the quote's classes and a total equal to rate-quote's for them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "RateQuoteTotal.h"
#include "QStringPrinter.h"
#include "RunningProgram.h"
#include "controls/ListViewSorted.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/ClassList.h"

namespace {

class ProgramClassWindow : public RunningProgram {
 protected:
  static TfrmClassList& form(QDialog& d) { return static_cast<TfrmClassList&>(d); }
  static std::vector<QCheckBox*> boxes(TfrmClassList& w) {
    return {w.chkClericalIfAny, w.chkSalesIfAny, w.chkDriversIfAny};
  }
  // Code and payroll of each class on the quote, in list order.
  static QStringList classes(TTessaronQuote& quote) {
    QStringList out;
    TActiveClassList& active = quote.GetActiveClasses();
    for (int i = 0; i < active.Count(); ++i)
      out << active[i]->Code.trimmed() + QLatin1Char('=') + QString::number(active[i]->GetPayroll());
    return out;
  }
  // The window's total is rate-quote's for the classes the quote holds.
  void expectRateQuoteTotal(TfrmTessaronDetail& w) {
    const std::optional<qint32> expected = RateQuoteTotal(folder.dataFolder(), *w.Quote());
    EXPECT_EQ(ShownTotal(w.txtTotalPremium->text()), expected);
    if (expected) {
      EXPECT_EQ(w.Quote()->Amounts().TotalPremium, *expected);
    }
  }
  // In the open class window: the code searched for, its payroll dialog answered.
  void addBySearch(TfrmClassList& w, const QString& code, const QString& payroll, const QString& employees) {
    modals.answer(QStringLiteral("frmEditClass"), [payroll, employees](QDialog& e) {
      ModalScript::setText(e, QStringLiteral("txtPayroll"), payroll);
      ModalScript::setText(e, QStringLiteral("txtEmployees"), employees);
      ModalScript::clickButton(e, QStringLiteral("btnClose"));
    });
    EXPECT_TRUE(w.SearchClasses(code));
    w.FillLists();
  }
};

TEST_F(ProgramClassWindow, AnIfAnyBoxCheckedInACancelledShowingPutsNoClassBack) {
  start();
  TfrmTessaronDetail* w = window().ActiveQuoteWindow();
  ASSERT_NE(w, nullptr);
  TTessaronClass* clerical = nullptr;
  modals.answer(QStringLiteral("frmClassList"), [&](QDialog& d) {
    TfrmClassList& list = form(d);
    clerical = list.Quote()->GetClericalClass();
    list.chkClericalIfAny->click();
    EXPECT_TRUE(list.Quote()->HasClass(*clerical));
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  w->btnAdd->click();
  ASSERT_NE(clerical, nullptr);
  EXPECT_EQ(classes(*w->Quote()), QStringList());
  EXPECT_EQ(w->txtTotalPremium->text(), QStringLiteral("N/A"));

  // Shown again: no box is checked and nothing is chosen; Calculate adds no class.
  modals.answer(QStringLiteral("frmClassList"), [&](QDialog& d) {
    TfrmClassList& list = form(d);
    for (QCheckBox* box : boxes(list)) EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(list.lstActive->topLevelItemCount(), 0);
    list.btnCalculate->click();
  });
  w->btnAdd->click();
  EXPECT_EQ(classes(*w->Quote()), QStringList());
  EXPECT_EQ(w->txtTotalPremium->text(), QStringLiteral("N/A"));

  // A class put on then stands alone.
  modals.answer(QStringLiteral("frmClassList"), [&](QDialog& d) {
    TfrmClassList& list = form(d);
    EXPECT_FALSE(list.chkClericalIfAny->isChecked());
    addBySearch(list, QStringLiteral("5403"), QStringLiteral("250000"), QStringLiteral("10"));
    list.btnCalculate->click();
  });
  w->btnAdd->click();
  EXPECT_EQ(classes(*w->Quote()), QStringList{QStringLiteral("5403=250000")});
  EXPECT_FALSE(w->Quote()->HasClass(*clerical));
  expectRateQuoteTotal(*w);
}

TEST_F(ProgramClassWindow, AnIfAnyClassDeletedInTheQuoteWindowStaysOff) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses({{QStringLiteral("5403"), 250000, 10}});
  TTessaronClass* clerical = w.Quote()->GetClericalClass();
  ASSERT_NE(clerical, nullptr);
  modals.answer(QStringLiteral("frmClassList"), [](QDialog& d) {
    TfrmClassList& list = form(d);
    list.chkClericalIfAny->click();
    list.btnCalculate->click();
  });
  w.btnAdd->click();
  ASSERT_TRUE(w.Quote()->HasClass(*clerical));
  EXPECT_EQ(clerical->GetPayrollText(), QStringLiteral("If Any"));
  expectRateQuoteTotal(w);

  // Delete Class on its row, answered Yes.
  for (int i = 0; i < w.lstClasses->topLevelItemCount(); ++i)
    if (w.lstClasses->topLevelItem(i)->text(1).trimmed() == clerical->Code.trimmed())
      w.lstClasses->setCurrentItem(w.lstClasses->topLevelItem(i));
  interaction->answers = {true};
  w.btnDelete->click();
  ASSERT_FALSE(w.Quote()->HasClass(*clerical));

  // The box no longer says "If Any"; Calculate leaves the class off.
  modals.answer(QStringLiteral("frmClassList"), [](QDialog& d) {
    TfrmClassList& list = form(d);
    for (QCheckBox* box : boxes(list)) EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    list.btnCalculate->click();
  });
  w.btnAdd->click();
  EXPECT_EQ(classes(*w.Quote()), QStringList{QStringLiteral("5403=250000")});
  expectRateQuoteTotal(w);
  EXPECT_EQ(interaction->questions.size(), 1) << interaction->questions.join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgramClassWindow, EscapeInTheSearchBoxSearchesNothingAndClosesTheWindowAsCancel) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  window().mnuSaveQuote->trigger();
  const QStringList before = classes(*w.Quote());
  const QString total = w.txtTotalPremium->text();
  ASSERT_EQ(w.Quote()->Modified(), 0);
  const qsizetype shown = modals.shown.size();

  modals.answer(QStringLiteral("frmClassList"), [](QDialog& d) {
    TfrmClassList& list = form(d);
    list.txtSearch->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(list.txtSearch, QStringLiteral("3632"));
    QTest::keyClick(list.txtSearch, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
  });
  w.btnAdd->click();
  // No payroll dialog opened (an unanswered one fails the test by itself).
  EXPECT_EQ(modals.shown.mid(shown), QStringList{QStringLiteral("frmClassList")});
  EXPECT_EQ(classes(*w.Quote()), before);
  EXPECT_EQ(w.txtTotalPremium->text(), total);
  EXPECT_EQ(w.Quote()->Modified(), 0);
  expectRateQuoteTotal(w);
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
