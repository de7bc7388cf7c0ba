#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

#include "FileBytes.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "controls/Abort.h"
#include "controls/FileUtil.h"
#include "controls/KitFileOperator.h"

namespace {

TFileOperFlags flags(std::initializer_list<TFileOperFlag> list) {
  TFileOperFlags out = 0;
  for (TFileOperFlag f : list) out |= FileOperFlag(f);
  return out;
}

// Every entry under the folder, hidden ones too, with its bytes ("<folder>" for a folder):
// what a copy that failed must leave exactly as it found it.
QStringList contentsOf(const QString& folder) {
  QStringList out;
  const QDir dir(folder);
  for (const QFileInfo& entry :
       dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    if (entry.isDir()) {
      out << entry.fileName() + "=<folder>";
      for (const QString& inner : contentsOf(entry.filePath())) out << entry.fileName() + "/" + inner;
    } else {
      out << entry.fileName() + "=" + (entry.isFile() ? QString::fromLatin1(readBytes(entry.filePath())) : "<special>");
    }
  }
  return out;
}

void makeFifo(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString(); }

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

// A copy or move that fails, by the shell-style copy or the file operator, leaves the
// destination as it was, byte for byte, and nothing beside it; one that succeeds replaces it.
TEST(FileOperator, ACopyOrMoveThatFailsLeavesTheDestinationAsItWas) {
  TempFolder dir;
  RecordingInteraction ui;
  const QString dest = dir.file("to/dest.txt");
  writeBytes(dest, "old contents");
  writeBytes(dir.file("to/keep/inner.txt"), "inner");
  makeFifo(dir.file("pipe.txt"));
  // A folder of the same name as one in "to", which a copy into "to" replaces.
  writeBytes(dir.file("src/keep/a.txt"), "A");
  makeFifo(dir.file("src/keep/pipe"));
  const QStringList before = contentsOf(dir.file("to"));

  // The shell-style copy over the file, with and without the question, from a FIFO and a
  // missing file.
  for (const bool overwrite : {true, false}) {
    for (const QString& source : {dir.file("pipe.txt"), dir.file("missing.txt")}) {
      SCOPED_TRACE((source + (overwrite ? " overwriting" : " asked")).toStdString());
      ui.answers = {true};
      EXPECT_THROW(kit::CopyFileEx(source, dest, overwrite, nullptr, true), EAbort);
      EXPECT_EQ(readBytes(dest), "old contents");
      EXPECT_EQ(contentsOf(dir.file("to")), before);
    }
  }
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_TRUE(ui.messages.back().text.startsWith("Cannot find")) << ui.messages.back().text.toStdString();
  EXPECT_TRUE(ui.messages.front().text.contains("FIFO")) << ui.messages.front().text.toStdString();

  // The file operator replacing a folder by one that cannot be copied whole, and moving a
  // file onto a FIFO.
  TKitFileOperator op;
  op.SetOptions(flags({TFileOperFlag::flNoConfirmation}));
  op.SetSource(dir.file("src/keep"));
  op.SetDestination(dir.file("to"));
  EXPECT_FALSE(op.Execute());
  EXPECT_EQ(contentsOf(dir.file("to")), before);
  makeFifo(dir.file("to/fifo"));
  writeBytes(dir.file("m.txt"), "M");
  op.SetOperation(TFileOperation::foMove);
  op.SetSource(dir.file("m.txt"));
  op.SetDestination(dir.file("to/fifo"));
  EXPECT_FALSE(op.Execute());
  EXPECT_EQ(readBytes(dir.file("m.txt")), "M");
  EXPECT_TRUE(QFileInfo(dir.file("to/fifo")).exists() && !QFileInfo(dir.file("to/fifo")).isFile());
  QFile::remove(dir.file("to/fifo"));
  EXPECT_EQ(contentsOf(dir.file("to")), before);

  // Whole copies and moves take the destination's place.
  QFile::remove(dir.file("src/keep/pipe"));
  op.SetOperation(TFileOperation::foCopy);
  op.SetSource(dir.file("src/keep"));
  op.SetDestination(dir.file("to"));
  EXPECT_TRUE(op.Execute());
  EXPECT_EQ(contentsOf(dir.file("to")), QStringList({"dest.txt=old contents", "keep=<folder>", "keep/a.txt=A"}));
  op.SetOperation(TFileOperation::foMove);
  op.SetSource(dir.file("m.txt"));
  op.SetDestination(dest);
  EXPECT_TRUE(op.Execute());
  writeBytes(dir.file("src/keep/b.txt"), "B");
  op.SetSource(dir.file("src/keep"));
  op.SetDestination(dir.file("to"));
  EXPECT_TRUE(op.Execute());
  EXPECT_FALSE(QFileInfo::exists(dir.file("src/keep")));
  EXPECT_FALSE(QFileInfo::exists(dir.file("m.txt")));
  EXPECT_EQ(contentsOf(dir.file("to")),
            QStringList({"dest.txt=M", "keep=<folder>", "keep/a.txt=A", "keep/b.txt=B"}));
  writeBytes(dir.file("n.txt"), "N");
  kit::CopyFileEx(dir.file("n.txt"), dest, true, nullptr, true);
  EXPECT_EQ(readBytes(dest), "N");
}
