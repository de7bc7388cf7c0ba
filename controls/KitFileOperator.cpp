#include "controls/KitFileOperator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "controls/FileUtil.h"
#include "foundation/Interaction.h"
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

bool copyTree(const QString& from, const QString& to) {
  if (QFileInfo(from).isDir()) {
    if (!QDir().mkpath(to)) return false;
    const QDir dir(from);
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      if (!copyTree(dir.filePath(entry), to + QLatin1Char('/') + entry)) return false;
    return true;
  }
  try {
    kit::CopyFileEx(from, to, true, nullptr, false);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool removeTree(const QString& path) {
  return QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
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
  if (!QFileInfo::exists(source)) {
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
  const bool sameFile = QFileInfo(source).canonicalFilePath() == QFileInfo(dest).canonicalFilePath();
  if (QFileInfo::exists(dest)) {
    if (sameFile || Has(TFileOperFlag::flRenameOnCollision)) {
      if (move && sameFile) return true;
      dest = FreeCopyName(dest);
    } else {
      if (!Has(TFileOperFlag::flNoConfirmation) &&
          !Interaction().AskYesNo(QStringLiteral("The file '%1' already exists. Do you want to replace it?")
                                      .arg(platform::shownPath(dest))))
        return true;
      if (QFileInfo(dest).isDir() != QFileInfo(source).isDir() || !removeTree(dest)) {
        Fail(QStringLiteral("Cannot replace %1").arg(platform::shownPath(dest)));
        return false;
      }
    }
  }
  if (move && QFile::rename(source, dest)) return true;
  if (!copyTree(source, dest)) {
    removeTree(dest);
    Fail(QStringLiteral("Cannot copy %1 to %2").arg(source, dest));
    return false;
  }
  if (move && !removeTree(source)) {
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
