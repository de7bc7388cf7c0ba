#pragma once
// Every file the program reads (INI files, tables and their indexes, documents, form files,
// scripts, name-value files, lock and journal files) is opened by openRegularFile, and only
// a regular file is taken. A FIFO would hold a plain open until something writes to it, and
// a device or socket may never end, so the file is opened without waiting (O_NONBLOCK), the
// descriptor actually opened is checked (a check of the name before the open would leave
// a race), anything but a regular file is refused saying what it is, and only then is the
// descriptor made blocking again. Self-contained (Qt Core and POSIX only), so that the
// e-mail plug-in compiles it in as it does CodePage.cpp.
#include <QByteArray>
#include <QString>

namespace platform {

enum class FileAccess { Read, ReadWrite, ReadWriteCreate };
// How openOwnFile (below) takes a file of the program's own.
enum class OwnFile {
  // Made new; a regular file already under the name (left by a run that stopped) is
  // removed first.
  Fresh,
  // The regular file under the name as it is (a journal or lock left by another run, or
  // held by another copy of the program), made when missing. A regular file with other
  // names (a hard link) is refused: what is written to it would show under those too.
  Kept,
};

// What lies under a name that is not a regular file, as a message says it ("it is a
// folder, not a regular file", "it is a FIFO, ..."); empty for a regular file.
QString fileKind(unsigned mode);

// A file opened by openRegularFile: its descriptor, closed with it unless released, or why
// there is none.
class RegularFile {
 public:
  RegularFile() = default;
  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  explicit operator bool() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  // Hands the descriptor over; the object then holds none.
  int Release();

  // Nothing at all lies under the name (a link to nothing is not missing: it is refused).
  bool Missing() const { return missing_; }
  // The system's error of an open that failed; 0 when what lies under the name (a FIFO, a
  // folder, a link to nothing) was the reason.
  int Error() const { return error_; }
  // Why it was not opened: what lies under the name, or the system's words for the error.
  const QString& Reason() const { return reason_; }
  // "The file NAME cannot be read: REASON" ("cannot be used" for openOwnFile), the name
  // as messages show it.
  QString Message() const;
  const QString& Path() const { return path_; }

 private:
  friend RegularFile openRegularFile(const QString& path, FileAccess access);
  friend RegularFile openOwnFile(const QString& path, OwnFile how, unsigned mode);
  friend RegularFile createUniqueFile(const QString& prefix, const QString& suffix, unsigned mode);
  int fd_ = -1;
  bool own_ = false;
  bool missing_ = false;
  int error_ = 0;
  QString path_;
  QString reason_;
};

// The one way the program opens a file it reads. ReadWriteCreate makes a missing file
// (never one at the end of a link to nothing).
RegularFile openRegularFile(const QString& path, FileAccess access = FileAccess::Read);

// The files the program keeps of its own beside the files it writes (the temporary files
// of a pack, of an index rewrite and of every file written whole, a save's journal, a lock
// file) never lie at the end of a link: writing through one would overwrite whatever file
// the link names. Each is opened by openOwnFile (or made by createUniqueFile) for reading
// and writing: made new with O_EXCL, which never follows a link, or, where the file is
// meant to outlive a run, opened as itself with O_NOFOLLOW.
// Anything else under the name (a symbolic link, a FIFO, a socket, a folder, a device) is
// refused and left as it is; Reason() says what it is ("it is a symbolic link to
// letter.txt, which the program never writes through") and Message() reads "The file
// NAME cannot be used: REASON".
RegularFile openOwnFile(const QString& path, OwnFile how, unsigned mode = 0666);
// A file made new under the prefix, six characters that no file there has, and the suffix.
RegularFile createUniqueFile(const QString& prefix, const QString& suffix = QString(), unsigned mode = 0600);

// A whole file read through openRegularFile.
struct FileBytes {
  bool Read = false;
  bool Missing = false;  // nothing under the name
  QByteArray Bytes;
  QString Reason;  // why not, as RegularFile::Reason
  QString Why;     // the message when not read, as RegularFile::Message
};
FileBytes readRegularFile(const QString& path);

// Empty when the path opens as a regular file; otherwise the message, as above.
QString notRegularFileReason(const QString& path);

}  // namespace platform
