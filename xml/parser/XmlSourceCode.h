#pragma once
// Source text handed over in pieces (as an editor holds it), read in order as one text.
#include <string>
#include <vector>

namespace xml {

struct TXmlSourceCodePiece {
  std::u16string text;
};

class TXmlSourceCode {
 public:
  void Add(std::u16string text) { pieces_.push_back({std::move(text)}); }
  void Clear() { pieces_.clear(); }
  int Count() const { return static_cast<int>(pieces_.size()); }
  const TXmlSourceCodePiece& Piece(int index) const { return pieces_.at(static_cast<std::size_t>(index)); }
  // The pieces' texts joined in order.
  std::u16string Text() const {
    std::u16string text;
    for (const TXmlSourceCodePiece& piece : pieces_) text += piece.text;
    return text;
  }

 private:
  std::vector<TXmlSourceCodePiece> pieces_;
};

}  // namespace xml
