#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>

#include "FileBytes.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "controls/ComboEditError.h"
#include "controls/DirectoryEdit.h"
#include "controls/FileFilter.h"
#include "controls/FilenameEdit.h"
#include "controls/ModalRunner.h"

class FileDirEdit : public ::testing::Test, WithWidgetTestApp {
 protected:
  ~FileDirEdit() override { kit::SetModalRunner(nullptr); }
  TempFolder dir;
};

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
    ADD_FAILURE() << "no error";
  } catch (const EComboEditError& e) {
    EXPECT_EQ(e.Message(), "Invalid file name - a|b");
  }
  EXPECT_EQ(edit.text(), "keep.dbf");
  edit.SetFileName("");
  EXPECT_EQ(edit.text(), "");
}

TEST_F(FileDirEdit, DroppedFilesTakeTheFirstUnlessSeveralAreAllowed) {
  TFilenameEdit edit;
  int drops = 0;
  edit.OnDropFiles = [&] { ++drops; };
  const QString longName = dir.path() + QString(300, 'n') + ".dbf";  // no length limit
  edit.DropFiles({longName, dir.file("b.dbf"), dir.file("c.dbf")});
  EXPECT_EQ(edit.FileName(), longName);
  EXPECT_TRUE(edit.Files().isEmpty());
  edit.SetMultiSelect(true);
  edit.DropFiles({dir.file("a.dbf"), dir.file("b.dbf"), dir.file("c.dbf")});
  EXPECT_EQ(edit.FileName(), dir.file("a.dbf"));
  EXPECT_EQ(edit.Files().size(), 3);
  EXPECT_EQ(drops, 2);

  edit.SetAcceptFiles(true);
  EXPECT_TRUE(edit.acceptDrops());
}

TEST_F(FileDirEdit, TheFileButtonShowsTheChosenFile) {
  QDir().mkpath(dir.file("data files"));
  writeBytes(dir.file("data files/wcplan.dbf"), "x");
  TFilenameEdit edit;
  edit.SetFilter("All files (*.*)|*.*|DBase Files (*.DBF)|*.dbf");
  edit.SetFilterIndex(2);
  edit.SetFileName(dir.file("data files/old.dbf"));
  kit::SetModalRunner([&](QDialog& d) {
    auto& dialog = static_cast<QFileDialog&>(d);
    EXPECT_EQ(dialog.selectedNameFilter(), "DBase Files (*.dbf *.DBF)");
    EXPECT_EQ(QDir(dialog.directory()).absolutePath(), QDir(dir.file("data files")).absolutePath());
    dialog.selectFile(dir.file("data files/wcplan.dbf"));
    return int(QDialog::Accepted);
  });
  edit.ButtonClick();
  EXPECT_EQ(edit.text(), "\"" + dir.file("data files/wcplan.dbf") + "\"");
  EXPECT_EQ(edit.InitialDir(), dir.file("data files/"));

  QString seen;
  edit.OnAfterDialog = [&](QString& name, bool& action) {
    seen = name;
    action = false;
  };
  edit.ButtonClick();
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
  EXPECT_EQ(edit.DialogStart(dir.file("missing")), "\\");

  edit.SetMultipleDirs(true);
  edit.setText(dir.file("A"));
  kit::SetModalRunner([&](QDialog& d) {
    static_cast<QFileDialog&>(d).setDirectory(dir.file("B"));
    return int(QDialog::Accepted);
  });
  edit.ButtonClick();
  EXPECT_EQ(edit.text(), dir.file("A") + ";" + dir.file("B"));
  EXPECT_EQ(edit.InitialDir(), dir.file("B"));

  edit.setText("");
  edit.DropFiles({dir.file("B/f.txt"), dir.file("A")});  // a file gives its folder
  EXPECT_EQ(edit.text(), dir.file("B") + ";" + dir.file("A"));
  kit::SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
  edit.ButtonClick();
  EXPECT_EQ(edit.text(), dir.file("B") + ";" + dir.file("A"));
}
