/*
 * Serves tokens on demand from one stored text. Read hands out a token buffered by IsFollowedBy if
 * there is one, and otherwise goes to readToken, which first drains a pending "//" expansion, then
 * skips white space and lets scanToken cut the next piece, with scanName taking over for names.
 * The scan position, the kind of the previous token and the expansion counter carry over between
 * calls, so the meaning of a name or "*" depends on reading the tokens in order. Malformed input
 * comes back as an invalid token; only an unsupported version raises an exception.
 */
#include "xml/xpath/XPathTokenizer.h"

#include <array>
#include <utility>

#include "xml/text/CharRules.h"
#include "xml/text/XmlException.h"

namespace xml {

namespace {

bool IsNCNameStart(char16_t c) { return c == u'_' || IsXmlWLetter(c); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

constexpr std::array<std::pair<const char16_t*, TdomXPathTokenKind>, 13> kAxes{{
    {u"ancestor", XPATH_AXIS_NAME_ANCESTOR_TOKEN},
    {u"ancestor-or-self", XPATH_AXIS_NAME_ANCESTOR_OR_SELF_TOKEN},
    {u"attribute", XPATH_AXIS_NAME_ATTRIBUTE_TOKEN},
    {u"child", XPATH_AXIS_NAME_CHILD_TOKEN},
    {u"descendant", XPATH_AXIS_NAME_DESCENDANT_TOKEN},
    {u"descendant-or-self", XPATH_AXIS_NAME_DESCENDANT_OR_SELF_TOKEN},
    {u"following", XPATH_AXIS_NAME_FOLLOWING_TOKEN},
    {u"following-sibling", XPATH_AXIS_NAME_FOLLOWING_SIBLING_TOKEN},
    {u"namespace", XPATH_AXIS_NAME_NAMESPACE_TOKEN},
    {u"parent", XPATH_AXIS_NAME_PARENT_TOKEN},
    {u"preceding", XPATH_AXIS_NAME_PRECEDING_TOKEN},
    {u"preceding-sibling", XPATH_AXIS_NAME_PRECEDING_SIBLING_TOKEN},
    {u"self", XPATH_AXIS_NAME_SELF_TOKEN},
}};

constexpr std::array<std::pair<const char16_t*, TdomXPathTokenKind>, 4> kNodeTypes{{
    {u"comment", XPATH_NODE_TYPE_COMMENT_TOKEN},
    {u"text", XPATH_NODE_TYPE_TEXT_TOKEN},
    {u"processing-instruction", XPATH_NODE_TYPE_PI_TOKEN},
    {u"node", XPATH_NODE_TYPE_NODE_TOKEN},
}};

constexpr std::array<std::pair<const char16_t*, TdomXPathTokenKind>, 4> kOperatorNames{{
    {u"and", XPATH_AND_OPERATOR_TOKEN},
    {u"or", XPATH_OR_OPERATOR_TOKEN},
    {u"mod", XPATH_MOD_OPERATOR_TOKEN},
    {u"div", XPATH_DIV_OPERATOR_TOKEN},
}};

// Exact, case-sensitive match. The invalid kind doubles as "not found", which scanName returns as
// it is for operators and axes but turns into a function name for node types.
template <typename Table>
TdomXPathTokenKind Lookup(const Table& table, const std::u16string& name) {
  for (const auto& [text, kind] : table)
    if (name == text) return kind;
  return XPATH_INVALID_TOKEN;
}

// The tokens "//" stands for after its first "/": descendant-or-self::node()/.
constexpr std::array<TdomXPathTokenKind, 6> kExpansion{
    XPATH_AXIS_NAME_DESCENDANT_OR_SELF_TOKEN, XPATH_DOUBLE_COLON_TOKEN,     XPATH_NODE_TYPE_NODE_TOKEN,
    XPATH_LEFT_PARENTHESIS_TOKEN,            XPATH_RIGHT_PARENTHESIS_TOKEN, XPATH_SLASH_OPERATOR_TOKEN};

}  // namespace

TdomXPathTokenizer::TdomXPathTokenizer(std::u16string expression, const std::u16string& version)
    : text_(std::move(expression)) {
  if (version != u"1.0") throw ENot_Supported_Err(u"XPath version \"" + version + u"\" not supproted.");
}

std::size_t TdomXPathTokenizer::skipWhite(std::size_t from) const {
  while (from < text_.size() && IsXmlWWhiteSpace(text_[from])) ++from;
  return from;
}

// Looks from the scan position without moving it. After IsFollowedBy that position is already
// behind the buffered token, so the answer then concerns the text after that token.
bool TdomXPathTokenizer::IsFollowedByDoubleColon() const {
  std::size_t p = skipWhite(position_);
  return at(p) == u':' && at(p + 1) == u':';
}

bool TdomXPathTokenizer::ReadChar(char16_t& c) {
  if (position_ >= text_.size()) {
    c = 0;
    return false;
  }
  c = text_[position_++];
  return true;
}

bool TdomXPathTokenizer::IsFollowedByLeftParenthesis() const { return at(skipWhite(position_)) == u'('; }

bool TdomXPathTokenizer::PeekChar(char16_t& c) const {
  c = at(position_);
  return position_ < text_.size();
}

// Scanning into the buffer moves the scan position and the previous kind, but further calls
// compare the same buffered token until Read takes it.
bool TdomXPathTokenizer::IsFollowedBy(TdomXPathTokenKind kind) {
  if (!cacheValid_) {
    readToken(cacheKind_, cacheValue_, cachePosition_);
    cacheValid_ = true;
  }
  return cacheKind_ == kind;
}

void TdomXPathTokenizer::Read(TdomXPathTokenKind& kind, std::u16string& value, int& position) {
  if (cacheValid_) {
    cacheValid_ = false;
    kind = cacheKind_;
    // Moving is fine because readToken clears the value before it fills the buffer again.
    value = std::move(cacheValue_);
    position = cachePosition_;
    return;
  }
  readToken(kind, value, position);
}

// Dropping the buffer and the pending expansion matters as much as rewinding: either would
// otherwise put old tokens ahead of the first one in the text.
void TdomXPathTokenizer::Reset() {
  cacheValid_ = false;
  previous_ = XPATH_INVALID_TOKEN;
  position_ = 0;
  expansion_ = 0;
}

void TdomXPathTokenizer::readToken(TdomXPathTokenKind& kind, std::u16string& value, int& position) {
  value.clear();
  if (expansion_ > 0) {
    // The counter runs from 6 down to 1, giving indexes 0 to 5. So "a//b" reads as a, "/", the six
    // expansion tokens, then b. All six report the position just after the "//".
    kind = kExpansion[kExpansion.size() - static_cast<std::size_t>(expansion_)];
    if (--expansion_ == 0) previous_ = kind;
    position = static_cast<int>(position_);
    return;
  }
  position_ = skipWhite(position_);
  if (position_ >= text_.size()) {
    kind = XPATH_END_OF_TEXT_TOKEN;
    position = -1;
    return;
  }
  scanToken(kind, value);
  previous_ = kind;
  position = static_cast<int>(position_);
}

// True where an operand may start: at the beginning, after an opening bracket, "@", ",", "::" or
// an operator. After a complete operand, such as a name, number, literal or ")", a name or "*" has
// to be an operator. In "div div div" only the middle word is therefore the operator.
bool TdomXPathTokenizer::nameContext() const {
  switch (previous_) {
    case XPATH_INVALID_TOKEN:
    case XPATH_LEFT_PARENTHESIS_TOKEN:
    case XPATH_LEFT_SQUARE_BRACKET_TOKEN:
    case XPATH_COMMERCIAL_AT_TOKEN:
    case XPATH_COMMA_TOKEN:
    case XPATH_DOUBLE_COLON_TOKEN:
      return true;
    default:
      return IsXPathOperatorToken(previous_);
  }
}

// Appends without clearing, so a second call can add the local part behind a prefix and colon.
void TdomXPathTokenizer::readNCName(std::u16string& value) {
  while (position_ < text_.size() && IsXmlNCNameChar(text_[position_])) value += text_[position_++];
}

void TdomXPathTokenizer::scanToken(TdomXPathTokenKind& kind, std::u16string& value) {
  char16_t c = text_[position_++];
  char16_t next = at(position_);
  switch (c) {
    case u'(': kind = XPATH_LEFT_PARENTHESIS_TOKEN; return;
    case u')': kind = XPATH_RIGHT_PARENTHESIS_TOKEN; return;
    case u'[': kind = XPATH_LEFT_SQUARE_BRACKET_TOKEN; return;
    case u']': kind = XPATH_RIGHT_SQUARE_BRACKET_TOKEN; return;
    case u'@': kind = XPATH_COMMERCIAL_AT_TOKEN; return;
    case u',': kind = XPATH_COMMA_TOKEN; return;
    case u'|': kind = XPATH_SHEFFER_STROKE_OPERATOR_TOKEN; return;
    case u'+': kind = XPATH_PLUS_OPERATOR_TOKEN; return;
    case u'-': kind = XPATH_MINUS_OPERATOR_TOKEN; return;
    case u'=': kind = XPATH_IS_EQUAL_OPERATOR_TOKEN; return;
    case u'!':
    case u':': {
      char16_t second = c == u'!' ? u'=' : u':';
      if (next == second) {
        ++position_;
        kind = c == u'!' ? XPATH_IS_NOT_EQUAL_OPERATOR_TOKEN : XPATH_DOUBLE_COLON_TOKEN;
      } else {
        kind = XPATH_INVALID_TOKEN;
        value = std::u16string(1, c);
      }
      return;
    }
    case u'<':
    case u'>': {
      bool orEqual = next == u'=';
      if (orEqual) ++position_;
      if (c == u'<') kind = orEqual ? XPATH_LESS_THAN_OR_EQUAL_OPERATOR_TOKEN : XPATH_LESS_THAN_OPERATOR_TOKEN;
      else kind = orEqual ? XPATH_GREATER_THAN_OR_EQUAL_OPERATOR_TOKEN : XPATH_GREATER_THAN_OPERATOR_TOKEN;
      return;
    }
    case u'/':
      kind = XPATH_SLASH_OPERATOR_TOKEN;
      if (next == u'/') {
        ++position_;
        // Only the first "/" is returned now; the counter makes the next six reads come from the
        // table instead of the text.
        expansion_ = static_cast<int>(kExpansion.size());
      }
      return;
    case u'*':
      if (nameContext()) {
        kind = XPATH_NAME_TEST_TOKEN;
        value.assign(1, u'*');  // not = u"*": GCC 12 warns falsely of overlapping copies
      } else {
        kind = XPATH_MULTIPLY_OPERATOR_TOKEN;
      }
      return;
    case u'"':
    case u'\'': {
      // The literal ends at the next quote of the same sort, so the other sort may appear inside
      // it. There is no escape: 'a''b' gives two literals.
      std::size_t close = text_.find(c, position_);
      if (close == std::u16string::npos) {
        kind = XPATH_INVALID_TOKEN;
        value = text_.substr(position_ - 1);
        // An unclosed literal uses up the rest of the text, so the next read reports the end.
        position_ = text_.size();
        return;
      }
      kind = XPATH_LITERAL_TOKEN;
      value = text_.substr(position_, close - position_);
      position_ = close + 1;
      return;
    }
    case u'$':
      if (!IsNCNameStart(next)) {
        kind = XPATH_INVALID_TOKEN;
        value = std::u16string(1, next);
        return;
      }
      readNCName(value);
      // The colon joins the variable name only if a name start follows directly; "$p:x" gives the
      // value "p:x", without the "$".
      if (at(position_) == u':' && IsNCNameStart(at(position_ + 1))) {
        value += text_[position_++];
        readNCName(value);
      }
      kind = XPATH_VARIABLE_REFERENCE_TOKEN;
      return;
    default:
      break;
  }
  if (c == u'.' && next == u'.') {
    ++position_;
    kind = XPATH_DOUBLE_DOT_TOKEN;
    return;
  }
  // Tested before the single dot so that ".5" is a number. Only one dot is accepted: "1.2.3"
  // yields "1.2" and then ".3", while "1." keeps its trailing dot.
  if (IsDigit(c) || (c == u'.' && IsDigit(next))) {
    value = std::u16string(1, c);
    bool dot = c == u'.';
    while (position_ < text_.size()) {
      char16_t d = text_[position_];
      if (d == u'.' && !dot) dot = true;
      else if (!IsDigit(d)) break;
      value += d;
      ++position_;
    }
    kind = XPATH_NUMBER_TOKEN;
    return;
  }
  if (c == u'.') {
    kind = XPATH_SINGLE_DOT_TOKEN;
    return;
  }
  if (IsNCNameStart(c)) {
    // Steps back so that scanName reads the name from its first character.
    --position_;
    scanName(kind, value);
    return;
  }
  kind = XPATH_INVALID_TOKEN;
  value = std::u16string(1, c);
}

void TdomXPathTokenizer::scanName(TdomXPathTokenKind& kind, std::u16string& value) {
  readNCName(value);
  if (!nameContext()) {
    kind = Lookup(kOperatorNames, value);
    return;
  }
  // Must precede the single-colon test below, which would take the first colon of "child::a" for a
  // prefix separator and reject it.
  if (IsFollowedByDoubleColon()) {
    kind = Lookup(kAxes, value);
    return;
  }
  // No white space is skipped here, so a prefix, its colon and the local part must touch, unlike
  // an axis name and its "::".
  if (at(position_) == u':') {
    char16_t after = at(position_ + 1);
    if (IsNCNameStart(after)) {
      value += text_[position_++];
      readNCName(value);
    } else if (after == u'*') {
      value += u":*";
      position_ += 2;
      kind = XPATH_NAME_TEST_TOKEN;
      return;
    } else {
      kind = XPATH_INVALID_TOKEN;
      return;
    }
  }
  if (IsFollowedByLeftParenthesis()) {
    // A name before "(" is a node type if listed, otherwise a function, whether or not such a
    // function exists. "text()" gives the former, "count(" the latter.
    kind = Lookup(kNodeTypes, value);
    if (kind == XPATH_INVALID_TOKEN) kind = XPATH_FUNCTION_NAME_TOKEN;
    return;
  }
  kind = XPATH_NAME_TEST_TOKEN;
}

}  // namespace xml
