#include "output/print/PdfOutputFile.h"

#include <QDir>
#include <QFileInfo>

#include "output/print/PrintDevice.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

namespace PdfOutputFile {
namespace {

[[noreturn]] void notWritten(const QString& fileName) {
  throw EPrinterError(QStringLiteral("The PDF file %1 could not be written.").arg(platform::shownPath(fileName)));
}

}  // namespace

void CheckTarget(const QString& fileName) {
  using Refusal = platform::WriteDestination::Refusal;
  const platform::WriteDestination destination = platform::writeDestination(fileName);
  switch (destination.Refused) {
    case Refusal::Folder:
      throw EPrinterError(QStringLiteral("The PDF file %1 cannot be made: it is a folder.").arg(platform::shownPath(fileName)));
    case Refusal::MissingFolder:
      throw EPrinterError(QStringLiteral("The folder %1 for the PDF file %2 does not exist.")
                              .arg(platform::shownPath(destination.Folder), platform::shownPath(fileName)));
    case Refusal::DanglingLink:
    case Refusal::NotRegularFile:
      notWritten(fileName);
    case Refusal::None:
      break;
  }
  if (!QFileInfo(destination.Folder).isWritable())
    throw EPrinterError(QStringLiteral("The folder %1 for the PDF file %2 cannot be written to.")
                            .arg(platform::shownPath(destination.Folder), platform::shownPath(fileName)));
}

void Write(const QString& fileName, const QByteArray& pdf) {
  if (!platform::writeFileAtomically(fileName, pdf)) notWritten(fileName);
}

}  // namespace PdfOutputFile
