// XPath evaluation over documents built through the DOM: the thirteen axes, node tests,
// predicates, comparisons, arithmetic, conversions and the core functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/xml/XPathTestSupport.h"
#include "xml/parser/XmlToDomParser.h"
#include "xml/xpath/XPathTreeWalk.h"

namespace xml::testing {
namespace {

// r
// ├ a id="a1" xmlns:p="urn:p"
// │ ├ b xmlns:q="" ─ 't1'
// │ └ c xmlns=""
// ├ 'x' 'y'
// ├ d ─ e
// ├ #c
// └ ?pi
class XPathAxes : public DomFixture {
 protected:
  XPathAxes() {
    r = element(u"r", doc);
    a = element(u"a", r);
    a->setAttribute(u"id", u"a1");
    a->setAttribute(u"xmlns:p", u"urn:p");
    b = element(u"b", a);
    b->setAttribute(u"xmlns:q", u"");  // a binding no namespace node can carry
    b->appendChild(doc->createTextNode(u"t1"));
    c = element(u"c", a);
    c->setAttribute(u"xmlns", u"");
    r->appendChild(doc->createTextNode(u"x"));
    r->appendChild(doc->createTextNode(u"y"));
    d = element(u"d", r);
    e = element(u"e", d);
    r->appendChild(doc->createComment(u"c"));
    r->appendChild(doc->createProcessingInstruction(u"pi", u"data"));
  }
  TdomElement *r, *a, *b, *c, *d, *e;
};

TEST_F(XPathAxes, ThirteenAxes) {
  struct Case {
    TdomNode* context;
    const char16_t* text;
    const char* expected;
  };
  const Case cases[] = {
      {a, u"child::node()", "nodes b c"},
      {a, u"descendant::node()", "nodes b 't1' c"},
      {a, u"descendant-or-self::node()", "nodes a b 't1' c"},
      {b, u"parent::node()", "nodes a"},
      {b, u"ancestor::node()", "nodes / r a"},
      {b, u"ancestor-or-self::*", "nodes r a b"},
      {a, u"following-sibling::node()", "nodes 'x' d #c ?pi"},
      {d, u"preceding-sibling::node()", "nodes a 'x'"},
      {b, u"following::node()", "nodes c 'x' d e #c ?pi"},
      {d, u"preceding::node()", "nodes a b 't1' c 'x'"},
      {e, u"preceding::node()", "nodes a b 't1' c 'x'"},
      {a, u"attribute::*", "nodes @id"},
      {a, u"namespace::*", "nodes ns:p ns:xml ns:xmlns"},
      {e, u"namespace::*", "nodes ns:xml ns:xmlns"},
      {c, u"namespace::*", "nodes ns: ns:p ns:xml ns:xmlns"},  // the default binding, empty too
      {b, u"namespace::*", "Namespace error."},
      {doc, u"//namespace::xml", "Namespace error."},
      {a, u"self::node()", "nodes a"},
      {doc, u"self::node()", "nodes /"},
      // Reverse axes count positions nearest first.
      {b, u"ancestor::node()[1]", "nodes a"},
      {b, u"ancestor-or-self::*[1]", "nodes b"},
      {d, u"preceding-sibling::node()[1]", "nodes 'x'"},
      {d, u"preceding::node()[1]", "nodes 'x'"},
      {d, u"preceding::*[2]", "nodes b"},
      {e, u"ancestor::*[last()]", "nodes r"},
      {doc, u"r/*[2]", "nodes d"},
      // Text runs: two children, one sibling.
      {r, u"text()", "nodes 'x' 'y'"},
      {a, u"following-sibling::text()", "nodes 'x'"},
      {b, u"following::text()", "nodes 'x'"},
      // Attributes and namespace nodes.
      {a, u"@*", "nodes @id"},
      {a, u"@xmlns:p", "nodes"},
      {a, u"namespace::*[1]", "nodes ns:p"},
      {a, u"namespace::xml", "nodes ns:xml"},
      {doc, u"r/a/@id/..", "nodes a"},
      {doc, u"r/a/@id/ancestor::*", "nodes r a"},
      {doc, u"r/a/@id/following::*", "nodes b c d e"},
      {doc, u"r/a/@id/preceding::node()", "nodes"},
      {doc, u"ancestor::*", "nodes"},
      {r, u"ancestor::*", "nodes"},
      // Node tests and paths.
      {doc, u"//*", "nodes r a b c d e"},
      {doc, u"//r", "nodes r"},
      {doc, u"/r/a//text()", "nodes 't1'"},
      {doc, u"//comment() | //processing-instruction()", "nodes #c ?pi"},
      {doc, u"//processing-instruction('pi')", "nodes ?pi"},
      {doc, u"//processing-instruction('other')", "nodes"},
      {b, u"/", "nodes /"},
      {b, u"..", "nodes a"},
      {b, u".", "nodes b"},
      {doc, u"r/d | r/a", "nodes a d"},
      {doc, u"(r/*)[last()]", "nodes d"},
      {doc, u"(r//*)[position() > 3]", "nodes d e"},
      {doc, u"r/*[@id][1]/b", "nodes b"},
      {doc, u"r/*[not(boolean(@id))]", "nodes d"},
  };
  for (const Case& x : cases)
    EXPECT_EQ(Evaluate(x.context, x.text), x.expected) << U8(x.text) << " at " << DescribeNode(x.context);
}

TEST_F(XPathAxes, APlainPositionOnASiblingFollowingOrPrecedingAxisKeepsWhatPositionKeeps) {
  // These axes stop walking at a plain-number position: each such step must keep the node
  // that "[position() = k]" keeps, from one context node and from many.
  TdomNode* x = r->childNodes()->item(1);
  TdomNode* y = r->childNodes()->item(2);
  TdomNode* contexts[] = {doc, r, a, b, c, d, e, x, y, a->getAttributeNode(u"id"), r->lastChild()};
  const std::u16string axes[] = {u"following-sibling", u"preceding-sibling", u"following", u"preceding"};
  const std::u16string tests[] = {u"node()", u"*", u"text()", u"d", u"processing-instruction()", u"q:*"};
  for (const std::u16string& axis : axes)
    for (const std::u16string& test : tests)
      for (const std::u16string k : {u"1", u"2", u"3", u"6"}) {
        std::u16string step = axis + u"::" + test;
        for (TdomNode* context : contexts)
          EXPECT_EQ(Evaluate(context, step + u"[" + k + u"]"), Evaluate(context, step + u"[position() = " + k + u"]"))
              << U8(step) << "[" << U8(k) << "] at " << DescribeNode(context);
        for (const std::u16string from : {u"//node()/", u"//@*/"})
          EXPECT_EQ(Evaluate(doc, from + step + u"[" + k + u"][true()]"),
                    Evaluate(doc, from + step + u"[position() = " + k + u"][true()]"))
              << U8(from + step) << "[" << U8(k) << "]";
      }
  struct Case {
    TdomNode* context;
    const char16_t* text;
    const char* expected;
  };
  const Case cases[] = {
      {a, u"following-sibling::node()[2]", "nodes d"},  // 'x' 'y' count once
      {a, u"following-sibling::node()[(2)]", "nodes d"},
      {a, u"following-sibling::node()[2][self::d]", "nodes d"},
      {a, u"following-sibling::node()[2][self::c]", "nodes"},
      {a, u"following-sibling::node()[1.5]", "nodes"},
      {a, u"following-sibling::node()[0]", "nodes"},
      {a, u"following-sibling::node()[-1]", "nodes"},
      {a, u"following-sibling::q:x[1]", "Namespace URI of prefix 'q' not found."},
      {e, u"following-sibling::q:x[1]", "nodes"},
      {e, u"preceding::node()[3]", "nodes 't1'"},
      {doc, u"r/*/following-sibling::*[1]", "nodes d"},
      {doc, u"r//*/preceding-sibling::node()[1]", "nodes b 'x'"},
      {doc, u"r/d/preceding-sibling::node()/following-sibling::node()[1]", "nodes 'x' d"},
      {doc, u"r/d/preceding-sibling::node()/preceding::node()[1]", "nodes c"},
  };
  for (const Case& x : cases)
    EXPECT_EQ(Evaluate(x.context, x.text), x.expected) << U8(x.text) << " at " << DescribeNode(x.context);
}

// A predicate that compares the position with numbers and last() is decided once per
// node-set: on every axis, from every context node, after another predicate and on a filter
// expression, it keeps what the same predicate asked node by node keeps ("or false()" makes
// it one that is asked node by node).
TEST_F(XPathAxes, PositionFormsKeepWhatThePredicateAskedNodeByNodeKeeps) {
  const std::u16string numbers[] = {u"2", u"last()", u"last()-1", u"last() div 2", u"floor(last() div 2)",
                                    u"-1 + last()", u"(last() - 1) * 1", u"last() - 1 - 1"};
  const std::u16string conditions[] = {
      u"position()>last()-2",   u"last()-2<position()",  u"position()>=last()-1",
      u"position()<last()-1",   u"position()<=last() div 2", u"position()=last() div 2",
      u"last() div 2>=position()", u"position()>1 and position()<last()", u"last()>3",
      u"last()=1",              u"position()<=0",        u"position()=1.5",
      u"position()>last()",     u"position()<3 and position()>=2", u"last()-1 > position() and position() > 1",
      u"position()!=last()"};
  std::vector<std::pair<std::u16string, std::u16string>> forms;
  for (const std::u16string& n : numbers) forms.push_back({n, u"position() = (" + n + u") or false()"});
  for (const std::u16string& c : conditions) forms.push_back({c, u"(" + c + u") or false()"});
  TdomNode* contexts[] = {doc, r, a, b, c, d, e, r->childNodes()->item(1), a->getAttributeNode(u"id")};
  const std::u16string axes[] = {u"child",     u"descendant", u"descendant-or-self", u"parent",
                                 u"ancestor",  u"ancestor-or-self", u"following-sibling", u"preceding-sibling",
                                 u"following", u"preceding",  u"self",               u"attribute"};
  for (const auto& [form, askedNodeByNode] : forms) {
    for (const std::u16string& axis : axes)
      for (TdomNode* context : contexts) {
        const std::u16string step = axis + u"::node()";
        EXPECT_EQ(Evaluate(context, step + u"[" + form + u"]"), Evaluate(context, step + u"[" + askedNodeByNode + u"]"))
            << U8(step) << "[" << U8(form) << "] at " << DescribeNode(context);
      }
    for (const std::u16string path : {u"//node()/following::node()[2 > 1]", u"(//node())", u"//*/*"})
      EXPECT_EQ(Evaluate(doc, path + u"[" + form + u"]"), Evaluate(doc, path + u"[" + askedNodeByNode + u"]"))
          << U8(path) << "[" << U8(form) << "]";
  }
}

// Every axis, with node tests and predicates, from sets of many context nodes of doc (each
// evaluated at doc): the nodes found from each interleave with those of the others and
// share many of them (the ancestors all share the root, the following nodes of one hold
// those of the next), and the step's set holds each node once, in document order, as the
// union of the single-node steps sorted gives it; a predicate that asks for positions
// counts them in each context node's axis. The namespace nodes of each element come
// after those of the elements before it.
void ExpectStepsFromManyContextsAsFromEach(TdomDocument* doc, const std::vector<std::u16string>& contextSets) {
  // Document order by a walk of its own: each element, its attributes, its children.
  std::vector<TdomNode*> order;
  std::function<void(TdomNode*)> walk = [&](TdomNode* node) {
    order.push_back(node);
    if (node->nodeType() == ntElement_Node)
      for (int i = 0; i < node->attributes()->length(); ++i) order.push_back(node->attributes()->item(i));
    for (TdomNode* child = node->firstChild(); child; child = child->nextSibling()) walk(child);
  };
  walk(doc);
  auto indexOf = [&](TdomNode* node) {
    return static_cast<int>(std::find(order.begin(), order.end(), node) - order.begin());
  };
  // A namespace node is named by its prefix and its element's place.
  auto label = [&](TdomNode* node) {
    if (node->nodeType() != ntXPath_Namespace_Node) return std::to_string(indexOf(node));
    return "ns:" + U8(node->prefix()) + "@" +
           std::to_string(indexOf(static_cast<TdomXPathNamespace*>(node)->ownerElement()));
  };
  // The nodes of an evaluation, in document order.
  std::vector<std::unique_ptr<TXPathExpression>> kept;  // the namespace nodes live with their result
  auto nodes = [&](TdomNode* context, const std::u16string& text) {
    auto& expression = *kept.emplace_back(std::make_unique<TXPathExpression>());
    expression.SetContextNode(context);
    expression.SetExpression(text);
    EXPECT_TRUE(expression.Evaluate()) << U8(text);
    std::vector<TdomNode*> out;
    for (int i = 0; i < expression.ResultLength(); ++i) out.push_back(expression.ResultNode(i));
    if (expression.ResultReverseOrder()) std::reverse(out.begin(), out.end());
    return out;
  };
  auto labels = [&](TdomNode* context, const std::u16string& text) {
    std::vector<std::string> out;
    for (TdomNode* node : nodes(context, text)) out.push_back(label(node));
    return out;
  };
  const char16_t* const axes[] = {u"ancestor",  u"ancestor-or-self", u"attribute",         u"child",
                                  u"descendant", u"descendant-or-self", u"following",       u"following-sibling",
                                  u"namespace",  u"parent",           u"preceding",          u"preceding-sibling",
                                  u"self"};
  const char16_t* const tests[] = {u"node()", u"*", u"c", u"text()"};
  // None, two that ignore the position, three that ask for it.
  const char16_t* const predicates[] = {u"", u"[not(boolean(self::c))]", u"[c or @x]", u"[1]", u"[last()]",
                                        u"[position() > 1]"};
  for (const std::u16string& contextPath : contextSets) {
    const std::u16string contextSet = u"(" + contextPath + u")";
    const std::vector<TdomNode*> contexts = nodes(doc, contextSet);
    ASSERT_GT(contexts.size(), 2u) << U8(contextSet);
    std::size_t found = 0;
    for (const char16_t* axis : axes)
      for (const char16_t* test : tests)
        for (const char16_t* predicate : predicates) {
          const std::u16string step = std::u16string(axis) + u"::" + test + predicate;
          std::vector<std::string> expected;
          // Each context alone: the i-th of the set, so that a CDATA section or an entity
          // reference, which cannot be an expression's context node, is one too.
          auto alone = [&](std::size_t i) {
            return contextSet + u"[" + Utf8ToUtf16(std::to_string(i + 1)) + u"]/" + step;
          };
          if (step.starts_with(u"namespace")) {
            for (std::size_t i = 0; i < contexts.size(); ++i)
              for (const std::string& node : labels(doc, alone(i))) expected.push_back(node);
          } else {
            std::vector<int> each;
            for (std::size_t i = 0; i < contexts.size(); ++i)
              for (TdomNode* node : nodes(doc, alone(i))) each.push_back(indexOf(node));
            std::sort(each.begin(), each.end());
            each.erase(std::unique(each.begin(), each.end()), each.end());
            for (int node : each) expected.push_back(std::to_string(node));
          }
          found += expected.size();
          EXPECT_EQ(labels(doc, contextSet + u"/" + step), expected) << U8(contextSet) << "/" << U8(step);
          // The same contexts in reverse order, as a reverse axis hands them on.
          EXPECT_EQ(labels(doc, contextSet + u"/ancestor-or-self::node()[1]/" + step), expected) << U8(step);
        }
    EXPECT_GT(found, 100u) << U8(contextSet);
  }
}

TEST(XPathSteps, StepsFromManyContextsHoldEachNodeOnceInDocumentOrder) {
  TDomImplementation implementation;
  TdomDocument* doc = implementation.createEmptyDocument(u"");
  auto element = [&](const char16_t* name, TdomNode* parent) {
    TdomElement* e = doc->createElement(name);
    parent->appendChild(e);
    return e;
  };
  // r xmlns:p ─ a x y ─ b ─ c, 't', c
  //           │     └ b z ─ #k, c w
  //           ├ a ─ b ─ ?pi, c
  //           └ 'u'
  TdomElement* r = element(u"r", doc);
  r->setAttribute(u"xmlns:p", u"urn:p");
  TdomElement* a1 = element(u"a", r);
  a1->setAttribute(u"x", u"1");
  a1->setAttribute(u"y", u"2");
  TdomElement* b1 = element(u"b", a1);
  element(u"c", b1);
  b1->appendChild(doc->createTextNode(u"t"));
  element(u"c", b1);
  TdomElement* b2 = element(u"b", a1);
  b2->setAttribute(u"z", u"3");
  b2->appendChild(doc->createComment(u"k"));
  element(u"c", b2)->setAttribute(u"w", u"4");
  TdomElement* b3 = element(u"b", element(u"a", r));
  b3->appendChild(doc->createProcessingInstruction(u"pi", u"d"));
  element(u"c", b3);
  r->appendChild(doc->createTextNode(u"u"));
  // Every node (the namespace declarations left out, as the attribute axis leaves them),
  // siblings and cousins, and elements with attributes beside text.
  ExpectStepsFromManyContextsAsFromEach(
      doc, {u"descendant-or-self::node() | descendant::*/@*", u"descendant::b",
            u"descendant::*[@x or @z or @w] | descendant::text() | descendant::*/@y"});
}

// The same in a parsed document whose elements nest in elements of their name, with runs
// of text (the sibling, following and preceding axes see a run once), CDATA sections and
// entity references that hold elements.
TEST(XPathSteps, StepsFromManyContextsOfNestedRunsAndReferencesAsFromEach) {
  TDomImplementation implementation;
  TXmlToDomParser parser;
  parser.SetDOMImpl(&implementation);
  TdomDocument* doc = parser.ParseString(
      "<!DOCTYPE r [<!ENTITY e '<c x=\"5\">in</c>and'>]>"
      "<r><a x='1'><a><c/>t<![CDATA[u]]>v<c>&e;w</c></a><!--k--><b x='2'><a/>&e;</b></a>"
      "<?p d?><b><c><c x='3'/>z</c></b>&e;<c/></r>");
  ASSERT_NE(doc, nullptr);
  bool references = false;
  for (TdomNode* n = doc; n; n = NextInSubtree(n, doc)) references = references || n->nodeType() == ntEntity_Reference_Node;
  ASSERT_TRUE(references);
  ExpectStepsFromManyContextsAsFromEach(
      doc, {u"descendant-or-self::node() | descendant::*/@*", u"descendant::a", u"descendant::c | descendant::text()",
            u"descendant::*/@x | descendant::b"});
}

TEST_F(XPathAxes, DoubleSlashCountsPositionsPerParent) {
  element(u"b", d);  // d: e, b
  element(u"b", c);  // c: b
  EXPECT_EQ(Evaluate(doc, u"//b[1]"), "nodes b b b");
  EXPECT_EQ(Evaluate(doc, u"//b[last()]"), "nodes b b b");
  EXPECT_EQ(Evaluate(doc, u"count(r//*[2])"), "number 3");  // d, c and the b under d
  EXPECT_EQ(Evaluate(doc, u"//b[1 + 0]"), "nodes b b b");
  EXPECT_EQ(Evaluate(doc, u"//b[position() = 1][. = 't1']"), "nodes b");
  EXPECT_EQ(Evaluate(doc, u"//b[. = 't1' or true()][1]"), "nodes b b b");
  EXPECT_EQ(Evaluate(doc, u"count(r//b[not(boolean(text()))])"), "number 2");
  EXPECT_EQ(Evaluate(doc, u"count(r//*[b])"), "number 3");
}

TEST_F(XPathAxes, UnionKeepsTheRightOperandsOrder) {
  TXPathExpression expression;
  expression.SetContextNode(e);
  expression.SetExpression(u"self::node() | ancestor::*");
  ASSERT_TRUE(expression.Evaluate());
  EXPECT_TRUE(expression.ResultReverseOrder());
  EXPECT_EQ(Describe(expression), "nodes e d r");
  EXPECT_EQ(U8(expression.ResultAsString()), "t1xy");  // of the first node in document order, r
  EXPECT_EQ(expression.ResultNode(2), r);
}

TEST_F(XPathAxes, ContextAndPathErrors) {
  EXPECT_EQ(Evaluate(nullptr, u"1 + 2"), "number 3");
  EXPECT_EQ(Evaluate(nullptr, u"a"), "XPath type error.");
  EXPECT_EQ(Evaluate(nullptr, u"/"), "XPath type error.");
  EXPECT_EQ(Evaluate(doc, u"(1) | (2)"), "XPath type error.");
  EXPECT_EQ(Evaluate(doc, u"'a'/b"), "XPath type error.");
  EXPECT_EQ(Evaluate(doc, u"$v"), "No binding for variable $v provided.");
  EXPECT_EQ(Evaluate(doc, u"$p:v"), "Namespace URI of prefix 'p' not found.");
  EXPECT_EQ(Evaluate(doc, u"q:a"), "Namespace URI of prefix 'q' not found.");
  EXPECT_EQ(Evaluate(a, u"p:*"), "nodes");  // nodes made without namespaces have none
  EXPECT_EQ(Evaluate(doc, u"count(/a)"), "not prepared");
}

TEST_F(XPathAxes, NamespaceAwareNodes) {
  TdomDocument* ns = implementation.createEmptyDocument(u"");
  TdomElement* root = ns->createElementNS(u"urn:x", u"x:root");
  ns->appendChild(root);
  root->setAttributeNS(kXmlnsNamespace, u"xmlns:x", u"urn:x");
  TdomElement* child = ns->createElementNS(u"urn:x", u"x:child");
  root->appendChild(child);
  child->setAttributeNS(u"urn:x", u"x:at", u"v");
  EXPECT_EQ(Evaluate(root, u"x:child"), "nodes x:child");
  EXPECT_EQ(Evaluate(root, u"x:*/@x:*"), "nodes @x:at");
  EXPECT_EQ(Evaluate(root, u"local-name(x:child)"), "string \"child\"");
  EXPECT_EQ(Evaluate(root, u"namespace-uri(x:child)"), "string \"urn:x\"");
  EXPECT_EQ(Evaluate(root, u"name(x:child)"), "string \"x:child\"");
  EXPECT_EQ(Evaluate(child, u"namespace::*"), "nodes ns:x ns:xml ns:xmlns");
}

class XPathValues : public DomFixture {
 protected:
  XPathValues() {
    TdomElement* r = element(u"r", doc);
    element(u"a", r)->appendChild(doc->createTextNode(u"1"));
    element(u"a", r)->appendChild(doc->createTextNode(u"1.0"));
    element(u"b", r)->appendChild(doc->createTextNode(u"b"));
    TdomElement* l = element(u"l", r);
    l->setAttribute(u"xml:lang", u"en-US");
    element(u"m", l);
  }
};

TEST_F(XPathValues, ComparisonArithmeticAndConversion) {
  struct Case {
    const char16_t* text;
    const char* expected;
  };
  const Case cases[] = {
      {u"r/a = 1", "boolean true"},
      {u"r/a[2] = 1", "boolean false"},  // "1.0" is not the text "1"
      {u"r/a != 1", "boolean true"},
      {u"r/a = r/b", "boolean false"},
      {u"r/a != r/a", "boolean true"},
      {u"r/b = r/b", "boolean true"},
      {u"r/a = true()", "boolean false"},  // compared with the text "true"
      {u"r/b < 'c'", "boolean true"},     // text order, not numbers
      {u"'c' > r/b", "boolean true"},
      {u"r/a < r/b", "boolean true"},
      {u"r/x = r/x", "boolean false"},
      {u"r/x != 1", "boolean false"},
      {u"true() = 1", "boolean true"},
      {u"'1' = 1", "boolean true"},
      {u"'a' = 'a'", "boolean true"},
      {u"'a' < 'b'", "boolean false"},  // both NaN as numbers
      {u"2 >= 2", "boolean true"},
      {u"number('x') = number('x')", "boolean false"},
      {u"number('x') != number('x')", "boolean true"},
      {u"1 or $undefined", "boolean true"},
      {u"0 and $undefined", "boolean false"},
      {u"1 div 0", "number NaN"},
      {u"-1 div 0", "number NaN"},
      {u"0 div 0", "number NaN"},
      {u"1 mod 0", "number NaN"},
      {u"5 mod 2", "number 1"},
      {u"5 mod -2", "number 1"},
      {u"-5 mod 2", "number -1"},
      {u"-5 mod -2", "number -1"},
      {u"5.5 mod 2", "number 1.5"},
      {u"1e308", "not prepared"},
      {u"100000000000000000000 mod 3", "number NaN"},  // the quotient passes 64 bits
      {u"-0", "number 0"},
      {u"0 * -1", "number 0"},
      {u"--3", "number 3"},
      {u"1000000 * 1000000 * 1000", "number 1E15"},
      {u"123456789012345", "number 123456789012345"},
      {u"1234567890123456", "number 1.23456789012346E15"},
      {u"0.1 + 0.2", "number 0.3"},
      {u"1 div 3", "number 0.333333333333333"},
      {u"0.00001", "number 0.00001"},
      {u"0.000001", "number 1E-6"},
      {u"-0.0000015", "number -1.5E-6"},
      {u"1.5", "number 1.5"},
      {u"100 * 3", "number 300"},
      {u"5.", "number NaN"},
      {u"number(' 12 ')", "number 12"},
      {u"number('-1.5')", "number -1.5"},
      {u"number('.5')", "number 0.5"},
      {u"number('+1')", "number NaN"},
      {u"number('1e3')", "number NaN"},
      {u"number('1 2')", "number NaN"},
      {u"number('--1')", "number NaN"},
      {u"number('Infinity')", "number NaN"},
      {u"number(true())", "number 1"},
      {u"number(r/a)", "number 1"},
      {u"boolean(number('x'))", "boolean false"},
      {u"boolean(-0)", "boolean false"},
      {u"boolean('')", "boolean false"},
      {u"boolean(r/x)", "boolean false"},
      {u"boolean(r/a)", "boolean true"},
      {u"string(true())", "string \"true\""},
      {u"string(r/a)", "string \"1\""},
      {u"string(-0)", "string \"0\""},
      {u"string(r)", "string \"11.0b\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Evaluate(doc, c.text), c.expected) << U8(c.text);
  TdomXPathNumberResult infinity(INFINITY);
  EXPECT_EQ(U8(infinity.AsString()), "Infinity");
  EXPECT_EQ(U8(TdomXPathNumberResult(-INFINITY).AsString()), "-Infinity");
  EXPECT_TRUE(infinity.AsBoolean());
}

TEST_F(XPathValues, CoreFunctions) {
  struct Case {
    const char16_t* text;
    const char* expected;
  };
  const Case cases[] = {
      {u"last()", "number 1"},
      {u"position()", "number 1"},
      {u"r/a[last()]", "nodes a"},
      {u"count(r/*[position() = last()])", "number 1"},
      {u"count(r/*)", "number 4"},
      {u"local-name(r/b)", "string \"b\""},
      {u"local-name(r/x)", "string \"\""},
      {u"name(r/a/text())", "string \"\""},
      {u"name(r/l/@*)", "string \"xml:lang\""},
      {u"count(r/l/@xml:lang)", "number 0"},  // a prefixed test needs namespace-aware nodes
      {u"namespace-uri(r/b)", "string \"\""},
      {u"string()", "string \"11.0b\""},
      {u"concat('a', string(1))", "string \"a1\""},
      {u"concat('a', 'b', 'c')", "string \"abc\""},
      {u"starts-with('abc', 'ab')", "boolean true"},
      {u"starts-with('abc', 'b')", "boolean false"},
      {u"contains('abc', '')", "boolean true"},
      {u"contains('abc', 'bc')", "boolean true"},
      {u"substring-before('abc', 'c')", "string \"ab\""},
      {u"substring-before('abc', '')", "string \"\""},
      {u"substring-after('abc', '')", "string \"abc\""},
      {u"substring-after('abc', 'x')", "string \"\""},
      {u"substring-after('abc', 'a')", "string \"bc\""},
      {u"substring('12345', 1.5, 2.6)", "string \"234\""},
      {u"substring('12345', 0, 3)", "string \"12\""},
      {u"substring('12345', 2)", "string \"2345\""},
      {u"substring('12345', number('x'))", "string \"\""},
      {u"substring('12345', -1 div 0 * 0 + 2, 1)", "string \"\""},
      {u"substring('12345', 2, 10)", "string \"2345\""},
      {u"substring('12345', 9)", "string \"\""},
      {u"string-length('abc')", "number 3"},
      {u"string-length(r/b)", "Argument mismatch error in string-length(): Expression does not evaluate to string."},
      {u"normalize-space('  a \t  b  ')", "string \"a b\""},
      {u"translate('abcab', 'ab', 'B')", "string \"BcB\""},
      {u"boolean(1)", "boolean true"},
      {u"not(true())", "boolean false"},
      {u"true()", "boolean true"},
      {u"false()", "boolean false"},
      {u"number()", "number NaN"},
      {u"sum(r/a)", "number 2"},
      {u"sum(r/*)", "number NaN"},
      {u"floor(1.5)", "number 1"},
      {u"floor(number('x'))", "number NaN"},
      {u"ceiling(1.2)", "number 2"},
      {u"ceiling(-1.5)", "number -1"},
      {u"round(2.5)", "number 3"},
      {u"round(-0.5)", "number 0"},
      {u"round(-2.5)", "number -2"},
      {u"count(r//*[lang('en')])", "number 2"},
      {u"count(r//*[lang('EN-us')])", "number 2"},
      {u"count(r//*[lang('e')])", "number 0"},
      {u"last(1)", "Arguments mismatch error in last()."},
      {u"count()", "Arguments mismatch error in count()."},
      {u"concat('a')", "Arguments mismatch error in concat()."},
      {u"count(1)", "Argument mismatch error in count(): Expression does not evaluate to node-set."},
      {u"concat('a', 1)", "Argument mismatch error in concat(): Expression does not evaluate to string."},
      {u"substring('a', '1')", "Argument mismatch error in substring(): Expression does not evaluate to number."},
      {u"floor('1')", "Argument mismatch error in floor(): Expression does not evaluate to a number."},
      {u"round(true())", "Argument mismatch error in round(): Expression does not evaluate to a number."},
      {u"not(1)", "Argument mismatch error in not(): Expression does not evaluate to boolean."},
      {u"foo()", "Unknown function name."},
      {u"p:count(r)", "Namespace URI of prefix 'p' not found."},
  };
  for (const Case& c : cases) EXPECT_EQ(Evaluate(doc, c.text), c.expected) << U8(c.text);
  EXPECT_EQ(Evaluate(nullptr, u"string()"), "Context node not specified for string().");
  EXPECT_EQ(Evaluate(nullptr, u"lang('en')"), "Context node not specified for lang().");
  EXPECT_EQ(Evaluate(nullptr, u"id('a')"), "Context node not specified for id().");
  // Lengths count UTF-16 units.
  EXPECT_EQ(Evaluate(nullptr, u"string-length('\U0001F600')"), "number 2");
  TXPathExpression expression;
  expression.SetExpression(u"round(-0.5)");
  ASSERT_TRUE(expression.Evaluate());
  EXPECT_TRUE(std::signbit(expression.ResultAsNumber()));
}

std::string DescribeSet(const TdomXPathNodeSetResult& set) {
  std::string text;
  for (TdomNode* node : set.Nodes()) text += (text.empty() ? "" : " ") + DescribeNode(node);
  return text;
}

// AddSubtree appends a node and everything below it a node iterator shows, in the set's
// order, after what the set held.
TEST_F(XPathAxes, AddSubtreeAppendsANodeAndAllBelowItInTheSetsOrder) {
  TdomXPathNodeSetResult set;
  set.Add(e);
  set.AddSubtree(a);
  set.AddSubtree(doc);
  EXPECT_EQ(DescribeSet(set), "e a b 't1' c / r a b 't1' c 'x' 'y' d e #c ?pi");
  set.Clear();
  set.SetReverseOrder(true);
  set.Add(e);
  set.AddSubtree(r);
  EXPECT_EQ(DescribeSet(set), "e ?pi #c e d 'y' 'x' c 't1' b a r");
  TdomAttr* id = a->getAttributeNode(u"id");
  set.Clear();
  set.AddSubtree(id);  // not shown, and holding no node
  set.AddSubtree(e);
  EXPECT_EQ(DescribeSet(set), "e");
}

TEST_F(XPathValues, NodeSetsInReverseOrderReadTheirFirstNodeInDocumentOrder) {
  TdomXPathNodeSetResult set;
  TdomElement* r = doc->documentElement();
  set.Add(r->firstChild());
  set.Add(r->lastChild());
  set.SetReverseOrder(true);
  EXPECT_EQ(set.Item(0), r->lastChild());
  EXPECT_EQ(U8(set.AsString()), "1");
  set.SetReverseOrder(true);  // the same value changes nothing
  EXPECT_EQ(set.Item(0), r->lastChild());
}

}  // namespace
}  // namespace xml::testing
