// The test kit of the workspace windows: the modal script, the interaction's answers and
// the program folder of a test's own.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "../controls/WidgetTestApp.h"
#include "ModalScript.h"
#include "RecordingInteraction.h"
#include "WorkspaceFolder.h"
#include "foundation/LoggerObj.h"
#include "foundation/ApplicationFileName.h"
#include "foundation/MessageBoxes.h"
#include "platform/IniFile.h"
#include "workspace/ModalDialog.h"

namespace {

// A dialog whose Close refuses an empty name and whose Open button shows a second dialog.
class NameDialog : public QDialog {
 public:
  // The object names are what the modal script finds dialogs and their controls by, so renaming
  // one breaks the answers written for it.
  explicit NameDialog(const QString& name) {
    setObjectName(name);
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("txtName"));
    auto* open = new QPushButton(this);
    open->setObjectName(QStringLiteral("btnOpen"));
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("btnClose"));
    // The inner dialog runs inside the outer one's click handler, so both are modal at once. It
    // lives on the stack until ShowModal returns, and its text is taken over only if it was
    // accepted.
    connect(open, &QPushButton::clicked, this, [this] {
      NameDialog inner(QStringLiteral("dlgInner"));
      if (ShowModal(inner) == QDialog::Accepted) edit->setText(inner.edit->text());
    });
    connect(close, &QPushButton::clicked, this, [this] {
      // Returning without accept leaves the dialog open, so the script needs a further answer for
      // it.
      if (edit->text().isEmpty()) {
        ShowInformation(QStringLiteral("Please provide a name"));
        return;
      }
      accept();
    });
  }
  QLineEdit* edit;
};

// Only the interaction is shared. Each test makes its own ModalScript, because the script also
// reports when it is destroyed, and that has to happen at a point the test controls.
class WorkspaceKit : public ::testing::Test, WithWidgetTestApp {
 protected:
  RecordingInteraction interaction;
};

// Answers are kept by dialog name and used in order. The outer dialog first clicks Close and is
// refused, then clicks Open, during which the inner dialog takes its own answer and is accepted
// with Night crew, and the last Close finds that name and succeeds.
TEST_F(WorkspaceKit, AnswersNestedDialogsAndRetriesARefusedClose) {
  ModalScript modals;
  modals.click(QStringLiteral("dlgOuter"), QStringLiteral("btnClose"));  // refused: no name yet
  modals.click(QStringLiteral("dlgOuter"), QStringLiteral("btnOpen"));
  modals.answer(QStringLiteral("dlgInner"), [](QDialog& d) {
    ModalScript::setText(d, QStringLiteral("txtName"), QStringLiteral("Night crew"));
    ModalScript::clickButton(d, QStringLiteral("btnClose"));
  });
  modals.click(QStringLiteral("dlgOuter"), QStringLiteral("btnClose"));

  NameDialog outer(QStringLiteral("dlgOuter"));
  EXPECT_EQ(ShowModal(outer), QDialog::Accepted);
  EXPECT_EQ(outer.edit->text(), QStringLiteral("Night crew"));
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Please provide a name")});
  // The outer dialog took three answers but is listed once, since it was shown once.
  EXPECT_EQ(modals.shown, (QStringList{QStringLiteral("dlgOuter"), QStringLiteral("dlgInner")}));
}

TEST_F(WorkspaceKit, FailsOnADialogWithoutAnAnswerNamingIt) {
  // The macro passes only if the block raises exactly one non-fatal failure containing the text,
  // so the checks inside the block have to hold as well. A dialog without an answer is rejected
  // and hidden, which keeps a test from waiting forever.
  EXPECT_NONFATAL_FAILURE(
      {
        ModalScript modals;
        NameDialog lonely(QStringLiteral("dlgLonely"));
        EXPECT_EQ(ShowModal(lonely), QDialog::Rejected);
        EXPECT_FALSE(lonely.isVisible());
      },
      "The dialog dlgLonely was not answered");
  // The only answer clicks Close while the name is empty. The dialog refuses it and no further
  // answer is left.
  EXPECT_NONFATAL_FAILURE(
      {
        ModalScript modals;
        modals.click(QStringLiteral("dlgStubborn"), QStringLiteral("btnClose"));
        NameDialog stubborn(QStringLiteral("dlgStubborn"));
        ShowModal(stubborn);
      },
      "The dialog dlgStubborn was left open");
  // No dialog is shown here; the failure comes when the script goes out of scope at the end of the
  // block.
  EXPECT_NONFATAL_FAILURE(
      {
        ModalScript modals;
        modals.click(QStringLiteral("dlgNever"), QStringLiteral("btnClose"));
      },
      "The answer for dlgNever was never used");
}

// Each question takes the next answer, and an exhausted script answers Cancel. The recorded
// question has its ampersand doubled, because a single one would be shown as a shortcut mark.
TEST_F(WorkspaceKit, AnswersYesNoCancelQuestionsFromItsScript) {
  interaction.yesNoCancelAnswers = {TQuestionAnswer::No, TQuestionAnswer::Yes};
  EXPECT_EQ(ConfirmYesNoCancel(QStringLiteral("Default to 1 employee?")), TQuestionAnswer::No);
  EXPECT_EQ(ConfirmYesNoCancel(QStringLiteral("Again & again?")), TQuestionAnswer::Yes);
  EXPECT_EQ(ConfirmYesNoCancel(QStringLiteral("Once more?")), TQuestionAnswer::Cancel);  // the script ran out
  EXPECT_EQ(interaction.questions, (QStringList{QStringLiteral("Default to 1 employee?"),
                                                QStringLiteral("Again && again?"), QStringLiteral("Once more?")}));
}

TEST_F(WorkspaceKit, KeepsItsFixtureForAReviewer) {
  QTemporaryDir keep;
  // Has to be set before the WorkspaceFolder is made, which picks its path when it is constructed.
  qputenv("KELVOR_KEEP_FIXTURES", keep.path().toLocal8Bit());
  // The folder is named after the suite and the test, so renaming this test means changing the
  // path here.
  const QString expected = keep.path() + QStringLiteral("/WorkspaceKit.KeepsItsFixtureForAReviewer/");
  ASSERT_TRUE(QDir().mkpath(expected));
  QFile stray(expected + QStringLiteral("stray.txt"));
  ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
  stray.close();
  // A value no real setup would have, so that its return after the block shows the folder restored
  // what it found.
  qputenv("KELVOR_WINDOWS_DIR", "/nowhere/");
  {
    // The inner block ends the folder's life, and the checks after it look at what is left behind.
    WorkspaceFolder folder;
    EXPECT_EQ(folder.path(), expected);
    EXPECT_TRUE(folder.kept());
    EXPECT_FALSE(QFile::exists(expected + QStringLiteral("stray.txt")));  // emptied first
    EXPECT_TRUE(QFile::exists(folder.dataFolder() + QStringLiteral("WCPLAN.DBF")));
    EXPECT_FALSE(QFile::exists(expected + QStringLiteral("kelvorwc")));  // data only, no program
    EXPECT_EQ(platform::programFolder(), expected);
    EXPECT_EQ(platform::windowsFolder(), expected + QStringLiteral("home/windows/"));
    EXPECT_EQ(ApplicationFilePath(), expected + QStringLiteral("kelvorwc"));

    folder.writeWindowsIni(QStringLiteral("DataPath"), QStringLiteral("UseAltDataPath"), QStringLiteral("0"));
    folder.writeProgramIni(QStringLiteral("Preferences"), QStringLiteral("Shown"), QStringLiteral("1"));
    // The bare file name is looked up in the Windows folder, which is why it finds the value
    // written by writeWindowsIni.
    EXPECT_EQ(platform::IniFile(QStringLiteral("kelvorwc.ini")).ReadString(QStringLiteral("DataPath"),
                                                                           QStringLiteral("UseAltDataPath"), {}),
              QStringLiteral("0"));
    EXPECT_EQ(TLogProgram::Current().FileName, expected + QStringLiteral("kelvorwc"));  // what the log and AppInfo take
  }
  EXPECT_TRUE(QFile::exists(expected + QStringLiteral("home/windows/kelvorwc.ini")));  // kept
  EXPECT_EQ(qgetenv("KELVOR_WINDOWS_DIR"), QByteArray("/nowhere/"));                  // put back
  // The environment belongs to the whole process, so both variables are removed before other tests
  // run.
  qunsetenv("KELVOR_WINDOWS_DIR");
  qunsetenv("KELVOR_KEEP_FIXTURES");
}

// Whether moving the focus inside a shown dialog reaches the widget that loses it as a
// focus-out event under the offscreen platform: not while the dialog is merely shown, but
// once it is the active window, which the modal script makes every dialog it answers. So
// window tests move the focus and the exit handlers run as in the program.
TEST_F(WorkspaceKit, FocusOutReachesWidgetsOfTheAnsweredDialog) {
  // Counts the focus-out events and returns false, so the widget still receives them.
  struct Watch : QObject {
    int focusOuts = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::FocusOut) ++focusOuts;
      return false;
    }
  };
  // The second edit has to be shown by hand, because a child added to a visible dialog starts
  // hidden. The filter goes in after the first setFocus, so only the loss of focus is counted.
  // focusWidget proves the focus moved even where no event arrives.
  const auto moveFocus = [](NameDialog& dialog, Watch& watch) {
    auto* second = new QLineEdit(&dialog);
    second->show();
    dialog.edit->setFocus();
    dialog.edit->installEventFilter(&watch);
    second->setFocus();
    EXPECT_EQ(dialog.focusWidget(), second);
  };
  {
    Watch watch;
    NameDialog shown(QStringLiteral("dlgShown"));
    shown.show();
    moveFocus(shown, watch);
    EXPECT_EQ(watch.focusOuts, 0);
  }
  Watch watch;
  ModalScript modals;
  modals.answer(QStringLiteral("dlgAnswered"), [&](QDialog& d) {
    // The cast holds because the only dialog of this name is the NameDialog made below.
    moveFocus(static_cast<NameDialog&>(d), watch);
    d.reject();
  });
  NameDialog answered(QStringLiteral("dlgAnswered"));
  ShowModal(answered);
  EXPECT_EQ(watch.focusOuts, 1);
}

}  // namespace
