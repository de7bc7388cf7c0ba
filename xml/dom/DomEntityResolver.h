#pragma once
// Entity references replaced by or expanded into their content, guarded against
// recursion, deep nesting and runaway expansion.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "xml/dom/DomOperationParser.h"
#include "xml/dom/EntityExpansionBudget.h"

namespace xml {

class TCustomOwnedNode;
class TdomASModelCollection;
class TdomASEntityDecl;
class TdomDocument;
class TdomEntityReference;
class TdomNode;

class TdomEntityResolver {
 public:
  explicit TdomEntityResolver(TdomDocument* document);
  // Option 0 replaces each reference among parent's descendants by its content (nested
  // ones too) and merges adjacent text; option 1 expands each reference in place. False
  // when a reference could not be resolved; a reference that is recursive or passes a
  // limit stays, is reported once (type 62, or 32 when its expansion is too large for the
  // document), and no further reference is expanded.
  bool resolveChildren(TdomNode* parent, int option);
  bool expand(TdomEntityReference* reference);
  // The references met that could not be resolved, each name once ("&a;, &b;"); those
  // left after a reported recursion or limit are not named again.
  std::u16string unresolvedNames() const;

 private:
  using Chain = std::vector<std::u16string>;
  // The nodes an expansion brought into a parent, each with the entities it came through.
  using Inserted = std::unordered_map<TCustomOwnedNode*, Chain>;
  bool replaceIn(TdomNode* parent, const Chain& chain);
  // Puts text in the reference's place, joined with the text nodes beside it (no node is
  // made where one stands); answers the node the walk goes on with.
  TdomNode* replaceByText(TdomNode* parent, TdomNode* reference, const std::u16string& text, Inserted& inserted);
  static bool IsPlainText(const std::u16string& text);
  bool expandIn(TdomNode* parent, const Chain& chain);
  bool expandReference(TdomEntityReference* reference, const Chain& chain);
  // The replacement text of a parsed entity; false when it cannot be had.
  bool replacementText(TdomASEntityDecl* decl, std::u16string& text) const;
  bool admit(TdomNode* reference, const Chain& chain, const std::u16string& text, bool external);
  // The expansions of all the references below parent against the allowance, before any.
  bool admitAll(TdomNode* parent, int option);
  // Units of replacement text a full expansion of the entity brings (capped past the limit).
  std::int64_t fullSize(const std::u16string& name, std::vector<std::u16string>& visiting);
  // Parses the entity's text into the reference. An external entity's errors name its own
  // file; a literal's are placed where the reference stands, when the parser placed it.
  bool parseInto(const TdomASEntityDecl* decl, const std::u16string& text, TdomEntityReference* reference);
  void noteUnresolved(const std::u16string& name);

  TdomDocument* document_;
  TdomOperationParser parser_;
  TEntityExpansionBudget budget_;
  std::unordered_map<std::u16string, std::int64_t> sizes_;
  std::vector<std::u16string> unresolved_;
  bool stopped_ = false;
};

// An attribute literal with TAB, LF and CR as spaces and its references replaced
// (EConvertError "&%S; cannot be resolved." or "Malformed literal attribute value.").
void ResolveAttributeLiteral(const TdomASModelCollection* models, const std::u16string& literal, std::u16string& text,
                             int depth);

}  // namespace xml
