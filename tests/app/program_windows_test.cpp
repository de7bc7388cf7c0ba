// The quote windows in the running program, started as main starts it: the quote window's
// Close goes the way of its frame's close box, a stored quote opened again comes forward
// instead of opening twice, the menu follows the active quote's plan, every tool button
// is greyed with its menu item, and Help › About names the program its captions name.
#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>

#include "NoDesktopOpener.h"
#include "RunningProgram.h"
#include "ScriptedDesktopOpener.h"
#include "rating/CustLOBInfo.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/frmAbout.h"
#include "workspace/ui/frmLoadCust.h"

namespace {

using ProgramWindows = RunningProgram;

const QString kOpenWindows = QStringLiteral("Cannot Perform Function With Open Windows");
const QString kPackQuestion = QStringLiteral("Be Sure all other users have exited before continuing.  Proceed?");

TEST_F(ProgramWindows, CloseAsksToSaveAndTakesTheWholeWindowAway) {
  start();
  TfrmTessaronDetail& w = quoteWithClasses();
  ASSERT_EQ(quoteWindows(), 1);
  ASSERT_TRUE(window().windowTitle().contains(QStringLiteral("Pier Cafe"))) << window().windowTitle().toStdString();

  // Cancel keeps the window.
  w.btnClose->click();
  EXPECT_EQ(interaction->questions, QStringList{QStringLiteral("Do you wish to save this quote?")});
  EXPECT_EQ(quoteWindows(), 1);
  ASSERT_NE(window().GetActiveQuote(), nullptr);

  interaction->yesNoCancelAnswers = {TQuestionAnswer::No};
  w.btnClose->click();
  EXPECT_EQ(quoteWindows(), 0);
  EXPECT_FALSE(window().windowTitle().contains(QStringLiteral("Pier Cafe"))) << window().windowTitle().toStdString();
  emit window().MyWindows->aboutToShow();
  for (QAction* item : window().MyWindows->actions()) EXPECT_FALSE(item->isCheckable()) << item->text().toStdString();

  // With no window left, the table tools run.
  interaction->questions.clear();
  interaction->answers = {true};
  window().mnuPack->trigger();
  EXPECT_EQ(interaction->questions, QStringList{kPackQuestion});
  EXPECT_FALSE(interaction->texts().contains(kOpenWindows));
}

TEST_F(ProgramWindows, AStoredQuoteOpenedAgainComesForward) {
  start();
  TfrmTessaronDetail& stored = quoteWithClasses();
  window().mnuSaveQuote->trigger();
  const qint32 id = stored.Quote()->QuoteID();
  ASSERT_GT(id, 0);
  QMdiSubWindow* storedFrame = window().mdiArea->activeSubWindow();
  // A second quote, in front.
  activeState(QStringLiteral("NJ"));
  window().mnuNewQuote->trigger();
  ASSERT_EQ(quoteWindows(), 2);
  ASSERT_NE(window().mdiArea->activeSubWindow(), storedFrame);

  const auto chooseStored = [this] {
    modals.answer(QStringLiteral("frmLoadCust"), [](QDialog& d) {
      auto& tree = static_cast<TfrmLoadCust&>(d);
      for (int i = 0; i < tree.CustTree->topLevelItemCount(); ++i)
        if (tree.CustTree->topLevelItem(i)->text(0).trimmed() == QLatin1String("Pier Cafe"))
          tree.CustTree->setCurrentItem(tree.CustTree->topLevelItem(i));
      ModalScript::clickButton(d, QStringLiteral("btnOk"));
    });
  };
  chooseStored();
  window().mnuOpenQuote->trigger();
  EXPECT_EQ(quoteWindows(), 2) << "no second window on the stored quote";
  EXPECT_EQ(window().mdiArea->activeSubWindow(), storedFrame);
  EXPECT_EQ(window().GetActiveQuote(), stored.Quote());

  // Minimised, it is put back as well.
  window().mdiArea->activateNextSubWindow();
  storedFrame->showMinimized();
  chooseStored();
  window().btnTaskOpen->click();
  EXPECT_EQ(quoteWindows(), 2);
  EXPECT_EQ(window().mdiArea->activeSubWindow(), storedFrame);
  EXPECT_FALSE(storedFrame->isMinimized());
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ProgramWindows, TheMenuShowsAndHidesWhatThePlanAllows) {
  start();
  TTessaronQuote* quote = window().GetActiveQuote();
  ASSERT_NE(quote, nullptr);
  // The demonstration plan allows everything.
  for (QAction* item : {window().mnuExportQuote, window().ExportMenuSep, window().mnuPrintACORD,
                        window().mnuPrintFinanceAgreement, window().mnuPrint, window().mnuEmail})
    EXPECT_TRUE(item->isVisible()) << item->objectName().toStdString();
  EXPECT_TRUE(window().mnuSaveQuote->isEnabled());
  EXPECT_TRUE(window().mnuPrintACORD->isEnabled());
  EXPECT_TRUE(window().mnuPrintFinanceAgreement->isEnabled());

  quote->PlanProfile().Can_Save = false;
  quote->PlanProfile().Can_Export = false;
  quote->PlanProfile().ONLY_WKSHT = true;
  quote->PlanProfile().HAS_FINANC = false;
  window().UpdateMenuState();
  for (QAction* item : {window().mnuExportQuote, window().ExportMenuSep, window().mnuPrintACORD,
                        window().mnuPrintFinanceAgreement})
    EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
  EXPECT_TRUE(window().mnuSaveQuote->isVisible());
  EXPECT_FALSE(window().mnuSaveQuote->isEnabled());
  EXPECT_TRUE(window().mnuPrint->isVisible());
  EXPECT_TRUE(window().mnuPrint->isEnabled());
}

// A tool button does what its menu item does or is greyed with it: in every state of the
// quote commands (no quote window, a quote without and with classes in each state, a plan
// that allows nothing and one that allows everything), each button with a menu item is
// enabled exactly when the item is, and every other button of the bar is named here.
TEST_F(ProgramWindows, EveryToolButtonIsEnabledExactlyWhenItsMenuItemIs) {
  start();
  TWC_MDI& w = window();
  const std::vector<std::pair<QAction*, QAction*>> pairs = {
      {w.btnNewQuote, w.mnuNewQuote},       {w.btnOpenQuote, w.mnuOpenQuote}, {w.btnSaveQuote, w.mnuSaveQuote},
      {w.btnPrintQuote, w.mnuPrint},         {w.btnAcordViewer, w.mnuPrintACORD}, {w.btnEMail, w.mnuEmail},
      {w.btnExportQuote, w.mnuExportQuote}, {w.btnWebLink, w.mnuWebLink}};
  for (QAction* button : w.ToolBar1->actions()) {
    if (button->objectName().isEmpty() || button->objectName() == QLatin1String("ToolButton1")) continue;
    EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == button; }))
        << "a tool button the table does not pair: " << button->objectName().toStdString();
  }
  const auto expectPairsAgree = [&](const char* state) {
    SCOPED_TRACE(state);
    int shown = 0;
    for (const auto& [button, item] : pairs) {
      // A hidden button cannot be clicked (nor its shortcut pressed): it shows no state.
      if (!button->isVisible()) continue;
      ++shown;
      EXPECT_EQ(button->isEnabled(), item->isEnabled()) << button->objectName().toStdString();
      // The button on the bar, as the agent clicks it.
      if (QWidget* onBar = w.ToolBar1->widgetForAction(button)) {
        EXPECT_EQ(onBar->isEnabled(), item->isEnabled()) << button->objectName().toStdString();
      }
    }
    EXPECT_GE(shown, 2);
  };
  expectPairsAgree("Massachusetts quote without classes");
  quoteWithClasses();
  expectPairsAgree("Massachusetts quote with classes");
  TTessaronQuote* quote = w.GetActiveQuote();
  ASSERT_NE(quote, nullptr);
  // An enabled button runs its menu item's command.
  w.btnSaveQuote->trigger();
  EXPECT_GT(quote->QuoteID(), 0);
  quote->PlanProfile().Can_Save = false;
  quote->PlanProfile().Can_Export = false;
  quote->PlanProfile().ONLY_WKSHT = true;
  quote->PlanProfile().Web_Title.clear();
  w.UpdateMenuState();
  expectPairsAgree("a plan that allows nothing");
  quote->PlanProfile().Can_Save = true;
  quote->PlanProfile().Can_Export = true;
  quote->PlanProfile().ONLY_WKSHT = false;
  quote->PlanProfile().Web_Title = QStringLiteral("Harbor Insurance");
  w.UpdateMenuState();
  expectPairsAgree("a plan that allows everything");
  EXPECT_TRUE(w.btnExportQuote->isVisible());
  quoteWithClassesIn(QStringLiteral("NJ"));
  expectPairsAgree("New Jersey quote with classes");
  interaction->yesNoCancelAnswers = {TQuestionAnswer::No, TQuestionAnswer::No};
  ASSERT_TRUE(w.CloseAllChildren());
  ASSERT_EQ(quoteWindows(), 0);
  expectPairsAgree("no quote window");
}

// Help on a machine without a desktop opener: the agent learns what is missing and where
// the file lies, in an error box, from the command as the menu runs it.
TEST_F(ProgramWindows, HelpWithoutADesktopOpenerGivesThePathToOpenByHand) {
  start();
  NoDesktopOpener noOpener;
  window().Help2->trigger();
  ASSERT_EQ(interaction->messages.size(), 1u);
  EXPECT_EQ(interaction->messages[0].text,
            "Unable to open " + folder.path() + "docs/wchelp.html" +
                QStringLiteral(": no program is set to open this kind of file on this computer. Open the file by hand."));
  EXPECT_EQ(interaction->messages[0].type, TMsgDlgType::mtError);
}

// A desktop whose opener starts but finds no program for the kind of file (xdg-open ends
// with 3): every command that hands the agent a file or address says so, naming what it
// could not open, as it does when there is no opener at all.
TEST_F(ProgramWindows, AnOpenerThatFailsAfterItStartedIsReportedByEveryCommandThatOpens) {
  start();
  ScriptedDesktopOpener opener("exit 3");
  const QString byHand = QStringLiteral(": no program is set to open this kind of file on this computer. Open the file by hand.");
  struct Case {
    QAction* command;
    QString opened;
    QString message;
  };
  const QString link = QStringLiteral("https://www.example.com/kelvor/ratebook");
  const std::vector<Case> cases = {
      {window().Help2, folder.path() + "docs/wchelp.html", "Unable to open " + folder.path() + "docs/wchelp.html" + byHand},
      {window().mnuFrequentlyAsked, folder.path() + "docs/faq.txt", "Unable to open " + folder.path() + "docs/faq.txt" + byHand},
      {window().mnuOpNotes, folder.path() + "docs/opn.txt", "Unable to open " + folder.path() + "docs/opn.txt" + byHand},
      {window().mnuWebLink, link,
       "Unable to show website: " + link +
           ": no program is set to open web addresses on this computer. Open the address in a web browser by hand."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened.toStdString());
    interaction->messages.clear();
    c.command->trigger();
    EXPECT_EQ(opener.opened().value(opener.opened().size() - 1), c.opened);
    EXPECT_EQ(interaction->texts(), QStringList{c.message});
  }
}

// An opener that ends well opens the file without a word.
TEST_F(ProgramWindows, HelpThroughAnOpenerThatEndsWellSaysNothing) {
  start();
  ScriptedDesktopOpener opener("exit 0");
  window().Help2->trigger();
  EXPECT_EQ(opener.opened(), QStringList{folder.path() + "docs/wchelp.html"});
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

// Help › About, with the About.ini the program ships, names the program the main window's
// caption names, and the system it runs on.
TEST_F(ProgramWindows, HelpAboutNamesThisProgramAndLinux) {
  start();
  QString title;
  QStringList shown;
  modals.answer(QStringLiteral("frmAbout"), [&](QDialog& d) {
    title = static_cast<TfrmAbout&>(d).lblTitle1->text();
    for (const QLabel* label : d.findChildren<QLabel*>())
      if (label->isVisibleTo(&d)) shown << label->text();
    d.accept();
  });
  window().mnuAbout->trigger();
  ASSERT_EQ(modals.shown, QStringList{QStringLiteral("frmAbout")});
  const QString caption = window().windowTitle();
  const QString program = QStringLiteral("Kelvor Workers Compensation");
  EXPECT_TRUE(caption.startsWith(program)) << caption.toStdString();
  EXPECT_EQ(title, program);
  const QString text = shown.join(QLatin1Char('\n'));
  EXPECT_TRUE(text.contains(QStringLiteral("Linux"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Windows"))) << text.toStdString();
}

}  // namespace
