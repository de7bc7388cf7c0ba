#pragma once
// A field the program reads or writes in a table it knows by name, and the kind of value
// it keeps there. A table that opens with one of them missing, or of a type that does not
// hold that kind, is damaged (TCBTable::FieldDamage).
#include <QString>
#include <vector>

enum class TCBFieldKind {
  Text,     // character (C); digits too, where a key holds a number as text
  Whole,    // a number read as an integer: numeric (N or F)
  Number,   // a number read as a double: numeric (N or F)
  Logical,  // logical (L)
  Date,     // date (D)
};

struct TCBFieldInfo {
  QString Name;
  TCBFieldKind Kind = TCBFieldKind::Text;
};

using TCBFieldList = std::vector<TCBFieldInfo>;
