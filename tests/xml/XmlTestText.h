#pragma once
// Helpers of the XML library's tests.
#include <string>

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
