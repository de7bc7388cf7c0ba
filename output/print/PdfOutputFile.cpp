/*
 * Checks where a PDF file is to go, words the reasons it cannot go there, and writes the finished
 * bytes. CheckTarget comes when a job starts and Write at its end; passing the first does not
 * promise the second, since the disk can change between them, so both raise EPrinterError.
 */
#include "output/print/PdfOutputFile.h"

#include <QDir>
#include <QFileInfo>

#include "output/print/PrintDevice.h"
#include "platform/AtomicWrite.h"
#include "platform/Paths.h"

namespace PdfOutputFile {

QString NotWritten(const QString& fileName) {
  return QStringLiteral("The PDF file %1 could not be written.").arg(platform::shownPath(fileName));
}

QString Refusal(const QString& fileName) {
  using Refused = platform::WriteDestination::Refusal;
  const platform::WriteDestination destination = platform::writeDestination(fileName);
  // The cases that return have texts of their own; None leaves the switch for the permission test
  // below.
  switch (destination.Refused) {
    case Refused::Folder:
      return QStringLiteral("The PDF file %1 cannot be made: it is a folder.").arg(platform::shownPath(fileName));
    case Refused::MissingFolder:
      return QStringLiteral("The folder %1 for the PDF file %2 does not exist.")
          .arg(platform::shownPath(destination.Folder), platform::shownPath(fileName));
    // These two share one sentence and differ in the reason that the destination supplies.
    case Refused::DanglingLink:
    case Refused::NotRegularFile:
      return QStringLiteral("The PDF file %1 could not be written: %2.")
          .arg(platform::shownPath(fileName), destination.Reason);
    case Refused::None:
      break;
  }
  // Tested last, once the destination itself has raised no objection, so a missing folder is
  // reported as missing and not as unwritable.
  if (!QFileInfo(destination.Folder).isWritable())
    return QStringLiteral("The folder %1 for the PDF file %2 cannot be written to.")
        .arg(platform::shownPath(destination.Folder), platform::shownPath(fileName));
  return {};
}

void CheckTarget(const QString& fileName) {
  if (const QString refusal = Refusal(fileName); !refusal.isEmpty()) throw EPrinterError(refusal);
}

void Write(const QString& fileName, const QByteArray& pdf) {
  if (!platform::writeFileAtomically(fileName, pdf)) throw EPrinterError(NotWritten(fileName));
}

}  // namespace PdfOutputFile
