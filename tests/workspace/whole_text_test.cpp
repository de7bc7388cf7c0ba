// Every text of the program's windows shows whole at the default font: the main window,
// the quote window of each state with the dialogs it opens, the class window, and the
// dialogs the main window opens.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>

#include "QuoteWindowFixture.h"
#include "RecordingWebServices.h"
#include "WholeText.h"
#include "WholeTextWalk.h"
#include "foundation/AgencyInformationStorage.h"
#include "platform/IniFile.h"
#include "controls/ListViewSorted.h"
#include "workspace/ui/ClassList.h"
#include "workspace/ModalDialog.h"
#include "workspace/PrintOptions.h"
#include "workspace/ui/WC_MDI.h"
#include "workspace/ui/frmAbout.h"
#include "workspace/ui/frmAgencyProfile.h"
#include "workspace/ui/frmFinance.h"
#include "workspace/ui/frmPrintType.h"
#include "workspace/ui/frmStateList.h"

namespace {

// Both tests gather the texts that do not fit into one list and compare it with an empty list at
// the end, so one run reports every cut text it met. A dialog has to be announced with inspect
// before it is shown, because ShowModal does not return until the dialog is closed.
class WholeText : public QuoteWindowFixture {
 protected:
  void inspect(const QString& dialog) { walk.inspect(dialog); }

  // Members are initialised in the order they are declared, so walk has to stay ahead of cut,
  // which refers to the list inside it.
  whole_text::Walk walk{modals};
  QStringList& cut = walk.cut;
};

TEST_F(WholeText, QuoteWindowsAndTheirDialogs) {
  for (const QString& state : {QStringLiteral("MA"), QStringLiteral("NJ")}) {
    SCOPED_TRACE(state.toStdString());
    TfrmTessaronDetail& window = open(state);
    // Two class rows give the window and the dialogs opened from it real content to measure.
    add(window, QStringLiteral("8810"), 120000);
    add(window, QStringLiteral("5403"), 250000, 10);
    walk.quoteWindow(window, false);
  }
  // Checked after the loop, so a cut text in the MA window does not keep the NJ window from being
  // walked. The joined list prints one text per line.
  EXPECT_EQ(cut, QStringList()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WholeText, TheMainWindowAndItsDialogs) {
  RecordingWebServices web;
  // The program starts with a Massachusetts quote in its window.
  platform::IniFile(folder.dataFolder() + QStringLiteral("About.ini"))
      .WriteString(QStringLiteral("Detail"), QStringLiteral("Active_State"), QStringLiteral("MA"));
  // The active state has to be in About.ini before the window is created, as the quote window is
  // expected to be there right after the start.
  std::unique_ptr<TWC_MDI> main = TWC_MDI::Create(web);
  main->resize(1280, 1000);
  main->show();
  // Lets the pending show and layout events run, so the texts are measured at the sizes they
  // finally get.
  QCoreApplication::processEvents();
  // Stops the test if the quote window did not open, since measuring the main window alone would
  // prove too little.
  ASSERT_EQ(main->mdiArea->subWindowList().size(), 1);
  cut << whole_text::cutTexts(*main);
  // subWindowList returns a list of its own, so deleting the windows does not disturb the loop.
  for (QMdiSubWindow* sub : main->mdiArea->subWindowList()) delete sub;
  main.reset();

  inspect(QStringLiteral("frmStateList"));
  TfrmStateList states(nullptr);
  ShowModal(states);

  // The profile is read from an ini file in the test's own folder, so the result does not depend
  // on the machine's settings.
  TAgencyInformationStorage profile(folder.path() + QStringLiteral("kelvorwc.ini"));
  inspect(QStringLiteral("frmAgencyProfile"));
  TfrmAgencyProfile agency(nullptr, profile, false);
  ShowModal(agency);

  inspect(QStringLiteral("frmAbout"));
  TfrmAbout about(nullptr, folder.dataFolder(), 1, folder.path());
  ShowModal(about);

  inspect(QStringLiteral("frmFinance"));
  TfrmFinance finance(nullptr);
  finance.Setup(25, 1500);
  ShowModal(finance);

  // Two documents, the pool application and finance are all set together, so one showing measures
  // the dialog with all of them.
  TPrintTypeSetup setup;
  setup.Documents = {{QStringLiteral("Massachusetts Notice"), {}, 1, 0}, {QStringLiteral("Waiver"), {}, 2, 1}};
  setup.PoolApp = true;
  setup.PoolName = QStringLiteral("Pool Application");
  setup.HasFinance = true;
  inspect(QStringLiteral("frmPrintType"));
  TfrmPrintType print(nullptr, setup);
  ShowModal(print);

  EXPECT_EQ(cut, QStringList()) << cut.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
