#pragma once
// The folder chooser: Qt's own (non-native) file dialog in folder mode, with a help
// button when a help context is set. Browsing for computers has no meaning here.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QFileDialog;

enum class TBrowseKind { bfFolders, bfComputers };
enum class TDialogPosition { dpDefault, dpScreenCenter };

class TBrowseFolderDlg : public QObject {
  Q_OBJECT

 public:
  explicit TBrowseFolderDlg(QObject* parent = nullptr) : QObject(parent) {}

  TBrowseKind BrowseKind() const { return browseKind_; }
  void SetBrowseKind(TBrowseKind value) { browseKind_ = value; }
  bool DesktopRoot() const { return desktopRoot_; }
  void SetDesktopRoot(bool value) { desktopRoot_ = value; }
  QString DialogText() const { return dialogText_; }
  void SetDialogText(const QString& value) { dialogText_ = value; }
  QString FolderName() const { return folderName_; }
  void SetFolderName(const QString& value) { folderName_ = value; }
  int HelpContext() const { return helpContext_; }
  void SetHelpContext(int value) { helpContext_ = value; }
  TDialogPosition Position() const { return position_; }
  void SetPosition(TDialogPosition value) { position_ = value; }
  // The chosen item's path while the dialog is open.
  QString DisplayName() const { return displayName_; }
  int ImageIndex() const { return imageIndex_; }

  // Runs the dialog modally (kit::RunModal); true when a folder was chosen.
  bool Execute();

  // The dialog as Execute shows it, and the step that takes its answer (tests work the
  // dialog in between).
  std::unique_ptr<QFileDialog> CreateDialog();
  bool Finish(QFileDialog& dialog, bool accepted);

  std::function<void()> OnInitialized;
  std::function<void()> OnSelChanged;

 private:
  void SelectionChanged(QFileDialog& dialog, const QString& path);

  TBrowseKind browseKind_ = TBrowseKind::bfFolders;
  bool desktopRoot_ = true;
  QString dialogText_;
  QString folderName_;
  int helpContext_ = 0;
  TDialogPosition position_ = TDialogPosition::dpScreenCenter;
  QString displayName_;
  int imageIndex_ = 0;
};
