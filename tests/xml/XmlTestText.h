#pragma once
// Helpers of the XML library's tests.
#include <string>
#include <vector>

#include "xml/text/WideText.h"

// Runs statement and returns the message of the exception of type E it raised ("" when none).
#define XML_MESSAGE_OF(E, statement)         \
  [&]() -> std::string {                     \
    try {                                    \
      statement;                             \
    } catch (const E& e) {                   \
      return e.what();                       \
    }                                        \
    return "";                               \
  }()

namespace xml::testing {

inline std::string U8(const std::u16string& text) { return Utf16ToUtf8(text); }

// Expected events, children or messages, one a line.
using Lines = std::vector<std::string>;

}  // namespace xml::testing
