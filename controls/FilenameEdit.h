#pragma once
// A field for a file name whose button opens the file dialog (Qt's own). A name with a
// blank is shown between double quotes; FileName gives it without them.
#include "controls/FileDirEdit.h"

enum class TFileDialogKind { dkOpen, dkSave, dkOpenPicture, dkSavePicture };

class QFileDialog;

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
  // The dialog's multi-select option: the field then keeps every chosen file.
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  QStringList Files() const { return files_; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }

  QString LongName() const override;
  QString ShortName() const override;

  void ButtonClick() override;
  // The dialog as the button shows it (tests work it through kit::SetModalRunner).
  std::unique_ptr<QFileDialog> CreateDialog(const QString& fileName) const;

 protected:
  void ReceptFileDir(const QString& path) override;
  void ClearFileList() override { files_.clear(); }
  bool Multiple() const override { return multiSelect_; }

 private:
  TFileDialogKind dialogKind_ = TFileDialogKind::dkOpen;
  QString defaultExt_;
  QString filter_ = QStringLiteral("All files (*.*)|*.*");
  int filterIndex_ = 1;
  QString initialDir_;
  QStringList historyList_;
  QString dialogTitle_ = QStringLiteral("Browse");
  bool multiSelect_ = false;
  QStringList files_;
  int helpContext_ = 0;
};
