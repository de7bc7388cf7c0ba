// The XPath tokenizer and parser: token kinds, the "*" and operator-name rule, what
// prepares and what does not, and the nesting limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "tests/xml/NestedInputs.h"
#include "tests/xml/XPathTestSupport.h"
#include "xml/XmlLimits.h"
#include "xml/xpath/XPathTokenizer.h"

namespace xml::testing {
namespace {

// Checks the XPath tokenizer by itself, then the parser through Prepares, and last the evaluation
// of very long operator chains. Kinds reads a text up to its end or its first invalid token and
// returns the token kinds as integers; an invalid token is listed, the end is not. Chains that mix
// operators are compared with a small evaluator written here, which folds the operands from the
// left with ApplyChainOperator while ExpectChain runs the real expression. Deeply nested texts are
// prepared in a child process, so that their peak memory can be measured.
std::vector<int> Kinds(const std::u16string& text) {
  TdomXPathTokenizer tokenizer(text, u"1.0");
  std::vector<int> kinds;
  for (;;) {
    TdomXPathTokenKind kind;
    std::u16string value;
    int position = 0;
    tokenizer.Read(kind, value, position);
    if (kind == XPATH_END_OF_TEXT_TOKEN) {
      // The end of the text has no place in it, so its position is -1.
      EXPECT_EQ(position, -1);
      break;
    }
    kinds.push_back(kind);
    // Reading stops here, so the lists below say nothing about what follows an invalid token.
    if (kind == XPATH_INVALID_TOKEN) break;
  }
  return kinds;
}

TEST(XPathTokenizer, TokenKinds) {
  struct Case {
    const char16_t* text;
    std::vector<int> kinds;
  };
  // The previous token decides how "*" and operator names are read: after an operand "*" is the
  // operator 18, elsewhere a name test 9, and "div" is likewise 17 or 9. A plain name after an
  // operand, as in "a foo", is invalid. The abbreviation "//" comes out as the seven tokens of
  // /descendant-or-self::node()/, so the parser needs no rule of its own for it. "1.5.2" gives two
  // valid number tokens, 1.5 and .2, and is refused only by the parser.
  const Case cases[] = {
      {u"a//b", {9, 19, 35, 8, 13, 0, 1, 19, 9}},
      {u"a*b", {9, 18, 9}},
      {u"*", {9}},
      {u"(*)", {0, 9, 1}},
      {u"a[*]", {9, 2, 9, 3}},
      {u"@*", {6, 9}},
      {u"f(a,*)", {29, 0, 9, 7, 9, 1}},
      {u"child::*", {33, 8, 9}},
      {u"1 + *", {44, 21, 9}},
      {u"div", {9}},
      {u"a div b", {9, 17, 9}},
      {u"a mod b and c or d", {9, 16, 9, 14, 9, 15, 9}},
      {u"$a:b", {45}},
      {u"$1", {47}},
      {u"1.5.2", {44, 44}},
      {u".5", {44}},
      {u"5.", {44}},
      {u"a:*", {9}},
      {u"a:1", {47}},
      {u"'abc", {47}},
      {u"child ::a", {33, 8, 9}},
      {u"foo::a", {47}},
      {u"a foo", {9, 47}},
      {u"", {}},
      {u"text() | comment() | node() | processing-instruction('x')",
       {11, 0, 1, 20, 10, 0, 1, 20, 13, 0, 1, 20, 12, 0, 43, 1}},
      {u". .. != <= >= < > =", {4, 5, 24, 26, 28, 25, 27, 23}},
      {u"!", {47}},
  };
  for (const Case& c : cases) EXPECT_EQ(Kinds(c.text), c.kinds) << U8(c.text);
}

TEST(XPathTokenizer, ValuesPositionsAndLookAhead) {
  TdomXPathTokenizer tokenizer(u"$p:v = 'x y' and 12.5", u"1.0");
  TdomXPathTokenKind kind;
  std::u16string value;
  int position = 0;
  tokenizer.Read(kind, value, position);
  // The value leaves out the "$", but the position counts it: four characters have been read.
  EXPECT_EQ(U8(value), "p:v");
  EXPECT_EQ(position, 4);
  // Looking ahead does not consume the token, so the Read after these two calls still delivers the
  // equals sign.
  EXPECT_TRUE(tokenizer.IsFollowedBy(XPATH_IS_EQUAL_OPERATOR_TOKEN));
  EXPECT_TRUE(tokenizer.IsFollowedBy(XPATH_IS_EQUAL_OPERATOR_TOKEN));  // the cache is read once
  tokenizer.Read(kind, value, position);
  EXPECT_EQ(kind, XPATH_IS_EQUAL_OPERATOR_TOKEN);
  tokenizer.Read(kind, value, position);
  EXPECT_EQ(kind, XPATH_LITERAL_TOKEN);
  // The value of a literal comes without its quotes.
  EXPECT_EQ(U8(value), "x y");
  // Steps over "and" unchecked, so that the next Read reaches the number.
  tokenizer.Read(kind, value, position);
  tokenizer.Read(kind, value, position);
  EXPECT_EQ(kind, XPATH_NUMBER_TOKEN);
  EXPECT_EQ(U8(value), "12.5");
  // Reset starts again from the beginning of the text, so the variable reference is read a second
  // time.
  tokenizer.Reset();
  tokenizer.Read(kind, value, position);
  EXPECT_EQ(kind, XPATH_VARIABLE_REFERENCE_TOKEN);
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, TdomXPathTokenizer(u"1", u"2.0")),
            "XPath version \"2.0\" not supproted.");
}

TEST(XPathParser, PreparesOrNot) {
  struct Case {
    const char16_t* text;
    bool prepares;
  };
  // A leading slash prepares only when it begins the whole expression or an arm of a top-level
  // "|". Inside an argument, a predicate or parentheses, or next to another operator, it is
  // refused. The last rows are mostly texts with invalid tokens or cut off before a bracket or an
  // operand.
  const Case cases[] = {
      {u"/a | /b", true},
      {u"/", true},
      {u"/ | /a", true},
      {u"//a", true},
      {u"a//b[@c]/..", true},
      {u"count(a) + -1 * 2 div 3 mod 4", true},
      {u"(1)[1]/a", true},
      {u"$v/a[1][2]", true},
      {u"f(1, 'a', $x)", true},
      {u"processing-instruction('t')", true},
      {u"child ::a", true},
      {u"a = 1 or b != 2 and c <= 3", true},
      {u"count(/a)", false},
      {u"a[/b]", false},
      {u"(/a)", false},
      {u"1 + //a", false},
      {u"/a = /b", false},
      {u"/ = 1", false},
      {u"", false},
      {u"'abc", false},
      {u"1.5.2", false},
      {u"foo::a", false},
      {u"a:1", false},
      {u"$1", false},
      {u"(1", false},
      {u"a[1", false},
      {u"f(1,)", false},
      {u"a/", false},
      {u"1 +", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Prepares(c.text), c.prepares) << U8(c.text);
}

TEST(XPathParser, NestingLimit) {
  // Depth 2 with parentheses gives "((1))".
  auto nested = [](int depth, char16_t open, char16_t close) {
    return std::u16string(static_cast<std::size_t>(depth), open) + u"1" +
           std::u16string(static_cast<std::size_t>(depth), close);
  };
  // The limit itself is still accepted; one level more is refused, and so is a depth far beyond
  // it.
  EXPECT_TRUE(Prepares(nested(kMaxNestingDepth, u'(', u')')));
  EXPECT_FALSE(Prepares(nested(kMaxNestingDepth + 1, u'(', u')')));
  EXPECT_FALSE(Prepares(nested(5000, u'(', u')')));
  // Each unary minus counts as one level, although it has no closing sign.
  EXPECT_TRUE(Prepares(std::u16string(static_cast<std::size_t>(kMaxNestingDepth), u'-') + u"1"));
  EXPECT_FALSE(Prepares(std::u16string(static_cast<std::size_t>(kMaxNestingDepth + 1), u'-') + u"1"));
  std::u16string predicates = u"a";
  // The loop includes its upper bound and so wraps once more than the limit allows: "a", "a[a]",
  // "a[a[a]]" and so on.
  for (int i = 0; i <= kMaxNestingDepth; ++i) predicates = u"a[" + predicates + u"]";
  EXPECT_FALSE(Prepares(predicates));
  // A long flat text is no nesting.
  std::u16string sum = u"1";
  // Each round adds 1 * 1, so the value is 1 + 200000. No context node is needed, as the text
  // reads none.
  for (int i = 0; i < 200000; ++i) sum += u" + 1 * 1";
  EXPECT_EQ(Evaluate(nullptr, sum), "number 200001");
}

// A chain of operators is no nesting: every operator, chained far past the nesting limit,
// prepares and evaluates, alone and inside a predicate (whose walks look at the whole chain),
// without a call per operator. Only a unary minus nests, and is refused past the limit.
using XPathChains = DomFixture;

TEST_F(XPathChains, EveryOperatorChainedPastTheNestingLimitEvaluates) {
  // With r as the only element, "." evaluated on the document gives "/", and a predicate on r has
  // just one candidate, at position 1.
  element(u"r", doc);
  constexpr int kOperands = 50 * kMaxNestingDepth;
  const auto chain = [](const std::u16string& first, const std::u16string& joint, const std::u16string& operand) {
    std::u16string text = first;
    // Starts at 1 because the first operand is already in the text, so the chain holds kOperands
    // operands in all.
    for (int i = 1; i < kOperands; ++i) text += joint + operand;
    return text;
  };
  struct Case {
    const char* name;
    std::u16string text;
    std::string result;
    bool predicate;  // also as the predicate of "//r[...]", which keeps r when it holds
  };
  const std::string count = std::to_string(kOperands);
  // The operands are chosen so that the result follows from the first steps. 1 = 1 is true, and
  // true = 1 is true again; 0 != 0 is false, and false != 0 stays false. The subtraction gives 1 -
  // (kOperands - 1), which is 2 - kOperands. The "or" chain gets its only true operand at the very
  // end, so the evaluation has to go through the whole chain to find it. The predicate rows have
  // an empty joint and simply repeat "[1]".
  const Case cases[] = {
      {"or", chain(u"false()", u" or ", u"false()") + u" or true()", "boolean true", true},
      {"and", chain(u"true()", u" and ", u"true()"), "boolean true", true},
      {"=", chain(u"1", u" = ", u"1"), "boolean true", true},
      {"!=", chain(u"0", u" != ", u"0"), "boolean false", true},
      {"<", chain(u"0", u" < ", u"0"), "boolean false", true},
      {"<=", chain(u"1", u" <= ", u"1"), "boolean true", true},
      {">", chain(u"0", u" > ", u"0"), "boolean false", true},
      {">=", chain(u"1", u" >= ", u"1"), "boolean true", true},
      {"+", chain(u"1", u" + ", u"1"), "number " + count, false},
      {"-", chain(u"1", u" - ", u"1"), "number " + std::to_string(2 - kOperands), false},
      {"*", chain(u"1", u" * ", u"1"), "number 1", false},
      {"div", chain(u"1", u" div ", u"1"), "number 1", false},
      {"mod", chain(u"1", u" mod ", u"2"), "number 1", false},
      {"|", chain(u".", u" | ", u"."), "nodes /", true},
      {"/", chain(u".", u"/", u"."), "nodes /", true},
      {"step predicates", chain(u"self::node()", u"", u"[1]"), "nodes /", true},
      {"filter predicates", chain(u"(.)", u"", u"[1]"), "nodes /", true},
      {"unary minus", std::u16string(static_cast<std::size_t>(kOperands), u'-') + u"1", "not prepared", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Evaluate(doc, c.text), c.result);
    // A number as predicate is compared with the position and not taken as true or false, so the
    // arithmetic rows are left out.
    if (!c.predicate) continue;
    // Node-set results count as holding too, because a non-empty node-set is true in a predicate.
    const bool holds = c.result != "boolean false";
    // The same predicate is tried on a descendant path here and on a plain child step in the next
    // line.
    EXPECT_EQ(Evaluate(doc, u"//r[" + c.text + u"]"), holds ? "nodes r" : "nodes");
    EXPECT_EQ(Evaluate(doc, u"r[" + c.text + u"]"), holds ? "nodes r" : "nodes");
  }
}

// A chain mixing the operators of one precedence group is read from the left: "7 mod 4 * 2" is
// (7 mod 4) * 2. Beside the named cases, every sequence of two and three operators of each
// left-associative group, over two sets of operands, is checked against a fold from the left.
using XPathChainValue = std::variant<double, bool>;

// A boolean counts as 1 or 0, which lets a comparison be the left operand of the next one: 3 > 2 >
// 1 becomes 1 > 1.
double ChainNumber(const XPathChainValue& v) {
  return std::holds_alternative<bool>(v) ? (std::get<bool>(v) ? 1 : 0) : std::get<double>(v);
}

bool ChainBoolean(const XPathChainValue& v) {
  if (std::holds_alternative<bool>(v)) return std::get<bool>(v);
  const double n = std::get<double>(v);
  // NaN is false like 0. The test for it is needed because NaN != 0 is true in C++.
  return n != 0 && !std::isnan(n);
}

// XPath's meaning of one operator on a number or a boolean.
XPathChainValue ApplyChainOperator(const std::string& op, const XPathChainValue& a, const XPathChainValue& b) {
  // For "1 = 2 != 0" the first step gives false. The second then compares as booleans, and as 0 is
  // false too, the result of "!=" is false.
  if (op == "=" || op == "!=") {
    // A boolean on either side compares as booleans, else as numbers.
    const bool equal = std::holds_alternative<bool>(a) || std::holds_alternative<bool>(b)
                           ? ChainBoolean(a) == ChainBoolean(b)
                           : ChainNumber(a) == ChainNumber(b);
    return op == "=" ? equal : !equal;
  }
  const double x = ChainNumber(a), y = ChainNumber(b);
  if (op == "<") return x < y;
  if (op == "<=") return x <= y;
  if (op == ">") return x > y;
  if (op == ">=") return x >= y;
  if (op == "+") return x + y;
  if (op == "-") return x - y;
  if (op == "*") return x * y;
  // The program's division by zero gives NaN, not XPath's infinity (docs/decisions.md).
  if (op == "div") return y == 0 ? std::nan("") : x / y;
  // fmod keeps the sign of the dividend, as XPath's mod does, and gives NaN for a divisor of 0.
  return std::fmod(x, y);  // mod
}

void ExpectChain(TdomNode* context, const std::string& text, const XPathChainValue& expected) {
  SCOPED_TRACE(text);
  TXPathExpression expression;
  // Widens character by character, which is enough because the chains are plain ASCII.
  expression.SetExpression(std::u16string(text.begin(), text.end()));
  expression.SetContextNode(context);
  ASSERT_TRUE(expression.Evaluate());
  // The type held by the expected value also fixes the type of the result, so a boolean true
  // cannot pass for the number 1.
  if (std::holds_alternative<bool>(expected)) {
    EXPECT_EQ(Describe(expression), std::get<bool>(expected) ? "boolean true" : "boolean false");
    return;
  }
  ASSERT_EQ(expression.result()->ResultType(), XPATH_NUMBER_TYPE) << Describe(expression);
  const double want = std::get<double>(expected), got = expression.result()->AsNumber();
  // NaN equals nothing, itself included, so it needs its own check. Infinity is compared exactly,
  // because a tolerance scaled by it would be infinite and accept any finite number. Other values
  // may differ by a relative 1e-9, with 1 as the smallest scale.
  if (std::isnan(want))
    EXPECT_TRUE(std::isnan(got)) << got;
  else if (std::isinf(want))
    EXPECT_EQ(got, want);
  else
    EXPECT_NEAR(got, want, 1e-9 * std::max(1.0, std::fabs(want)));
}

TEST_F(XPathChains, MixedOperatorsOfAGroupAreReadFromTheLeft) {
  element(u"r", doc);
  // Read from the right, most of these would differ: 7 mod (4 * 2) is 7 instead of 6, 7 * (2 mod
  // 4) is 14 instead of 2, 8 div (2 div 2) is 8 instead of 2, and 1 - (2 - 3) is 2 instead of -4.
  ExpectChain(doc, "7 mod 4 * 2", 6.0);
  ExpectChain(doc, "7 * 2 mod 4", 2.0);
  ExpectChain(doc, "1 = 2 != 0", false);
  ExpectChain(doc, "8 div 2 div 2", 2.0);
  ExpectChain(doc, "1 - 2 - 3", -4.0);
  ExpectChain(doc, "3 > 2 > 1", false);
  ExpectChain(doc, "10 - 4 + 3 - 2", 7.0);

  const std::vector<std::vector<std::string>> groups{
      {"+", "-"}, {"*", "div", "mod"}, {"=", "!="}, {"<", "<=", ">", ">="}};
  // Three operators need four operands, so a new set must have at least four. The 0 in the second
  // set brings in division and mod by zero, whose NaN then runs through the rest of the chain.
  const std::vector<std::vector<double>> operandSets{{7, 4, 2, 3}, {1, 2, 0, 5}};
  for (const auto& group : groups) {
    std::vector<std::vector<std::string>> sequences;
    for (const std::string& a : group)
      for (const std::string& b : group) {
        sequences.push_back({a, b});
        // A group of n operators gives n * n pairs and n * n * n triples; the four order
        // comparisons make 16 + 64 = 80 sequences per operand set.
        for (const std::string& c : group) sequences.push_back({a, b, c});
      }
    for (const auto& operands : operandSets)
      for (const auto& sequence : sequences) {
        std::string text = std::to_string(int(operands[0]));
        XPathChainValue value = operands[0];
        // Text and expected value grow together, one operator at a time. For "7 - 4 + 2" the value
        // goes from 7 to 3 to 5.
        for (std::size_t i = 0; i < sequence.size(); ++i) {
          text += " " + sequence[i] + " " + std::to_string(int(operands[i + 1]));
          value = ApplyChainOperator(sequence[i], value, operands[i + 1]);
        }
        ExpectChain(doc, text, value);
      }
  }
}

// Expressions of about 1 MB nested as deep as their syntax allows, each prepared in a
// child process whose peak memory is measured: refused in linear time and memory.
TEST(NestedGroupsInXPath, DeepExpressionsAreRefusedInLinearMemory) {
  struct Case {
    const char* name;
    std::u16string open, middle, close;
  } cases[] = {
      {"parentheses", u"(", u"1", u")"},
      {"predicates", u"a[", u"1", u"]"},
      {"function calls", u"not(", u"1", u")"},
      {"filter predicates", u"(a)[", u"1", u"]"},
      {"unary minus", u"-", u"1", u""},
  };
  for (const Case& c : cases) {
    // Each shape gets a child process of its own, so its peak memory is not mixed with that of the
    // others, and a crash in one is reported as a failed case.
    ChildOutcome outcome = RunInChild(c.name, [&] {
      // The nested text is built inside the child as well, so its own size is part of the measured
      // peak.
      return Prepares(NestedText(c.open, c.middle, c.close)) ? std::string("prepared") : std::string("refused");
    });
    // Being refused is not enough: the child must also have ended normally and stayed below the
    // memory limit, which recursion without a bound or a tree built before the refusal could
    // break.
    EXPECT_TRUE(outcome.exited) << c.name;
    EXPECT_EQ(outcome.answer, "refused") << c.name;
    EXPECT_LT(outcome.peakKb, kNestedPeakLimitKb) << c.name;
  }
}

}  // namespace
}  // namespace xml::testing
