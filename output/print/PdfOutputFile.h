#pragma once
// The PDF file a print job goes into. The job is made in memory and written at its end,
// whole or not at all, the way the program writes every file (platform/AtomicWrite.h): a
// link is followed and the file it points to replaced; a failed write leaves any earlier
// file as it was; a link to nothing, a missing folder, and a folder, pipe or device under
// the name are refused when the job begins and left alone.
#include <QByteArray>
#include <QString>

namespace PdfOutputFile {

// Why the file cannot be made there, in the words of every writer of a PDF file (a print
// job and the PDF export alike): its folder is missing or cannot be written, the name is a
// folder, or it is a link to nothing or not a regular file. Empty when it can be.
QString Refusal(const QString& fileName);

// "The PDF file <name> could not be written.": a file that could not be written whole.
QString NotWritten(const QString& fileName);

// Raises EPrinterError with the refusal when there is one.
void CheckTarget(const QString& fileName);

// Raises EPrinterError with NotWritten when the file could not be written whole.
void Write(const QString& fileName, const QByteArray& pdf);

}  // namespace PdfOutputFile
