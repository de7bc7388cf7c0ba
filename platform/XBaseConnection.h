#pragma once
// The engine's connection (the DbxKit library's DBXCONN; the comments give the library
// call each method stands in for): settings that apply to tables opened afterwards, the last
// failure (code and message), and the list of open tables. One thread uses it.
#include <QString>
#include <memory>
#include <vector>

#include "platform/XBaseCodes.h"

namespace xbase {

class Table;

// The system's error (errno) of the engine's last write that failed on this thread, or 0
// when none failed since clearWriteFailure: ENOSPC (or EDQUOT) tells a caller that a
// change failed for want of space.
int lastWriteFailure();
void clearWriteFailure();

class Connection {
 public:
  Connection();  // dbxInitP
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // dbxInitUndo: closes every table still open (their handles stay valid but closed).
  // 0, or the first failure of a close.
  int initUndo();

  // dbxSingleOpen: 1 refuses a second handle on a table already open here; 0 allows it.
  void setSingleOpen(int flag) { singleOpen_ = flag; }
  // dbxLockAttempts: tries per lock (each after a short wait); at least 1.
  void setLockAttempts(int attempts) { lockAttempts_ = attempts < 1 ? 1 : attempts; }
  int lockAttempts() const { return lockAttempts_; }
  // dbxAccessMode: sets the mode for later opens (kAccessShared or kAccessExclusive)
  // and returns the previous one; kAccessQuery only returns the mode.
  int accessMode(int mode);
  // dbxAutoOpen: 1 opens a table's production index with it, 0 leaves it unopened.
  // Returns the previous setting.
  int autoOpen(int flag);
  // dbxReadOnly: 1 opens later tables for reading only: nothing of them is ever written,
  // not even an index found stale (it is read around in memory). Returns the previous setting.
  int readOnly(int flag);
  // dbxErrorCode: returns the code of the last failure and replaces it with newCode.
  // Reading it with 0 clears it (the message stays); no call fails because of an old one.
  int errorCode(int newCode);
  // The message of the last failure, naming the file.
  const QString& errorMessage() const { return errorMessage_; }

  // tblOpen: opens a .dbf (its name is resolved without regard to case). Null on failure,
  // with errorCode() negative and errorMessage() saying why.
  std::unique_ptr<Table> open(const QString& path);

  // Records a failure for message building; returns code.
  int fail(int code, const QString& message);

 private:
  friend class Table;
  void forget(Table* table);

  int singleOpen_ = 0;
  int lockAttempts_;
  int accessMode_ = kAccessShared;
  int autoOpen_ = 1;
  int readOnly_ = 0;
  int errorCode_ = 0;
  QString errorMessage_;
  std::vector<Table*> tables_;
};

}  // namespace xbase
