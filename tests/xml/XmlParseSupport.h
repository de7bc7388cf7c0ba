#pragma once
// A parser bound to an implementation that records every error record it is asked
// about, for the parser's tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

namespace xml::testing {

class ParseFixture : public ::testing::Test {
 protected:
  ParseFixture() {
    parser.SetDOMImpl(&implementation);
    implementation.OnError = [this](void*, const TdomError& error, bool&) { record(error); };
  }

  // From now on the handler answers "go on" to every report (a fatal one included).
  void GoOnAfterEveryReport() {
    implementation.OnError = [this](void*, const TdomError& error, bool& go) {
      record(error);
      go = true;
    };
  }

  void record(const TdomError& error) {
    types.push_back(error.ErrorType());
    messages.push_back(Utf16ToUtf8(error.GetMessage()));
  }

  // The document of the text, or none when the parse failed (its message kept).
  TdomDocument* Parse(const std::string& text) {
    failure.clear();
    try {
      return parser.ParseString(text);
    } catch (const XmlException& e) {
      failure = e.what();
      return nullptr;
    }
  }

  // The first error's type, or 0.
  int FirstType() const { return types.empty() ? 0 : types.front(); }

  TDomImplementation implementation;
  TXmlToDomParser parser;
  std::vector<int> types;
  std::vector<std::string> messages;
  std::string failure;
};

}  // namespace xml::testing
