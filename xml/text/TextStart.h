#pragma once
// Where a text read on its own stands in the file that holds it (the internal subset of a
// document type declaration, say), so that what is reported in it names the file's lines.

namespace xml {

// The line of the text's first character, and the column of the character before it (0
// at the start of a line).
struct TTextStart {
  int line = 1;
  int column = 0;
};

}  // namespace xml
