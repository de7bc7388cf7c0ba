#pragma once
// The description of one tag of a table's production index, as the index is rebuilt
// from it.
#include <QString>
#include <vector>

struct TCBTagInfo {
  QString Name;
  QString Expression;
  QString Filter;  // empty: every record
  bool Unique = false;
  bool Descending = false;

  bool operator==(const TCBTagInfo&) const = default;
};

using TCBTagList = std::vector<TCBTagInfo>;
