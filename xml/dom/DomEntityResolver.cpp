/*
 * Replaces entity references in a DOM tree by their content, or fills them with it in place, and
 * resolves the references inside attribute literals. A request for a subtree first adds up what
 * its references would bring; then a recursive walk looks up each declaration, fetches its text,
 * has it admitted and puts it in. A chain of entity names goes down the recursion and exposes
 * cycles and excessive depth. Budget, size cache, unresolved names and stop flag last as long as
 * the resolver, so after one refusal it expands nothing more. Attribute literals take a separate
 * path that works on strings and throws.
 */
#include "xml/dom/DomEntityResolver.h"

#include <algorithm>
#include <ios>
#include <iterator>
#include <unordered_map>

#include "xml/XmlLimits.h"
#include "xml/dom/DomDocument.h"
#include "xml/dom/DomImplementation.h"
#include "xml/text/CharRules.h"
#include "xml/text/WideText.h"

namespace xml {

TdomEntityResolver::TdomEntityResolver(TdomDocument* document)
    : document_(document),
      parser_(document ? document->domImplementation() : nullptr),
      budget_(document ? document->sourceSize : 0) {}

// The sum comes before the first change, so a refusal by admitAll leaves the references as they
// were. Both walks start with an empty chain, which marks the references they meet as top ones.
bool TdomEntityResolver::resolveChildren(TdomNode* parent, int option) {
  if (!admitAll(parent, option)) return false;
  return option == 0 ? replaceIn(parent, {}) : expandIn(parent, {});
}

// What the references below parent bring, nested ones included, is added up in the order
// the walks below would expand them, before any is: the reference at which the running total
// passes the allowance is refused there, by name, and nothing is expanded. Expanded one by
// one up to it, a document of 30 MB naming a short entity in each item took seconds and a
// gigabyte before its refusal came.
bool TdomEntityResolver::admitAll(TdomNode* parent, int option) {
  if (!document_ || stopped_) return true;
  std::int64_t total = 0;
  TCustomOwnedNode* node = parent->GetFirstChild();
  while (node) {
    auto* child = static_cast<TdomNode*>(node);
    if (child->nodeType() == ntEntity_Reference_Node) {
      TdomASEntityDecl* decl = document_->asModels()->getEntityDecl(child->nodeName());
      // Those the walks pass by count nothing; an external entity's text counts where it is read.
      if (decl && decl->isParsed() && !decl->isExternal() && (option != 0 || !child->parentNode()->GetIsReadonly())) {
        // Each occurrence counts in full. With an allowance of 1000 and two references of 600
        // units, the total is 600 after the first and 1200 at the second, which is the one
        // refused.
        std::vector<std::u16string> visiting;
        total += fullSize(child->nodeName(), visiting);
        if (total > budget_.allowance()) {
          stopped_ = true;
          child->sendErrorReport(ET_UNRESOLVABLE_ENTITY_REFERENCE, child, budget_.refusal(u"&" + child->nodeName() + u";"));
          return false;
        }
      }
    } else if (TCustomOwnedNode* first = node->GetFirstChild()) {
      // A reference is not entered: the children it holds now are thrown away when it is expanded,
      // and fullSize counts the nested ones.
      node = first;
      continue;
    }
    while (node != parent && !node->GetNextSibling()) node = node->GetParentNode();
    node = node == parent ? nullptr : node->GetNextSibling();
  }
  return true;
}

bool TdomEntityResolver::expand(TdomEntityReference* reference) { return expandReference(reference, {}); }

// Once the resolver has stopped, names are dropped, so the reference that admit or admitAll has
// just reported is not listed again.
void TdomEntityResolver::noteUnresolved(const std::u16string& name) {
  if (stopped_ || std::find(unresolved_.begin(), unresolved_.end(), name) != unresolved_.end()) return;
  unresolved_.push_back(name);
}

std::u16string TdomEntityResolver::unresolvedNames() const {
  std::u16string text;
  for (const std::u16string& name : unresolved_) text += (text.empty() ? u"&" : u", &") + name + u";";
  return text;
}

bool TdomEntityResolver::replacementText(TdomASEntityDecl* decl, std::u16string& text) const {
  if (!decl->isExternal()) {
    text = decl->literalValue();
    return true;
  }
  // External text comes through the implementation's handler, with the document's source URI as
  // base. A missing implementation or stream and a read error answer false; a readable but empty
  // stream gives empty text and true.
  TDomImplementation* implementation = document_ ? document_->domImplementation() : nullptr;
  if (!implementation) return false;
  TXmlParserAction action = paFail;
  std::unique_ptr<std::istream> stream =
      implementation->openExternalResource(document_->sourceURI, decl->publicId(), decl->systemId(), action);
  if (!stream || !stream->good()) return false;
  std::string bytes;
  try {
    bytes.assign(std::istreambuf_iterator<char>(*stream), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;  // a folder or a failing device: nothing to resolve with
  }
  if (stream->bad()) return false;
  text = Utf8ToUtf16(bytes);
  return true;
}

// Counts the literal's own characters, reference marks included, plus the full size of what it
// names. If a is x&b;y and b is 123, b gives 3 and a gives 5 + 3 = 8.
std::int64_t TdomEntityResolver::fullSize(const std::u16string& name, std::vector<std::u16string>& visiting) {
  // One unit past the allowance is enough for a refusal, so counting stops there and the sum
  // cannot run away. The cache spares an entity named many times from being scanned again.
  const std::int64_t cap = budget_.allowance() + 1;
  if (auto known = sizes_.find(name); known != sizes_.end()) return known->second;
  TdomASEntityDecl* decl = document_->asModels()->getEntityDecl(name);
  // A cycle adds nothing here: the expansion meets it and reports it by name.
  if (!decl || std::find(visiting.begin(), visiting.end(), name) != visiting.end()) return 0;
  // visiting holds the path from the first reference down to this entity. The name leaves it again
  // below, so an entity used twice side by side does not pass for a cycle.
  visiting.push_back(name);
  const std::u16string& text = decl->literalValue();
  std::int64_t size = static_cast<std::int64_t>(text.size());
  for (std::size_t i = text.find(u'&'); i != std::u16string::npos && size < cap; i = text.find(u'&', i + 1)) {
    std::size_t end = text.find(u';', i);
    if (end == std::u16string::npos) break;
    if (i + 1 < text.size() && text[i + 1] != u'#') size += fullSize(text.substr(i + 1, end - i - 1), visiting);
  }
  visiting.pop_back();
  size = std::min(size, cap);
  sizes_[name] = size;
  return size;
}

bool TdomEntityResolver::admit(TdomNode* reference, const Chain& chain, const std::u16string& text, bool external) {
  const std::u16string name = reference->nodeName();
  std::u16string detail;
  // A reference met in the tree as it was brings its whole expansion, nested references
  // included; text read from outside counts where it is read.
  std::int64_t units = static_cast<std::int64_t>(external ? text.size() : 0);
  if (chain.empty() && !external) {
    std::vector<std::u16string> visiting;
    units = fullSize(name, visiting);
  }
  // The order of the tests picks the error: a cycle is named as one even where it would also break
  // a limit, and the budget is asked last. The chain holds the entities around this reference, so
  // with a depth limit of 3 a chain of two names passes and one of three is refused.
  TdomErrorType type = ET_RECURSIVE_REFERENCE;
  if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
    detail = u"&" + name + u";";
  } else if (static_cast<int>(chain.size()) + 1 > kMaxEntityDepth) {
    detail = u"&" + name + u"; nests deeper than " + IntToWide(kMaxEntityDepth) + u" levels";
  } else if (!budget_.admit(units)) {
    // No recursion: the expansion is larger than the document can account for.
    type = ET_UNRESOLVABLE_ENTITY_REFERENCE;
    detail = budget_.refusal(u"&" + name + u";");
  } else {
    return true;
  }
  stopped_ = true;
  reference->sendErrorReport(type, reference, detail);
  return false;
}

bool TdomEntityResolver::parseInto(const TdomASEntityDecl* decl, const std::u16string& text,
                                   TdomEntityReference* reference) {
  if (text.empty()) return true;
  TdomParserServices* services = parser_.get();
  if (!services) return false;
  std::u16string file;
  TTextStart start;
  if (decl->isExternal()) {
    file = decl->systemId();
  } else if (reference->placed()) {
    file = reference->file();
    start = reference->textStart();
  }
  // An XML exception means text that does not parse; other exceptions pass through. Nodes made
  // before the failure may remain in the reference, which is why replaceIn empties it afterwards.
  try {
    services->parseEntityText(text, reference, file, start);
    return true;
  } catch (const XmlException&) {
    return false;
  }
}

// Content that the parser would read as one text node of the same characters.
bool TdomEntityResolver::IsPlainText(const std::u16string& text) {
  return text.find(u'\r') == std::u16string::npos && IsXmlCharData(text) && IsXmlChars(text);
}

TdomNode* TdomEntityResolver::replaceByText(TdomNode* parent, TdomNode* reference, const std::u16string& text,
                                            Inserted& inserted) {
  auto isText = [](TCustomOwnedNode* node) {
    return node && static_cast<TdomNode*>(node)->nodeType() == ntText_Node && !node->GetIsReadonly();
  };
  auto drop = [&](TdomNode* node) {
    parent->removeChild(node);
    // The entry must go along with the node: the map is keyed by address, and a new node given the
    // same memory would inherit a stale chain.
    inserted.erase(node);
    delete node;
  };
  TCustomOwnedNode* before = reference->GetPreviousSibling();
  // With a text node a, a reference standing for 1 and a text node b, the first node grows to a1,
  // the reference goes, and b is taken in below: one node a1b.
  TdomText* run = isText(before) ? static_cast<TdomText*>(before) : nullptr;
  if (run) {
    run->appendData(text);
    drop(reference);
  } else if (!text.empty()) {
    run = document_->createTextNode(text);
    parent->replaceChild(run, reference);
    inserted.erase(reference);
    delete reference;
  } else {
    // Nothing is left in the reference's place, so the next sibling is read before the reference
    // is freed.
    TdomNode* after = static_cast<TdomNode*>(reference->GetNextSibling());
    drop(reference);
    return after;
  }
  // The text after the reference joins the same run: one text node, as normalizing gives.
  if (isText(run->GetNextSibling())) {
    auto* after = static_cast<TdomText*>(run->GetNextSibling());
    run->appendData(after->data());
    drop(after);
  }
  return static_cast<TdomNode*>(run->GetNextSibling());
}

bool TdomEntityResolver::replaceIn(TdomNode* parent, const Chain& chain) {
  if (!document_) return true;
  bool ok = true, met = false;
  Inserted inserted;
  // Walked by the sibling links: a list by position would be made again after every
  // replacement, and kept with every element of the document.
  auto following = [](TCustomOwnedNode* node) { return static_cast<TdomNode*>(node->GetNextSibling()); };
  for (TdomNode* child = parent->firstChild(); child;) {
    auto found = inserted.find(child);
    const Chain& childChain = found == inserted.end() ? chain : found->second;
    if (child->nodeType() != ntEntity_Reference_Node) {
      if (child->HasChildNodes() && !replaceIn(child, childChain)) ok = false;
      child = following(child);
      continue;
    }
    met = true;
    const std::u16string name = child->nodeName();
    TdomASEntityDecl* decl = document_->asModels()->getEntityDecl(name);
    std::u16string text;
    if (stopped_ || parent->GetIsReadonly() || (decl && !decl->isParsed())) {
      noteUnresolved(name);
      ok = false;
      child = following(child);
      continue;
    }
    // Predefined entities need no declaration. Their character goes in as text data without being
    // parsed, so the less-than sign of &lt; cannot start markup.
    if (!decl) {
      std::u16string character = XmlPredefinedEntityText(name);
      if (character.empty()) {
        noteUnresolved(name);
        ok = false;
        child = following(child);
        continue;
      }
      child = replaceByText(parent, child, character, inserted);
      continue;
    }
    if (!replacementText(decl, text) || !admit(child, childChain, text, decl->isExternal())) {
      noteUnresolved(name);
      ok = false;
      child = following(child);
      continue;
    }
    if (IsPlainText(text)) {
      child = replaceByText(parent, child, text, inserted);
      continue;
    }
    // Parsed where the reference stands, so that the nesting limit counts from its depth.
    const bool wasReadonly = child->GetIsReadonly();
    // Parsing adds children to the reference, so it is made writable and emptied first; older
    // content would otherwise come out as well.
    child->SetIsReadonly(false);
    while (TdomNode* old = child->firstChild()) delete child->removeChild(old);
    if (!parseInto(decl, text, static_cast<TdomEntityReference*>(child))) {
      while (TdomNode* partial = child->firstChild()) delete child->removeChild(partial);
      child->SetIsReadonly(wasReadonly);
      noteUnresolved(name);
      ok = false;
      child = following(child);
      continue;
    }
    TdomDocumentFragment* fragment = document_->createDocumentFragment();
    while (TdomNode* node = child->firstChild()) fragment->appendChild(child->removeChild(node));
    // Copied here because childChain may refer to the very entry that is erased below.
    Chain nested = childChain;
    nested.push_back(name);
    // Marking the top nodes is enough, since the recursion hands their chain to their descendants.
    // If a brings an element holding &a;, the element carries the chain a and the inner reference
    // is refused as recursive.
    for (TdomNode* node = fragment->firstChild(); node; node = following(node)) inserted[node] = nested;
    // The walk goes on with the first node the content brought, or past the reference.
    auto* before = static_cast<TdomNode*>(child->GetPreviousSibling());
    parent->replaceChild(fragment, child);
    inserted.erase(child);
    delete child;
    delete fragment;
    child = before ? following(before) : parent->firstChild();
  }
  if (met && !parent->GetIsReadonly()) parent->normalize();
  return ok;
}

bool TdomEntityResolver::expandIn(TdomNode* parent, const Chain& chain) {
  bool ok = true;
  for (TCustomOwnedNode* c : std::vector<TCustomOwnedNode*>(parent->ChildNodes())) {
    auto* child = static_cast<TdomNode*>(c);
    if (child->nodeType() == ntEntity_Reference_Node) {
      if (!expandReference(static_cast<TdomEntityReference*>(child), chain)) ok = false;
    } else if (child->HasChildNodes() && !expandIn(child, chain)) {
      ok = false;
    }
  }
  return ok;
}

bool TdomEntityResolver::expandReference(TdomEntityReference* reference, const Chain& chain) {
  // This test comes before the children are removed, so after a stop a reference keeps the content
  // it has.
  if (stopped_ || !document_) return false;
  reference->SetIsReadonly(false);
  bool ok = true;
  try {
    while (TdomNode* child = reference->firstChild()) {
      reference->removeChild(child);
      delete child;
    }
    const std::u16string name = reference->nodeName();
    TdomASEntityDecl* decl = document_->asModels()->getEntityDecl(name);
    std::u16string text;
    if (!decl) {
      std::u16string character = XmlPredefinedEntityText(name);
      if (character.empty()) ok = false;
      else reference->appendChild(document_->createTextNode(character));
    } else if (!decl->isParsed() || !replacementText(decl, text) || !admit(reference, chain, text, decl->isExternal()) ||
               !parseInto(decl, text, reference)) {
      ok = false;
    }
    if (!ok) {
      noteUnresolved(name);
    } else if (decl) {
      // Nested references are expanded before the read-only state comes back, with this entity's
      // name on their chain so that a cycle shows.
      Chain nested = chain;
      nested.push_back(name);
      if (!expandIn(reference, nested)) ok = false;
    }
  } catch (...) {
    reference->makeChildrenReadonly();
    reference->SetIsReadonly(true);
    throw;
  }
  reference->makeChildrenReadonly();
  reference->SetIsReadonly(true);
  return ok;
}

// Works by recursion, with depth as the guard against cycles: an entity that names itself goes
// down until depth reaches kMaxEntityDepth and throws. After an exception text may hold a partial
// result.
void ResolveAttributeLiteral(const TdomASModelCollection* models, const std::u16string& literal, std::u16string& text,
                             int depth) {
  text.clear();
  for (std::size_t i = 0; i < literal.size();) {
    char16_t u = literal[i];
    if (u != u'&') {
      text += (u == u'\t' || u == u'\n' || u == u'\r') ? u' ' : u;
      ++i;
      continue;
    }
    std::size_t end = literal.find(u';', i);
    if (end == std::u16string::npos) throw EConvertError(u"Malformed literal attribute value.");
    std::u16string reference = literal.substr(i, end - i + 1);
    i = end + 1;
    if (reference.size() > 2 && reference[1] == u'#') {
      // Added as it is, past the change of white space above: a tab typed in the literal becomes a
      // space, while &#9; stays a tab.
      text += XmlCharRefToStr(reference);
      continue;
    }
    std::u16string name = reference.substr(1, reference.size() - 2);
    TdomASEntityDecl* decl = models ? models->getEntityDecl(name) : nullptr;
    if (!decl) {
      std::u16string character = XmlPredefinedEntityText(name);
      if (character.empty()) throw EConvertError(FormatWide(u"&%S; cannot be resolved.", {name}));
      text += character;
      continue;
    }
    if (decl->isExternal() || depth >= kMaxEntityDepth)
      throw EConvertError(FormatWide(u"&%S; cannot be resolved.", {name}));
    std::u16string inner;
    ResolveAttributeLiteral(models, decl->literalValue(), inner, depth + 1);
    // The sum is tested before inner is appended, and at each level of the recursion, so text that
    // doubles from level to level is stopped where it passes the allowance. models is not null
    // here, since decl came from it.
    const TdomDocument* document = models->ownerDocument();
    if (static_cast<std::int64_t>(text.size() + inner.size()) >
        EntityExpansionAllowance(document ? document->sourceSize : 0))
      throw EConvertError(FormatWide(u"&%S; cannot be resolved.", {name}));
    text += inner;
  }
}

}  // namespace xml
