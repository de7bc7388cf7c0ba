#pragma once
// Cuts the text of an XPath 1.0 expression into tokens, telling a name test from an
// operator name and "*" as a name from "*" as multiplication by the token before it.
#include <string>

namespace xml {

enum TdomXPathTokenKind : int {
  XPATH_LEFT_PARENTHESIS_TOKEN = 0,
  XPATH_RIGHT_PARENTHESIS_TOKEN = 1,
  XPATH_LEFT_SQUARE_BRACKET_TOKEN = 2,
  XPATH_RIGHT_SQUARE_BRACKET_TOKEN = 3,
  XPATH_SINGLE_DOT_TOKEN = 4,
  XPATH_DOUBLE_DOT_TOKEN = 5,
  XPATH_COMMERCIAL_AT_TOKEN = 6,
  XPATH_COMMA_TOKEN = 7,
  XPATH_DOUBLE_COLON_TOKEN = 8,
  XPATH_NAME_TEST_TOKEN = 9,
  XPATH_NODE_TYPE_COMMENT_TOKEN = 10,
  XPATH_NODE_TYPE_TEXT_TOKEN = 11,
  XPATH_NODE_TYPE_PI_TOKEN = 12,
  XPATH_NODE_TYPE_NODE_TOKEN = 13,
  XPATH_AND_OPERATOR_TOKEN = 14,
  XPATH_OR_OPERATOR_TOKEN = 15,
  XPATH_MOD_OPERATOR_TOKEN = 16,
  XPATH_DIV_OPERATOR_TOKEN = 17,
  XPATH_MULTIPLY_OPERATOR_TOKEN = 18,
  XPATH_SLASH_OPERATOR_TOKEN = 19,
  XPATH_SHEFFER_STROKE_OPERATOR_TOKEN = 20,
  XPATH_PLUS_OPERATOR_TOKEN = 21,
  XPATH_MINUS_OPERATOR_TOKEN = 22,
  XPATH_IS_EQUAL_OPERATOR_TOKEN = 23,
  XPATH_IS_NOT_EQUAL_OPERATOR_TOKEN = 24,
  XPATH_LESS_THAN_OPERATOR_TOKEN = 25,
  XPATH_LESS_THAN_OR_EQUAL_OPERATOR_TOKEN = 26,
  XPATH_GREATER_THAN_OPERATOR_TOKEN = 27,
  XPATH_GREATER_THAN_OR_EQUAL_OPERATOR_TOKEN = 28,
  XPATH_FUNCTION_NAME_TOKEN = 29,
  XPATH_AXIS_NAME_ANCESTOR_TOKEN = 30,
  XPATH_AXIS_NAME_ANCESTOR_OR_SELF_TOKEN = 31,
  XPATH_AXIS_NAME_ATTRIBUTE_TOKEN = 32,
  XPATH_AXIS_NAME_CHILD_TOKEN = 33,
  XPATH_AXIS_NAME_DESCENDANT_TOKEN = 34,
  XPATH_AXIS_NAME_DESCENDANT_OR_SELF_TOKEN = 35,
  XPATH_AXIS_NAME_FOLLOWING_TOKEN = 36,
  XPATH_AXIS_NAME_FOLLOWING_SIBLING_TOKEN = 37,
  XPATH_AXIS_NAME_NAMESPACE_TOKEN = 38,
  XPATH_AXIS_NAME_PARENT_TOKEN = 39,
  XPATH_AXIS_NAME_PRECEDING_TOKEN = 40,
  XPATH_AXIS_NAME_PRECEDING_SIBLING_TOKEN = 41,
  XPATH_AXIS_NAME_SELF_TOKEN = 42,
  XPATH_LITERAL_TOKEN = 43,
  XPATH_NUMBER_TOKEN = 44,
  XPATH_VARIABLE_REFERENCE_TOKEN = 45,
  XPATH_END_OF_TEXT_TOKEN = 46,
  XPATH_INVALID_TOKEN = 47,
};

inline bool IsXPathOperatorToken(int kind) {
  return kind >= XPATH_AND_OPERATOR_TOKEN && kind <= XPATH_GREATER_THAN_OR_EQUAL_OPERATOR_TOKEN;
}
inline bool IsXPathAxisToken(int kind) {
  return kind >= XPATH_AXIS_NAME_ANCESTOR_TOKEN && kind <= XPATH_AXIS_NAME_SELF_TOKEN;
}

class TdomXPathTokenizer {
 public:
  // "XPath version \"%S\" not supproted." unless version is "1.0".
  TdomXPathTokenizer(std::u16string expression, const std::u16string& version);
  virtual ~TdomXPathTokenizer() = default;

  // Past white space: "::" next?
  virtual bool IsFollowedByDoubleColon() const;
  // Consumes one unit; false (and 0) at the end.
  virtual bool ReadChar(char16_t& c);
  // Past white space: "(" next?
  virtual bool IsFollowedByLeftParenthesis() const;
  virtual bool PeekChar(char16_t& c) const;
  // Reads the next token into the look-ahead (once) and compares its kind.
  virtual bool IsFollowedBy(TdomXPathTokenKind kind);
  // position: units consumed after the token; -1 at the end of the text.
  virtual void Read(TdomXPathTokenKind& kind, std::u16string& value, int& position);
  virtual void Reset();

 private:
  void readToken(TdomXPathTokenKind& kind, std::u16string& value, int& position);
  void scanToken(TdomXPathTokenKind& kind, std::u16string& value);
  void scanName(TdomXPathTokenKind& kind, std::u16string& value);
  void readNCName(std::u16string& value);
  bool nameContext() const;
  char16_t at(std::size_t offset) const { return offset < text_.size() ? text_[offset] : u'\0'; }
  std::size_t skipWhite(std::size_t from) const;

  std::u16string text_;
  std::size_t position_ = 0;
  TdomXPathTokenKind previous_ = XPATH_INVALID_TOKEN;
  int expansion_ = 0;
  bool cacheValid_ = false;
  TdomXPathTokenKind cacheKind_ = XPATH_INVALID_TOKEN;
  std::u16string cacheValue_;
  int cachePosition_ = 0;
};

}  // namespace xml
