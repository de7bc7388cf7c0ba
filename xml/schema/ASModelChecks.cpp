// The checks a document's model collection makes over its declarations: replacement
// text, attribute defaults, what entities refer to, and the declarations as a whole.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "xml/XmlLimits.h"
#include "xml/dom/DomDocument.h"
#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomImplementation.h"
#include "xml/schema/ASModel.h"
#include "xml/text/CharRules.h"
#include "xml/text/DomError.h"
#include "xml/dom/EntityExpansionBudget.h"
#include "xml/text/WideText.h"

namespace xml {

namespace {

// One walk over entity references: each entity's answer is kept, so shared entities are
// explored once; depth and size are bounded.
struct ReferenceWalk {
  // The collection whose getEntityDecl turns the names in reference pieces into declarations.
  const TdomASModelCollection* models;
  // Decides what a reference to an undeclared entity does: skipped when true, an EConvertError
  // when false unless the name is a predefined one.
  bool ignoreUndeclared;
  // The question asked: 0 circular reference, 1 external entity, 2 unparsed entity, 3 malformed
  // entity, 4 a '<' in the text. Question 0 has no case in ownTest; run answers it from the path.
  int selector;
  // Good for this walk only. A true answer ends the whole walk, so an entry met again is false.
  // Such a false may rest on a skipped cycle whose other pieces were still waiting their turn, so
  // the map must not be kept for a later call.
  std::unordered_map<const TdomASEntityDecl*, bool> answers;
  // Charged with the literal length of an entity when it is explored; a kept answer returns before
  // the charge, so a shared entity is paid for once.
  TEntityExpansionBudget units;

  // Tests the entity itself and not what it refers to. run applies it to the first entity too, so
  // an external entity counts as referring to one.
  bool ownTest(TdomASEntityDecl* decl) const {
    switch (selector) {
      case 1: return decl->isExternal();
      case 2: return !decl->isParsed();
      case 3:
        // Resolving changes the declaration, which is why run casts the const away. Its result is
        // ignored because the state is read next: whatever is not AS_WELL_FORMED afterwards counts
        // as malformed.
        if (decl->entityState() == AS_UNRESOLVED) decl->resolveEntity();
        return decl->entityState() != AS_WELL_FORMED;
      case 4:
        if (decl->entityState() == AS_UNRESOLVED) decl->resolveEntity();
        // An entity that is not well-formed answers true without a look at its pieces.
        if (decl->entityState() != AS_WELL_FORMED) return true;
        // Text pieces alone are searched here; run follows the reference pieces and puts each
        // target through this same test.
        for (int i = 0; i < decl->pieces().length(); ++i)
          if (decl->piece(i)->pieceKind() == AS_TEXT_PIECE && decl->piece(i)->text().find(u'<') != std::u16string::npos)
            return true;
        return false;
      default: return false;
    }
  }

  // Depth-first search that stops at the first true. With selector 0 and entities a and b
  // referring to each other, visited grows from {a} to {a, b}; b's piece then names a, which is on
  // the path, and true passes back up.
  bool run(const TdomASEntityDecl* decl, std::vector<std::u16string>& visited) {
    if (auto known = answers.find(decl); known != answers.end()) return known->second;
    auto* entity = const_cast<TdomASEntityDecl*>(decl);
    // Past the limits the walk answers as for a circular reference.
    // visited holds the walk's first entity and one name per reference followed.
    if (static_cast<int>(visited.size()) > kMaxEntityDepth + 1 ||
        !units.admit(static_cast<std::int64_t>(decl->literalValue().size())))
      return true;
    if (ownTest(entity)) return answers[decl] = true;
    for (int i = 0; i < decl->pieces().length(); ++i) {
      TdomASEntityModel* piece = decl->piece(i);
      if (piece->pieceKind() != AS_ENTITYREF_PIECE) continue;
      const std::u16string& name = piece->text();
      // visited is the current path, not every entity seen. If a refers to b and c, and both refer
      // to d, the second meeting with d is no cycle, because b and d were popped before c was
      // pushed.
      if (std::find(visited.begin(), visited.end(), name) != visited.end()) {
        if (selector == 0) return answers[decl] = true;
        // For the other questions a cycle adds nothing: the named entity is already being explored
        // further up the path, and its remaining pieces still get their turn.
        continue;
      }
      TdomASEntityDecl* target = models->getEntityDecl(name);
      if (!target) {
        // Reached only when the lookup fails, so a declared entity with a predefined name is
        // followed like any other.
        if (!ignoreUndeclared && !IsXmlPredefinedEntityName(name))
          throw EConvertError(u"Entity reference cannot be resolved.");
        continue;
      }
      visited.push_back(name);
      bool found = run(target, visited);
      visited.pop_back();
      if (found) return answers[decl] = true;
    }
    return answers[decl] = false;
  }
};

// What the expansions in the collection's document are measured against.
std::int64_t DocumentSize(const TdomASModelCollection* models) {
  const TdomDocument* document = models->ownerDocument();
  return document ? document->sourceSize : 0;
}

// Appends the replacement text of decl's pieces, nested references expanded.
void AppendReplacement(const TdomASModelCollection* models, const TdomASEntityDecl* decl, std::u16string& text,
                       int depth) {
  for (int i = 0; i < decl->pieces().length(); ++i) {
    TdomASEntityModel* piece = decl->piece(i);
    if (piece->pieceKind() != AS_ENTITYREF_PIECE) {
      text += piece->text();
    } else if (TdomASEntityDecl* target = models->getEntityDecl(piece->text())) {
      // Depth is 1 for the entity first asked for. At kMaxEntityDepth an entity may still hold
      // text, but a reference to a declared entity throws.
      if (depth >= kMaxEntityDepth) throw EInvalid_Access_Err(u"Circular or undefined entity reference found.");
      std::u16string inner;
      // Going through getReplacementText gives each nested entity the same checks and raises the
      // depth count. It clears its output first, so passing text instead of inner would wipe what
      // has been gathered so far.
      models->getReplacementText(piece->text(), inner);
      text += inner;
      (void)target;
    } else {
      // Undeclared predefined entities stand for their characters.
      text += XmlPredefinedEntityText(piece->text());
    }
    // Tested after each piece, at each level of nesting, so an oversized inner expansion throws
    // before it is copied outwards.
    if (static_cast<std::int64_t>(text.size()) > EntityExpansionAllowance(DocumentSize(models)))
      throw EInvalid_Access_Err(u"Circular or undefined entity reference found.");
  }
}

// Number of getReplacementText calls now nested on this thread. They recurse through
// AppendReplacement, and the method has no depth parameter to carry the count.
thread_local int replacementDepth = 0;

}  // namespace

// Returns whether checking may go on. The document's implementation decides if there is one;
// otherwise only a fatal severity stops the work.
bool TdomASModelCollection::reportError(int errorType, TdomASObject* relatedObject) const {
  TdomDocument* document = ownerDocument();
  TdomError error(static_cast<TdomErrorType>(errorType), -1, -1, -1, -1,
                  document ? document->sourceURI : std::u16string(), relatedObject, nullptr, nullptr,
                  relatedObject ? relatedObject->name() : std::u16string());
  if (document && document->domImplementation()) return document->domImplementation()->handleError(document, &error);
  return error.GetSeverity() != DOM_SEVERITY_FATAL_ERROR;
}

bool TdomASModelCollection::refersToXyz(const TdomASEntityDecl* decl, bool ignoreUndeclared, int selector,
                                        std::vector<std::u16string>& visited) const {
  if (selector > 4) throw ESyntax_Err(u"Syntax error in TdomASModelCollection.refersToXyz");
  if (!decl) throw ENot_Supported_Err(u"Not supported error.");
  // A new walk for each call, so answers never outlast a change to the declarations. visited
  // should already hold decl's own name, as RefersTo supplies it, or a cycle back to decl is
  // noticed one round later.
  ReferenceWalk walk{this, ignoreUndeclared, selector, {}, TEntityExpansionBudget(DocumentSize(this))};
  return walk.run(decl, visited);
}

namespace {
bool RefersTo(const TdomASModelCollection* models, const TdomASEntityDecl* decl, bool ignoreUndeclared,
              int selector) {
  // Tested here as well as in refersToXyz, because decl->name() is read before that call.
  if (!decl) throw ENot_Supported_Err(u"Not supported error.");
  std::vector<std::u16string> visited{decl->name()};
  return models->refersToXyz(decl, ignoreUndeclared, selector, visited);
}
}  // namespace

bool TdomASModelCollection::refersToCircularReference(const TdomASEntityDecl* decl, bool ignoreUndeclared) const {
  return RefersTo(this, decl, ignoreUndeclared, 0);
}
bool TdomASModelCollection::refersToExternalEntity(const TdomASEntityDecl* decl, bool ignoreUndeclared) const {
  return RefersTo(this, decl, ignoreUndeclared, 1);
}
bool TdomASModelCollection::refersToUnparsedEntity(const TdomASEntityDecl* decl, bool ignoreUndeclared) const {
  return RefersTo(this, decl, ignoreUndeclared, 2);
}
bool TdomASModelCollection::refersToMalformedEntity(const TdomASEntityDecl* decl, bool ignoreUndeclared) const {
  return RefersTo(this, decl, ignoreUndeclared, 3);
}
bool TdomASModelCollection::refersToLtInReplacementText(const TdomASEntityDecl* decl, bool ignoreUndeclared) const {
  return RefersTo(this, decl, ignoreUndeclared, 4);
}

void TdomASModelCollection::getReplacementText(const std::u16string& name, std::u16string& text) const {
  text.clear();
  TdomASEntityDecl* decl = getEntityDecl(name);
  if (!decl) throw ENot_Found_Err(u"Entity declaration not found.");
  bool circular;
  try {
    // With ignoreUndeclared false, an undeclared entity that is not predefined throws
    // EConvertError. It is caught below and ends in the same EInvalid_Access_Err as a cycle.
    circular = refersToCircularReference(decl, false);
  } catch (const EConvertError&) {
    circular = true;
  }
  if (circular) throw EInvalid_Access_Err(u"Circular or undefined entity reference found.");
  if (!decl->isParsed()) throw EInvalid_Access_Err(u"Unparsed entity.");
  if (decl->isExternal()) throw EInvalid_Access_Err(u"External entity.");
  if (decl->entityState() == AS_UNRESOLVED && !decl->resolveEntity())
    throw EInvalid_Access_Err(u"Unresolvable entity.");
  if (decl->entityState() == AS_MALFORMED) throw EInvalid_Access_Err(u"Unusable entity.");
  // The destructor lowers the count even when the expansion throws. Otherwise each failure would
  // leave the thread's depth raised, and later calls would reach the limit too early.
  struct Depth {
    Depth() { ++replacementDepth; }
    ~Depth() { --replacementDepth; }
  } depth;
  AppendReplacement(this, decl, text, replacementDepth);
}

// Builds the result in out and hands it over only at the end, so value stays empty whenever
// errorType is set. The first error ends the loop.
void TdomASModelCollection::normalizeAttrDefault(const TdomASAttributeDecl* decl, int& errorType,
                                                 std::u16string& value) const {
  errorType = ET_NONE;
  value.clear();
  const std::u16string& text = decl->defaultValue;
  std::u16string out;
  for (std::size_t i = 0; i < text.size() && errorType == ET_NONE;) {
    char16_t u = text[i];
    if (u != u'&') {
      // Tabs and line ends written directly become blanks; a character given by a character
      // reference is appended below without this change.
      out += (u == u'\t' || u == u'\n' || u == u'\r') ? u' ' : u;
      ++i;
      continue;
    }
    std::size_t end = text.find(u';', i);
    if (end == std::u16string::npos) {
      errorType = ET_INVALID_ATTRIBUTE_DECL;
      break;
    }
    // In "x&lt;y" i is 1 and end is 4, so reference is "&lt;", i moves on to 5, and name below is
    // "lt".
    std::u16string reference = text.substr(i, end - i + 1);
    i = end + 1;
    if (IsXmlCharRef(reference)) {
      out += XmlCharRefToStr(reference);
      continue;
    }
    if (!IsXmlEntityRef(reference)) {
      errorType = ET_INVALID_ATTRIBUTE_DECL;
      continue;
    }
    std::u16string name = reference.substr(1, reference.size() - 2);
    TdomASEntityDecl* entity = getEntityDecl(name);
    if (!entity) {
      // The predefined entities stand for their characters.
      std::u16string character = XmlPredefinedEntityText(name);
      if (character.empty()) errorType = ET_INVALID_ATTRIBUTE_DECL;
      out += character;
    } else if (entity->isExternal()) {
      errorType = ET_ATTRIBUTE_VALUE_REFERS_TO_EXTERNAL_ENTITY;
    } else if (entity->entityState() == AS_MALFORMED) {
      errorType = ET_NO_PROPER_MARKUP_REFERENCED;
    } else if (entity->literalValue().find(u'<') != std::u16string::npos) {
      errorType = ET_LT_IN_ATTRIBUTE_VALUE;
    } else {
      out += entity->literalValue();
    }
  }
  if (errorType == ET_NONE) value = out;
}

// Runs three passes over the attached models: mixed content, notations of unparsed entities, then
// attributes. An error makes the result false even if the handler lets the checks go on; a refusal
// ends them at once.
bool TdomASModelCollection::validateDeclarations() const {
  bool ok = true;
  auto report = [&](int type, TdomASObject* object) {
    ok = false;
    return reportError(type, object);
  };
  for (TdomASModel* model : models_.models()) {
    for (int e = 0; e < model->elementDecls().length(); ++e) {
      TdomASElementDecl* element = model->elementDecl(e);
      if (element->contentType() != AS_MIXED_CONTENTTYPE) continue;
      TdomASContentModel* cm = element->contentModel();
      if (!cm || cm->listOperator() != AS_CHOICE) {
        if (!report(ET_ELEMENT_WITH_MIXED_CONTENT_MISMATCH, element)) return false;
        continue;
      }
      // One set per element type, so a name may recur in another element's content but not within
      // this one.
      std::unordered_set<std::u16string> names;
      for (int i = 0; i < cm->subModels().length(); ++i) {
        TdomASContentModel* sub = cm->subModel(i);
        if (sub->listOperator() != AS_NAME) {
          if (!report(ET_ELEMENT_WITH_MIXED_CONTENT_MISMATCH, element)) return false;
        } else if (!names.insert(sub->name()).second) {
          if (!report(ET_DUPLICATE_NAME_IN_MIXED_CONTENT, sub)) return false;
        }
      }
    }
  }
  for (TdomASModel* model : models_.models())
    for (int i = 0; i < model->entityDecls().length(); ++i) {
      TdomASEntityDecl* entity = model->entityDecl(i);
      // The notation is looked up in the whole collection, so it may be declared in a different
      // model from the entity.
      if (!entity->isParsed() && !getNotationDecl(entity->notationName()))
        if (!report(ET_UNDECLARED_NOTATION_NAME, entity)) return false;
    }
  for (TdomASModel* model : models_.models())
    for (int e = 0; e < model->elementDecls().length(); ++e)
      if (!validateAttributes(model->elementDecl(e), ok)) return false;
  return ok;
}

// Returns false only when the handler asks to stop. Errors it lets pass reach the caller through
// ok, which is never set back to true here.
bool TdomASModelCollection::validateAttributes(const TdomASElementDecl* element, bool& ok) const {
  auto report = [&](int type, TdomASObject* object) {
    ok = false;
    return reportError(type, object);
  };
  bool seenId = false, seenNotation = false;
  for (int a = 0; a < element->attributeDecls().length(); ++a) {
    TdomASAttributeDecl* decl = element->attributeDecl(a);
    int type = decl->attrType;
    if (type == AS_NOTATION_DATATYPE) {
      std::unordered_set<std::u16string> tokens;
      for (const std::u16string& name : decl->enumeration) {
        // report runs only if the fault is there, and the method returns only if report then
        // refuses to go on. The tests below follow the same pattern.
        if (!getNotationDecl(name) && !report(ET_UNDECLARED_NOTATION_NAME, decl)) return false;
        if (!tokens.insert(name).second && !report(ET_DUPLICATE_NOTATION_TOKEN, decl)) return false;
      }
      // The first notation attribute just sets the flag; a second or later one on the same element
      // is reported. seenId works alike for ID attributes.
      if (seenNotation && !report(ET_DUPLICATE_NOTATION_ON_ELEMENT_TYPE, decl)) return false;
      seenNotation = true;
      if (element->contentType() == AS_EMPTY_CONTENTTYPE && !report(ET_NOTATION_ON_EMPTY_ELEMENT, decl)) return false;
      continue;
    }
    if (type == AS_ID_DATATYPE) {
      if (seenId && !report(ET_DUPLICATE_ID_ON_ELEMENT_TYPE, decl)) return false;
      seenId = true;
      if (decl->defaultType != AS_IMPLIED && decl->defaultType != AS_REQUIRED &&
          !report(ET_ID_NEITHER_IMPLIED_NOR_REQUIRED, decl))
        return false;
      continue;
    }
    if (type == AS_STRING_DATATYPE) continue;
    if (type == AS_NMTOKEN_DATATYPE && !decl->enumeration.empty()) {
      // An enumeration names each token once.
      std::unordered_set<std::u16string> tokens;
      for (const std::u16string& token : decl->enumeration)
        if (!tokens.insert(token).second && !report(ET_DUPLICATE_ENUMERATION_TOKEN, decl)) return false;
    }
    int errorType = ET_NONE;
    std::u16string value;
    normalizeAttrDefault(decl, errorType, value);
    if (errorType != ET_NONE) {
      if (!report(errorType, decl)) return false;
      continue;
    }
    value = NormalizeWhiteSpace(value);
    if (value.empty()) continue;
    bool fits = true;
    switch (type) {
      case AS_IDREF_DATATYPE:
      case AS_ENTITY_DATATYPE: fits = IsXmlName(value); break;
      case AS_IDREFS_DATATYPE:
      case AS_ENTITIES_DATATYPE: fits = IsXmlNames(value); break;
      case AS_NMTOKEN_DATATYPE:
        // With an enumeration of a and b, a default of "c" is a proper name token but still does
        // not fit, because it is not in the list.
        fits = IsXmlNmtoken(value) &&
               (decl->enumeration.empty() ||
                std::find(decl->enumeration.begin(), decl->enumeration.end(), value) != decl->enumeration.end());
        break;
      case AS_NMTOKENS_DATATYPE: fits = IsXmlNmtokens(value); break;
      default: break;
    }
    if (!fits && !report(ET_ATTRIBUTE_DEFAULT_TYPE_MISMATCH, decl)) return false;
  }
  return true;
}

}  // namespace xml
