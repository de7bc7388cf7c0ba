/*
 * Translates between the text of the edit and a file name, and runs the file dialog. SetFileName
 * puts quotes around a name with blanks and FileName takes them off again. ButtonClick reads the
 * name, lets OnBeforeDialog change it, shows the dialog built by CreateDialog and stores the
 * answer through SetFileName. Because SetFileName calls ClearFileList, code that fills files_ does
 * so after that call.
 */
#include "controls/FilenameEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <memory>

#include "controls/CommandLineParams.h"
#include "controls/ComboEditError.h"
#include "controls/FileFilter.h"
#include "controls/FileUtil.h"
#include "controls/KitFileDialog.h"
#include "controls/ModalRunner.h"
#include "foundation/Interaction.h"
#include "platform/Paths.h"

namespace {

// Blanks outside the quotes go, then one pair of quotes; quotes further inside stay, and
// ValidFileName rejects them.
QString unquoted(QString name) {
  name = name.trimmed();
  // A single quote character both starts and ends the name, so the size test keeps it from being
  // taken for a pair.
  if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
    name = name.mid(1, name.size() - 2);
  return name;
}

// Keeps the separator: "a/b.txt" gives "a/", leaving "b.txt" for nameOf, and a bare "b.txt" gives
// "". A colon does not end a folder here.
QString folderOf(const QString& path) {
  for (qsizetype i = path.size() - 1; i >= 0; --i)
    if (platform::isPathSeparator(path.at(i))) return path.left(i + 1);
  return QString();
}

QString nameOf(const QString& path) { return path.mid(folderOf(path).size()); }

}  // namespace

TFilenameEdit::TFilenameEdit(QWidget* parent) : TFileDirEdit(parent) {}

QString TFilenameEdit::FileName() const {
  const QString t = text();
  // Text that names an existing file is taken literally, before quotes or outer blanks are
  // interpreted.
  if (!t.isEmpty() && QFileInfo(platform::resolveCaseInsensitive(t)).isFile()) return t;
  const QString trimmed = t.trimmed();
  // Quoted text is read as a command line, of which only the program is kept; params is dropped.
  if (trimmed.startsWith(QLatin1Char('"'))) {
    QString program, params;
    kit::SplitCommandLine(trimmed, program, params);
    return program;
  }
  // An unquoted name with blanks is still one name.
  return trimmed;
}

void TFilenameEdit::SetFileName(const QString& value) {
  // The quotes come off first because ValidFileName counts a quote as invalid. A bad name throws
  // before the edit changes, and an empty value simply clears it.
  if (!value.isEmpty() && !kit::ValidFileName(unquoted(value)))
    throw EComboEditError(QStringLiteral("Invalid file name - %1").arg(value));
  QString shown = value;
  // The name my file.txt is shown in quotes, which FileName reads back through its quoted branch.
  // A value that already starts with a quote is not quoted again.
  if (shown.contains(QLatin1Char(' ')) && !shown.startsWith(QLatin1Char('"')))
    shown = QLatin1Char('"') + shown + QLatin1Char('"');
  setText(shown);
  ClearFileList();
}

void TFilenameEdit::SetDialogOptions(TOpenOptions value) {
  if (value == dialogOptions_) return;
  dialogOptions_ = value;
  // A list of several names has no place in a field that now holds one.
  if (!MultiSelect()) ClearFileList();
}

void TFilenameEdit::SetMultiSelect(bool value) {
  const TOpenOptions multi = OpenOption(TOpenOption::ofAllowMultiSelect);
  // Changes the multi-select bit alone and keeps the other options.
  SetDialogOptions(value ? dialogOptions_ | multi : dialogOptions_ & ~multi);
}

QString TFilenameEdit::LongName() const { return kit::ShortToLongFileName(FileName()); }
QString TFilenameEdit::ShortName() const { return kit::LongToShortFileName(FileName()); }

void TFilenameEdit::ReceptFileDir(const QString& path) {
  if (MultiSelect()) {
    // DropFiles clears the list first, so the first path finds it empty and becomes the text.
    // Dropping a, b and c shows a and lists all three.
    if (files_.isEmpty()) SetFileName(path);
    files_ << path;
    return;
  }
  SetFileName(path);
}

// Builds the dialog from the field's settings without changing the field. The caller owns the
// result, although the field's window is its parent.
std::unique_ptr<TKitFileDialog> TFilenameEdit::CreateDialog(const QString& fileName) const {
  auto dialog = std::make_unique<TKitFileDialog>(window());
  dialog->setWindowTitle(dialogTitle_);
  const bool save = dialogKind_ == TFileDialogKind::dkSave || dialogKind_ == TFileDialogKind::dkSavePicture;
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving overrides multi-select, and multi-select overrides ofFileMustExist, since ExistingFiles
  // already asks for files that exist.
  if (save)
    dialog->setFileMode(QFileDialog::AnyFile);
  else if (MultiSelect())
    dialog->setFileMode(QFileDialog::ExistingFiles);
  else
    dialog->setFileMode(HasOption(TOpenOption::ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // Qt's option is the negative one, hence the inversion.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !HasOption(TOpenOption::ofOverwritePrompt));
  dialog->setOption(QFileDialog::DontResolveSymlinks, HasOption(TOpenOption::ofNoDereferenceLinks));
  if (HasOption(TOpenOption::ofForceShowHidden)) dialog->setFilter(dialog->filter() | QDir::Hidden);
  if (HasOption(TOpenOption::ofShowHelp)) TKitFileDialog::AddHelpButton(*dialog, helpContext_);
  const QString filters = kit::QtFileFilter(filter_);
  dialog->setNameFilter(filters);
  const QStringList list = filters.split(QStringLiteral(";;"));
  // filterIndex_ counts from 1, so 2 picks list.at(1); a value out of range leaves the dialog's
  // own choice. The list is split from the converted string so that the text matches a filter the
  // dialog was given.
  if (filterIndex_ >= 1 && filterIndex_ <= list.size()) dialog->selectNameFilter(list.at(filterIndex_ - 1));
  if (!defaultExt_.isEmpty()) dialog->setDefaultSuffix(defaultExt_);
  if (fileEditStyle_ == TFileEditStyle::fsComboBox && !historyList_.isEmpty()) {
    // The dialog's history is of folders: a file named there gives its own.
    QStringList folders;
    for (const QString& entry : historyList_) {
      const QString path = platform::resolveCaseInsensitive(entry);
      // An entry that no longer exists is treated as a file and gives its parent folder.
      const QString folder = QFileInfo(path).isDir() ? path : QFileInfo(path).absolutePath();
      if (!folders.contains(folder)) folders << folder;
    }
    dialog->setHistory(folders);
  }
  // The directory is set before the file is selected, so a name with a full path can still move
  // the dialog to its own folder.
  if (!initialDir_.isEmpty()) dialog->setDirectory(platform::resolveCaseInsensitive(initialDir_));
  if (!fileName.isEmpty()) dialog->selectFile(platform::resolveCaseInsensitive(fileName));
  // The check holds copies of the options and of save, so it needs nothing from the field while
  // the dialog runs.
  const TOpenOptions options = dialogOptions_;
  dialog->CheckChoice = [options, save](const QStringList& chosen) {
    const auto has = [options](TOpenOption option) { return (options & OpenOption(option)) != 0; };
    // The first name that fails refuses the whole choice.
    for (const QString& name : chosen) {
      const QFileInfo info(name);
      if (has(TOpenOption::ofPathMustExist) && !QFileInfo(info.absolutePath()).isDir()) {
        Interaction().ShowMessage(QStringLiteral("The folder %1 does not exist.  Check the name and try again.")
                                      .arg(platform::shownPath(info.absolutePath())),
                                  TMsgDlgType::mtWarning);
        return TDialogCheck::Refuse;
      }
      // Read-only is the permission bits, as for a copy's destination (root may write anyway).
      constexpr QFileDevice::Permissions writeBits =
          QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
      if (has(TOpenOption::ofNoReadOnlyReturn) && info.exists() && !(info.permissions() & writeBits)) {
        Interaction().ShowMessage(
            QStringLiteral("%1 is read-only.  Choose another file.").arg(platform::shownPath(name)),
            TMsgDlgType::mtWarning);
        return TDialogCheck::Refuse;
      }
      // Asked only when opening, because a save dialog normally names a file that is not there
      // yet.
      if (!save && has(TOpenOption::ofCreatePrompt) && !info.exists() &&
          !Interaction().AskYesNo(
              QStringLiteral("%1 does not exist.  Do you want to create it?").arg(platform::shownPath(name))))
        return TDialogCheck::Refuse;
    }
    return TDialogCheck::QtChecks;
  };
  return dialog;
}

void TFilenameEdit::ButtonClick() {
  // A read-only field opens the dialog only when its button is set to stay enabled.
  if (ReadOnly() && !ButtonAlwaysEnabled()) return;
  TFileDirEdit::ButtonClick();
  QString temp = FileName();
  bool action = true;
  if (OnBeforeDialog) OnBeforeDialog(temp, action);
  if (!action) return;
  // "data/a.txt" starts the dialog in "data/" with the file selected. "data/" has no name part, so
  // only the folder is used and nothing is selected. A folder that does not exist leaves
  // initialDir_ as it was.
  if (kit::ValidFileName(temp)) {
    const QString folder = folderOf(temp);
    if (!folder.isEmpty() && kit::DirExists(folder)) initialDir_ = folder;
    if (nameOf(temp).isEmpty() || !kit::ValidFileName(nameOf(temp))) temp.clear();
  }
  std::unique_ptr<TKitFileDialog> dialog = CreateDialog(temp);
  const bool accepted = kit::RunModal(*dialog) == QDialog::Accepted;
  if (accepted && !dialog->selectedFiles().isEmpty()) {
    temp = dialog->selectedFiles().first();
    // Set when the chosen file's extension is not DefaultExt, as the dialog reports it.
    const TOpenOptions different = OpenOption(TOpenOption::ofExtensionDifferent);
    // With a default of txt, "a.TXT" counts as the same and "a.csv" as different. Without a
    // default extension the flag is cleared.
    const bool differs = !defaultExt_.isEmpty() &&
                         QFileInfo(temp).suffix().compare(defaultExt_, Qt::CaseInsensitive) != 0;
    dialogOptions_ = differs ? dialogOptions_ | different : dialogOptions_ & ~different;
  }
  action = accepted;
  TakeFocus(Qt::OtherFocusReason);
  // Also called after a cancel, with action false and the name from before the dialog. The handler
  // may set action to true, which is why the next test looks at action and not at accepted.
  if (OnAfterDialog) OnAfterDialog(temp, action);
  if (!action) return;
  SetFileName(temp);
  // Needs accepted as well, because after a cancel that the handler turned into a yes, the
  // dialog's selection was never confirmed.
  if (MultiSelect() && accepted) files_ = dialog->selectedFiles();
  // The next dialog starts where this name lies; a name without a folder empties the setting.
  initialDir_ = folderOf(temp);
}
