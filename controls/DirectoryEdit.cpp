/*
 * Lets the user fill the field by dropping a path on it or by picking a folder from a dialog. A
 * button press offers the text to OnBeforeDialog, turns it into an existing start folder, runs the
 * chooser of the current dialog kind and reports to OnAfterDialog before anything is stored. Both
 * routes end in AddFolder, which decides between replacing the text and appending to it.
 */
#include "controls/DirectoryEdit.h"

#include <QFileInfo>

#include "controls/FileUtil.h"
#include "controls/KitFileDialog.h"
#include "controls/ModalRunner.h"
#include "foundation/Interaction.h"
#include "platform/Paths.h"

TDirectoryEdit::TDirectoryEdit(QWidget* parent) : TFileDirEdit(parent) {}

namespace {
// With multiple set, each ";"-separated piece is converted by itself and the results are joined in
// the same order: "a;b" gives convert(a), ";" and convert(b). Empty pieces are kept, so convert
// can be handed an empty string.
QString convertEach(const QString& text, bool multiple, QString (*convert)(const QString&)) {
  if (!multiple) return convert(text);
  QStringList out;
  for (const QString& folder : text.split(QLatin1Char(';'))) out << convert(folder);
  return out.join(QLatin1Char(';'));
}
}  // namespace

QString TDirectoryEdit::LongName() const { return convertEach(text(), multipleDirs_, kit::ShortToLongPath); }
QString TDirectoryEdit::ShortName() const { return convertEach(text(), multipleDirs_, kit::LongToShortPath); }

// With MultipleDirs, "a" plus "b" becomes "a;b"; without it, or when the field is empty, the new
// folder is the whole text. Duplicates are not looked for.
void TDirectoryEdit::AddFolder(const QString& folder) {
  if (multipleDirs_ && !text().isEmpty())
    setText(text() + QLatin1Char(';') + folder);
  else
    setText(folder);
}

void TDirectoryEdit::ReceptFileDir(const QString& path) {
  // The resolved path serves only to find out whether a file was dropped; the text gets the path
  // as it was passed in.
  const QFileInfo info(platform::resolveCaseInsensitive(path));
  if (info.isFile()) {
    // A file stands for the folder that holds it. For "/a/b.txt" the scan stops at index 2, so
    // left(3) keeps "/a/" before the trailing separator is dealt with.
    qsizetype cut = path.size() - 1;
    while (cut >= 0 && !platform::isPathSeparator(path.at(cut))) --cut;
    AddFolder(kit::RemoveBackSlash(path.left(cut + 1)));
  } else {
    AddFolder(path);
  }
}

QString TDirectoryEdit::DialogStart(QString temp) const {
  // The existence test comes after the InitialDir fallback, so a stale InitialDir also ends at the
  // root.
  if (temp.isEmpty()) temp = initialDir_.isEmpty() ? QStringLiteral("\\") : initialDir_;
  if (!kit::DirExists(temp)) temp = QStringLiteral("\\");
  return temp;
}

std::unique_ptr<TKitFileDialog> TDirectoryEdit::CreateFolderDialog(const QString& start) const {
  // The caller owns the dialog through the unique_ptr; the window is its parent for display and
  // must outlive it.
  auto dialog = std::make_unique<TKitFileDialog>(window());
  dialog->setWindowTitle(QStringLiteral("Select Directory"));
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly, true);
  const TSelectDirOpts options = dialogOptions_;
  const bool allowCreate = options & SelectDirOpt(TSelectDirOpt::sdAllowCreate);
  // The dialog's own New Folder button makes folders too: only where making one is allowed.
  dialog->setOption(QFileDialog::ReadOnly, !allowCreate);
  dialog->setDirectory(platform::resolveCaseInsensitive(start));
  TKitFileDialog::AddHelpButton(*dialog, helpContext_);
  // The options are captured by value, so the check does not reach back into this field. It runs
  // in order: existing folder, question, creation. With sdAllowCreate and sdPrompt (1 + 4 = 5) a
  // new folder is asked about and then taken, but not created.
  dialog->CheckChoice = [options, allowCreate](const QStringList& chosen) {
    const QString folder = chosen.first();
    // An existing folder, or a name not allowed to be new, is Qt's to judge.
    if (!allowCreate || QFileInfo(folder).exists()) return TDialogCheck::QtChecks;
    if ((options & SelectDirOpt(TSelectDirOpt::sdPrompt)) &&
        !Interaction().AskYesNo(QStringLiteral("The folder %1 does not exist.  Do you want to create it?")
                                    .arg(platform::shownPath(folder))))
      return TDialogCheck::Refuse;
    if ((options & SelectDirOpt(TSelectDirOpt::sdPerformCreate)) && !kit::ForceDirectories(folder)) {
      Interaction().ShowMessage(QStringLiteral("Cannot create folder %1").arg(platform::shownPath(folder)),
                                TMsgDlgType::mtError);
      return TDialogCheck::Refuse;
    }
    // Without sdPerformCreate the folder accepted here may still not exist, which is why
    // ButtonClick tests it again before remembering it.
    return TDialogCheck::Take;
  };
  return dialog;
}

// folder is both input and result. In the dkVCL branch it is changed only after acceptance, so a
// cancelled dialog leaves the start folder in it.
bool TDirectoryEdit::ChooseFolder(QString& folder) const {
  // The folder passed is always one that exists (DialogStart), so the chooser opens there.
  if (dialogKind_ == TDirDialogKind::dkWin32) return kit::BrowseDirectory(folder, dialogText_, helpContext_);
  std::unique_ptr<TKitFileDialog> dialog = CreateFolderDialog(folder);
  // The empty check protects the first() call below.
  if (kit::RunModal(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return false;
  folder = kit::RemoveBackSlash(dialog->selectedFiles().first());
  return true;
}

void TDirectoryEdit::ButtonClick() {
  if (ReadOnly() && !ButtonAlwaysEnabled()) return;
  TFileDirEdit::ButtonClick();
  QString temp = text();
  bool action = true;
  if (OnBeforeDialog) OnBeforeDialog(temp, action);
  if (!action) return;
  // This must follow OnBeforeDialog, whose handler may have put another folder in temp.
  temp = DialogStart(temp);
  // "\" is the root here: the dialog opens there.
  QString folder = temp == QLatin1String("\\") ? QStringLiteral("/") : temp;
  action = ChooseFolder(folder);
  if (action) temp = folder;
  TakeFocus(Qt::OtherFocusReason);
  // After a cancel the handler sees the start folder with action false. action is tested again
  // afterwards, so the handler has its say before the text changes.
  if (OnAfterDialog) OnAfterDialog(temp, action);
  if (!action) return;
  deselect();
  AddFolder(temp);
  // Only an existing folder becomes the start for the next time the field is empty.
  if (kit::DirExists(temp)) initialDir_ = temp;
}
