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
#include "foundation/AgencyInformationStorage.h"
#include "platform/IniFile.h"
#include "controls/ListViewSorted.h"
#include "workspace/ClassList.h"
#include "workspace/ModalDialog.h"
#include "workspace/PrintOptions.h"
#include "workspace/WC_MDI.h"
#include "workspace/frmAbout.h"
#include "workspace/frmAgencyProfile.h"
#include "workspace/frmFinance.h"
#include "workspace/frmPrintType.h"
#include "workspace/frmStateList.h"

namespace {

class WholeText : public QuoteWindowFixture {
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

TEST_F(WholeText, QuoteWindowsAndTheirDialogs) {
  for (const QString state : {QStringLiteral("MA"), QStringLiteral("NJ")}) {
    SCOPED_TRACE(state.toStdString());
    TfrmTessaronDetail& window = open(state);
    add(window, QStringLiteral("8810"), 120000);
    add(window, QStringLiteral("5403"), 250000, 10);
    cut << whole_text::cutTexts(window);
    // The inputs take the height they need; the class list takes the rest of the window.
    auto* inputs = qobject_cast<QScrollArea*>(window.pnlAdjustment->parentWidget()->parentWidget());
    ASSERT_NE(inputs, nullptr);
    EXPECT_LE(inputs->height(), window.pnlAdjustment->minimumHeight() + 20);
    EXPECT_GE(inputs->height(), window.pnlAdjustment->minimumHeight());
    EXPECT_GT(window.lstClasses->height(), window.height() / 3);

    inspect(QStringLiteral("frmEffectiveDate"));
    window.btnChangeDate->click();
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
    window.btnAdd->click();
    inspect(QStringLiteral("frmCustInfo"));
    window.btnCustomer->click();
    inspect(QStringLiteral("frmPremiumDetail"));
    window.btnViewDetail->click();
    if (window.btnDeviate->isVisible()) {
      inspect(QStringLiteral("frmDeviate"));
      window.btnDeviate->click();
    }
    if (window.btnDownPay->isVisible()) {
      inspect(QStringLiteral("frmDownPay"));
      window.btnDownPay->click();
    }
  }
  EXPECT_EQ(cut, QStringList()) << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(WholeText, TheMainWindowAndItsDialogs) {
  RecordingWebServices web;
  // The program starts with a Massachusetts quote in its window.
  platform::IniFile(folder.dataFolder() + QStringLiteral("About.ini"))
      .WriteString(QStringLiteral("Detail"), QStringLiteral("Active_State"), QStringLiteral("MA"));
  std::unique_ptr<TWC_MDI> main = TWC_MDI::Create(web);
  main->resize(1280, 1000);
  main->show();
  QCoreApplication::processEvents();
  ASSERT_EQ(main->mdiArea->subWindowList().size(), 1);
  cut << whole_text::cutTexts(*main);
  for (QMdiSubWindow* sub : main->mdiArea->subWindowList()) delete sub;
  main.reset();

  inspect(QStringLiteral("frmStateList"));
  TfrmStateList states(nullptr);
  ShowModal(states);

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
