/*
 * These tests drive the file name and folder edit controls and the dialogs they open, with no user
 * present. A test sets up an edit, installs a modal runner that plays the user, and calls
 * ButtonClick; the edit builds its dialog, the runner makes a choice in it, and the code it
 * returns decides whether the edit takes that choice. Other tests build the dialog directly and
 * read its settings, or pass names to CheckChoice without running it. Questions and messages go to
 * a RecordingInteraction where a test needs them. The modal runner is global state, so it stays
 * installed until another replaces it or the fixture clears it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>

#include <QPushButton>

#include "FileBytes.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "controls/ComboEditError.h"
#include "controls/DirectoryEdit.h"
#include "controls/FileFilter.h"
#include "controls/FilenameEdit.h"
#include "controls/KitFileDialog.h"
#include "controls/ModalRunner.h"

class FileDirEdit : public ::testing::Test, WithWidgetTestApp {
 protected:
  // The runners are lambdas that capture a test's locals by reference, so one left installed would
  // refer to dead objects in the next test.
  ~FileDirEdit() override { kit::SetModalRunner(nullptr); }
  TempFolder dir;
};

// The pattern after the bar decides the result, and any pattern in the description's brackets is
// dropped. Qt's dialog matches names by case on Linux, so each extension is given in lower and
// upper case: "Text (*.TXT)|*.Txt" becomes "Text (*.txt *.TXT)". The catch-all *.* becomes *,
// which also matches names without a dot.
TEST_F(FileDirEdit, FiltersBecomeQtFilters) {
  const struct {
    const char* stored;
    const char* qt;
  } cases[] = {
      {"All files (*.*)|*.*|DBase Files (*.DBF)|*.dbf", "All files (*);;DBase Files (*.dbf *.DBF)"},
      {"All files (*.*)|*.*", "All files (*)"},
      {"Tables|*.dbf;*.ndx", "Tables (*.dbf *.DBF *.ndx *.NDX)"},
      {"Text (*.TXT)|*.Txt", "Text (*.txt *.TXT)"},
  };
  for (const auto& c : cases) EXPECT_EQ(kit::QtFileFilter(c.stored), QString::fromLatin1(c.qt)) << c.stored;
}

TEST_F(FileDirEdit, NamesWithBlanksAreQuotedAndReadBackWithout) {
  TFilenameEdit edit;
  edit.SetFileName("c:\\rate files\\wcplan.dbf");
  EXPECT_EQ(edit.text(), "\"c:\\rate files\\wcplan.dbf\"");
  EXPECT_EQ(edit.FileName(), "c:\\rate files\\wcplan.dbf");
  // With a leading quote the name ends at the closing quote, so the blank inside it is kept and
  // the switch after it is dropped.
  edit.setText("\"c:\\a b\\x.dbf\" /switch");
  EXPECT_EQ(edit.FileName(), "c:\\a b\\x.dbf");
  edit.setText("  c:\\rate files\\wcplan.dbf ");  // unquoted: the whole name, not its first word
  EXPECT_EQ(edit.FileName(), "c:\\rate files\\wcplan.dbf");
  const QString existing = dir.file("with blank.txt");
  writeBytes(existing, "x");
  edit.setText(existing);
  EXPECT_EQ(edit.FileName(), existing);
  EXPECT_EQ(edit.LongName(), existing);
}

TEST_F(FileDirEdit, AnInvalidNameIsRefusedAndTheTextKept) {
  TFilenameEdit edit;
  edit.SetFileName("keep.dbf");
  try {
    edit.SetFileName("a|b");
    // Reached only if SetFileName returns normally; without it, the message check in the handler
    // would simply be skipped.
    ADD_FAILURE() << "no error";
  } catch (const EComboEditError& e) {
    EXPECT_EQ(e.Message(), "Invalid file name - a|b");
  }
  // The name has to be checked before the text is changed, or the refused name would have replaced
  // this one.
  EXPECT_EQ(edit.text(), "keep.dbf");
  // An empty name is the way to clear the edit, so it must get past the check although
  // ValidFileName refuses an empty string.
  edit.SetFileName("");
  EXPECT_EQ(edit.text(), "");
}

TEST_F(FileDirEdit, DroppedFilesTakeTheFirstUnlessSeveralAreAllowed) {
  TFilenameEdit edit;
  int drops = 0;
  edit.OnDropFiles = [&] { ++drops; };
  // The name alone is 304 characters, more than Linux allows for one file, so it can't exist on
  // disk: a drop takes names without looking for the files.
  const QString longName = dir.path() + QString(300, 'n') + ".dbf";  // no length limit
  edit.DropFiles({longName, dir.file("b.dbf"), dir.file("c.dbf")});
  EXPECT_EQ(edit.FileName(), longName);
  EXPECT_TRUE(edit.Files().isEmpty());
  edit.SetMultiSelect(true);
  edit.DropFiles({dir.file("a.dbf"), dir.file("b.dbf"), dir.file("c.dbf")});
  EXPECT_EQ(edit.FileName(), dir.file("a.dbf"));
  EXPECT_EQ(edit.Files().size(), 3);
  // The event comes once per drop, not once per file: six files in two drops give 2.
  EXPECT_EQ(drops, 2);

  edit.SetAcceptFiles(true);
  EXPECT_TRUE(edit.acceptDrops());
}

TEST_F(FileDirEdit, TheFileButtonShowsTheChosenFile) {
  QDir().mkpath(dir.file("data files"));
  writeBytes(dir.file("data files/wcplan.dbf"), "x");
  TFilenameEdit edit;
  edit.SetFilter("All files (*.*)|*.*|DBase Files (*.DBF)|*.dbf");
  // The index counts from 1, so 2 selects the DBase entry.
  edit.SetFilterIndex(2);
  edit.SetFileName(dir.file("data files/old.dbf"));
  // Takes the place of the dialog's modal loop. The cast holds because ButtonClick opens a
  // QFileDialog.
  kit::SetModalRunner([&](QDialog& d) {
    auto& dialog = static_cast<QFileDialog&>(d);
    EXPECT_EQ(dialog.selectedNameFilter(), "DBase Files (*.dbf *.DBF)");
    // old.dbf doesn't exist, but the folder part of the name is enough to choose where the dialog
    // opens.
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(dir.file("data files")).absolutePath());
    dialog.selectFile(dir.file("data files/wcplan.dbf"));
    return int(QDialog::Accepted);
  });
  edit.ButtonClick();
  EXPECT_EQ(edit.text(), "\"" + dir.file("data files/wcplan.dbf") + "\"");
  // The file edit keeps its folder with the trailing separator, unlike the directory edit, which
  // stores it without.
  EXPECT_EQ(edit.InitialDir(), dir.file("data files/"));

  QString seen;
  edit.OnAfterDialog = [&](QString& name, bool& action) {
    seen = name;
    action = false;
  };
  edit.ButtonClick();
  // The handler is given the plain name, without the quotes that the edit shows around it.
  EXPECT_EQ(seen, dir.file("data files/wcplan.dbf"));
  EXPECT_EQ(edit.FileName(), dir.file("data files/wcplan.dbf"));
}

TEST_F(FileDirEdit, DirectoryEditsAppendWithMultipleDirsAndStartAtTheRoot) {
  QDir().mkpath(dir.file("A"));
  QDir().mkpath(dir.file("B"));
  writeBytes(dir.file("B/f.txt"), "x");
  TDirectoryEdit edit;
  EXPECT_EQ(edit.DialogStart(""), "\\");
  edit.SetInitialDir(dir.file("A"));
  EXPECT_EQ(edit.DialogStart(""), dir.file("A"));
  // InitialDir serves only when no folder is given. A folder that is given but missing leads to
  // the root, even though InitialDir still names an existing one.
  EXPECT_EQ(edit.DialogStart(dir.file("missing")), "\\");

  edit.SetMultipleDirs(true);
  edit.setText(dir.file("A"));
  kit::SetModalRunner([&](QDialog& d) {
    static_cast<QFileDialog&>(d).setDirectory(dir.file("B"));
    return int(QDialog::Accepted);
  });
  edit.ButtonClick();
  // With several folders allowed, the choice is added after a semicolon instead of replacing the
  // text; the drop below starts from an empty text and so gets no leading semicolon.
  EXPECT_EQ(edit.text(), dir.file("A") + ";" + dir.file("B"));
  EXPECT_EQ(edit.InitialDir(), dir.file("B"));

  edit.setText("");
  edit.DropFiles({dir.file("B/f.txt"), dir.file("A")});  // a file gives its folder
  EXPECT_EQ(edit.text(), dir.file("B") + ";" + dir.file("A"));
  kit::SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  edit.ButtonClick();
  EXPECT_EQ(edit.text(), dir.file("B") + ";" + dir.file("A"));
}

// Each of the file dialog's options does what Qt's dialog has nearest to it.
TEST_F(FileDirEdit, TheFileDialogFollowsItsOptions) {
  TFilenameEdit edit;
  EXPECT_EQ(edit.DialogOptions(), OpenOption(TOpenOption::ofHideReadOnly));
  EXPECT_EQ(edit.FileEditStyle(), TFileEditStyle::fsEdit);
  std::unique_ptr<TKitFileDialog> dialog = edit.CreateDialog(QString());
  EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);  // a name that does not exist yet is taken
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontResolveSymlinks));
  EXPECT_FALSE(dialog->filter() & QDir::Hidden);
  EXPECT_EQ(dialog->findChild<QPushButton*>("btnHelp"), nullptr);

  edit.SetHelpContext(7);
  // This replaces the whole set, so the default ofHideReadOnly is gone as well.
  edit.SetDialogOptions(OpenOption(TOpenOption::ofFileMustExist) | OpenOption(TOpenOption::ofNoDereferenceLinks) |
                        OpenOption(TOpenOption::ofForceShowHidden) | OpenOption(TOpenOption::ofShowHelp));
  dialog = edit.CreateDialog(QString());
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontResolveSymlinks));
  EXPECT_TRUE(dialog->filter() & QDir::Hidden);
  EXPECT_NE(dialog->findChild<QPushButton*>("btnHelp"), nullptr);

  edit.SetMultiSelect(true);
  // MultiSelect and this option are one setting seen from two sides: setting either one shows in
  // the other.
  EXPECT_TRUE(edit.HasOption(TOpenOption::ofAllowMultiSelect));
  EXPECT_EQ(edit.CreateDialog(QString())->fileMode(), QFileDialog::ExistingFiles);
  edit.DropFiles({dir.file("a.dbf"), dir.file("b.dbf")});
  EXPECT_EQ(edit.Files().size(), 2);
  edit.SetDialogOptions(OpenOption(TOpenOption::ofOverwritePrompt));  // multi-select off: the list goes
  EXPECT_FALSE(edit.MultiSelect());
  EXPECT_TRUE(edit.Files().isEmpty());
  edit.SetDialogKind(TFileDialogKind::dkSave);
  dialog = edit.CreateDialog(QString());
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  // The option is a negative, so false means that Qt asks before overwriting. The open dialog
  // above had it set, since picking an existing file there replaces nothing.
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));

  // The combo-box style offers the folders of the history list.
  QDir().mkpath(dir.file("A"));
  QDir().mkpath(dir.file("B"));
  writeBytes(dir.file("A/x.dbf"), "x");
  edit.SetHistoryList({dir.file("A/x.dbf"), dir.file("B"), dir.file("A/y.dbf")});
  // (The dialog adds the folder it opens at to its history itself.)
  EXPECT_FALSE(edit.CreateDialog(QString())->history().contains(dir.file("A")));
  edit.SetFileEditStyle(TFileEditStyle::fsComboBox);
  // A file in the list stands for its folder and repeats are dropped: A/x.dbf, B and A/y.dbf give
  // A, B. Only the first two entries are compared because the dialog may add its own after them.
  EXPECT_EQ(edit.CreateDialog(QString())->history().mid(0, 2), QStringList({dir.file("A"), dir.file("B")}));
}

// The options that look at the chosen name before the dialog closes.
TEST_F(FileDirEdit, TheFileDialogLooksAtTheChosenNameAsItsOptionsSay) {
  RecordingInteraction ui;
  TFilenameEdit edit;
  writeBytes(dir.file("locked.dbf"), "x");
  QFile::setPermissions(dir.file("locked.dbf"), QFileDevice::ReadOwner);
  const QStringList missingFolder{dir.file("nowhere/x.dbf")};
  const QStringList locked{dir.file("locked.dbf")};
  const QStringList missing{dir.file("new.dbf")};
  // QtChecks means no objection here, leaving the name to Qt's own checks. Under the default
  // options even a missing folder gets that answer, with nothing asked or shown.
  EXPECT_EQ(edit.CreateDialog(QString())->CheckChoice(missingFolder), TDialogCheck::QtChecks);
  EXPECT_EQ(edit.CreateDialog(QString())->CheckChoice(locked), TDialogCheck::QtChecks);
  EXPECT_EQ(edit.CreateDialog(QString())->CheckChoice(missing), TDialogCheck::QtChecks);
  EXPECT_TRUE(ui.messages.empty() && ui.questions.isEmpty());

  edit.SetDialogOptions(OpenOption(TOpenOption::ofPathMustExist) | OpenOption(TOpenOption::ofNoReadOnlyReturn) |
                        OpenOption(TOpenOption::ofCreatePrompt));
  EXPECT_EQ(edit.CreateDialog(QString())->CheckChoice(missingFolder), TDialogCheck::Refuse);
  EXPECT_EQ(edit.CreateDialog(QString())->CheckChoice(locked), TDialogCheck::Refuse);
  EXPECT_EQ(ui.texts(), QStringList({"The folder " + dir.file("nowhere") + " does not exist.  Check the name and try again.",
                                     dir.file("locked.dbf") + " is read-only.  Choose another file."}));
  // With no answer queued, RecordingInteraction replies No, and that refuses the name.
  EXPECT_EQ(edit.CreateDialog(QString())->CheckChoice(missing), TDialogCheck::Refuse);  // answered No
  ui.answers = {true};
  EXPECT_EQ(edit.CreateDialog(QString())->CheckChoice(missing), TDialogCheck::QtChecks);
  EXPECT_EQ(ui.questions, QStringList(2, dir.file("new.dbf") + " does not exist.  Do you want to create it?"));
  // A Yes only lets the name through; the dialog doesn't create the file.
  EXPECT_FALSE(QFileInfo::exists(dir.file("new.dbf")));

  // After the dialog: whether the chosen file's extension is not the default one.
  edit.SetDefaultExt("dbf");
  // ofExtensionDifferent is a result written back into the options after the dialog. The differing
  // name comes first, so the second pass also proves that the flag is cleared again. Case is
  // ignored: DBF matches the default dbf.
  for (const auto& [name, differs] : {std::pair{"notes.txt", true}, std::pair{"plan.DBF", false}}) {
    kit::SetModalRunner([&, name = QString::fromLatin1(name)](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(dir.file(name));
      return int(QDialog::Accepted);
    });
    edit.ButtonClick();
    EXPECT_EQ(edit.HasOption(TOpenOption::ofExtensionDifferent), differs) << name;
  }
}

// The folder dialog of DialogOptions takes a typed folder that does not exist only where
// creating one is allowed; the other kind is the folder chooser with its prompt.
TEST_F(FileDirEdit, TheFolderDialogMakesANewFolderAsItsOptionsSay) {
  RecordingInteraction ui;
  TDirectoryEdit edit;
  EXPECT_EQ(edit.DialogKind(), TDirDialogKind::dkVCL);
  EXPECT_EQ(edit.DialogOptions(), 0u);
  // Neither "made" nor "here" exists yet, so creating this folder means creating its parent too.
  const QStringList fresh{dir.file("made/here")};
  std::unique_ptr<TKitFileDialog> dialog = edit.CreateFolderDialog(dir.path());
  EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(dialog->testOption(QFileDialog::ReadOnly)) << "no New Folder button";
  EXPECT_EQ(dialog->CheckChoice(fresh), TDialogCheck::QtChecks);  // Qt's own: "Directory not found"
  EXPECT_EQ(dialog->CheckChoice({dir.path()}), TDialogCheck::QtChecks);

  edit.SetDialogOptions(SelectDirOpt(TSelectDirOpt::sdAllowCreate));
  dialog = edit.CreateFolderDialog(dir.path());
  EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
  // Take accepts the name without Qt's own check, which would turn down a folder that doesn't
  // exist.
  EXPECT_EQ(dialog->CheckChoice(fresh), TDialogCheck::Take);
  EXPECT_FALSE(QFileInfo::exists(fresh.first())) << "taken, not made";

  edit.SetDialogOptions(SelectDirOpt(TSelectDirOpt::sdAllowCreate) | SelectDirOpt(TSelectDirOpt::sdPrompt) |
                        SelectDirOpt(TSelectDirOpt::sdPerformCreate));
  dialog = edit.CreateFolderDialog(dir.path());
  EXPECT_EQ(dialog->CheckChoice(fresh), TDialogCheck::Refuse);  // answered No
  EXPECT_EQ(ui.questions, QStringList{"The folder " + fresh.first() + " does not exist.  Do you want to create it?"});
  EXPECT_FALSE(QFileInfo::exists(fresh.first()));

  // Through the button: the typed folder is made and shown.
  ui.answers = {true};
  kit::SetModalRunner([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Select Directory");
    static_cast<QFileDialog&>(d).selectFile(fresh.first());
    // Goes through accept() instead of returning Accepted outright, so the dialog itself decides:
    // if it refused the choice, result() would still be Rejected.
    d.accept();
    return d.result();
  });
  edit.ButtonClick();
  EXPECT_EQ(edit.text(), fresh.first());
  EXPECT_TRUE(QFileInfo(fresh.first()).isDir());
  EXPECT_EQ(edit.InitialDir(), fresh.first());

  edit.SetDialogKind(TDirDialogKind::dkWin32);
  edit.SetDialogText("Choose the distribution folder");
  edit.setText("");
  kit::SetModalRunner([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Choose the distribution folder");
    // This folder exists only because the button click above created it as the parent of "here",
    // so the two steps can't be swapped.
    static_cast<QFileDialog&>(d).setDirectory(dir.file("made"));
    return int(QDialog::Accepted);
  });
  edit.ButtonClick();
  EXPECT_EQ(edit.text(), dir.file("made"));
}

// A chosen file's name is taken whole, however long its path (Linux paths go past 255).
TEST_F(FileDirEdit, AChosenFileNameIsNotCutShort) {
  // The length is built from folders of 60 characters because Linux limits a single name to 255.
  // The loop stops at 300 or more, and the file name adds 204, so the path is at least 504 long.
  QString folder = dir.path();
  while (folder.size() < 300) folder += QString(60, 'd') + QLatin1Char('/');
  const QString chosen = folder + QString(200, 'f') + ".dbf";
  writeBytes(chosen, "x");
  ASSERT_GT(chosen.size(), 500);
  TFilenameEdit edit;
  kit::SetModalRunner([&](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(chosen);
    return int(QDialog::Accepted);
  });
  edit.ButtonClick();
  EXPECT_EQ(edit.FileName(), chosen);
  // The path is shown without quotes because the parts added here contain no blanks.
  EXPECT_EQ(edit.text(), chosen);
}
