#include "platform/AtomicWrite.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

std::atomic<bool> failNextWrite{false};

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

void failNextAtomicWriteHalfway() { failNextWrite = true; }

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  const auto fail = [&](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  QString target = path;
  const QFileInfo info(target);
  if (info.isSymLink()) target = info.symLinkTarget();
  const QFileInfo targetInfo(target);
  const QString folder = targetInfo.absolutePath();
  if (!QDir().mkpath(folder)) return fail(QStringLiteral("cannot create the folder %1").arg(shownPath(folder)));

  QTemporaryFile temp(folder + QStringLiteral("/.") + targetInfo.fileName() + QStringLiteral(".XXXXXX"));
  temp.setAutoRemove(true);
  if (!temp.open()) return fail(temp.errorString());
  temp.setPermissions(targetInfo.exists() ? targetInfo.permissions()
                                          : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther);
  if (failNextWrite.exchange(false)) {
    temp.write(bytes.left(bytes.size() / 2));
    temp.flush();
    return fail(QStringLiteral("write interrupted"));
  }
  if (temp.write(bytes) != bytes.size() || !temp.flush()) return fail(temp.errorString());
  if (::fsync(temp.handle()) != 0) return fail(systemError());
  temp.close();
  if (::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
    return fail(systemError());
  temp.setAutoRemove(false);  // it has become the file
  syncFolder(folder);
  return true;
}

}  // namespace platform
