/*
 * Opens tables and keeps track of them until they close. open() resolves the name, opens the
 * shared file, then builds a Table with the access, index and read-only settings in force at that
 * moment. The caller owns the Table; tables_ holds plain pointers, so a table must be taken out
 * through forget() before it is destroyed.
 */
#include "platform/XBaseConnection.h"

#include <algorithm>

#include "platform/Paths.h"
#include "platform/XBaseLimits.h"
#include "platform/XBaseSharedFile.h"
#include "platform/XBaseTable.h"

namespace xbase {

Connection::Connection() : lockAttempts_(kDefaultLockAttempts) {}

Connection::~Connection() { initUndo(); }

int Connection::initUndo() {
  int result = kSuccess;
  // close() removes the table from the list.
  while (!tables_.empty()) {
    const int rc = tables_.back()->close();
    // A failed close does not stop the loop: the remaining tables are still closed, and the first
    // negative code is the one returned.
    if (rc < 0 && result == kSuccess) result = rc;
  }
  return result;
}

int Connection::accessMode(int mode) {
  const int previous = accessMode_;
  // A mode that is neither kAccessQuery nor kAccessExclusive, say 7, sets shared access.
  if (mode != kAccessQuery) accessMode_ = mode == kAccessExclusive ? kAccessExclusive : kAccessShared;
  return previous;
}

int Connection::autoOpen(int flag) {
  const int previous = autoOpen_;
  autoOpen_ = flag ? 1 : 0;
  return previous;
}

int Connection::readOnly(int flag) {
  const int previous = readOnly_;
  readOnly_ = flag ? 1 : 0;
  return previous;
}

int Connection::errorCode(int newCode) {
  const int previous = errorCode_;
  errorCode_ = newCode;
  return previous;
}

int Connection::fail(int code, const QString& message) {
  errorCode_ = code;
  errorMessage_ = message;
  return code;
}

void Connection::forget(Table* table) { tables_.erase(std::remove(tables_.begin(), tables_.end(), table), tables_.end()); }

std::unique_ptr<Table> Connection::open(const QString& path) {
  const QString local = platform::resolveCaseInsensitive(path);
  // The resolved name is compared, so spellings that resolve to the same path count as one table.
  if (singleOpen_ == 1)
    for (Table* t : tables_)
      if (t->path() == local) {
        fail(kErrOpen, QStringLiteral("Table %1 is already open.").arg(path));
        return nullptr;
      }
  int code = kSuccess;
  std::string why;
  const bool exclusive = accessMode_ == kAccessExclusive;
  auto file = detail::SharedFile::open(local, exclusive, readOnly_ != 0, lockAttempts_, code, why);
  if (!file) {
    fail(code, QStringLiteral("Cannot open table %1: %2.").arg(local, QString::fromStdString(why)));
    return nullptr;
  }
  std::unique_ptr<Table> table(new Table(this, std::move(file), local, exclusive, autoOpen_ != 0, readOnly_ != 0));
  tables_.push_back(table.get());
  return table;
}

}  // namespace xbase
