// Every text of the running program's windows shows whole at the default font: the main
// window with its quote, the quote windows of each state with the class window and the
// dialogs they open, and the dialogs the main window opens, each opened by its command.
#include <gtest/gtest.h>

#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QTreeWidget>

#include "RunningProgram.h"
#include "WholeText.h"
#include "WholeTextWalk.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/ClassList.h"
#include "workspace/ui/frmLoadCust.h"

namespace {

class ProgramWholeText : public RunningProgram {
 protected:
  void inspect(const QString& dialog) { walk.inspect(dialog); }

  whole_text::Walk walk{modals};
  QStringList& cut = walk.cut;
};

TEST_F(ProgramWholeText, QuoteWindowsTheClassWindowAndTheQuoteDialogs) {
  start();
  window().resize(1280, 1000);
  for (const QString& state : {QStringLiteral("MA"), QStringLiteral("NJ")}) {
    SCOPED_TRACE(state.toStdString());
    TfrmTessaronDetail& w = quoteWithClassesIn(state);
    ASSERT_EQ(w.Quote()->StateAbbrev(), state);
    // New Jersey's employer registration number, every digit of it.
    if (auto* ern = w.findChild<QLineEdit*>(QStringLiteral("txtNJERN"))) ern->setText(QStringLiteral("123456789012"));
    QCoreApplication::processEvents();
    walk.quoteWindow(w, true);
  }
  EXPECT_EQ(window().findChild<QLineEdit*>(QStringLiteral("txtNJERN"))->displayText(), QStringLiteral("123-456-789/012"));
  // Each dialog once per state; the class window and the customer twice, with the entries.
  const std::pair<const char*, int> showings[] = {{"frmEffectiveDate", 2}, {"frmClassList", 4}, {"frmCustInfo", 4},
                                                  {"frmPremiumDetail", 2}, {"frmClassInfo", 2}, {"frmPrintType", 2}};
  for (const auto& [dialog, times] : showings) EXPECT_EQ(modals.shown.count(QString::fromLatin1(dialog)), times) << dialog;
  EXPECT_EQ(cut, QStringList()) << cut.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgramWholeText, TheMainWindowAndItsDialogs) {
  start();
  window().resize(1280, 1000);
  QCoreApplication::processEvents();
  ASSERT_EQ(quoteWindows(), 1) << "the start-up quote";
  cut << whole_text::cutTexts(window());

  inspect(QStringLiteral("frmStateList"));
  window().mnuChooseState->trigger();
  inspect(QStringLiteral("frmAgencyProfile"));
  window().mnuAgencyProfile->trigger();
  inspect(QStringLiteral("frmAbout"));
  window().mnuAbout->trigger();
  EXPECT_EQ(modals.shown, (QStringList{QStringLiteral("frmStateList"), QStringLiteral("frmAgencyProfile"),
                                       QStringLiteral("frmAbout")}));
  EXPECT_EQ(cut, QStringList()) << cut.join(QLatin1Char('\n')).toStdString();
}

// A stored quote's row in "Load Quotation" keeps its dates: two quotes of one customer tell
// apart even where the row is too narrow for the whole text.
TEST_F(ProgramWholeText, LoadQuotationRowsKeepTheirDates) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  const QString company = QStringLiteral("Harbor Machine Works Inc");
  modals.answer(QStringLiteral("frmCustInfo"), [&](QDialog& d) {
    ModalScript::setChecked(d, QStringLiteral("chkSame"), true);
    ModalScript::setText(d, QStringLiteral("txtCompany"), company);
    ModalScript::setText(d, QStringLiteral("txtStreet"), QStringLiteral("12 Wharf Street"));
    ModalScript::setText(d, QStringLiteral("txtCity"), QStringLiteral("Gloucester"));
    ModalScript::setText(d, QStringLiteral("txtZip"), QStringLiteral("01930"));
    ModalScript::clickButton(d, QStringLiteral("btnDone"));
  });
  w.btnCustomer->click();
  window().mnuSaveQuote->trigger();
  ASSERT_GT(w.Quote()->QuoteID(), 0);

  modals.answer(QStringLiteral("frmLoadCust"), [&](QDialog& d) {
    auto& tree = static_cast<TfrmLoadCust&>(d);
    QTreeWidgetItem* customer = nullptr;
    for (int i = 0; i < tree.CustTree->topLevelItemCount(); ++i)
      if (tree.CustTree->topLevelItem(i)->text(0) == company) customer = tree.CustTree->topLevelItem(i);
    ASSERT_NE(customer, nullptr);
    customer->setExpanded(true);
    ASSERT_EQ(customer->childCount(), 1);
    QTreeWidgetItem* quote = customer->child(0);
    const QString whole = quote->text(0);
    ASSERT_TRUE(whole.startsWith(company + QStringLiteral(" [12 Wharf Street Gloucester, MA 01930]  ("))) << whole.toStdString();
    const QString dates = whole.mid(whole.lastIndexOf(QStringLiteral("  (")));
    // As the window opens, and at its least width: the dates whole, the row within its room.
    for (int width : {d.width(), d.minimumSizeHint().width()}) {
      SCOPED_TRACE(width);
      d.resize(width, d.height());
      QCoreApplication::processEvents();
      const QString shown = tree.ShownText(quote);
      EXPECT_TRUE(shown.endsWith(dates)) << shown.toStdString();
      EXPECT_LE(tree.CustTree->fontMetrics().horizontalAdvance(shown), tree.CustTree->visualItemRect(quote).width());
      if (shown != whole) {
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
      }
    }
    EXPECT_NE(tree.ShownText(quote), whole) << "the least width shortens the address";
    ModalScript::clickButton(d, QStringLiteral("btnCancel"));
  });
  window().mnuOpenQuote->trigger();
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
