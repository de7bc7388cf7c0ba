#pragma once
// Fetches whatever address it is given (any scheme Qt's network access knows, any host)
// into a file. The caller decides which addresses may be asked.
#include <QString>
#include <chrono>

// Downloads the URL into the file; false when the download fails: no answer within the
// time limit, an error status, or a file that cannot be written. The file is written
// whole or not at all (an earlier file stays as it was). The caller waits; events of the
// calling thread go on while it waits. Needs a QCoreApplication.
bool DownloadUrlToFile(const QString& url, const QString& fileName,
                       std::chrono::milliseconds timeLimit = std::chrono::seconds(30));
