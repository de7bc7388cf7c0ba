#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "FileBytes.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "controls/KitFileOperator.h"

namespace {

TFileOperFlags flags(std::initializer_list<TFileOperFlag> list) {
  TFileOperFlags out = 0;
  for (TFileOperFlag f : list) out |= FileOperFlag(f);
  return out;
}

}  // namespace

TEST(FileOperator, CodesOfOperationsAndOptions) {
  EXPECT_EQ(TKitFileOperator::ShellOperationCode(TFileOperation::foCopy), 2);
  EXPECT_EQ(TKitFileOperator::ShellOperationCode(TFileOperation::foDelete), 3);
  EXPECT_EQ(TKitFileOperator::ShellOperationCode(TFileOperation::foMove), 1);
  EXPECT_EQ(TKitFileOperator::ShellOperationCode(TFileOperation::foRename), 4);
  TKitFileOperator op;
  EXPECT_EQ(TKitFileOperator::ShellFlagCodes(op.Options()), 0x40u | 0x200u);
  EXPECT_EQ(TKitFileOperator::ShellFlagCodes(flags({TFileOperFlag::flFilesOnly, TFileOperFlag::flNoErrorUI})),
            0x80u | 0x400u);
}

TEST(FileOperator, CopiesListsIntoAFolderAskingBeforeReplacing) {
  TempFolder dir;
  RecordingInteraction ui;
  writeBytes(dir.file("a.txt"), "A");
  writeBytes(dir.file("b.txt"), "B");
  writeBytes(dir.file("to/b.txt"), "old");
  TKitFileOperator op;
  op.SetSource(dir.file("a.txt") + ";" + dir.file("b.txt"));
  op.SetDestination(dir.file("to"));
  EXPECT_TRUE(op.Execute());  // "No" to replacing b.txt
  EXPECT_EQ(readBytes(dir.file("to/a.txt")), "A");
  EXPECT_EQ(readBytes(dir.file("to/b.txt")), "old");
  ASSERT_EQ(ui.questions.size(), 1);
  EXPECT_TRUE(ui.questions[0].contains("already exists"));

  op.SetOptions(flags({TFileOperFlag::flRenameOnCollision}));
  op.SetSource(dir.file("*.txt"));  // wildcards
  EXPECT_TRUE(op.Execute());
  EXPECT_EQ(readBytes(dir.file("to/Copy of b.txt")), "B");
  EXPECT_EQ(readBytes(dir.file("to/Copy of a.txt")), "A");
}

TEST(FileOperator, MovesRenamesAndReportsFailures) {
  TempFolder dir;
  RecordingInteraction ui;
  writeBytes(dir.file("a.txt"), "A");
  TKitFileOperator op;
  op.SetOperation(TFileOperation::foMove);
  op.SetSource(dir.file("a.txt"));
  op.SetDestination(dir.file("new/m.txt"));
  EXPECT_TRUE(op.Execute());
  EXPECT_FALSE(QFileInfo::exists(dir.file("a.txt")));
  EXPECT_EQ(readBytes(dir.file("new/m.txt")), "A");

  op.SetOperation(TFileOperation::foRename);
  op.SetSource(dir.file("new/m.txt"));
  op.SetDestination("r.txt");
  EXPECT_TRUE(op.Execute());
  EXPECT_EQ(readBytes(dir.file("new/r.txt")), "A");

  op.SetSource(dir.file("gone.txt"));
  EXPECT_FALSE(op.Execute());
  EXPECT_EQ(ui.messages.size(), 1u);
  op.SetOptions(flags({TFileOperFlag::flNoErrorUI}));
  EXPECT_FALSE(op.Execute());
  EXPECT_EQ(ui.messages.size(), 1u);  // no second message
}

TEST(FileOperator, UndoableDeleteGoesToTheTrashAfterConfirmation) {
  TempFolder dir;
  RecordingInteraction ui;
  const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
  QDir().mkpath(dir.file("data"));  // the trash goes where XDG_DATA_HOME points only when it exists
  qputenv("XDG_DATA_HOME", dir.file("data").toLocal8Bit());
  writeBytes(dir.file("d.txt"), "D");
  TKitFileOperator op;
  op.SetOperation(TFileOperation::foDelete);
  op.SetSource(dir.file("d.txt"));
  EXPECT_TRUE(op.Execute());  // answered No
  EXPECT_TRUE(op.Aborted());
  EXPECT_TRUE(QFileInfo::exists(dir.file("d.txt")));
  ui.answers.push_back(true);
  EXPECT_TRUE(op.Execute());
  EXPECT_FALSE(op.Aborted());
  EXPECT_FALSE(QFileInfo::exists(dir.file("d.txt")));
  EXPECT_EQ(QDir(dir.file("data/Trash/files")).entryList(QDir::Files), QStringList({"d.txt"}));

  writeBytes(dir.file("e.txt"), "E");
  op.SetSource(dir.file("e.txt"));
  op.SetOptions(flags({TFileOperFlag::flNoConfirmation}));  // no undo: gone for good
  EXPECT_TRUE(op.Execute());
  EXPECT_FALSE(QFileInfo::exists(dir.file("e.txt")));
  EXPECT_EQ(QDir(dir.file("data/Trash/files")).entryList(QDir::Files).size(), 1);
  if (savedXdg.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", savedXdg);
}
