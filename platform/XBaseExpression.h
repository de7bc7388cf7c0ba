#pragma once
// Internal to the xBase engine (callers use XBaseConnection.h, XBaseTable.h, XBaseField.h,
// XBaseIndex.h, XBaseCodes.h and XBaseLimits.h).
// A tag's key expression: field names joined by "+", where a field gives its stored bytes
// (a numeric field its right-aligned text), with STR(field[,width[,decimals]]),
// UPPER(expression) and DTOS(date field) as well.
#include <string>
#include <string_view>
#include <vector>

#include "platform/DbfFormat.h"

namespace xbase::detail {

class KeyExpression {
 public:
  // Empty result: compiled; otherwise the reason the expression cannot be used.
  std::string compile(std::string_view text, const std::vector<FieldDesc>& fields);
  int length() const { return length_; }
  // Writes length() bytes of key for the record.
  void evaluate(const char* record, char* key) const;

 private:
  struct Part {
    int offset = 0;     // in the record
    int width = 0;      // of the field
    int strWidth = -1;  // >= 0: STR() of a number, that wide
    int strDecimals = 0;
    bool upper = false;
  };
  std::string parseSum(std::string_view& s, const std::vector<FieldDesc>& fields, bool upper);
  std::string parseTerm(std::string_view& s, const std::vector<FieldDesc>& fields, bool upper);

  std::vector<Part> parts_;
  int length_ = 0;
};

// Upper case of a Windows-1252 byte.
char upper1252(char c);

}  // namespace xbase::detail
