/*
 * Turns DTD events into declarations in the model set by SetASModel, then passes them to the next
 * handler. A subset runs from StartExtDtd or StartIntDtd, which call startSubset, to the matching
 * End method; events outside that span make requireActive throw. An attribute list is a smaller
 * span inside it, held in attListOpen_ and currentAttList_, and element and entity declarations
 * are refused while one is open. Without a model, events are checked only for an active subset and
 * forwarded. Parameter entities are kept in the builder rather than the model, and
 * ResolveParameterEntity answers from them.
 */
#include "xml/parser/XmlASBuilder.h"

#include "xml/XmlLimits.h"
#include "xml/dom/DomExceptions.h"
#include "xml/parser/XmlCustomReader.h"
#include "xml/text/CharRules.h"
#include "xml/text/WideText.h"

namespace xml {

namespace {

// The -1 for no indicator lets parseParticle tell an absent indicator, which it turns into
// AS_ONCE, from one it must step over.
int OccurrenceOf(char16_t indicator) {
  switch (indicator) {
    case u'?': return AS_OPTIONAL;
    case u'*': return AS_ZERO_OR_MORE;
    case u'+': return AS_ONE_OR_MORE;
    default: return -1;
  }
}

// Splits a group's inside at its top-level separators; false for unbalanced brackets, an
// empty item, or "," and "|" at one level.
bool SplitGroup(const std::u16string& inside, std::vector<std::u16string>& items, char16_t& separator) {
  separator = 0;
  // Depth counts open brackets, so a separator in a nested group stays part of its item: "a,(b|c)"
  // gives the items "a" and "(b|c)" with "," as the separator.
  int depth = 0;
  std::size_t start = 0;
  // The extra turn at i == size closes the last item, which has no separator after it. It also
  // makes "" and "a|" fail, since both end in an empty item.
  for (std::size_t i = 0; i <= inside.size(); ++i) {
    char16_t u = i < inside.size() ? inside[i] : u'\0';
    if (u == u'(') ++depth;
    else if (u == u')' && --depth < 0) return false;
    if (depth > 0 || (u != u',' && u != u'|' && i < inside.size())) continue;
    if (u == u',' || u == u'|') {
      if (separator && separator != u) return false;
      separator = u;
    }
    std::u16string item = TrimWhiteSpace(inside.substr(start, i - start));
    if (item.empty()) return false;
    items.push_back(item);
    start = i + 1;
  }
  // With a bracket still open the extra turn skips its item, so this test is what refuses "(a".
  return depth == 0;
}

}  // namespace

// currentAttList_ points into the current model, so the model may change only between subsets.
void TXmlASBuilder::SetASModel(TdomASModel* model) {
  if (active_) throw EParserException(u"TXmlASBuilder -- Content Model is active.");
  model_ = model;
}

void TXmlASBuilder::requireActive() const {
  if (!active_) throw EParserException(u"Internal Parser Exception");
}

// Either throws or returns true, which is why the Start methods ignore its result. A second start
// with no End or Reset in between throws.
bool TXmlASBuilder::startSubset(TXmlCustomReader* reader) {
  if (active_) throw EParserException(u"Internal Parser Exception");
  if (!reader) throw EParserException(u"Internal Parser Exception: Sender not specified");
  // ParameterEntityDeclaration hands this implementation to the entities it creates, so a reader
  // without one is refused before any event is taken.
  if (!reader->DOMImpl()) throw EParserException(u"Internal Parser Exception: sender.DOMImpl not specified");
  currentAttList_ = nullptr;
  attListOpen_ = false;
  active_ = true;
  return true;
}

bool TXmlASBuilder::StartExtDtd(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& pubId,
                                const std::u16string& version, const std::u16string& encDl) {
  return Dispatch(OnStartExtDtd, reader, locator, [&](const auto&... v) {
    // The builder becomes active before the next handler hears of the subset; if startSubset
    // throws, that handler is not called.
    startSubset(reader);
    return NextHandler() ? NextHandler()->StartExtDtd(reader, locator, v...) : true;
  }, pubId, version, encDl);
}

bool TXmlASBuilder::StartIntDtd(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnStartIntDtd, reader, locator, [&]() {
    startSubset(reader);
    return NextHandler() ? NextHandler()->StartIntDtd(reader, locator) : true;
  });
}

bool TXmlASBuilder::EndExtDtd(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndExtDtd, reader, locator, [&]() {
    requireActive();
    // A list still open here never got its EndAttListDeclaration. SendErrorNotification is called
    // only in that case, and its result says whether parsing goes on.
    bool go = !attListOpen_ || SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, u"", locator);
    // The state is cleared before go is tested, so the builder can take another subset even when
    // this one is stopped.
    active_ = attListOpen_ = false;
    currentAttList_ = nullptr;
    if (!go) return false;
    return NextHandler() ? NextHandler()->EndExtDtd(reader, locator) : true;
  });
}

bool TXmlASBuilder::EndIntDtd(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndIntDtd, reader, locator, [&]() {
    requireActive();
    // The same order as in EndExtDtd: report an open list, clear the state, then stop or forward.
    bool go = !attListOpen_ || SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, u"", locator);
    active_ = attListOpen_ = false;
    currentAttList_ = nullptr;
    if (!go) return false;
    return NextHandler() ? NextHandler()->EndIntDtd(reader, locator) : true;
  });
}

// A refused declaration returns the result of SendErrorNotification at once, so the next handler
// does not hear of it even when parsing goes on. A duplicate that is let through is still
// forwarded. The attribute, entity and notation methods follow the same pattern.
bool TXmlASBuilder::ElementTypeDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                           const std::u16string& name, const std::u16string& data) {
  return Dispatch(OnElementTypeDeclaration, reader, locator, [&](const std::u16string& n, const std::u16string& d) {
    requireActive();
    if (model_) {
      if (attListOpen_) return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, n, locator);
      if (!IsXmlName(n)) return SendErrorNotification(reader, ET_INVALID_ELEMENT_DECL, n, locator);
      std::u16string spec = TrimWhiteSpace(d);
      // The exact keywords are tried first. After that "#PCDATA" anywhere selects mixed content,
      // and ParseMixedContent judges its place: "(a|#PCDATA)*" is classed as mixed and then
      // refused because #PCDATA is not the first item.
      int type = spec == u"EMPTY"                              ? AS_EMPTY_CONTENTTYPE
                 : spec == u"ANY"                              ? AS_ANY_CONTENTTYPE
                 : spec.find(u"#PCDATA") != std::u16string::npos ? AS_MIXED_CONTENTTYPE
                                                               : AS_ELEMENT_CONTENTTYPE;
      TdomASElementDecl* decl = nullptr;
      // The content of a repeated declaration is not parsed, so a malformed repeat is reported
      // only as a duplicate.
      if (!model_->addElementDecl(n, type, decl)) {
        if (!SendErrorNotification(reader, ET_DOUBLE_ELEMENT_TYPE_DECL, n, locator)) return false;
      } else {
        // EMPTY and ANY have no content model to build and pass as they are.
        bool ok = type == AS_MIXED_CONTENTTYPE   ? ParseMixedContent(decl, spec)
                  : type == AS_ELEMENT_CONTENTTYPE ? ParseElementContent(decl, spec)
                                                   : true;
        // A malformed content model is reported where it stands.
        if (!ok) return SendErrorNotification(reader, ET_INVALID_ELEMENT_DECL, n + u" " + spec, locator);
      }
    }
    return NextHandler() ? NextHandler()->ElementTypeDeclaration(reader, locator, n, d) : true;
  }, name, data);
}

// "(#PCDATA|em|b)*" loses its star and brackets, splits into three items and becomes a
// zero-or-more choice of em and b. "(#PCDATA)" gives a choice without sub-models.
bool TXmlASBuilder::ParseMixedContent(TdomASElementDecl* decl, const std::u16string& text) {
  std::u16string spec = TrimWhiteSpace(text);
  bool starred = !spec.empty() && spec.back() == u'*';
  if (starred) spec.pop_back();
  // The length is tested first because front and back need a non-empty string, and a lone "*"
  // leaves none.
  if (spec.size() < 2 || spec.front() != u'(' || spec.back() != u')') return false;
  std::vector<std::u16string> items;
  char16_t separator = 0;
  if (!SplitGroup(spec.substr(1, spec.size() - 2), items, separator) || separator == u',') return false;
  // SplitGroup succeeds only with at least one item, so front is valid. Names beside #PCDATA need
  // the star: "(#PCDATA|em)" is refused, while "(#PCDATA)" passes without it.
  if (items.front() != u"#PCDATA" || (items.size() > 1 && !starred)) return false;
  TdomASContentModel* choice = decl->createContentModel(AS_CHOICE, u"");
  choice->occurrence = AS_ZERO_OR_MORE;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (!IsXmlName(items[i])) return false;
    choice->appendsubModel(decl->createContentModel(AS_NAME, items[i]));
  }
  // Attached only after every name has passed, so a malformed list never becomes the content model
  // of decl.
  decl->setContentModel(choice);
  return true;
}

// Recursive descent in which all levels share at, each call resuming where the last one stopped.
// For "(a,(b|c)*)?" the group at depth 0 reads a at depth 1, then the inner group at depth 1 with
// b and c at depth 2. The result is an optional sequence of a and a zero-or-more choice.
TdomASContentModel* TXmlASBuilder::parseParticle(TdomASElementDecl* decl, std::u16string_view text,
                                                 std::size_t& at, int depth) {
  // Groups nest no deeper than the element limit: refused where the limit is reached, so
  // the work stays linear in the declaration.
  if (depth > kMaxNestingDepth) return nullptr;
  auto skipSpace = [&] {
    while (at < text.size() && IsXmlWhiteSpace(text[at])) ++at;
  };
  skipSpace();
  TdomASContentModel* cm = nullptr;
  if (at < text.size() && text[at] == u'(') {
    ++at;
    char16_t separator = 0;
    std::vector<TdomASContentModel*> items;
    for (;;) {
      // A null from any level ends the whole parse. "()" fails this way, since the inner call
      // finds an empty name.
      TdomASContentModel* sub = parseParticle(decl, text, at, depth + 1);
      if (!sub) return nullptr;
      items.push_back(sub);
      skipSpace();
      // The text ran out before the closing bracket; the test must precede the read on the next
      // line.
      if (at >= text.size()) return nullptr;
      char16_t u = text[at++];
      if (u == u')') break;
      // "," and "|" at one level are refused.
      if ((u != u',' && u != u'|') || (separator && separator != u)) return nullptr;
      separator = u;
    }
    // A group of one item has no separator and becomes a sequence, so "(a)" is a sequence holding
    // a.
    cm = decl->createContentModel(separator == u'|' ? AS_CHOICE : AS_SEQUENCE, u"");
    for (TdomASContentModel* sub : items) cm->appendsubModel(sub);
  } else {
    // A name runs up to white space, a bracket, a separator or an indicator. If nothing is read,
    // the name is empty and fails IsXmlName.
    std::size_t start = at;
    while (at < text.size() && !IsXmlWhiteSpace(text[at]) && std::u16string_view(u"(),|?*+").find(text[at]) ==
                                                                      std::u16string_view::npos)
      ++at;
    std::u16string name(text.substr(start, at - start));
    // Depth 0 is the whole specification, which must be a group: "(a)" is accepted, a bare "a" is
    // not.
    if (!IsXmlName(name) || depth == 0) return nullptr;
    cm = decl->createContentModel(AS_NAME, name);
  }
  // An occurrence indicator may follow after white space.
  std::size_t before = at;
  skipSpace();
  // Without an indicator, at goes back to the end of the particle, so the white space after it is
  // left for the caller.
  int occurrence = at < text.size() ? OccurrenceOf(text[at]) : -1;
  if (occurrence >= 0) ++at;
  else at = before;
  cm->occurrence = occurrence >= 0 ? occurrence : AS_ONCE;
  return cm;
}

bool TXmlASBuilder::ParseElementContent(TdomASElementDecl* decl, const std::u16string& text) {
  std::size_t at = 0;
  TdomASContentModel* cm = parseParticle(decl, text, at, 0);
  if (!cm) return false;
  while (at < text.size() && IsXmlWhiteSpace(text[at])) ++at;
  // The particle must use up the text: in "(a)b" it ends at position 3 of 4, so the specification
  // is refused.
  if (at != text.size()) return false;
  decl->setContentModel(cm);
  return true;
}

// "(yes|no)" gives the tokens yes and no; a single token needs no separator. tokens is emptied
// first and filled only on success, so a failed call leaves it empty.
bool TXmlASBuilder::ParseEnumeration(const std::u16string& bracket, std::vector<std::u16string>& tokens) {
  tokens.clear();
  std::u16string list = TrimWhiteSpace(bracket);
  if (list.size() < 2 || list.front() != u'(' || list.back() != u')') return false;
  std::vector<std::u16string> items;
  char16_t separator = 0;
  if (!SplitGroup(list.substr(1, list.size() - 2), items, separator) || separator == u',') return false;
  // SplitGroup keeps nested brackets inside an item, so "(a|(b))" fails here on "(b)".
  for (const std::u16string& token : items)
    if (!IsXmlNmtoken(token)) return false;
  tokens = std::move(items);
  return true;
}

bool TXmlASBuilder::StartAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                            const std::u16string& elementType) {
  return Dispatch(OnStartAttListDeclaration, reader, locator, [&](const std::u16string& e) {
    requireActive();
    if (model_) {
      // Lists do not nest: a second start before EndAttListDeclaration is an error, and the first
      // list stays open.
      if (attListOpen_ || !IsXmlName(e)) return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, e, locator);
      // A later list for the same element finds the same declaration, so its attributes join the
      // earlier ones.
      TdomASElementDecl* decl = model_->getElementDecl(e);
      // An attribute list before its element's declaration makes a placeholder.
      if (!decl) model_->addElementDecl(e, AS_UNKNOWN_CONTENTTYPE, decl);
      currentAttList_ = decl;
      attListOpen_ = true;
    }
    return NextHandler() ? NextHandler()->StartAttListDeclaration(reader, locator, e) : true;
  }, elementType);
}

bool TXmlASBuilder::AttributeDefinition(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                        const std::u16string& attType, const std::u16string& bracket,
                                        const std::u16string& defaultDecl, const std::u16string& attValue) {
  return Dispatch(OnAttributeDefinition, reader, locator,
                  [&](const std::u16string& n, const std::u16string& type, const std::u16string& list,
                      const std::u16string& keyword, const std::u16string& value) {
    requireActive();
    if (model_) {
      if (!attListOpen_ || !currentAttList_)
        return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, n, locator);
      // Tested before the attribute is added, so nothing has to be undone.
      if (value.find(u'<') != std::u16string::npos)
        return SendErrorNotification(reader, ET_LT_IN_ATTRIBUTE_VALUE, n, locator);
      TdomASAttributeDecl* decl = nullptr;
      bool added = false;
      // Unlike element names, n is not tested with IsXmlName here; an exception from the model is
      // reported as an invalid declaration.
      try {
        added = currentAttList_->addAttributeDecl(n, decl);
      } catch (const XmlException&) {
        return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, n, locator);
      }
      if (!added) {
        if (!SendErrorNotification(reader, ET_DOUBLE_ATTDEF, n, locator)) return false;
      } else {
        try {
          static const std::pair<const char16_t*, int> kTypes[] = {
              {u"CDATA", AS_STRING_DATATYPE}, {u"ID", AS_ID_DATATYPE},         {u"IDREF", AS_IDREF_DATATYPE},
              {u"IDREFS", AS_IDREFS_DATATYPE}, {u"ENTITY", AS_ENTITY_DATATYPE}, {u"ENTITIES", AS_ENTITIES_DATATYPE},
              {u"NMTOKEN", AS_NMTOKEN_DATATYPE}, {u"NMTOKENS", AS_NMTOKENS_DATATYPE},
              {u"NOTATION", AS_NOTATION_DATATYPE}};
          int attrType = -1;
          // A list without a type keyword, such as "(a|b)", is an enumeration and is stored as
          // NMTOKEN with the tokens a and b.
          if (type.empty() && !list.empty()) attrType = AS_NMTOKEN_DATATYPE;
          for (const auto& [keywordText, code] : kTypes)
            if (type == keywordText) attrType = code;
          // Three cases are refused: an unknown or missing type, NOTATION without a list, and any
          // other keyword with one, such as CDATA with "(a)".
          if (attrType < 0 || (attrType == AS_NOTATION_DATATYPE && list.empty()) ||
              (!type.empty() && attrType != AS_NOTATION_DATATYPE && !list.empty()))
            throw EConvertError(FormatWide(u"%S is not a valid attribute type.", {type}));
          // An empty keyword means a plain default value; any other unlisted text gives -1 and is
          // refused.
          int defaultType = keyword == u"#REQUIRED" ? AS_REQUIRED
                            : keyword == u"#IMPLIED" ? AS_IMPLIED
                            : keyword == u"#FIXED"   ? AS_FIXED
                            : keyword.empty()        ? AS_DEFAULT
                                                     : -1;
          if (defaultType < 0) throw EConvertError(u"Invalid default declaration.");
          if (!list.empty() && !ParseEnumeration(list, decl->enumeration))
            throw EConvertError(u"Invalid enumeration.");
          decl->attrType = attrType;
          decl->defaultType = defaultType;
          // With #REQUIRED or #IMPLIED any value passed in is not stored.
          if (defaultType == AS_DEFAULT || defaultType == AS_FIXED) decl->defaultValue = value;
        } catch (const XmlException&) {
          // The attribute was added before its type, default and list were checked, so a failure
          // must take it out again or a half-filled declaration would stay in the model.
          currentAttList_->removeAttributeDecl(n);
          return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, n, locator);
        }
      }
    }
    return NextHandler() ? NextHandler()->AttributeDefinition(reader, locator, n, type, list, keyword, value) : true;
  }, name, attType, bracket, defaultDecl, attValue);
}

bool TXmlASBuilder::EndAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndAttListDeclaration, reader, locator, [&]() {
    requireActive();
    if (model_) {
      // attListOpen_ is set only when there is a model, so this test belongs inside the model
      // branch; without one, every end would look unmatched.
      if (!attListOpen_) return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, u"", locator);
      attListOpen_ = false;
      currentAttList_ = nullptr;
    }
    return NextHandler() ? NextHandler()->EndAttListDeclaration(reader, locator) : true;
  });
}

bool TXmlASBuilder::EntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                      const std::u16string& entityValue, const std::u16string& pubId,
                                      const std::u16string& sysId, const std::u16string& notaName) {
  return Dispatch(OnEntityDeclaration, reader, locator,
                  [&](const std::u16string& n, const std::u16string& value, const std::u16string& p,
                      const std::u16string& s, const std::u16string& notation) {
    requireActive();
    if (model_) {
      if (attListOpen_) return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, n, locator);
      TdomASEntityDecl* decl = nullptr;
      bool added = false;
      try {
        // Character references count as written; entity references stay. A literal is
        // checked once declared, its errors placed where it stands.
        added = model_->addEntityDecl(n, u"", p, s, notation, decl);
        // Only an internal entity has a literal to set. Without a locator the model's location
        // serves as its address, and without a reader the text start takes its default.
        if (added && !decl->isExternal())
          decl->setValue(XmlResolveCharRefs(value), locator ? locator->uri() : model_->location,
                         reader ? reader->EntityLiteralStart() : TTextStart{});
      } catch (const XmlException&) {
        return SendErrorNotification(reader, ET_INVALID_ENTITY_DECL, n, locator);
      }
      if (!added) {
        if (!SendErrorNotification(reader, ET_DOUBLE_ENTITY_DECL, n, locator)) return false;
      } else if (decl->entityState() == AS_MALFORMED) {
        if (!SendErrorNotification(reader, ET_UNUSABLE_ENTITY_DECL, n, locator)) return false;
      }
    }
    return NextHandler() ? NextHandler()->EntityDeclaration(reader, locator, n, value, p, s, notation) : true;
  }, name, entityValue, pubId, sysId, notaName);
}

bool TXmlASBuilder::ParameterEntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                               const std::u16string& name, const std::u16string& entityValue,
                                               const std::u16string& pubId, const std::u16string& sysId) {
  return Dispatch(OnParameterEntityDeclaration, reader, locator,
                  [&](const std::u16string& n, const std::u16string& value, const std::u16string& p,
                      const std::u16string& s) {
    requireActive();
    if (model_) {
      // The first declaration stays in force: a repeat is reported and never replaces the stored
      // entity. This also covers entities kept from an earlier subset.
      if (parameterEntities_.count(n)) {
        if (!SendErrorNotification(reader, ET_DOUBLE_PARAMETER_ENTITY_DECL, n, locator)) return false;
      } else {
        try {
          TDomImplementation* implementation = reader ? reader->DOMImpl() : nullptr;
          // The base address is passed along with the identifiers of an external entity; an
          // internal one does not use it.
          std::u16string base = locator ? locator->uri() : model_->location;
          // Either identifier makes the entity external. The right side of the assignment is
          // evaluated before operator[] adds the key, so an exception leaves no empty entry for
          // ResolveParameterEntity to dereference.
          parameterEntities_[n] =
              p.empty() && s.empty()
                  ? std::make_unique<TdomParameterEntityInfoObject>(implementation, XmlResolveCharRefs(value), n)
                  : std::make_unique<TdomParameterEntityInfoObject>(implementation, s, p, base, n);
        } catch (const XmlException&) {
          return SendErrorNotification(reader, ET_INVALID_ENTITY_DECL, n, locator);
        }
      }
    }
    return NextHandler() ? NextHandler()->ParameterEntityDeclaration(reader, locator, n, value, p, s) : true;
  }, name, entityValue, pubId, sysId);
}

bool TXmlASBuilder::NotationDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                        const std::u16string& pubId, const std::u16string& sysId) {
  return Dispatch(OnNotationDeclaration, reader, locator,
                  [&](const std::u16string& n, const std::u16string& p, const std::u16string& s) {
    requireActive();
    if (model_) {
      TdomASNotationDecl* decl = nullptr;
      bool added = false;
      try {
        added = model_->addNotationDecl(n, p, s, decl);
      } catch (const XmlException&) {
        return SendErrorNotification(reader, ET_INVALID_NOTATION_DECL, n, locator);
      }
      // A new notation skips the report; a duplicate goes on to the next handler only if the error
      // is let through.
      if (!added && !SendErrorNotification(reader, ET_DUPLICATE_NOTATION_DECL, n, locator)) return false;
    }
    return NextHandler() ? NextHandler()->NotationDeclaration(reader, locator, n, p, s) : true;
  }, name, pubId, sysId);
}

// Comments leave no trace in the model, but they still require an active subset.
bool TXmlASBuilder::DtdComment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(OnDtdComment, reader, locator, [&](const std::u16string& d) {
    requireActive();
    return NextHandler() ? NextHandler()->DtdComment(reader, locator, d) : true;
  }, data);
}

bool TXmlASBuilder::DtdProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator,
                                             const std::u16string& targ, const std::u16string& data) {
  return Dispatch(OnDtdProcessingInstruction, reader, locator, [&](const std::u16string& t, const std::u16string& d) {
    requireActive();
    return NextHandler() ? NextHandler()->DtdProcessingInstruction(reader, locator, t, d) : true;
  }, targ, data);
}

// Works only inside a subset. Entities declared while no model was set were not recorded and count
// as not found.
bool TXmlASBuilder::ResolveParameterEntity(const std::u16string& name, std::u16string& replacement,
                                           TdomErrorType& errorType) {
  requireActive();
  replacement.clear();
  auto found = parameterEntities_.find(name);
  if (found == parameterEntities_.end()) {
    errorType = ET_PARAMETER_ENTITY_DECL_NOT_FOUND;
    return false;
  }
  try {
    // A declared entity whose text cannot be had gets a different error type from an undeclared
    // one, so the caller can tell the two apart.
    replacement = found->second->getParameterEntityValue();
  } catch (const XmlException&) {
    errorType = ET_UNRESOLVABLE_PARAMETER_ENTITY_REFERENCE;
    return false;
  }
  errorType = ET_NONE;
  return true;
}

// Needed after a parse that stopped before its End event, since startSubset would otherwise throw.
// The model and the parameter entities are kept; clearParameterEntities drops the latter.
void TXmlASBuilder::Reset() {
  active_ = false;
  attListOpen_ = false;
  currentAttList_ = nullptr;
  TXmlCustomContentHandler::Reset();
}

}  // namespace xml
