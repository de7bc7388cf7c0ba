#pragma once
// The four kinds of XPath value (node-set, boolean, number, string), their conversions
// and the node-set's ordering and merging.
#include <memory>
#include <string>
#include <vector>

namespace xml {

class TdomDocument;
class TdomNode;
class TdomElement;
class TdomXPathNamespace;
class TXPathExpression;

enum TdomXPathResultType : int {
  XPATH_BOOLEAN_TYPE = 0,
  XPATH_NODE_SET_TYPE = 1,
  XPATH_NUMBER_TYPE = 2,
  XPATH_STRING_TYPE = 3,
};

class TdomXPathCustomResult {
 public:
  virtual ~TdomXPathCustomResult() = default;
  TdomXPathCustomResult() = default;
  TdomXPathCustomResult(const TdomXPathCustomResult&) = delete;
  TdomXPathCustomResult& operator=(const TdomXPathCustomResult&) = delete;

  virtual bool GetReverseOrder() const { return false; }
  virtual void SetReverseOrder(bool) {}
  virtual bool AsBoolean() const = 0;
  virtual double AsNumber() const = 0;
  virtual std::u16string AsString() const = 0;
  virtual TdomNode* Item(int) const { return nullptr; }
  virtual int Length() const { return 0; }
  virtual TdomXPathResultType ResultType() const = 0;
  // A fresh result holding the same value (a handler hands such a copy over and keeps its own).
  virtual std::unique_ptr<TdomXPathCustomResult> Clone() const = 0;
};

using TdomXPathResultPtr = std::unique_ptr<TdomXPathCustomResult>;

// Refers to the nodes it lists without owning them, except XPath namespace nodes: each
// one added is a fresh copy that the set frees.
class TdomXPathNodeSetResult : public TdomXPathCustomResult {
 public:
  TdomXPathNodeSetResult() = default;
  ~TdomXPathNodeSetResult() override;

  bool GetReverseOrder() const override { return reverseOrder_; }
  // A different value reverses the list in place.
  void SetReverseOrder(bool value) override;
  bool AsBoolean() const override { return !nodes_.empty(); }
  double AsNumber() const override;
  std::u16string AsString() const override;
  TdomNode* Item(int index) const override;
  int Length() const override { return static_cast<int>(nodes_.size()); }
  TdomXPathResultType ResultType() const override { return XPATH_NODE_SET_TYPE; }
  TdomXPathResultPtr Clone() const override;

  void AddXPathNamespace(TdomElement* ownerElement, const std::u16string& namespaceURI, const std::u16string& prefix);
  void Insert(int index, TdomNode* node);
  void Add(TdomNode* node);
  // Appends node and every node below it that a node iterator rooted at it shows
  // (elements, text, CDATA sections, entity references and what they hold, processing
  // instructions, comments, the document), in document order, or in reverse document order
  // when the set is.
  void AddSubtree(TdomNode* node);
  // Appends a node of the tree (never an XPath namespace node) as it is.
  void AddTreeNode(TdomNode* node) { nodes_.push_back(node); }
  void Clear();
  void Delete(int index);
  // Adds other's nodes keeping this set ordered and free of duplicates; other keeps its nodes.
  void Merge(TdomXPathNodeSetResult& other);
  void Assign(const TdomXPathNodeSetResult& source);
  void Assign(const TXPathExpression& source);

  // The first node in document order (none for an empty set).
  TdomNode* FirstInDocumentOrder() const;
  const std::vector<TdomNode*>& Nodes() const { return nodes_; }
  // Keeps the nodes from index from on for which keep answers true, in their order.
  template <typename Keep>
  void KeepIf(Keep keep, std::size_t from = 0) {
    std::size_t out = from;
    for (std::size_t i = from; i < nodes_.size(); ++i) {
      if (keep(nodes_[i])) nodes_[out++] = nodes_[i];
      else if (ownsNamespaceNodes_) release(nodes_[i]);
    }
    nodes_.resize(out);
  }
  // Takes over other's nodes and order; other is left empty.
  void TakeFrom(TdomXPathNodeSetResult& other);
  // Takes over other's nodes after this set's own, with the namespace nodes other owns;
  // other is left empty.
  void Absorb(TdomXPathNodeSetResult& other);
  // Puts a set of nodes of the document's tree (attributes too, namespace nodes never) into
  // document order and drops repeated nodes: an attribute comes after its element and
  // before its element's children, the attributes of one element in the order they came.
  void SortInDocumentOrder(const TdomDocument& document);

 private:
  TdomNode* adopt(TdomNode* node);
  static void release(TdomNode* node);
  void appendAll(const std::vector<TdomNode*>& nodes, std::size_t from, bool namespaceNodes);
  std::vector<TdomNode*> nodes_;
  bool reverseOrder_ = false;
  // Whether the list holds namespace-node copies of its own (to free).
  bool ownsNamespaceNodes_ = false;
};

class TdomXPathBooleanResult : public TdomXPathCustomResult {
 public:
  explicit TdomXPathBooleanResult(bool value) : value_(value) {}
  bool AsBoolean() const override { return value_; }
  double AsNumber() const override { return value_ ? 1 : 0; }
  std::u16string AsString() const override { return value_ ? u"true" : u"false"; }
  TdomXPathResultType ResultType() const override { return XPATH_BOOLEAN_TYPE; }
  TdomXPathResultPtr Clone() const override { return std::make_unique<TdomXPathBooleanResult>(value_); }

 private:
  bool value_;
};

class TdomXPathNumberResult : public TdomXPathCustomResult {
 public:
  explicit TdomXPathNumberResult(double value) : value_(value) {}
  bool AsBoolean() const override;
  double AsNumber() const override { return value_; }
  std::u16string AsString() const override;
  TdomXPathResultType ResultType() const override { return XPATH_NUMBER_TYPE; }
  TdomXPathResultPtr Clone() const override { return std::make_unique<TdomXPathNumberResult>(value_); }

 private:
  double value_;
};

class TdomXPathStringResult : public TdomXPathCustomResult {
 public:
  explicit TdomXPathStringResult(std::u16string value) : value_(std::move(value)) {}
  bool AsBoolean() const override { return !value_.empty(); }
  double AsNumber() const override;
  std::u16string AsString() const override { return value_; }
  TdomXPathResultType ResultType() const override { return XPATH_STRING_TYPE; }
  TdomXPathResultPtr Clone() const override { return std::make_unique<TdomXPathStringResult>(value_); }
  const std::u16string& Value() const { return value_; }

 private:
  std::u16string value_;
};

// A node's name parts for XPath: a node made without namespaces has no namespace URI and
// its node name as local name; a processing instruction's local name is its target, a
// namespace node's its prefix.
std::u16string XPathLocalName(const TdomNode* node);
std::u16string XPathNamespaceURI(const TdomNode* node);

// Number to text: "NaN", "Infinity", "-Infinity", else at most 15 significant digits with
// "." as the separator whatever the locale, "E" and no "+" in the exponent form.
std::u16string XPathNumberToString(double value);

// The library-level conversions: the result itself when it already is of the class, else a
// new one made from it (the given one is freed). None raises "Not supported error.".
TdomXPathResultPtr XPathConvertToBoolean(TdomXPathResultPtr result);
TdomXPathResultPtr XPathConvertToNumber(TdomXPathResultPtr result);
TdomXPathResultPtr XPathConvertToString(TdomXPathResultPtr result);

}  // namespace xml
