#pragma once
// A field for a folder (or several, ";"-separated, with MultipleDirs) whose button opens
// the folder chooser.
#include "controls/FileDirEdit.h"

enum class TDirDialogKind { dkVCL, dkWin32 };

class TDirectoryEdit : public TFileDirEdit {
  Q_OBJECT

 public:
  explicit TDirectoryEdit(QWidget* parent = nullptr);

  TDirDialogKind DialogKind() const { return dialogKind_; }
  void SetDialogKind(TDirDialogKind value) { dialogKind_ = value; }
  QString DialogText() const { return dialogText_; }
  void SetDialogText(const QString& value) { dialogText_ = value; }
  QString InitialDir() const { return initialDir_; }
  void SetInitialDir(const QString& value) { initialDir_ = value; }
  bool MultipleDirs() const { return multipleDirs_; }
  void SetMultipleDirs(bool value) { multipleDirs_ = value; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }

  QString LongName() const override;
  QString ShortName() const override;

  void ButtonClick() override;
  // The folder the dialog opens at for a text: the text, InitialDir for an empty one, the
  // root ("\\") when there is none or it is no existing folder.
  QString DialogStart(QString temp) const;

 protected:
  void ReceptFileDir(const QString& path) override;
  bool Multiple() const override { return multipleDirs_; }

 private:
  void AddFolder(const QString& folder);

  TDirDialogKind dialogKind_ = TDirDialogKind::dkVCL;
  QString dialogText_;
  QString initialDir_;
  bool multipleDirs_ = false;
  int helpContext_ = 0;
};
