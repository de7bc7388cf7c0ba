// The XPath expression component, the DOM's evaluate operations, the implementation's
// variable and extension-function events, and the faults of the evaluator mended.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <locale>

#include "tests/support/DecimalCommaLocale.h"
#include "tests/xml/XPathTestSupport.h"

namespace xml::testing {
namespace {

// Builds a small document, r with two a children (n="1" and n="2") and a CDATA section, and runs
// XPath expressions against it. Expressions go through a TXPathExpression, through the evaluateTo
// operations of a node, or through the Evaluate helper, whose text such as "number 6" gives the
// kind and value of the result. A component needs its text, and a context node where the
// expression reads one, before Evaluate, which prepares the text on demand. Variables and
// extension functions reach the tests through handlers set on the shared implementation.
// XPathMends re-uses the same fixture for single behaviours that must stay as they are.
class XPathComponent : public DomFixture {
 protected:
  XPathComponent() {
    root = element(u"r", doc);
    element(u"a", root)->setAttribute(u"n", u"1");
    element(u"a", root)->setAttribute(u"n", u"2");
    cdata = doc->createCDATASection(u"c");
    root->appendChild(cdata);
  }
  TdomElement* root;
  TdomCDATASection* cdata;
};

TEST_F(XPathComponent, StatesAndPreparation) {
  TXPathExpression expression;
  EXPECT_FALSE(expression.Evaluate());  // no text
  EXPECT_TRUE(std::isnan(expression.ResultAsNumber()));
  // Setting a text does not parse it. The state stays unknown until Prepare or Evaluate runs, so a
  // syntax error shows up there and not here.
  expression.SetExpression(u"count(a)");
  EXPECT_EQ(expression.state(), TXPathExpression::State::unknown);
  expression.SetContextNode(root);
  ASSERT_TRUE(expression.Evaluate());
  EXPECT_EQ(expression.state(), TXPathExpression::State::prepared);
  EXPECT_EQ(expression.ResultAsNumber(), 2);
  expression.SetExpression(u"count(a)");  // the same text is not prepared again
  EXPECT_EQ(expression.state(), TXPathExpression::State::prepared);
  // The call is never closed, so preparing fails. Evaluate then reports false instead of throwing,
  // and the earlier result of 2 must not remain readable.
  expression.SetExpression(u"count(");
  EXPECT_FALSE(expression.Prepare());
  EXPECT_EQ(expression.state(), TXPathExpression::State::failed);
  EXPECT_FALSE(expression.Evaluate());
  EXPECT_EQ(expression.ResultLength(), 0);
  expression.SetExpression(u"count(a)");
  EXPECT_EQ(expression.state(), TXPathExpression::State::unknown);  // back again: prepared anew
  // A new context re-uses the prepared tree.
  ASSERT_TRUE(expression.Evaluate());
  // The only element child of the document is r, so count(a) falls from 2 to 0. A result kept from
  // the old context would show up here.
  expression.SetContextNode(doc);
  ASSERT_TRUE(expression.Evaluate());
  EXPECT_EQ(expression.ResultAsNumber(), 0);
}

TEST_F(XPathComponent, ContextNodeKinds) {
  TXPathExpression expression;
  expression.SetContextNode(root);
  // These three kinds cannot be a context node. A refusal throws and leaves the earlier context
  // node in place, which is why root is expected after every attempt.
  for (TdomNode* refused : std::initializer_list<TdomNode*>{cdata, doc->createEntityReference(u"e"),
                                                            doc->createDocumentFragment()}) {
    EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, expression.SetContextNode(refused)), "Not supported error.");
    EXPECT_EQ(expression.ContextNode(), root);
  }
  // Null is accepted and clears the context. The expression 1 reads no node, so it still
  // evaluates.
  expression.SetContextNode(nullptr);
  expression.SetExpression(u"1");
  EXPECT_TRUE(expression.Evaluate());
}

TEST_F(XPathComponent, ResultReadersAndNeutralValues) {
  TXPathExpression expression;
  expression.SetContextNode(root);
  expression.SetExpression(u"a/@n");
  ASSERT_TRUE(expression.Evaluate());
  EXPECT_TRUE(expression.HasNodes());
  EXPECT_EQ(expression.ResultLength(), 2);
  // A node-set turns into a string through its first node in document order, here the attribute
  // n="1"; the number 1 below comes from the same node.
  EXPECT_EQ(U8(expression.ResultAsString()), "1");
  // Valid indexes are 0 and 1. An index equal to the length gives null, not an exception.
  EXPECT_EQ(expression.ResultNode(2), nullptr);
  EXPECT_EQ(expression.ResultAs(XPATH_BOOLEAN_TYPE)->AsBoolean(), true);
  EXPECT_EQ(expression.ResultAs(XPATH_NUMBER_TYPE)->AsNumber(), 1);
  auto copy = expression.ResultAs(XPATH_NODE_SET_TYPE);
  EXPECT_EQ(copy->Length(), 2);
  // An unknown result type throws, while a conversion to a known type returns a new result object.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, expression.ResultAs(7)), "Not supported error.");
  TdomXPathNodeSetResult assigned;
  assigned.Assign(expression);
  // Assigning a node-set refers to the same attribute nodes; it does not clone them. Namespace
  // nodes are treated differently, see NamespaceNodesBelongToTheResult.
  EXPECT_EQ(assigned.Item(1), expression.ResultNode(1));

  // This text parses, so the fault appears only during evaluation, and as an exception rather than
  // a false return. The two nodes of the previous evaluation must be gone afterwards, and each
  // reader gives its neutral value: false, NaN, empty text, null or length 0.
  expression.SetExpression(u"count(1)");
  EXPECT_EQ(XML_MESSAGE_OF(EXPath_Invalid_Function_Call_Err, expression.Evaluate()),
            "Argument mismatch error in count(): Expression does not evaluate to node-set.");
  EXPECT_FALSE(expression.HasNodes());
  EXPECT_EQ(expression.ResultLength(), 0);
  EXPECT_FALSE(expression.ResultAsBoolean());
  EXPECT_TRUE(std::isnan(expression.ResultAsNumber()));
  EXPECT_EQ(U8(expression.ResultAsString()), "");
  EXPECT_EQ(expression.ResultNode(0), nullptr);
  EXPECT_FALSE(expression.ResultReverseOrder());
  // Even without a result ResultAs returns an object, so callers may dereference it; here it is an
  // empty node-set.
  EXPECT_EQ(expression.ResultAs(XPATH_NODE_SET_TYPE)->Length(), 0);
  // A string result is not a node-set: its length is 0 although the text has one character, and it
  // has no node 0.
  expression.SetExpression(u"'s'");
  ASSERT_TRUE(expression.Evaluate());
  EXPECT_EQ(expression.ResultNode(0), nullptr);
  EXPECT_EQ(expression.ResultLength(), 0);
}

TEST_F(XPathComponent, EvaluateOperationsOfNodes) {
  // A non-empty node-set is true, whatever its nodes contain.
  EXPECT_TRUE(root->evaluateToBoolean(u"a"));
  EXPECT_EQ(root->evaluateToNumber(u"sum(a/@n)"), 3);
  EXPECT_EQ(U8(root->evaluateToWideString(u"a[2]/@n")), "2");
  EXPECT_EQ(root->evaluateToNode(u"a[2]"), root->firstChild()->nextSibling());
  EXPECT_EQ(root->evaluateToNode(u"b"), nullptr);
  // No variable handler is set in this test, so the reference stays unbound and the evaluation
  // throws.
  EXPECT_EQ(XML_MESSAGE_OF(EXPath_Exception, root->evaluateToNumber(u"$x")), "No binding for variable $x provided.");
}

TEST_F(XPathComponent, NamespaceNodesBelongToTheResult) {
  TXPathExpression expression;
  expression.SetContextNode(root);
  expression.SetExpression(u"namespace::*");
  ASSERT_TRUE(expression.Evaluate());
  ASSERT_EQ(expression.ResultLength(), 2);
  // The expression's result owns this namespace node, so the pointer is good only until the next
  // evaluation.
  TdomNode* ns = expression.ResultNode(0);
  EXPECT_EQ(ns->nodeType(), ntXPath_Namespace_Node);
  EXPECT_EQ(U8(ns->xPathStringValue()), U8(kXmlNamespace));
  // A copy holds copies of its own.
  auto copy = expression.ResultAs(XPATH_NODE_SET_TYPE);
  EXPECT_NE(copy->Item(0), ns);
  // From here on ns dangles and must not be read. The copy has its own nodes, so its prefix can
  // still be asked for.
  EXPECT_TRUE(expression.Evaluate());  // frees the previous namespace nodes (ASan sees misuse)
  EXPECT_EQ(U8(copy->Item(0)->prefix()), "xml");
}

TEST_F(XPathComponent, VariablesAndExtensionFunctions) {
  std::vector<std::string> asked;
  implementation.OnRequestXPathVariable = [&](TXPathExpression* sender, const std::u16string& uri,
                                              const std::u16string& name, TdomXPathResultPtr& value) {
    asked.push_back(U8(uri) + "|" + U8(name) + (sender ? "" : " without sender"));
    // Leaving value empty is how a handler says it does not know the name; the evaluator then
    // raises the missing-binding error, as for $f:m below.
    if (name == u"n") value = std::make_unique<TdomXPathNumberResult>(2);
  };
  implementation.OnRequestXPathFunctionResult = [&](const std::u16string& uri, const std::u16string& name,
                                                    TdomNode* context, int position, int size,
                                                    const std::vector<TdomXPathSyntaxNode*>& arguments,
                                                    TdomXPathResultPtr& value) {
    asked.push_back(U8(uri) + "|" + U8(name) + "|" + std::to_string(arguments.size()) + "|" +
                    std::to_string(position) + "/" + std::to_string(size));
    if (name == u"twice") {
      // Arguments arrive as unevaluated syntax nodes. The handler evaluates them itself and has to
      // pass on context, position and size, or position() inside an argument would give the wrong
      // number.
      double x = arguments.at(0)->Evaluate(context, position, size)->AsNumber();
      value = std::make_unique<TdomXPathNumberResult>(2 * x);
    }
  };
  // Declares the prefix f on root, so the handlers receive the URI urn:f and not the prefix.
  root->setAttribute(u"xmlns:f", u"urn:f");
  EXPECT_EQ(Evaluate(root, u"$n * 3"), "number 6");
  EXPECT_EQ(Evaluate(root, u"f:twice($n)"), "number 4");
  // The two a elements are tried at positions 1 and 2 of 2, giving 2 and 4, so only the second
  // passes the predicate.
  EXPECT_EQ(Evaluate(root, u"a[f:twice(position()) = 4]/@n"), "nodes @n");
  EXPECT_EQ(Evaluate(root, u"f:other()"), "Unknown function name.");
  EXPECT_EQ(Evaluate(root, u"$f:m"), "No binding for variable $f:m provided.");
  // The function handler logs its call before it evaluates its argument, so the entry for twice
  // precedes the one for $n. No entry ends in "without sender", so the variable handler got the
  // expression each time.
  EXPECT_EQ(asked, (std::vector<std::string>{"|n", "urn:f|twice|1|1/1", "|n", "urn:f|twice|1|1/2",
                                             "urn:f|twice|1|2/2", "urn:f|other|0|1/1", "urn:f|m"}));
}

// Each fault of the evaluator that is mended here.
class XPathMends : public XPathComponent {};

TEST_F(XPathMends, MendIdGivesDocumentOrderFromTheDocument) {
  TdomDocument* ids = implementation.createEmptyDocument(u"");
  // The models are built from this declaration before the elements exist; id() later finds
  // elements by their k attribute.
  ids->appendChild(ids->createDocumentTypeDecl(u"r", u"", u"", u"id:r/k\nid:e/k"));
  ASSERT_TRUE(ids->buildASModels());
  TdomElement* r = ids->createElement(u"r");
  ids->appendChild(r);
  r->setAttribute(u"k", u"r0");
  // The document order is b, a, c, which is neither alphabetical nor the order asked for below, so
  // a result in either of those orders fails.
  for (const char16_t* key : {u"b", u"a", u"c"}) {
    TdomElement* e = ids->createElement(u"e");
    r->appendChild(e);
    e->setAttribute(u"k", key);
  }
  ASSERT_TRUE(ids->validateDocument(0));
  TXPathExpression expression;
  expression.SetContextNode(ids);
  // Four keys with a given twice must yield three nodes, without duplicates and in document order:
  // b, a, c.
  expression.SetExpression(u"id('c a b a')");
  ASSERT_TRUE(expression.Evaluate());
  ASSERT_EQ(expression.ResultLength(), 3);
  EXPECT_FALSE(expression.ResultReverseOrder());
  EXPECT_EQ(U8(static_cast<TdomElement*>(expression.ResultNode(0))->getAttribute(u"k")), "b");
  EXPECT_EQ(U8(static_cast<TdomElement*>(expression.ResultNode(1))->getAttribute(u"k")), "a");
  EXPECT_EQ(U8(static_cast<TdomElement*>(expression.ResultNode(2))->getAttribute(u"k")), "c");
  // With a node-set argument the string value of each node is used as keys: the three k attributes
  // lead back to three elements.
  EXPECT_EQ(Evaluate(ids, u"count(id(r/e/@k))"), "number 3");
  EXPECT_EQ(Evaluate(ids, u"id('none')"), "nodes");
}

TEST_F(XPathMends, MendDescendantWalksLeaveNoIterators) {
  std::size_t before = doc->nodeIterators().size();
  TXPathExpression expression;
  expression.SetContextNode(doc);
  for (int i = 0; i < 1000; ++i) {
    // The text alternates so that each round sets a different one and prepares it anew, and both
    // forms walk descendants. Were one iterator per walk left registered with the document, the
    // count would end about 1000 above the start.
    expression.SetExpression(i % 2 ? u"//a" : u"count(r/descendant::*)");
    ASSERT_TRUE(expression.Evaluate());
  }
  EXPECT_EQ(doc->nodeIterators().size(), before);
}

TEST_F(XPathMends, MendHandlersKeepTheirCachedValues) {
  TdomXPathStringResult cachedVariable(u"kept");
  TdomXPathNumberResult cachedFunction(5);
  // Both handlers hand out a clone, because value takes ownership of what it is given. The cached
  // objects live on the stack of this test and must never be put into value themselves.
  implementation.OnRequestXPathVariable = [&](TXPathExpression*, const std::u16string&, const std::u16string&,
                                              TdomXPathResultPtr& value) { value = cachedVariable.Clone(); };
  implementation.OnRequestXPathFunctionResult = [&](const std::u16string&, const std::u16string&, TdomNode*, int, int,
                                                    const std::vector<TdomXPathSyntaxNode*>&,
                                                    TdomXPathResultPtr& value) { value = cachedFunction.Clone(); };
  // Repeating the evaluation shows that using up or changing one result does not touch the next:
  // every round sees "kept" and 5 again.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Evaluate(root, u"concat($v, '!')"), "string \"kept!\"");
    EXPECT_EQ(Evaluate(root, u"ext() + 1"), "number 6");
  }
  EXPECT_EQ(U8(cachedVariable.AsString()), "kept");
  EXPECT_EQ(cachedFunction.AsNumber(), 5);
}

TEST_F(XPathMends, MendEvaluateToNodeOfANamespaceNodeIsNil) {
  // A namespace node lives only as long as the result that owns it, so the operation returns null
  // instead of a pointer that nobody would keep alive. The ordinary node below is owned by the
  // document and is returned.
  EXPECT_EQ(root->evaluateToNode(u"namespace::*"), nullptr);
  EXPECT_EQ(root->evaluateToNode(u"self::*"), root);
}

TEST_F(XPathMends, MendVariablesAndFunctionsWithTheDocumentAsContext) {
  implementation.OnRequestXPathVariable = [](TXPathExpression*, const std::u16string&, const std::u16string&,
                                             TdomXPathResultPtr& value) {
    value = std::make_unique<TdomXPathNumberResult>(7);
  };
  implementation.OnRequestXPathFunctionResult = [](const std::u16string&, const std::u16string&, TdomNode*, int, int,
                                                   const std::vector<TdomXPathSyntaxNode*>&,
                                                   TdomXPathResultPtr& value) {
    value = std::make_unique<TdomXPathStringResult>(u"x");
  };
  // In the DOM a document has no owner document, so the handlers must be found from the document
  // itself, not through its ownerDocument.
  EXPECT_EQ(Evaluate(doc, u"$v"), "number 7");
  EXPECT_EQ(Evaluate(doc, u"ext()"), "string \"x\"");
}

// Under a decimal-comma C locale (every Qt application's on a German desktop) XPath's
// numbers keep XPath's point both ways, and every expression gives what it gives under "C".
TEST_F(XPathMends, MendNumberTextAlwaysUsesAPoint) {
  // This facet changes the decimal point of C++ streams. The C functions follow the C locale,
  // which is switched separately below, so both routes to a number's text are covered.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // Numbers are written with at most 15 significant digits, which is why 1 div 3 stops after
  // fifteen threes and the 18-digit integer appears rounded, with an exponent.
  const std::vector<std::pair<const char16_t*, std::string>> cases = {
      {u"string(1.5)", "string \"1.5\""},
      {u"number('1.5') + 1", "number 2.5"},
      {u"1.5 + 1", "number 2.5"},
      {u"number(string(1.5)) = 1.5", "boolean true"},
      {u"number('1,5')", "number NaN"},
      {u"string(-0.000125)", "string \"-0.000125\""},
      {u"1 div 3", "number 0.333333333333333"},
      {u"string(123456789012345678)", "string \"1.23456789012346E17\""},
      {u"sum(a/@n) * 0.5", "number 2.125"},
      {u"number('.5') + number(' 2.25 ')", "number 2.75"},
  };
  // Adds a third n, so the sum is 1 + 2 + 1.25 = 4.25, and half of it is 2.125.
  element(u"a", root)->setAttribute(u"n", u"1.25");
  std::vector<std::string> underC;
  for (const auto& [expression, wanted] : cases) underC.push_back(Evaluate(root, expression));
  std::vector<std::string> underComma;
  {
    decimal_comma::InDecimalCommaLocale comma;
    ASSERT_EQ(comma.problem(), "");
    // The locale object takes over the new facet, so it needs no delete. Nothing between here and
    // the restoring call may return early, or later tests would run with the comma.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    for (const auto& [expression, wanted] : cases) underComma.push_back(Evaluate(root, expression));
    std::locale::global(previous);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(underComma[i], cases[i].second) << U8(cases[i].first);
    EXPECT_EQ(underC[i], cases[i].second) << U8(cases[i].first);
  }
}

}  // namespace
}  // namespace xml::testing
