#pragma once
// The PDF file a print job goes into. The job is made in memory and written at its end,
// whole or not at all: a regular file (or a new one) is replaced through a temporary file
// in its folder, so a failed write leaves any earlier file as it was; anything else found
// under the name (a device, a pipe) is written directly and never removed or renamed over.
#include <QByteArray>
#include <QString>

namespace PdfOutputFile {

// Raises EPrinterError when the file cannot be made: its folder is missing or cannot be
// written, or the name is a folder.
void CheckTarget(const QString& fileName);

// Raises EPrinterError "The PDF file <name> could not be written." when any write or the
// close fails.
void Write(const QString& fileName, const QByteArray& pdf);

}  // namespace PdfOutputFile
