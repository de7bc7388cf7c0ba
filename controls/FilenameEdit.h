#pragma once
// A field for a file name whose button opens the file dialog (Qt's own). A name with a
// blank is shown between double quotes; FileName gives it without them.
#include "controls/FileDirEdit.h"

enum class TFileDialogKind { dkOpen, dkSave, dkOpenPicture, dkSavePicture };
// fsComboBox offers the folders of HistoryList in the dialog; fsEdit offers none.
enum class TFileEditStyle { fsEdit, fsComboBox };
// The file dialog's options, in the order stored settings number them. What each does in
// Qt's dialog is in docs/decisions.md; those with no counterpart there are kept and do
// nothing.
enum class TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
// A set of TOpenOption, one bit each.
using TOpenOptions = quint32;
constexpr TOpenOptions OpenOption(TOpenOption option) { return 1u << unsigned(option); }

class TKitFileDialog;

class TFilenameEdit : public TFileDirEdit {
  Q_OBJECT

 public:
  explicit TFilenameEdit(QWidget* parent = nullptr);

  // The text without surrounding quotes: the text itself when it names a file, the
  // program part of a quoted command line, else the whole trimmed text.
  QString FileName() const;
  // Raises EComboEditError "Invalid file name - %s" for an invalid name (text unchanged).
  void SetFileName(const QString& value);

  TFileDialogKind DialogKind() const { return dialogKind_; }
  void SetDialogKind(TFileDialogKind value) { dialogKind_ = value; }
  QString DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(const QString& value) { defaultExt_ = value; }
  // The stored form ("All files (*.*)|*.*").
  QString Filter() const { return filter_; }
  void SetFilter(const QString& value) { filter_ = value; }
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int value) { filterIndex_ = value; }
  QString InitialDir() const { return initialDir_; }
  void SetInitialDir(const QString& value) { initialDir_ = value; }
  QStringList HistoryList() const { return historyList_; }
  void SetHistoryList(const QStringList& value) { historyList_ = value; }
  QString DialogTitle() const { return dialogTitle_; }
  void SetDialogTitle(const QString& value) { dialogTitle_ = value; }
  TFileEditStyle FileEditStyle() const { return fileEditStyle_; }
  void SetFileEditStyle(TFileEditStyle value) { fileEditStyle_ = value; }
  // Default: ofHideReadOnly. Without ofAllowMultiSelect the file list is cleared.
  TOpenOptions DialogOptions() const { return dialogOptions_; }
  void SetDialogOptions(TOpenOptions value);
  bool HasOption(TOpenOption option) const { return (dialogOptions_ & OpenOption(option)) != 0; }
  // ofAllowMultiSelect: the field then keeps every chosen file.
  bool MultiSelect() const { return HasOption(TOpenOption::ofAllowMultiSelect); }
  void SetMultiSelect(bool value);
  QStringList Files() const { return files_; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }

  QString LongName() const override;
  QString ShortName() const override;

  void ButtonClick() override;
  // The dialog as the button shows it (tests work it through kit::SetModalRunner).
  std::unique_ptr<TKitFileDialog> CreateDialog(const QString& fileName) const;

 protected:
  void ReceptFileDir(const QString& path) override;
  void ClearFileList() override { files_.clear(); }
  bool Multiple() const override { return MultiSelect(); }

 private:
  TFileDialogKind dialogKind_ = TFileDialogKind::dkOpen;
  QString defaultExt_;
  QString filter_ = QStringLiteral("All files (*.*)|*.*");
  int filterIndex_ = 1;
  QString initialDir_;
  QStringList historyList_;
  QString dialogTitle_ = QStringLiteral("Browse");
  TFileEditStyle fileEditStyle_ = TFileEditStyle::fsEdit;
  TOpenOptions dialogOptions_ = OpenOption(TOpenOption::ofHideReadOnly);
  QStringList files_;
  int helpContext_ = 0;
};
