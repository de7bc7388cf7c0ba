#include "controls/DirectoryEdit.h"

#include <QFileInfo>

#include "controls/BrowseFolderDlg.h"
#include "controls/FileUtil.h"
#include "platform/Paths.h"

TDirectoryEdit::TDirectoryEdit(QWidget* parent) : TFileDirEdit(parent) {}

namespace {
QString convertEach(const QString& text, bool multiple, QString (*convert)(const QString&)) {
  if (!multiple) return convert(text);
  QStringList out;
  for (const QString& folder : text.split(QLatin1Char(';'))) out << convert(folder);
  return out.join(QLatin1Char(';'));
}
}  // namespace

QString TDirectoryEdit::LongName() const { return convertEach(text(), multipleDirs_, kit::ShortToLongPath); }
QString TDirectoryEdit::ShortName() const { return convertEach(text(), multipleDirs_, kit::LongToShortPath); }

void TDirectoryEdit::AddFolder(const QString& folder) {
  if (multipleDirs_ && !text().isEmpty())
    setText(text() + QLatin1Char(';') + folder);
  else
    setText(folder);
}

void TDirectoryEdit::ReceptFileDir(const QString& path) {
  const QFileInfo info(platform::resolveCaseInsensitive(path));
  if (info.isFile()) {
    qsizetype cut = path.size() - 1;
    while (cut >= 0 && !platform::isPathSeparator(path.at(cut))) --cut;
    AddFolder(kit::RemoveBackSlash(path.left(cut + 1)));
  } else {
    AddFolder(path);
  }
}

QString TDirectoryEdit::DialogStart(QString temp) const {
  if (temp.isEmpty()) temp = initialDir_.isEmpty() ? QStringLiteral("\\") : initialDir_;
  if (!kit::DirExists(temp)) temp = QStringLiteral("\\");
  return temp;
}

void TDirectoryEdit::ButtonClick() {
  if (ReadOnly() && !ButtonAlwaysEnabled()) return;
  TFileDirEdit::ButtonClick();
  QString temp = text();
  bool action = true;
  if (OnBeforeDialog) OnBeforeDialog(temp, action);
  if (!action) return;
  temp = DialogStart(temp);
  // "\" is the root here: the folder chooser opens there.
  QString folder = temp == QLatin1String("\\") ? QStringLiteral("/") : temp;
  TBrowseFolderDlg dialog;
  dialog.SetDialogText(dialogText_);
  dialog.SetFolderName(folder);
  dialog.SetHelpContext(helpContext_);
  dialog.SetDesktopRoot(false);
  action = dialog.Execute();
  if (action) temp = dialog.FolderName();
  TakeFocus(Qt::OtherFocusReason);
  if (OnAfterDialog) OnAfterDialog(temp, action);
  if (!action) return;
  deselect();
  AddFolder(temp);
  if (kit::DirExists(temp)) initialDir_ = temp;
}
