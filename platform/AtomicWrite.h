#pragma once
// Every file the program writes reaches its destination one way. A symbolic link (or a
// chain of them) is followed: the file it points to is replaced and the link stays a link.
// Refused before anything is written: a link to nothing, a folder that does not exist (none
// is ever made here), and anything already under the name that is not a regular file (a
// folder, a FIFO, a device, a socket), which is left as it was. The new contents go to a
// temporary file beside the file being replaced, are synced to disk, and the temporary file
// is then renamed over it: on any failure the old file is left as it was. The temporary
// file is always made new (createUniqueFile): never through a link.
#include <QByteArray>
#include <QString>

#include "platform/RegularFile.h"

namespace platform {

// Where a write to a path lands, or why it may not.
struct WriteDestination {
  enum class Refusal { None, MissingFolder, DanglingLink, Folder, NotRegularFile };
  QString Target;  // the file replaced: absolute, links followed
  QString Folder;  // the folder it lies in
  Refusal Refused = Refusal::None;
  QString Reason;  // empty when not refused; otherwise why, naming the path

  explicit operator bool() const { return Refused == Refusal::None; }
};

WriteDestination writeDestination(const QString& path);

// One replacement under way: a temporary file beside the destination, which a writer fills
// through Write or by its name (a library that writes files itself), and which takes the
// destination's place on Commit. Dropped uncommitted, the temporary file is removed.
class FileReplacement {
 public:
  explicit FileReplacement(const QString& path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  const WriteDestination& Destination() const { return destination_; }
  // False when the destination was refused or no temporary file could be made.
  bool IsOpen() const;
  QString TemporaryName() const;
  // Why the last step failed.
  const QString& ErrorString() const { return error_; }

  bool Write(const QByteArray& bytes);
  // Syncs the temporary file, checks the destination again (something else may have taken
  // the name meanwhile) and renames the temporary file over it.
  bool Commit();

 private:
  bool fail(const QString& reason);

  QString path_;
  WriteDestination destination_;
  RegularFile temporary_;
  QString temporaryName_;
  QString error_;
};

// Returns false with the reason in *error (when given) when the file could not be written.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Test-only: the next write through FileReplacement::Write stops after half of its bytes and
// fails, as a full disk or a lost network share would make it (file modes do not stop a test
// run as root).
void failNextAtomicWriteHalfway();

}  // namespace platform
