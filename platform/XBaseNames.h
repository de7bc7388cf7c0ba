#pragma once
// Internal to the xBase engine (callers use XBaseConnection.h, XBaseTable.h, XBaseField.h,
// XBaseIndex.h, XBaseCodes.h and XBaseLimits.h).
// Field and tag names compare without regard to case (ASCII letters only, as dBASE does).
#include <string>
#include <string_view>

#include <QString>

namespace xbase {

inline char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

inline std::string upperName(std::string_view name) {
  std::string s(name);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  for (char& c : s) c = asciiUpper(c);
  return s;
}

inline std::string upperName(const QString& name) { return upperName(name.trimmed().toLatin1().toStdString()); }

}  // namespace xbase
