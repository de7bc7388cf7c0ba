/*
 * Implements the values an XPath evaluation yields and the conversions between them. A node-set
 * keeps pointers in document order or its reverse, with reverseOrder_ telling which, and merging
 * relies on that flag matching the list. Document nodes are borrowed, while namespace nodes are
 * the set's own: adopt copies them when they are added, and Clear or Delete frees them. Absorb
 * takes nodes over unsorted and leaves the order to SortInDocumentOrder. Conversion to a string or
 * number starts from the first node in document order.
 */
#include "xml/xpath/XPathResults.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomNodes.h"
#include "xml/text/CharRules.h"
#include "xml/xpath/XPathExpression.h"
#include "xml/xpath/XPathTreeWalk.h"

namespace xml {

namespace {

// The kinds a subtree shows.
bool IsShownInSubtree(const TdomNode* node) {
  switch (node->nodeType()) {
    case ntDocument_Node:
    case ntElement_Node:
    case ntText_Node:
    case ntCDATA_Section_Node:
    case ntEntity_Reference_Node:
    case ntProcessing_Instruction_Node:
    case ntComment_Node:
      return true;
    default:
      return false;
  }
}

bool FollowsInOrder(const TdomTreePosition& position, bool reverse) {
  return position.test(reverse ? Tree_Position_Preceding : Tree_Position_Following);
}

}  // namespace

std::u16string XPathLocalName(const TdomNode* node) {
  switch (node->nodeType()) {
    case ntElement_Node:
    case ntAttribute_Node:
      return node->isNamespaceAware() ? node->localName() : node->nodeName();
    case ntProcessing_Instruction_Node:
      return node->nodeName();
    case ntXPath_Namespace_Node:
      return node->prefix();
    default:
      return {};
  }
}

std::u16string XPathNamespaceURI(const TdomNode* node) {
  TdomNodeType type = node->nodeType();
  if ((type == ntElement_Node || type == ntAttribute_Node) && node->isNamespaceAware()) return node->namespaceURI();
  return {};
}

// Node-set.

TdomXPathNodeSetResult::~TdomXPathNodeSetResult() { Clear(); }

// Returns what the list may hold: other kinds belong to their document and pass unchanged, but a
// namespace node is copied, because two sets holding one pointer would both delete it. The flag
// lets Clear skip its scan for sets without such nodes.
TdomNode* TdomXPathNodeSetResult::adopt(TdomNode* node) {
  if (!node || node->nodeType() != ntXPath_Namespace_Node) return node;
  auto* ns = static_cast<TdomXPathNamespace*>(node);
  ownsNamespaceNodes_ = true;
  return new TdomXPathNamespace(ns->ownerElement(), ns->namespaceURI(), ns->prefix());
}

void TdomXPathNodeSetResult::release(TdomNode* node) {
  if (node && node->nodeType() == ntXPath_Namespace_Node) delete node;
}

void TdomXPathNodeSetResult::SetReverseOrder(bool value) {
  if (value != reverseOrder_) std::reverse(nodes_.begin(), nodes_.end());
  reverseOrder_ = value;
}

TdomNode* TdomXPathNodeSetResult::FirstInDocumentOrder() const {
  if (nodes_.empty()) return nullptr;
  return reverseOrder_ ? nodes_.back() : nodes_.front();
}

double TdomXPathNodeSetResult::AsNumber() const { return XPathStringToNumber(AsString()); }

std::u16string TdomXPathNodeSetResult::AsString() const {
  TdomNode* first = FirstInDocumentOrder();
  return first ? first->xPathStringValue() : std::u16string();
}

TdomNode* TdomXPathNodeSetResult::Item(int index) const {
  if (index < 0 || index >= Length()) return nullptr;
  return nodes_[static_cast<std::size_t>(index)];
}

TdomXPathResultPtr TdomXPathNodeSetResult::Clone() const {
  auto copy = std::make_unique<TdomXPathNodeSetResult>();
  copy->Assign(*this);
  return copy;
}

void TdomXPathNodeSetResult::AddXPathNamespace(TdomElement* ownerElement, const std::u16string& namespaceURI,
                                               const std::u16string& prefix) {
  auto node = std::make_unique<TdomXPathNamespace>(ownerElement, namespaceURI, prefix);
  // Built for this set, so it is stored without the copy adopt would make, and the flag has to be
  // set here.
  nodes_.push_back(node.release());
  ownsNamespaceNodes_ = true;
}

void TdomXPathNodeSetResult::Insert(int index, TdomNode* node) {
  index = std::clamp(index, 0, Length());
  nodes_.insert(nodes_.begin() + index, adopt(node));
}

void TdomXPathNodeSetResult::Add(TdomNode* node) { nodes_.push_back(adopt(node)); }

void TdomXPathNodeSetResult::AddSubtree(TdomNode* node) {
  if (!reverseOrder_) {
    for (TdomNode* n = node; n; n = NextInSubtree(n, node))
      if (IsShownInSubtree(n)) nodes_.push_back(n);
    return;
  }
  // Backwards: the deepest last node first, each node after everything below it.
  auto deepestLast = [](TdomNode* n) {
    while (TdomNode* last = n->lastChild()) n = last;
    return n;
  };
  // For a with children b and d, and c inside b, this visits d, c, b, a, the exact reverse of the
  // forward walk. The test for the starting node comes before any move, which keeps the walk from
  // leaving the subtree.
  for (TdomNode* n = deepestLast(node);;) {
    if (IsShownInSubtree(n)) nodes_.push_back(n);
    if (n == node) return;
    if (TdomNode* previous = n->previousSibling()) n = deepestLast(previous);
    else n = n->parentNode();
  }
}

void TdomXPathNodeSetResult::appendAll(const std::vector<TdomNode*>& nodes, std::size_t from, bool namespaceNodes) {
  // Grows geometrically: a set filled one merge at a time must not copy itself each time.
  std::size_t needed = nodes_.size() + (nodes.size() - std::min(from, nodes.size()));
  if (needed > nodes_.capacity()) nodes_.reserve(std::max(needed, 2 * nodes_.capacity()));
  // Without namespace nodes the pointers can be copied in one block; otherwise each passes through
  // adopt, so both sets keep their own.
  if (!namespaceNodes) {
    nodes_.insert(nodes_.end(), nodes.begin() + static_cast<std::ptrdiff_t>(std::min(from, nodes.size())), nodes.end());
    return;
  }
  for (std::size_t i = from; i < nodes.size(); ++i) nodes_.push_back(adopt(nodes[i]));
}

void TdomXPathNodeSetResult::Clear() {
  if (ownsNamespaceNodes_)
    for (TdomNode* node : nodes_) release(node);
  ownsNamespaceNodes_ = false;
  nodes_.clear();
}

void TdomXPathNodeSetResult::Delete(int index) {
  if (index < 0 || index >= Length()) return;
  release(nodes_[static_cast<std::size_t>(index)]);
  nodes_.erase(nodes_.begin() + index);
}

void TdomXPathNodeSetResult::TakeFrom(TdomXPathNodeSetResult& other) {
  // Cleared first, so that the swaps leave the other set empty and owning nothing.
  Clear();
  nodes_.swap(other.nodes_);
  reverseOrder_ = other.reverseOrder_;
  std::swap(ownsNamespaceNodes_, other.ownsNamespaceNodes_);
}

void TdomXPathNodeSetResult::Absorb(TdomXPathNodeSetResult& other) {
  if (nodes_.empty()) {
    TakeFrom(other);
    return;
  }
  // Appends with no comparison, so the list may be out of order or hold a node twice until it is
  // sorted.
  nodes_.insert(nodes_.end(), other.nodes_.begin(), other.nodes_.end());
  ownsNamespaceNodes_ = ownsNamespaceNodes_ || other.ownsNamespaceNodes_;
  // Emptied without deleting: the namespace nodes now belong to this set, and Clear on the other
  // would free them.
  other.nodes_.clear();
  other.ownsNamespaceNodes_ = false;
}

void TdomXPathNodeSetResult::SortInDocumentOrder(const TdomDocument& document) {
  // Each node's key is its number in the document's order, twice over, plus one for an
  // attribute, which takes its element's number: attributes of one element are equal.
  struct Keyed {
    std::uint64_t key;
    TdomNode* node;
  };
  const TdomTreeOrder* order = &document.refreshTreeOrder();
  auto numberOf = [&](TdomNode* node) {
    const TdomTreeOrderMark* mark = order->findMark(node);
    if (!mark) {
      order = &document.refreshTreeOrder(node, node);
      mark = &order->markOf(node);
    }
    return mark->number;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(nodes_.size());
  bool ordered = true;
  for (TdomNode* node : nodes_) {
    const bool attribute = node->nodeType() == ntAttribute_Node;
    // An element numbered 7 has key 14, its attributes 15 and the node numbered 8 key 16, so
    // attributes fall between their element and what follows it.
    std::uint64_t key = 2 * numberOf(attribute ? static_cast<TdomAttr*>(node)->ownerElement() : node) + attribute;
    // Strictly rising keys prove that the list is sorted and holds no node twice, so it can stay
    // as it is. Two attributes of one element have equal keys and go the long way.
    ordered = ordered && (keyed.empty() || key > keyed.back().key);
    keyed.push_back({key, node});
  }
  if (ordered) return;
  // Stability matters for equal keys: it keeps the attributes of one element in the order they
  // arrived.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  nodes_.clear();
  for (std::size_t run = 0; run < keyed.size();) {
    std::size_t end = run + 1;
    while (end < keyed.size() && keyed[end].key == keyed[run].key) ++end;
    // A run holds one node over and over, or the attributes of one element: each is kept
    // where it first came.
    const auto first = static_cast<std::ptrdiff_t>(nodes_.size());
    // Short runs are searched directly, from the run's own start; long ones use a hash set, which
    // avoids comparing each attribute with all the others.
    if (end - run <= 16) {
      for (std::size_t i = run; i < end; ++i)
        if (std::find(nodes_.begin() + first, nodes_.end(), keyed[i].node) == nodes_.end())
          nodes_.push_back(keyed[i].node);
    } else {
      std::unordered_set<TdomNode*> seen;
      for (std::size_t i = run; i < end; ++i)
        if (seen.insert(keyed[i].node).second) nodes_.push_back(keyed[i].node);
    }
    run = end;
  }
}

void TdomXPathNodeSetResult::Assign(const TdomXPathNodeSetResult& source) {
  // Clear would otherwise empty the source before it is copied.
  if (&source == this) return;
  Clear();
  reverseOrder_ = source.reverseOrder_;
  appendAll(source.nodes_, 0, source.ownsNamespaceNodes_);
}

void TdomXPathNodeSetResult::Assign(const TXPathExpression& source) {
  Clear();
  reverseOrder_ = source.ResultReverseOrder();
  for (int i = 0; i < source.ResultLength(); ++i) Add(source.ResultNode(i));
}

void TdomXPathNodeSetResult::Merge(TdomXPathNodeSetResult& other) {
  // Both lists must run the same way to be merged, so the other set is turned round if needed and
  // stays so. Each is expected to be in order already.
  other.SetReverseOrder(reverseOrder_);
  const std::vector<TdomNode*>& theirs = other.nodes_;
  if (theirs.empty()) return;
  // Most merges add nodes that all come after this set's last one: append at once.
  if (nodes_.empty() || FollowsInOrder(nodes_.back()->compareTreePosition(theirs.front()), reverseOrder_)) {
    appendAll(theirs, 0, other.ownsNamespaceNodes_);
    return;
  }
  // The nodes that come before all of theirs keep their places: only the rest is merged,
  // so that sets that overlap at this set's end merge in the time of the overlap.
  std::size_t start = nodes_.size() - 1;
  while (start > 0 && !FollowsInOrder(nodes_[start - 1]->compareTreePosition(theirs.front()), reverseOrder_)) --start;
  std::vector<TdomNode*> merged;
  merged.reserve(nodes_.size() - start + theirs.size());
  std::vector<TdomNode*> pending;  // attributes of one element, waiting for their place
  std::size_t i = start, j = 0;
  auto flushPending = [&] {
    for (TdomNode* node : pending) merged.push_back(adopt(node));
    pending.clear();
  };
  while (i < nodes_.size() && j < theirs.size()) {
    TdomTreePosition position = nodes_[i]->compareTreePosition(theirs[j]);
    if (position.test(Tree_Position_Same_Node)) {
      ++j;
    } else if (position.test(Tree_Position_Equivalent)) {
      // Attributes of one element have no order among themselves. Theirs wait instead of being
      // added at once, because ours may hold the same attribute further on.
      pending.push_back(theirs[j++]);
    } else if (FollowsInOrder(position, reverseOrder_)) {
      merged.push_back(nodes_[i++]);
      if (i < nodes_.size())
        pending.erase(std::remove(pending.begin(), pending.end(), nodes_[i]), pending.end());
    } else if (position.test(Tree_Position_Disconnected)) {
      flushPending();
      merged.push_back(nodes_[i++]);
    } else {
      // Theirs comes first, so the waiting attributes, which stand before it in their list, go out
      // ahead of it.
      flushPending();
      merged.push_back(adopt(theirs[j++]));
    }
  }
  while (i < nodes_.size()) {
    if (!pending.empty()) {
      // With theirs used up, our remaining attributes of the same element go first and strike out
      // their duplicates: ours @a and theirs @b end as @a, @b.
      if (nodes_[i]->compareTreePosition(pending.front()).test(Tree_Position_Equivalent)) {
        pending.erase(std::remove(pending.begin(), pending.end(), nodes_[i]), pending.end());
        merged.push_back(nodes_[i++]);
        continue;
      }
      flushPending();
    }
    merged.push_back(nodes_[i++]);
  }
  flushPending();
  for (; j < theirs.size(); ++j) merged.push_back(adopt(theirs[j]));
  // Cuts off the old tail without deleting: its nodes are in merged again, by the same pointers.
  nodes_.resize(start);
  nodes_.insert(nodes_.end(), merged.begin(), merged.end());
}

// Numbers.

bool TdomXPathNumberResult::AsBoolean() const { return !(value_ == 0 || std::isnan(value_)); }

std::u16string TdomXPathNumberResult::AsString() const { return XPathNumberToString(value_); }

double TdomXPathStringResult::AsNumber() const { return XPathStringToNumber(value_); }

std::u16string XPathNumberToString(double value) {
  if (std::isnan(value)) return u"NaN";
  if (std::isinf(value)) return value > 0 ? u"Infinity" : u"-Infinity";
  if (value == 0) return u"0";
  // Fifteen significant digits in scientific form, read as digits and a decimal exponent
  // (std::to_chars never consults the locale).
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
  std::string text(buffer, end);
  std::size_t e = text.find('e');
  // Leaves out the point: 1234.5 is written as 1.23450000000000e+03, which gives the digits
  // 123450000000000 and the exponent 3.
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = std::stoi(text.substr(e + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  // Exponents from -5 to 14 are written out in full and anything else in scientific form, such as
  // 1.5E20.
  if (exponent >= 15 || exponent < -5) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    // Digits before the point: 1234.5 has 12345 and exponent 3, so 4 digits go before it; 1200 has
    // 12 and is filled up with two zeros.
    auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return std::u16string(out.begin(), out.end());
}

TdomXPathResultPtr XPathConvertToBoolean(TdomXPathResultPtr result) {
  if (!result) throw ENot_Supported_Err(u"Not supported error.");
  // A result of the right type is handed back as the same object, so a new one is made just when
  // the type differs. The two functions below work the same way.
  if (result->ResultType() == XPATH_BOOLEAN_TYPE) return result;
  return std::make_unique<TdomXPathBooleanResult>(result->AsBoolean());
}

TdomXPathResultPtr XPathConvertToNumber(TdomXPathResultPtr result) {
  if (!result) throw ENot_Supported_Err(u"Not supported error.");
  if (result->ResultType() == XPATH_NUMBER_TYPE) return result;
  return std::make_unique<TdomXPathNumberResult>(result->AsNumber());
}

TdomXPathResultPtr XPathConvertToString(TdomXPathResultPtr result) {
  if (!result) throw ENot_Supported_Err(u"Not supported error.");
  if (result->ResultType() == XPATH_STRING_TYPE) return result;
  return std::make_unique<TdomXPathStringResult>(result->AsString());
}

}  // namespace xml
