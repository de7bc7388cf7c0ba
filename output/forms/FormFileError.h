#pragma once
// A form definition file that cannot be read: the message names the file and, for the
// text file, the line.
#include "foundation/Exception.h"

class EFormFileError : public Exception {
 public:
  using Exception::Exception;
  // "<file>, line <n>: <what>"
  static EFormFileError AtLine(const QString& fileName, int line, const QString& what);
  // "<file>: <what>"
  static EFormFileError InFile(const QString& fileName, const QString& what);
};
