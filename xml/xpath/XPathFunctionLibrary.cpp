/*
 * Finds the XPath core functions by name and runs them. A lookup yields an entry of a constant
 * table; calling it packs the call, context node, position and size into an Arguments object for
 * the function behind the entry. The function checks the argument count first, then has Arguments
 * evaluate and type-check what it needs, and returns a new result that the caller owns. A wrong
 * count or type leaves as an exception.
 */
#include "xml/xpath/XPathFunctionLibrary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomExceptions.h"
#include "xml/text/CharRules.h"
#include "xml/text/WideStr.h"

namespace xml {

namespace {

// One call's arguments, evaluated on demand with the call's context, and its messages.
class Arguments {
 public:
  Arguments(TdomXPathFunctionCall& call, TdomNode* contextNode, int position, int size)
      : call_(call), contextNode_(contextNode), position_(position), size_(size) {}

  int count() const { return static_cast<int>(call_.arguments().size()); }
  // Both bounds are inclusive. The functions call this before they read an argument, because any()
  // indexes the list without a check of its own.
  void expectCount(int least, int most) const {
    if (count() < least || count() > most) fail(u"Arguments mismatch error in " + name() + u"().");
  }
  // Evaluates the argument afresh on each call, so a function reads an argument once and keeps the
  // value. An argument that yields no result raises a type error instead of passing null on.
  TdomXPathResultPtr any(int index) const {
    TdomXPathResultPtr result = call_.arguments()[static_cast<std::size_t>(index)]->Evaluate(contextNode_, position_, size_);
    if (!result) RaiseXPathTypeError();
    return result;
  }
  TdomXPathResultPtr typed(int index, TdomXPathResultType type, const char16_t* what) const {
    TdomXPathResultPtr result = any(index);
    if (result->ResultType() != type)
      fail(u"Argument mismatch error in " + name() + u"(): Expression does not evaluate to " + what + u".");
    return result;
  }
  std::u16string string(int index) const { return typed(index, XPATH_STRING_TYPE, u"string")->AsString(); }
  double number(int index, const char16_t* what = u"number") const {
    return typed(index, XPATH_NUMBER_TYPE, what)->AsNumber();
  }
  // Ownership passes to the caller, and the set may own namespace nodes, so it has to live as long
  // as its nodes are read. A set gathered backwards is turned round here, which makes Item(0) the
  // first node in document order.
  std::unique_ptr<TdomXPathNodeSetResult> nodes(int index) const {
    auto result = AsNodeSet(typed(index, XPATH_NODE_SET_TYPE, u"node-set"));
    result->SetReverseOrder(false);
    return result;
  }
  TdomNode* context() const {
    if (!contextNode_) fail(u"Context node not specified for " + name() + u"().");
    return contextNode_;
  }
  // The string of the optional argument, else the context node's string value.
  std::u16string stringOrContext() const {
    expectCount(0, 1);
    return count() == 1 ? string(0) : context()->xPathStringValue();
  }
  // The first node in document order of the optional node-set argument, else the context node.
  template <typename Read>
  std::u16string ofFirstNode(Read read) const {
    expectCount(0, 1);
    if (count() == 0) return read(context());
    auto set = nodes(0);
    // An empty set gives an empty string; the context node stands in when the argument is absent,
    // not when it selects nothing.
    return set->Length() > 0 ? read(set->Item(0)) : std::u16string();
  }
  int position() const { return position_; }
  int size() const { return size_; }
  std::u16string name() const { return call_.GetFunctionName(); }
  [[noreturn]] void fail(const std::u16string& message) const { throw EXPath_Invalid_Function_Call_Err(message); }

 private:
  TdomXPathFunctionCall& call_;
  TdomNode* contextNode_;
  int position_, size_;
};

TdomXPathResultPtr Boolean(bool value) { return std::make_unique<TdomXPathBooleanResult>(value); }
TdomXPathResultPtr Number(double value) { return std::make_unique<TdomXPathNumberResult>(value); }
TdomXPathResultPtr String(std::u16string value) { return std::make_unique<TdomXPathStringResult>(std::move(value)); }

TdomXPathResultPtr Last(const Arguments& a) {
  a.expectCount(0, 0);
  if (a.size() < 1) a.fail(u"Invalid context size.");
  return Number(a.size());
}

TdomXPathResultPtr Position(const Arguments& a) {
  a.expectCount(0, 0);
  if (a.position() < 1) a.fail(u"Invalid context position.");
  return Number(a.position());
}

TdomXPathResultPtr Count(const Arguments& a) {
  a.expectCount(1, 1);
  return Number(a.nodes(0)->Length());
}

TdomXPathResultPtr Id(const Arguments& a) {
  a.expectCount(1, 1);
  TdomNode* context = a.context();
  // A document answers for itself.
  TdomDocument* document = context->referenceDocument();
  if (!document) a.fail(u"Context node with no owner document specified for " + a.name() + u"().");
  TdomXPathResultPtr argument = a.any(0);
  std::set<std::u16string> tokens;
  auto split = [&](const std::u16string& text) {
    std::u16string token;
    // The space added at the end closes the last token inside the loop: "a b" is read as "a b "
    // and yields a and b. Runs of white space yield no empty tokens.
    for (char16_t c : text + u' ') {
      if (!IsXmlWWhiteSpace(c)) {
        token += c;
      } else if (!token.empty()) {
        tokens.insert(token);
        token.clear();
      }
    }
  };
  if (argument->ResultType() == XPATH_NODE_SET_TYPE) {
    // Each node's string value is split by itself, so the end of one and the start of the next
    // never join into one token.
    for (TdomNode* node : static_cast<TdomXPathNodeSetResult&>(*argument).Nodes()) split(node->xPathStringValue());
  } else {
    // Other types are taken through their string form, unlike the arguments read with string():
    // id(5) looks for the ID "5".
    split(argument->AsString());
  }
  std::vector<TdomNode*> found;
  for (const auto& token : tokens)
    if (TdomElement* element = document->getElementById(token)) found.push_back(element);
  // In document order, as the result claims.
  std::sort(found.begin(), found.end(), [](TdomNode* x, TdomNode* y) {
    // Says whether y comes after x. The test for x != y keeps a node from sorting before itself,
    // which std::sort does not allow.
    return x != y && x->compareTreePosition(y).test(Tree_Position_Following);
  });
  // Sorting put equal pointers side by side, which std::unique needs to drop an element reached
  // through two tokens.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  auto result = std::make_unique<TdomXPathNodeSetResult>();
  for (TdomNode* node : found) result->Add(node);
  return result;
}

TdomXPathResultPtr LocalName(const Arguments& a) {
  return String(a.ofFirstNode([](TdomNode* node) { return XPathLocalName(node); }));
}

TdomXPathResultPtr NamespaceUri(const Arguments& a) {
  return String(a.ofFirstNode([](TdomNode* node) { return XPathNamespaceURI(node); }));
}

TdomXPathResultPtr Name(const Arguments& a) {
  return String(a.ofFirstNode([](TdomNode* node) { return node->expandedName(); }));
}

TdomXPathResultPtr StringOf(const Arguments& a) {
  a.expectCount(0, 1);
  if (a.count() == 0) return String(a.context()->xPathStringValue());
  return XPathConvertToString(a.any(0));
}

TdomXPathResultPtr Concat(const Arguments& a) {
  a.expectCount(2, std::numeric_limits<int>::max());
  std::u16string text;
  for (int i = 0; i < a.count(); ++i) text += a.string(i);
  return String(std::move(text));
}

TdomXPathResultPtr StartsWith(const Arguments& a) {
  a.expectCount(2, 2);
  std::u16string s = a.string(0), t = a.string(1);
  // compare() cuts its range at the end of s, so a longer t is simply unequal: "ab" against "abc"
  // gives false. An empty t is a prefix of any s.
  return Boolean(s.compare(0, t.size(), t) == 0);
}

TdomXPathResultPtr Contains(const Arguments& a) {
  a.expectCount(2, 2);
  std::u16string s = a.string(0), t = a.string(1);
  return Boolean(t.empty() || s.find(t) != std::u16string::npos);
}

TdomXPathResultPtr SubstringBefore(const Arguments& a) {
  a.expectCount(2, 2);
  std::u16string s = a.string(0), t = a.string(1);
  std::size_t at = t.empty() ? std::u16string::npos : s.find(t);
  return String(at == std::u16string::npos ? std::u16string() : s.substr(0, at));
}

TdomXPathResultPtr SubstringAfter(const Arguments& a) {
  a.expectCount(2, 2);
  std::u16string s = a.string(0), t = a.string(1);
  if (t.empty()) return String(s);
  std::size_t at = s.find(t);
  return String(at == std::u16string::npos ? std::u16string() : s.substr(at + t.size()));
}

// Positions count from 1, and both numbers are rounded before use. With three arguments the end is
// worked out from the unclamped start, so a start before the string uses up part of the length:
// substring('12345', 0, 3) has first = 1 and count = 0 + 3 - 1 = 2, which gives "12".
TdomXPathResultPtr Substring(const Arguments& a) {
  a.expectCount(2, 3);
  std::u16string s = a.string(0);
  double start = a.number(1);
  auto from = [&](double first) {
    double index = std::max(first, 1.0);
    // Tested as a double before the cast: substr() throws for a start beyond the end, and a huge
    // value would not fit the integer.
    if (index > static_cast<double>(s.size())) return std::u16string();
    return s.substr(static_cast<std::size_t>(index) - 1);
  };
  if (a.count() == 2) {
    // NaN and infinity would break the casts below, so they are answered here: a start of minus
    // infinity takes the whole string, the other two take nothing.
    if (std::isnan(start) || start == INFINITY) return String({});
    if (start == -INFINITY) return String(s);
    return String(from(XPathRound(start)));
  }
  double length = a.number(2);
  if (std::isnan(start) || std::isinf(start) || std::isnan(length) || length == -INFINITY) return String({});
  if (length == INFINITY) return String(from(XPathRound(start)));
  double first = std::max(XPathRound(start), 1.0);
  double count = XPathRound(start) + XPathRound(length) - first;
  if (count <= 0 || first > static_cast<double>(s.size())) return String({});
  // The cap keeps the cast to size_t in range for huge lengths; substr() itself stops at the end
  // of the string.
  return String(s.substr(static_cast<std::size_t>(first) - 1, static_cast<std::size_t>(std::min(count, 1e9))));
}

TdomXPathResultPtr StringLength(const Arguments& a) {
  return Number(static_cast<double>(a.stringOrContext().size()));
}

TdomXPathResultPtr NormalizeSpace(const Arguments& a) { return String(NormalizeWhiteSpace(a.stringOrContext())); }

TdomXPathResultPtr Translate(const Arguments& a) {
  a.expectCount(3, 3);
  std::u16string s = a.string(0), from = a.string(1), to = a.string(2);
  return String(TranslateWideStr(s, from, to));
}

TdomXPathResultPtr BooleanOf(const Arguments& a) {
  a.expectCount(1, 1);
  return XPathConvertToBoolean(a.any(0));
}

TdomXPathResultPtr Not(const Arguments& a) {
  a.expectCount(1, 1);
  return Boolean(!a.typed(0, XPATH_BOOLEAN_TYPE, u"boolean")->AsBoolean());
}

TdomXPathResultPtr True(const Arguments& a) {
  a.expectCount(0, 0);
  return Boolean(true);
}

TdomXPathResultPtr False(const Arguments& a) {
  a.expectCount(0, 0);
  return Boolean(false);
}

TdomXPathResultPtr Lang(const Arguments& a) {
  a.expectCount(1, 1);
  std::u16string wanted = a.string(0);
  std::u16string language = a.context()->language();
  // Matches the whole language or a leading part that ends at a hyphen: "en" accepts "EN" and
  // "en-US" but not "eng", whose third character is no hyphen. The size test comes first so that
  // the index stays inside the string.
  bool matches = EqualIgnoringAsciiCase(language, wanted) ||
                 (language.size() > wanted.size() && language[wanted.size()] == u'-' &&
                  EqualIgnoringAsciiCase(std::u16string_view(language).substr(0, wanted.size()), wanted));
  return Boolean(matches);
}

TdomXPathResultPtr NumberOf(const Arguments& a) {
  a.expectCount(0, 1);
  if (a.count() == 0) return Number(XPathStringToNumber(a.context()->xPathStringValue()));
  return XPathConvertToNumber(a.any(0));
}

TdomXPathResultPtr Sum(const Arguments& a) {
  a.expectCount(1, 1);
  double total = 0;
  auto set = a.nodes(0);
  for (TdomNode* node : set->Nodes()) {
    total += XPathStringToNumber(node->xPathStringValue());
    // NaN plus anything stays NaN, so the remaining nodes cannot change the total. An empty set
    // gives 0.
    if (std::isnan(total)) break;
  }
  return Number(total);
}

TdomXPathResultPtr Floor(const Arguments& a) {
  a.expectCount(1, 1);
  return Number(std::floor(a.number(0, u"a number")));
}

TdomXPathResultPtr Ceiling(const Arguments& a) {
  a.expectCount(1, 1);
  return Number(std::ceil(a.number(0, u"a number")));
}

TdomXPathResultPtr Round(const Arguments& a) {
  a.expectCount(1, 1);
  return Number(XPathRound(a.number(0, u"a number")));
}

using Function = TdomXPathResultPtr (*)(const Arguments&);

// Adapts a function that takes Arguments to the parameters the table's entries are called with.
// The function is a template argument, so each instance is a separate plain function and needs no
// stored state.
template <Function f>
TdomXPathResultPtr Call(TdomXPathFunctionCall& call, TdomNode* contextNode, int position, int size) {
  return f(Arguments(call, contextNode, position, size));
}

// Built on the first call and constant afterwards; the language makes that first construction
// happen once even when threads race for it.
const std::map<std::u16string, TdomXPathCoreFunction>& CoreFunctions() {
  static const std::map<std::u16string, TdomXPathCoreFunction> functions{
      {u"last", Call<Last>},
      {u"position", Call<Position>},
      {u"count", Call<Count>},
      {u"id", Call<Id>},
      {u"local-name", Call<LocalName>},
      {u"namespace-uri", Call<NamespaceUri>},
      {u"name", Call<Name>},
      {u"string", Call<StringOf>},
      {u"concat", Call<Concat>},
      {u"starts-with", Call<StartsWith>},
      {u"contains", Call<Contains>},
      {u"substring-before", Call<SubstringBefore>},
      {u"substring-after", Call<SubstringAfter>},
      {u"substring", Call<Substring>},
      {u"string-length", Call<StringLength>},
      {u"normalize-space", Call<NormalizeSpace>},
      {u"translate", Call<Translate>},
      {u"boolean", Call<BooleanOf>},
      {u"not", Call<Not>},
      {u"true", Call<True>},
      {u"false", Call<False>},
      {u"lang", Call<Lang>},
      {u"number", Call<NumberOf>},
      {u"sum", Call<Sum>},
      {u"floor", Call<Floor>},
      {u"ceiling", Call<Ceiling>},
      {u"round", Call<Round>},
  };
  return functions;
}

}  // namespace

TdomXPathCoreFunction FindXPathCoreFunction(const std::u16string& name) {
  auto it = CoreFunctions().find(name);
  return it == CoreFunctions().end() ? nullptr : it->second;
}

}  // namespace xml
