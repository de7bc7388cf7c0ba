#pragma once
// The program as main starts it, in a program folder of the test's own: the browser
// suite's start-up before the one application object, then the program's start-up routine
// with every service it installs, and its main window shown (which opens the start-up
// quote). Dialogs are answered by the modal script; message boxes are recorded (installed
// over the program's own). The agency is named, the active state is Massachusetts, and
// the maker's diagnostic pages go to the tests' loopback page server, so nothing leaves
// this machine.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineProfile>
#include <memory>
#include <optional>
#include <vector>

#include "../web/browser/BrowserTestKit.h"
#include "ClassWindowScript.h"
#include "LoopbackGuard.h"
#include "ModalScript.h"
#include "PageServer.h"
#include "RecordingInteraction.h"
#include "SampleCustomer.h"
#include "WorkspaceFolder.h"
#include "app/startup/ProgramStartup.h"
#include "platform/IniFile.h"
#include "web/webmacro/ui/MacroBrowser.h"
#include "workspace/ui/WC_MDI.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/frmLoadCust.h"
#include "workspace/ui/frmTessaronDetail.h"

class RunningProgram : public ::testing::Test, private BrowserApplicationFirst {
 protected:
  void SetUp() override {
    folder.writeProgramIni(QStringLiteral("Agency Info"), QStringLiteral("Name"), QStringLiteral("Smith & Sons Insurance"));
    folder.writeProgramIni(QStringLiteral("Web"), QStringLiteral("MaintenanceServer"), server.Origin());
    activeState(QStringLiteral("MA"));
    SetMacroBrowserProfileHook([this](QWebEngineProfile* profile) { profile->setUrlRequestInterceptor(&guard); });
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&guard);
  }
  void TearDown() override {
    stop();
    SetMacroBrowserProfileHook(nullptr);
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
    EXPECT_TRUE(guard.Refused().isEmpty()) << qPrintable(guard.Refused().join(QLatin1Char(' ')));
  }

  // The state a new quote opens for (About.ini's "Active_State"), set in the About.ini the
  // program ships, whose other texts stay.
  void activeState(const QString& state) {
    platform::IniFile about(folder.dataFolder() + QStringLiteral("About.ini"));
    ASSERT_TRUE(about.WriteString(QStringLiteral("Detail"), QStringLiteral("Active_Broker"), QStringLiteral("1")));
    ASSERT_TRUE(about.WriteString(QStringLiteral("Detail"), QStringLiteral("Active_State"), state));
  }

  // Starts the program and shows its main window.
  TWC_MDI& start() {
    program = std::make_unique<TProgramStartup>();
    interaction.emplace();
    program->MainWindow().resize(1200, 900);
    program->MainWindow().show();
    return program->MainWindow();
  }
  // Ends the program: its windows go and its log is written.
  void stop() {
    program.reset();
    interaction.reset();
  }

  TWC_MDI& window() const { return program->MainWindow(); }
  int quoteWindows() const { return window().mdiArea->subWindowList().size(); }

  // The active quote window with classes put on through Add Class and the sample customer
  // through the Customer dialog.
  TfrmTessaronDetail& quoteWithClasses(const std::vector<TClassEntry>& classes = {{QStringLiteral("5403"), 250000, 10},
                                                                                 {QStringLiteral("8810"), 120000, 4}}) {
    TfrmTessaronDetail* w = window().ActiveQuoteWindow();
    if (!w) throw std::runtime_error("no quote window");
    QueueClassEntries([this](const QString& name, ModalScript::Answer a) { modals.answer(name, std::move(a)); }, classes);
    w->btnAdd->click();
    // The customer, then the Customer dialog taking the location from it.
    FillSampleCustomer(w->Quote()->Customer());
    modals.answer(QStringLiteral("frmCustInfo"), [](QDialog& d) {
      ModalScript::setChecked(d, QStringLiteral("chkSame"), true);
      ModalScript::clickButton(d, QStringLiteral("btnDone"));
    });
    w->btnCustomer->click();
    return *w;
  }

  // The same for a state: Massachusetts's quote window is the one the program opens with;
  // another state's opens through New Quote once the state is the active one.
  TfrmTessaronDetail& quoteWithClassesIn(const QString& state) {
    if (state != QLatin1String("MA")) {
      activeState(state);
      window().mnuNewQuote->trigger();
    }
    return quoteWithClasses();
  }

  // Types the text over what the field holds, as the agent does after clicking into it;
  // the field keeps the focus.
  static void typeOver(QLineEdit& field, const QString& text) {
    field.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(field.hasFocus());
    field.selectAll();
    QTest::keyClicks(&field, text);
  }

  // Closes every quote window, answering No to saving.
  void closeQuoteWindows() {
    interaction->yesNoCancelAnswers = {TQuestionAnswer::No};
    while (TfrmTessaronDetail* w = window().ActiveQuoteWindow()) {
      w->btnClose->click();
      if (window().ActiveQuoteWindow() == w) FAIL() << "the quote window stays";
    }
    interaction->yesNoCancelAnswers.clear();
  }
  // Opens the stored quote through Open Quote, choosing it in Load Quotation; the quote
  // window it opens in.
  TfrmTessaronDetail* openStoredQuote(qint32 quoteID) {
    modals.answer(QStringLiteral("frmLoadCust"), [quoteID](QDialog& d) {
      auto& tree = static_cast<TfrmLoadCust&>(d);
      for (int i = 0; i < tree.CustTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* customer = tree.CustTree->topLevelItem(i);
        tree.ExpandCustomer(customer);
        for (int q = 0; q < customer->childCount(); ++q)
          if (tree.QuoteOf(customer->child(q))->QuoteID() == quoteID) tree.CustTree->setCurrentItem(customer->child(q));
      }
      ModalScript::clickButton(d, QStringLiteral("btnOk"));
    });
    window().mnuOpenQuote->trigger();
    TfrmTessaronDetail* opened = window().ActiveQuoteWindow();
    return opened && opened->Quote() && opened->Quote()->QuoteID() == quoteID ? opened : nullptr;
  }

  WorkspaceFolder folder;
  TestPageServer server;
  LoopbackGuard guard;
  ModalScript modals;
  std::unique_ptr<TProgramStartup> program;
  std::optional<RecordingInteraction> interaction;
};
