#pragma once
// Where a text read on its own stands in the file that holds it (the internal subset of a
// document type declaration, say), so that what is reported in it names the file's lines.

#include <string_view>

namespace xml {

// The line of the text's first character, and the column of the character before it (0
// at the start of a line).
struct TTextStart {
  int line = 1;
  int column = 0;
};

// The start moved past text, a tab taking tabWidth columns.
inline TTextStart TextStartPast(TTextStart start, std::u16string_view text, int tabWidth) {
  for (char16_t c : text) {
    if (c == u'\n') start = {start.line + 1, 0};
    else start.column += c == u'\t' ? tabWidth : 1;
  }
  return start;
}

// A text with no file of its own (an entity's literal) is read where its reference stands,
// so that the author finds the reference: its first line on the reference's line, its first
// character in the reference's first column (the "&" or "%").
inline TTextStart TextAtReference(int line, int column) { return {line, column - 1}; }

}  // namespace xml
