// Every text of the running program's windows shows whole at the default font: the main
// window with its quote, the quote windows of each state with the class window and the
// dialogs they open, and the dialogs the main window opens, each opened by its command.
#include <gtest/gtest.h>

#include <QLayout>
#include <QScrollArea>
#include <QTreeWidget>

#include "RunningProgram.h"
#include "WholeText.h"
#include "WholeTextWalk.h"
#include "rating/TessaronQuote.h"
#include "workspace/ClassList.h"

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
    QCoreApplication::processEvents();
    walk.quoteWindow(w, true);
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
