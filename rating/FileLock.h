#pragma once
// An exclusive open-file-description lock (F_OFD_SETLK) on a whole file, held while the
// object lives. Such a lock belongs to the open file, not to the process, so it keeps out
// other copies of the program and other threads alike, and closing some other descriptor
// of the file never drops it.
#include <QString>

class TFileLock {
 public:
  enum class TWait { Retry, Once };
  // Opens (creating when missing) and locks the file, the program's own: a link, a FIFO or
  // anything else that is not a regular file of one name is refused (EQuoteStoreError).
  // With Retry, waits up to a minute for another holder and raises EQuoteStoreError after
  // that; with Once, Locked() tells.
  explicit TFileLock(const QString& fileName, TWait wait = TWait::Retry);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  bool Locked() const { return locked_; }
  int Handle() const { return fd_; }
  const QString& FileName() const { return fileName_; }
  // True while the locked file is still the one under its name (not removed or replaced).
  bool StillNamed() const;

 private:
  QString fileName_;
  int fd_ = -1;
  bool locked_ = false;
};
