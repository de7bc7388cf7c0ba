#pragma once
// A field for a folder (or several, ";"-separated, with MultipleDirs) whose button opens
// the folder chooser.
#include <memory>

#include "controls/FileDirEdit.h"

class TKitFileDialog;

// dkVCL: the folder dialog of DialogOptions; dkWin32: the folder chooser with DialogText
// as its prompt.
enum class TDirDialogKind { dkVCL, dkWin32 };
// What the dkVCL dialog does with a typed folder that does not exist: sdAllowCreate takes
// it, sdPrompt first asks whether to create it, sdPerformCreate creates it.
enum class TSelectDirOpt { sdAllowCreate, sdPerformCreate, sdPrompt };
// A set of TSelectDirOpt, one bit each.
using TSelectDirOpts = unsigned;
constexpr TSelectDirOpts SelectDirOpt(TSelectDirOpt option) { return 1u << unsigned(option); }

class TDirectoryEdit : public TFileDirEdit {
  Q_OBJECT

 public:
  explicit TDirectoryEdit(QWidget* parent = nullptr);

  TDirDialogKind DialogKind() const { return dialogKind_; }
  void SetDialogKind(TDirDialogKind value) { dialogKind_ = value; }
  TSelectDirOpts DialogOptions() const { return dialogOptions_; }
  void SetDialogOptions(TSelectDirOpts value) { dialogOptions_ = value; }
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
  // The dkVCL dialog at a folder, as the button shows it (tests work it through
  // kit::SetModalRunner).
  std::unique_ptr<TKitFileDialog> CreateFolderDialog(const QString& start) const;

 protected:
  void ReceptFileDir(const QString& path) override;
  bool Multiple() const override { return multipleDirs_; }

 private:
  void AddFolder(const QString& folder);
  // Runs the dialog of the dialog kind at folder; true with the chosen folder in it.
  bool ChooseFolder(QString& folder) const;

  TDirDialogKind dialogKind_ = TDirDialogKind::dkVCL;
  TSelectDirOpts dialogOptions_ = 0;
  QString dialogText_;
  QString initialDir_;
  bool multipleDirs_ = false;
  int helpContext_ = 0;
};
