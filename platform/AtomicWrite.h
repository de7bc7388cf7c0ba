#pragma once
// Replaces a file's contents without ever leaving it half written: the bytes go to a
// temporary file in the same folder, are synced to disk, and the temporary file is then
// renamed over the old one. On any failure the old file is left as it was.
#include <QByteArray>
#include <QString>

namespace platform {

// Missing folders are created. A link is followed, so the file it points to is replaced.
// Returns false with the reason in *error (when given) when the file could not be written.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Test-only: the next writeFileAtomically stops after half of its bytes and fails, as a full
// disk or a lost network share would make it (file modes do not stop a test run as root).
void failNextAtomicWriteHalfway();

}  // namespace platform
