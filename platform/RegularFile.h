#pragma once
// Files the user names for reading (a table, a document, a data-in file, an attachment)
// must be regular files: a FIFO would block the reader until something writes to it, and
// a device or socket may never end. Self-contained (Qt Core and POSIX only), so that the
// e-mail plug-in can compile it in as it does CodePage.cpp.
#include <QString>

class QFile;

namespace platform {

// Empty when the path (links followed) is a regular file; otherwise why it is not read,
// naming it: "The file NAME is not a regular file", or the system's reason it cannot be
// looked at ("... cannot be read: No such file or directory").
QString notRegularFileReason(const QString& path);

// Opens the file for reading when it is a regular file, checking the file actually opened
// (the open itself never waits on a FIFO). False, with why (as above), otherwise.
bool openRegularFile(QFile& file, const QString& path, QString& why);

}  // namespace platform
