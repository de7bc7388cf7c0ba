#pragma once
// The base of the file-name and directory fields: an edit with a button that opens a
// dialog, taking files dropped from the desktop (with AcceptFiles), and OnBeforeDialog /
// OnAfterDialog, which may change the name or cancel.
#include <QStringList>
#include <functional>

#include "controls/CustomComboEdit.h"

class TFileDirEdit : public TCustomComboEdit {
  Q_OBJECT

 public:
  explicit TFileDirEdit(QWidget* parent = nullptr);

  bool AcceptFiles() const { return acceptFiles_; }
  void SetAcceptFiles(bool value);

  // Takes the dropped paths as a drop from the desktop would: the first one, or all of
  // them in a field that holds several; then OnDropFiles.
  void DropFiles(const QStringList& paths);

  // The long and the short form of the name (the same here: the names found).
  virtual QString LongName() const = 0;
  virtual QString ShortName() const = 0;

  // (name, action): may change the name or clear action.
  std::function<void(QString& name, bool& action)> OnBeforeDialog;
  std::function<void(QString& name, bool& action)> OnAfterDialog;
  std::function<void()> OnDropFiles;

 protected:
  QPixmap DefaultBitmap() const override;
  virtual void ReceptFileDir(const QString& path) = 0;
  virtual void ClearFileList() {}
  // Whether the field holds several names.
  virtual bool Multiple() const { return false; }
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  bool acceptFiles_ = false;
};
