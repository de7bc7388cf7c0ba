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
  // "The file NAME cannot be read: REASON", the name as messages show it.
  QString Message() const;

 private:
  friend RegularFile openRegularFile(const QString& path, FileAccess access);
  int fd_ = -1;
  bool missing_ = false;
  int error_ = 0;
  QString path_;
  QString reason_;
};

// The one way the program opens a file it reads. ReadWriteCreate makes a missing file
// (never one at the end of a link to nothing).
RegularFile openRegularFile(const QString& path, FileAccess access = FileAccess::Read);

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
