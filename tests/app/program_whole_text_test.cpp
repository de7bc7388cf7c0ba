// Every text of the running program's windows shows whole at the default font: the main
// window with its quote, the quote windows of each state with the class window and the
// dialogs they open, and the dialogs the main window opens, each opened by its command.
#include <gtest/gtest.h>

#include <QLayout>
#include <QScrollArea>
#include <QTreeWidget>

#include "RunningProgram.h"
#include "WholeText.h"
#include "rating/TessaronQuote.h"
#include "workspace/ClassList.h"

namespace {

class ProgramWholeText : public RunningProgram {
 protected:
  // Answers the next showing of the dialog: its cut texts are kept, then it is cancelled.
  void inspect(const QString& dialog) {
    modals.answer(dialog, [this](QDialog& d) {
      if (d.layout()) d.layout()->activate();
      cut << whole_text::cutTexts(d);
      d.reject();
    });
  }

  QStringList cut;
};

TEST_F(ProgramWholeText, QuoteWindowsTheClassWindowAndTheQuoteDialogs) {
  start();
  window().resize(1280, 1000);
  for (const QString state : {QStringLiteral("MA"), QStringLiteral("NJ")}) {
    SCOPED_TRACE(state.toStdString());
    if (state != QLatin1String("MA")) {
      activeState(state);
      window().mnuNewQuote->trigger();
    }
    TfrmTessaronDetail& w = quoteWithClasses();
    ASSERT_EQ(w.Quote()->StateAbbrev, state);
    QCoreApplication::processEvents();
    cut << whole_text::cutTexts(w);
    // The inputs take the height they need; the class list takes the rest of the window.
    auto* inputs = qobject_cast<QScrollArea*>(w.pnlAdjustment->parentWidget()->parentWidget());
    ASSERT_NE(inputs, nullptr);
    EXPECT_LE(inputs->height(), w.pnlAdjustment->minimumHeight() + 20);
    EXPECT_GE(inputs->height(), w.pnlAdjustment->minimumHeight());
    EXPECT_GT(w.lstClasses->height(), w.height() / 3);

    inspect(QStringLiteral("frmEffectiveDate"));
    w.btnChangeDate->click();
    modals.answer(QStringLiteral("frmClassList"), [this](QDialog& d) {
      d.layout()->activate();
      cut << whole_text::cutTexts(d);
      // Each list shows a good number of rows, not a handful.
      auto& classes = static_cast<TfrmClassList&>(d);
      for (QTreeWidget* list : {static_cast<QTreeWidget*>(classes.lstAvailable), static_cast<QTreeWidget*>(classes.lstActive)}) {
        ASSERT_GT(list->topLevelItemCount(), 0) << list->objectName().toStdString();
        const int rowHeight = list->visualItemRect(list->topLevelItem(0)).height();
        EXPECT_GE(list->viewport()->height() / rowHeight, 8) << list->objectName().toStdString();
      }
      d.reject();
    });
    w.btnAdd->click();
    inspect(QStringLiteral("frmCustInfo"));
    w.btnCustomer->click();
    inspect(QStringLiteral("frmPremiumDetail"));
    w.btnViewDetail->click();
    inspect(QStringLiteral("frmPrintType"));
    w.btnPrint->click();
    if (w.btnDeviate->isVisible()) {
      inspect(QStringLiteral("frmDeviate"));
      w.btnDeviate->click();
    }
    if (w.btnDownPay->isVisible()) {
      inspect(QStringLiteral("frmDownPay"));
      w.btnDownPay->click();
    }
  }
  // Each dialog once per state; the class window and the customer twice, with the entries.
  const std::pair<const char*, int> showings[] = {{"frmEffectiveDate", 2}, {"frmClassList", 4}, {"frmCustInfo", 4},
                                                  {"frmPremiumDetail", 2}, {"frmPrintType", 2}};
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

}  // namespace
