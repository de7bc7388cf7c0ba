// The main window's commands as its menus and buttons reach them: every command of the
// printing, web, help, data and maintenance menus is wired, and the table tools are
// refused while a quote window is open.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "../controls/WidgetTestApp.h"
#include "QStringPrinter.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "RecordingWebServices.h"
#include "WorkspaceFolder.h"
#include "workspace/ui/MainCommands.h"
#include "workspace/ui/WC_MDI.h"

namespace {

// Creates the real main window with the maintenance menu switched on and reaches its commands by
// their object names, as menu items and buttons do. One test checks that the named actions exist
// and are enabled, the other triggers table tools while the start-up quote is open. About.ini and
// the program's INI file are written in SetUp, before Create(), because the window takes its state
// from them.
class MainWindowCommands : public ::testing::Test, WithWidgetTestApp {
 protected:
  void SetUp() override {
    QFile about(folder.dataFolder() + "About.ini");
    ASSERT_TRUE(about.open(QIODevice::WriteOnly | QIODevice::Truncate));
    about.write("[Detail]\nActive_Broker=1\nActive_State=MA\n");
    // Closed by hand, since the QFile lives to the end of SetUp and its text must be on disk
    // before the window is created.
    about.close();
    // Without this setting the maintenance items, which make up most of the tested names, would be
    // hidden.
    folder.writeProgramIni("General", "DebugOptionsOn", "1");
    window = TWC_MDI::Create(web);
  }
  // The quote windows are deleted and not closed, so no save prompt can hold up the end of a test.
  void TearDown() override {
    if (window) {
      for (QMdiSubWindow* sub : window->mdiArea->subWindowList()) delete sub;
      window.reset();
    }
  }

  WorkspaceFolder folder;
  RecordingInteraction interaction;
  ModalScript modals;
  RecordingWebServices web;
  std::unique_ptr<TWC_MDI> window;
};

TEST_F(MainWindowCommands, EveryCommandIsWired) {
  ASSERT_NE(window->findChild<TMainCommands*>(), nullptr);
  for (const char* name : {"mnuPack", "mnuUpperCase", "mnuChooseState", "mnuDeleteClassCodes", "mnuAddNewClassFile",
                           "CopyInputs1", "CopyHazardCodes1", "CreateDistributionData1", "Help2", "mnuFrequentlyAsked",
                           "mnuOpNotes"}) {
    QAction* command = window->Command(QString::fromLatin1(name));
    ASSERT_NE(command, nullptr) << name;
    EXPECT_TRUE(command->isEnabled()) << name;
  }
}

TEST_F(MainWindowCommands, TableToolsAreRefusedWhileAQuoteWindowIsOpen) {
  window->show();
  // The first showing opens a quote window. Without it the tools below would not be refused, so
  // the test stops here if it is missing.
  ASSERT_FALSE(window->mdiArea->subWindowList().isEmpty());
  for (const char* name : {"mnuPack", "mnuDeleteClassCodes", "CopyHazardCodes1"})
    window->Command(QString::fromLatin1(name))->trigger();
  EXPECT_EQ(interaction.texts(), QStringList(3, "Cannot Perform Function With Open Windows"));
  // The refusal must come before the pack's own question about other users.
  EXPECT_TRUE(interaction.questions.isEmpty());
}

}  // namespace
