#pragma once
// Misuse of the XML document wrapper (a missing file name, file or node): the message is
// chosen by the code and filled with the text.
#include <QString>

#include "foundation/Exception.h"

class EtvkXMLDocException : public Exception {
 public:
  EtvkXMLDocException(int code, const QString& text) : Exception(MessageFor(code, text)), code_(code) {}
  int Code() const { return code_; }
  static QString MessageFor(int code, const QString& text);

 private:
  int code_;
};

// A date text of an XML file that is not "yyyy-mm-dd" (optionally followed by "T" and a time).
class EtvkXMLUtilsError : public Exception {
 public:
  using Exception::Exception;
};
