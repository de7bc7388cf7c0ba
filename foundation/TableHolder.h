#pragma once
// The database's node for one registered table; it owns the table.
#include <memory>

class TCBDatabase;
class TCBTable;

class TTableHolder {
 public:
  explicit TTableHolder(TCBDatabase& database);
  // Closes the table when open.
  ~TTableHolder();
  TTableHolder(const TTableHolder&) = delete;
  TTableHolder& operator=(const TTableHolder&) = delete;

  TCBDatabase& Database() const { return database_; }
  TCBTable& Table() const { return *table_; }

 private:
  TCBDatabase& database_;
  std::unique_ptr<TCBTable> table_;
};
