#include "controls/FilenameEdit.h"

#include <QFileDialog>
#include <QFileInfo>

#include "controls/CommandLineParams.h"
#include "controls/ComboEditError.h"
#include "controls/FileFilter.h"
#include "controls/FileUtil.h"
#include "controls/ModalRunner.h"
#include "platform/Paths.h"

namespace {

QString unquoted(QString name) {
  name = name.trimmed();
  if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
    name = name.mid(1, name.size() - 2);
  return name;
}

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
  if (!t.isEmpty() && QFileInfo(platform::resolveCaseInsensitive(t)).isFile()) return t;
  const QString trimmed = t.trimmed();
  if (trimmed.startsWith(QLatin1Char('"'))) {
    QString program, params;
    kit::SplitCommandLine(trimmed, program, params);
    return program;
  }
  // An unquoted name with blanks is still one name.
  return trimmed;
}

void TFilenameEdit::SetFileName(const QString& value) {
  if (!value.isEmpty() && !kit::ValidFileName(unquoted(value)))
    throw EComboEditError(QStringLiteral("Invalid file name - %1").arg(value));
  QString shown = value;
  if (shown.contains(QLatin1Char(' ')) && !shown.startsWith(QLatin1Char('"')))
    shown = QLatin1Char('"') + shown + QLatin1Char('"');
  setText(shown);
  ClearFileList();
}

void TFilenameEdit::SetMultiSelect(bool value) {
  if (value == multiSelect_) return;
  multiSelect_ = value;
  if (!value) ClearFileList();
}

QString TFilenameEdit::LongName() const { return kit::ShortToLongFileName(FileName()); }
QString TFilenameEdit::ShortName() const { return kit::LongToShortFileName(FileName()); }

void TFilenameEdit::ReceptFileDir(const QString& path) {
  if (multiSelect_) {
    if (files_.isEmpty()) SetFileName(path);
    files_ << path;
    return;
  }
  SetFileName(path);
}

std::unique_ptr<QFileDialog> TFilenameEdit::CreateDialog(const QString& fileName) const {
  auto dialog = std::make_unique<QFileDialog>(window());
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setWindowTitle(dialogTitle_);
  const bool save = dialogKind_ == TFileDialogKind::dkSave || dialogKind_ == TFileDialogKind::dkSavePicture;
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : multiSelect_ ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  const QString filters = kit::QtFileFilter(filter_);
  dialog->setNameFilter(filters);
  const QStringList list = filters.split(QStringLiteral(";;"));
  if (filterIndex_ >= 1 && filterIndex_ <= list.size()) dialog->selectNameFilter(list.at(filterIndex_ - 1));
  if (!defaultExt_.isEmpty()) dialog->setDefaultSuffix(defaultExt_);
  if (!historyList_.isEmpty()) dialog->setHistory(historyList_);
  if (!initialDir_.isEmpty()) dialog->setDirectory(platform::resolveCaseInsensitive(initialDir_));
  if (!fileName.isEmpty()) dialog->selectFile(platform::resolveCaseInsensitive(fileName));
  return dialog;
}

void TFilenameEdit::ButtonClick() {
  if (ReadOnly() && !ButtonAlwaysEnabled()) return;
  TFileDirEdit::ButtonClick();
  QString temp = FileName();
  bool action = true;
  if (OnBeforeDialog) OnBeforeDialog(temp, action);
  if (!action) return;
  if (kit::ValidFileName(temp)) {
    const QString folder = folderOf(temp);
    if (!folder.isEmpty() && kit::DirExists(folder)) initialDir_ = folder;
    if (nameOf(temp).isEmpty() || !kit::ValidFileName(nameOf(temp))) temp.clear();
  }
  std::unique_ptr<QFileDialog> dialog = CreateDialog(temp);
  const bool accepted = kit::RunModal(*dialog) == QDialog::Accepted;
  if (accepted && !dialog->selectedFiles().isEmpty()) {
    temp = dialog->selectedFiles().first();
  }
  action = accepted;
  TakeFocus(Qt::OtherFocusReason);
  if (OnAfterDialog) OnAfterDialog(temp, action);
  if (!action) return;
  SetFileName(temp);
  if (multiSelect_ && accepted) files_ = dialog->selectedFiles();
  initialDir_ = folderOf(temp);
}
