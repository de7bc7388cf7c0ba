#pragma once
// Tags of a table's production index (base name + ".mdx" beside the table): named orders
// of character keys, ascending, duplicates allowed. The file's layout is this engine's own.
#include <QString>

namespace xbase {

class Table;

// One tag to build (idxCreate's tag list): the expression joins field names with "+"
// (STR(), UPPER() and DTOS() allowed). Filters, unique and descending tags are refused.
struct TagInfo {
  QString name;
  QString expression;
  QString filter;
  int unique = 0;
  int descending = 0;
};

// A tag of an open table (tblTag hands these out; the table owns them).
class Tag {
 public:
  const QString& name() const { return name_; }
  QString expression() const;
  int keyLength() const;

 private:
  friend class Table;
  Tag(Table* table, QString name) : table_(table), name_(std::move(name)) {}
  Table* table_;
  QString name_;
};

}  // namespace xbase
