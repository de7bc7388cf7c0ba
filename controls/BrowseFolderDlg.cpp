/*
 * Runs a folder chooser in three steps: CreateDialog builds and prepares the dialog, kit::RunModal
 * shows it, and Finish stores the answer. While it is open, selection changes pass through
 * SelectionChanged, which updates the display name and the Open button before telling the
 * listener.
 */
#include "controls/BrowseFolderDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>

#include "foundation/EventGuard.h"
#include "controls/FileUtil.h"
#include "controls/KitFileDialog.h"
#include "controls/ModalRunner.h"
#include "controls/ScreenPlacement.h"
#include "platform/Paths.h"

std::unique_ptr<QFileDialog> TBrowseFolderDlg::CreateDialog() {
  auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow());
  // SelectionChanged looks for the button box among the dialog's child widgets, which needs Qt's
  // own dialog.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setOption(QFileDialog::ShowDirsOnly, true);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setWindowModality(Qt::ApplicationModal);
  if (!dialogText_.isEmpty()) dialog->setLabelText(QFileDialog::LookIn, dialogText_);
  if (!dialogText_.isEmpty()) dialog->setWindowTitle(dialogText_);
  QString start;
  if (kit::DirExists(folderName_))
    start = platform::resolveCaseInsensitive(folderName_);
  else if (desktopRoot_)
    start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  else
    start = QDir::rootPath();
  dialog->setDirectory(start);
  TKitFileDialog::AddHelpButton(*dialog, helpContext_);
  QFileDialog* raw = dialog.get();
  // The handler captures this object, so it must outlive the returned dialog.
  connect(raw, &QFileDialog::currentChanged, raw,
          [this, raw](const QString& path) { GuardEvent([&] { SelectionChanged(*raw, path); }); });
  if (position_ == TDialogPosition::dpScreenCenter) {
    // Sized first, because centering depends on the final size.
    dialog->adjustSize();
    kit::CenterWindow(raw);
  }
  if (OnInitialized) OnInitialized();
  return dialog;
}

void TBrowseFolderDlg::SelectionChanged(QFileDialog& dialog, const QString& path) {
  displayName_ = path;
  if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
    // Open is enabled only for a path that is an existing folder.
    if (QPushButton* ok = box->button(QDialogButtonBox::Open)) ok->setEnabled(!path.isEmpty() && kit::DirExists(path));
  }
  if (OnSelChanged) OnSelChanged();
}

bool TBrowseFolderDlg::Finish(QFileDialog& dialog, bool accepted) {
  if (!accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  // Written only on acceptance, so cancelling keeps the earlier folder, which is also the next
  // start folder.
  folderName_ = kit::RemoveBackSlash(chosen.first());
  return true;
}

bool TBrowseFolderDlg::Execute() {
  // Refused before any dialog is built, so OnInitialized does not run.
  if (browseKind_ == TBrowseKind::bfComputers) return false;
  std::unique_ptr<QFileDialog> dialog = CreateDialog();
  const bool accepted = kit::RunModal(*dialog) == QDialog::Accepted;
  return Finish(*dialog, accepted);
}
