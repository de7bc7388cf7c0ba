#include "controls/KitFileOperator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>

#include "controls/FileUtil.h"
#include "foundation/Exception.h"
#include "foundation/Interaction.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

namespace {

QStringList splitNames(const QString& names) {
  QStringList out;
  for (const QString& name : names.split(QRegularExpression(QStringLiteral("[;|]")), Qt::SkipEmptyParts)) {
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) out << trimmed;
  }
  return out;
}

QString local(const QString& name) { return platform::resolveCaseInsensitive(name); }

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }
QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Every copy and move below is whole or not at all: the new copy is made under a name of
// its own beside the destination and takes the destination's place in one rename, so a
// copy that fails half way (a source that cannot be read, a full disk) leaves what stood
// there as it was.

// Copies the file `from` to `to` through CopyFileEx, which writes whole.
bool copyFile(const QString& from, const QString& to, QString& why) {
  try {
    kit::CopyFileEx(from, to, true, nullptr, false);
    return true;
  } catch (const Exception& e) {
    why = e.Message();
    return false;
  }
}

// Copies what the folder `from` holds into the folder `to`, which exists and is empty.
bool copyEntries(const QString& from, const QString& to, QString& why) {
  const QDir dir(from);
  for (const QFileInfo& entry :
       dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    const QString target = to + QLatin1Char('/') + entry.fileName();
    if (entry.isDir() && !entry.isSymLink()) {
      if (!QDir().mkdir(target)) {
        why = QStringLiteral("Cannot create folder %1").arg(platform::shownPath(target));
        return false;
      }
      if (!copyEntries(entry.filePath(), target, why)) return false;
      QFile::setPermissions(target, entry.permissions());
    } else if (!copyFile(entry.filePath(), target, why)) {
      return false;
    }
  }
  return true;
}

// An empty folder of a name of its own beside `dest`, removed with what it then holds
// when the object goes.
std::unique_ptr<QTemporaryDir> folderBeside(const QString& dest, QString& why) {
  const QFileInfo info(dest);
  auto folder = std::make_unique<QTemporaryDir>(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                                QStringLiteral(".part-XXXXXX"));
  if (!folder->isValid()) {
    why = folder->errorString();
    return nullptr;
  }
  return folder;
}

// Puts the folder `staged` in the place of `dest` in one step. A folder that stood at
// `dest` is then under the name `staged`.
bool swapIntoPlace(const QString& staged, const QString& dest, QString& why) {
  if (!QFileInfo(dest).exists() && !QFileInfo(dest).isSymLink()) {
    if (::rename(encoded(staged).constData(), encoded(dest).constData()) == 0) return true;
    why = systemError();
    return false;
  }
  if (::renameat2(AT_FDCWD, encoded(staged).constData(), AT_FDCWD, encoded(dest).constData(), RENAME_EXCHANGE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS) {
    why = systemError();
    return false;
  }
  // A file system that cannot exchange two names: the old folder is set aside first and
  // put back if the new one cannot take its place.
  std::unique_ptr<QTemporaryDir> aside = folderBeside(dest, why);
  if (!aside) return false;
  if (::rename(encoded(dest).constData(), encoded(aside->path()).constData()) != 0) {
    why = systemError();
    return false;
  }
  if (::rename(encoded(staged).constData(), encoded(dest).constData()) != 0) {
    why = systemError();
    ::rename(encoded(aside->path()).constData(), encoded(dest).constData());
    aside->setAutoRemove(false);
    return false;
  }
  return true;  // the old folder goes with `aside`
}

// Copies the folder `from` whole to `dest`, replacing a folder there.
bool copyFolder(const QString& from, const QString& dest, QString& why) {
  std::unique_ptr<QTemporaryDir> staged = folderBeside(dest, why);
  if (!staged || !copyEntries(from, staged->path(), why)) return false;
  QFile::setPermissions(staged->path(), QFileInfo(from).permissions());
  return swapIntoPlace(staged->path(), dest, why);  // `staged` then removes the old folder
}

bool copyWhole(const QString& from, const QString& dest, QString& why) {
  return QFileInfo(from).isDir() && !QFileInfo(from).isSymLink() ? copyFolder(from, dest, why)
                                                                 : copyFile(from, dest, why);
}

// Moves by a rename where source and destination share a file system, else by a whole
// copy and then the removal of the source.
bool removeTree(const QString& path) {
  return QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
}

bool moveWhole(const QString& from, const QString& dest, QString& why, bool& sourceLeft) {
  sourceLeft = false;
  const bool folder = QFileInfo(from).isDir() && !QFileInfo(from).isSymLink();
  if (folder) {
    if (!QFileInfo(dest).exists()) {
      if (::rename(encoded(from).constData(), encoded(dest).constData()) == 0) return true;
    } else if (::renameat2(AT_FDCWD, encoded(from).constData(), AT_FDCWD, encoded(dest).constData(),
                           RENAME_EXCHANGE) == 0) {
      // The old folder now lies under the source's name.
      sourceLeft = !QDir(from).removeRecursively();
      return true;
    }
  } else {
    // A file is written the way every file is: through a link to the file it names.
    const platform::WriteDestination target = platform::writeDestination(dest);
    if (!target) {
      why = target.Reason;
      return false;
    }
    if (::rename(encoded(from).constData(), encoded(target.Target).constData()) == 0) return true;
  }
  if (errno != EXDEV && errno != EINVAL && errno != ENOSYS) {
    why = systemError();
    return false;
  }
  if (!copyWhole(from, dest, why)) return false;
  sourceLeft = folder ? !QDir(from).removeRecursively() : !QFile::remove(from);
  return true;
}

}  // namespace

int TKitFileOperator::ShellOperationCode(TFileOperation operation) {
  switch (operation) {
    case TFileOperation::foCopy: return 2;
    case TFileOperation::foDelete: return 3;
    case TFileOperation::foMove: return 1;
    case TFileOperation::foRename: return 4;
  }
  return 0;
}

unsigned TKitFileOperator::ShellFlagCodes(TFileOperFlags options) {
  static constexpr unsigned codes[] = {0x40, 0x2, 0x80, 0x1, 0x10, 0x200, 0x8, 0x4, 0x100, 0x400};
  unsigned out = 0;
  for (unsigned i = 0; i < std::size(codes); ++i)
    if (options & (1u << i)) out |= codes[i];
  return out;
}

QStringList TKitFileOperator::ExpandSources() const {
  QStringList out;
  for (const QString& name : splitNames(source_)) {
    const QString path = local(name);
    const QString file = QFileInfo(path).fileName();
    if (!file.contains(QLatin1Char('*')) && !file.contains(QLatin1Char('?'))) {
      out << path;
      continue;
    }
    QDir dir(QFileInfo(path).path());
    QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot;
    if (!Has(TFileOperFlag::flFilesOnly)) filters |= QDir::Dirs;
    for (const QString& entry : dir.entryList({file}, filters | QDir::CaseSensitive, QDir::Name)) out << dir.filePath(entry);
  }
  return out;
}

void TKitFileOperator::Fail(const QString& message) {
  if (!Has(TFileOperFlag::flSilent) && !Has(TFileOperFlag::flNoErrorUI))
    Interaction().ShowMessage(message, TMsgDlgType::mtError);
}

QString TKitFileOperator::FreeCopyName(const QString& target) const {
  const QFileInfo info(target);
  QString candidate = info.dir().filePath(QStringLiteral("Copy of ") + info.fileName());
  for (int n = 2; QFileInfo::exists(candidate); ++n)
    candidate = info.dir().filePath(QStringLiteral("Copy (%1) of %2").arg(n).arg(info.fileName()));
  return candidate;
}

bool TKitFileOperator::CopyOrMove(const QString& source, const QString& target, bool move) {
  const QFileInfo from(source);
  if (!from.exists() && !from.isSymLink()) {
    Fail(QStringLiteral("Cannot find %1").arg(source));
    return false;
  }
  QString dest = target;
  const QString parent = QFileInfo(dest).absolutePath();
  if (!QFileInfo(parent).isDir()) {
    if (!Has(TFileOperFlag::flNoConfirmMkDir) && !Has(TFileOperFlag::flNoConfirmation) &&
        !Interaction().AskYesNo(QStringLiteral("The folder '%1' does not exist. Do you want to create it?")
                                    .arg(platform::shownPath(parent)))) {
      aborted_ = true;
      return true;
    }
    if (!QDir().mkpath(parent)) {
      Fail(QStringLiteral("Cannot create folder %1").arg(platform::shownPath(parent)));
      return false;
    }
  }
  const bool sameFile = from.canonicalFilePath() == QFileInfo(dest).canonicalFilePath();
  if (QFileInfo::exists(dest)) {
    if (sameFile || Has(TFileOperFlag::flRenameOnCollision)) {
      if (move && sameFile) return true;
      dest = FreeCopyName(dest);
    } else {
      if (!Has(TFileOperFlag::flNoConfirmation) &&
          !Interaction().AskYesNo(QStringLiteral("The file '%1' already exists. Do you want to replace it?")
                                      .arg(platform::shownPath(dest))))
        return true;
      // What stands there is replaced only once the new copy is whole.
      if (QFileInfo(dest).isDir() != from.isDir()) {
        Fail(QStringLiteral("Cannot replace %1").arg(platform::shownPath(dest)));
        return false;
      }
    }
  }
  QString why;
  bool sourceLeft = false;
  if (!(move ? moveWhole(source, dest, why, sourceLeft) : copyWhole(source, dest, why))) {
    Fail(QStringLiteral("Cannot %1 %2 to %3: %4")
             .arg(move ? QStringLiteral("move") : QStringLiteral("copy"), source, dest, why));
    return false;
  }
  if (sourceLeft) {
    Fail(QStringLiteral("Cannot remove %1").arg(source));
    return false;
  }
  return true;
}

bool TKitFileOperator::Remove(const QString& source) {
  if (!QFileInfo::exists(source)) {
    Fail(QStringLiteral("Cannot find %1").arg(source));
    return false;
  }
  if (!Has(TFileOperFlag::flNoConfirmation)) {
    const QString question = Has(TFileOperFlag::flAllowUndo)
                                 ? QStringLiteral("Are you sure you want to send '%1' to the trash?")
                                 : QStringLiteral("Are you sure you want to delete '%1'?");
    if (!Interaction().AskYesNo(question.arg(QFileInfo(source).fileName()))) {
      aborted_ = true;
      return true;
    }
  }
  const bool removed = Has(TFileOperFlag::flAllowUndo) ? QFile::moveToTrash(source) : removeTree(source);
  if (!removed) Fail(QStringLiteral("Cannot delete %1").arg(source));
  return removed;
}

bool TKitFileOperator::Execute() {
  aborted_ = false;
  const QStringList sources = ExpandSources();
  const QStringList destinations = splitNames(destination_);
  bool ok = !sources.isEmpty();
  if (!ok) Fail(QStringLiteral("No files to process"));
  for (qsizetype i = 0; i < sources.size() && !aborted_; ++i) {
    const QString& source = sources.at(i);
    if (operation_ == TFileOperation::foDelete) {
      ok = Remove(source) && ok;
      continue;
    }
    QString target;
    if (Has(TFileOperFlag::flMultiDest))
      target = local(destinations.value(i));
    else
      target = local(destinations.value(0));
    if (target.isEmpty()) {
      Fail(QStringLiteral("No destination for %1").arg(source));
      ok = false;
      continue;
    }
    if (operation_ == TFileOperation::foRename) {
      if (!QFileInfo(target).isAbsolute()) target = QFileInfo(source).dir().filePath(target);
      if (QFileInfo::exists(target) || !QFile::rename(source, target)) {
        Fail(QStringLiteral("Cannot rename %1 to %2").arg(source, target));
        ok = false;
      }
      continue;
    }
    const bool intoFolder = QFileInfo(target).isDir() || (sources.size() > 1 && !Has(TFileOperFlag::flMultiDest));
    if (intoFolder) target = QDir(target).filePath(QFileInfo(source).fileName());
    ok = CopyOrMove(source, target, operation_ == TFileOperation::foMove) && ok;
  }
  return ok;
}
