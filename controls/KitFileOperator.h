#pragma once
// Copies, moves, renames or deletes a list of files and folders, asking the user what the
// options leave open (through the interaction seam) and reporting failures. Deleting with
// flAllowUndo moves to the desktop's trash.
#include <QObject>
#include <QString>
#include <QStringList>

enum class TFileOperation { foCopy, foDelete, foMove, foRename };
enum class TFileOperFlag {
  flAllowUndo,
  flConfirmMouse,
  flFilesOnly,
  flMultiDest,
  flNoConfirmation,
  flNoConfirmMkDir,
  flRenameOnCollision,
  flSilent,
  flSimpleProgress,
  flNoErrorUI
};
// A set of TFileOperFlag, one bit each.
using TFileOperFlags = unsigned;
constexpr TFileOperFlags FileOperFlag(TFileOperFlag flag) { return 1u << unsigned(flag); }

class TKitFileOperator : public QObject {
  Q_OBJECT

 public:
  explicit TKitFileOperator(QObject* parent = nullptr) : QObject(parent) {}

  TFileOperation Operation() const { return operation_; }
  void SetOperation(TFileOperation value) { operation_ = value; }
  TFileOperFlags Options() const { return options_; }
  void SetOptions(TFileOperFlags value) { options_ = value; }
  bool Has(TFileOperFlag flag) const { return (options_ & FileOperFlag(flag)) != 0; }
  // Names separated by ";" or "|"; "*" and "?" in a source's name part match files.
  QString Source() const { return source_; }
  void SetSource(const QString& value) { source_ = value; }
  QString Destination() const { return destination_; }
  void SetDestination(const QString& value) { destination_ = value; }
  QString ProgressTitle() const { return progressTitle_; }
  void SetProgressTitle(const QString& value) { progressTitle_ = value; }
  // After Execute: whether the user cancelled any part.
  bool Aborted() const { return aborted_; }

  // True when every part that was not cancelled succeeded.
  bool Execute();

  // The platform's codes of the operation and of a set of options, as stored settings
  // name them.
  static int ShellOperationCode(TFileOperation operation);
  static unsigned ShellFlagCodes(TFileOperFlags options);

 private:
  QStringList ExpandSources() const;
  bool CopyOrMove(const QString& source, const QString& target, bool move);
  bool Remove(const QString& source);
  QString FreeCopyName(const QString& target) const;
  void Fail(const QString& message);

  TFileOperation operation_ = TFileOperation::foCopy;
  TFileOperFlags options_ = FileOperFlag(TFileOperFlag::flAllowUndo) | FileOperFlag(TFileOperFlag::flNoConfirmMkDir);
  QString source_;
  QString destination_;
  QString progressTitle_;
  bool aborted_ = false;
};
