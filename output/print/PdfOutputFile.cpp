#include "output/print/PdfOutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "output/print/PrintDevice.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

namespace PdfOutputFile {
namespace {

QString shown(const QString& path) { return platform::shownPath(path); }

[[noreturn]] void notWritten(const QString& fileName) {
  throw EPrinterError(QStringLiteral("The PDF file %1 could not be written.").arg(shown(fileName)));
}

// A device or pipe: opened without waiting for a reader, then written in blocking mode.
bool writeDirectly(const QString& path, const QByteArray& bytes) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  while (ok && left > 0) {
    const ssize_t written = ::write(fd, data, size_t(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) ok = false;
    else {
      data += written;
      left -= written;
    }
  }
  return ::close(fd) == 0 && ok;
}

}  // namespace

void CheckTarget(const QString& fileName) {
  const QFileInfo file(fileName);
  if (file.isDir())
    throw EPrinterError(QStringLiteral("The PDF file %1 cannot be made: it is a folder.").arg(shown(fileName)));
  if (file.exists() && !file.isFile()) {
    if (!file.isWritable())
      throw EPrinterError(QStringLiteral("The PDF file %1 cannot be written.").arg(shown(fileName)));
    return;
  }
  const QFileInfo folder(file.absolutePath());
  if (!folder.isDir())
    throw EPrinterError(QStringLiteral("The folder %1 for the PDF file %2 does not exist.")
                            .arg(shown(folder.filePath()), shown(fileName)));
  if (!folder.isWritable())
    throw EPrinterError(QStringLiteral("The folder %1 for the PDF file %2 cannot be written to.")
                            .arg(shown(folder.filePath()), shown(fileName)));
}

void Write(const QString& fileName, const QByteArray& pdf) {
  const QFileInfo file(fileName);
  // A link counts as what it points to.
  const QString target = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
  const QFileInfo targetInfo(target);
  if (targetInfo.isDir()) notWritten(fileName);
  if (targetInfo.exists() && !targetInfo.isFile()) {
    if (!writeDirectly(target, pdf)) notWritten(fileName);
    return;
  }
  // The folder is never made here: a missing one was refused when the job began.
  if (!QFileInfo(targetInfo.absolutePath()).isDir() || !platform::writeFileAtomically(target, pdf)) notWritten(fileName);
}

}  // namespace PdfOutputFile
