/*
 * Turns parse events into nodes below current_ and passes the events on down the handler chain.
 * The building methods hand Dispatch their event hook, the arguments and a lambda that does the
 * work; Forward then calls the next handler only if that work succeeded. StartElement moves
 * current_ down into the new element and EndElement moves it back up, with depth_ kept in step.
 * Without a reference node no nodes are made and the events only pass through, though prefix
 * bindings are still tracked. A tag's bindings must arrive before its StartElement, as the
 * namespace build looks them up there.
 */
#include "xml/parser/XmlDocBuilder.h"

#include "xml/XmlLimits.h"
#include "xml/dom/DomDocument.h"
#include "xml/dom/DomNodes.h"
#include "xml/parser/ParserCharRules.h"
#include "xml/parser/XmlCustomReader.h"
#include "xml/text/CharRules.h"
#include "xml/text/WideText.h"

namespace xml {

namespace {

// Counts the ancestors: a node without a parent gives 0, its child 1, and null gives 0 as well.
int DepthOf(TdomNode* node) {
  int depth = 0;
  for (TdomNode* n = node ? node->parentNode() : nullptr; n; n = n->parentNode()) ++depth;
  return depth;
}

}  // namespace

// The walk up the parents is done once here, so that StartElement and EndElement need only add or
// subtract one. Setting current_ in any other way would leave depth_ wrong and shift the nesting
// limit. Null turns building off.
void TXmlDocBuilder::SetReferenceNode(TdomNode* node) {
  current_ = node;
  depth_ = DepthOf(node);
}

// Needs a current_ that is not null; the callers test that first.
bool TXmlDocBuilder::AtDocumentLevel() const { return current_->nodeType() == ntDocument_Node; }

// Extends a text node that is already the last child instead of adding a second one beside it.
// With KeepEntityRefs off, the events PCDATA "a", EntityRef "amp" and PCDATA "b" thus give one
// node holding "a&b". Text that stood last in the reference node before the parse is extended in
// the same way.
bool TXmlDocBuilder::AppendText(TXmlCustomReader*, TdomLocator*, const std::u16string& text) {
  TdomNode* last = current_->lastChild();
  if (last && last->nodeType() == ntText_Node)
    static_cast<TdomText*>(last)->appendData(text);
  else
    current_->appendNewChild(current_->referenceDocument()->createTextNode(text));
  return true;
}

bool TXmlDocBuilder::PCDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnPCDATA, reader, locator,
      [&](const std::u16string& text) {
        bool ok = true;
        if (current_) {
          // Directly under the document, white space is dropped without a node and other text is
          // an error. If the error is let pass, the text still gets no node but goes on to the
          // next handler.
          if (!AtDocumentLevel())
            ok = AppendText(reader, locator, text);
          else if (!IsXmlS(text))
            ok = SendErrorNotification(reader, ET_NOT_IN_ROOT, text, locator);
        }
        return Forward(ok, [&] { return NextHandler()->PCDATA(reader, locator, text); });
      },
      data);
}

bool TXmlDocBuilder::CDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnCDATA, reader, locator,
      [&](const std::u16string& text) {
        bool ok = true;
        if (current_) {
          // A section that is not kept becomes ordinary text and joins the text before it. At
          // document level it is then reported even if it holds only white space, which PCDATA
          // would let through.
          if (KeepCDATASections)
            current_->appendNewChild(current_->referenceDocument()->createCDATASection(text));
          else if (AtDocumentLevel())
            ok = SendErrorNotification(reader, ET_NOT_IN_ROOT, text, locator);
          else
            ok = AppendText(reader, locator, text);
        }
        return Forward(ok, [&] { return NextHandler()->CDATA(reader, locator, text); });
      },
      data);
}

bool TXmlDocBuilder::Comment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnComment, reader, locator,
      [&](const std::u16string& text) {
        // KeepComments affects only the tree, as the next handler gets the event either way. A
        // comment left out no longer separates the text on its two sides, so AppendText joins both
        // parts in one node.
        if (current_ && KeepComments) current_->appendNewChild(current_->referenceDocument()->createComment(text));
        return Forward(true, [&] { return NextHandler()->Comment(reader, locator, text); });
      },
      data);
}

bool TXmlDocBuilder::ProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& targ,
                                           const std::u16string& data) {
  return Dispatch(
      OnProcessingInstruction, reader, locator,
      [&](const std::u16string& target, const std::u16string& text) {
        if (current_) current_->appendNewChild(current_->referenceDocument()->createProcessingInstruction(target, text));
        return Forward(true, [&] { return NextHandler()->ProcessingInstruction(reader, locator, target, text); });
      },
      targ, data);
}

bool TXmlDocBuilder::EntityRef(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) {
  return Dispatch(
      OnEntityRef, reader, locator,
      [&](const std::u16string& n) {
        bool ok = true;
        if (current_) {
          // The empty string stands for "make a reference node": it is set outright when
          // references are kept, and otherwise is what a name that is not predefined gives. Only a
          // predefined name with KeepEntityRefs off goes on to become text.
          std::u16string character = KeepEntityRefs ? std::u16string() : XmlPredefinedEntityText(n);
          if (character.empty()) {
            TdomEntityReference* reference = current_->referenceDocument()->createEntityReference(n);
            // The locator starts at the name, past the "&".
            if (locator)
              reference->setPlace(locator->uri(),
                                  TextAtReference(locator->startLineNumber(), locator->startColumnNumber() - 1));
            current_->appendNewChild(reference);
          } else if (AtDocumentLevel()) {
            // The report shows the reference as it was written, put together again from the name,
            // not the character it stands for.
            ok = SendErrorNotification(reader, ET_NOT_IN_ROOT, u"&" + n + u";", locator);
          } else {
            ok = AppendText(reader, locator, character);
          }
        }
        return Forward(ok, [&] { return NextHandler()->EntityRef(reader, locator, n); });
      },
      name);
}

bool TXmlDocBuilder::Doctype(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                             const std::u16string& pubId, const std::u16string& sysId, const std::u16string& data) {
  return Dispatch(
      OnDoctype, reader, locator,
      [&](const std::u16string& n, const std::u16string& p, const std::u16string& s, const std::u16string& d) {
        bool ok = true;
        if (current_ && KeepDocumentTypeDecl) {
          // Declared outside the try so that the catch can still reach a node that was created but
          // not attached.
          TdomNode* node = nullptr;
          try {
            auto* decl = current_->referenceDocument()->createDocumentTypeDecl(n, p, s, d);
            node = decl;
            // Asked for now, while the reader is still sending the declaration, because its answer
            // holds only during this event.
            if (reader) decl->setInternalSubsetStart(reader->InternalSubsetStart());
            current_->appendChild(node);
          } catch (const XmlException&) {
            // A node without a parent was not taken into the tree and is deleted here. It is null
            // if the creation itself threw, and a node that has its parent belongs to the tree and
            // must stay.
            if (node && !node->parentNode()) delete node;
            ok = SendErrorNotification(reader, ET_INVALID_DOCTYPE, n, locator);
          }
        }
        return Forward(ok, [&] { return NextHandler()->Doctype(reader, locator, n, p, s, d); });
      },
      name, pubId, sysId, data);
}

// Shared by the document and the fragment start. The bindings are cleared first, since a parse
// that stopped halfway may have left some that would give prefixes a meaning in this one. The
// declaration's values are stored only when current_ is the document itself, so a fragment parsed
// into an element leaves its document's version, encoding and URI alone.
bool TXmlDocBuilder::StartCommon(TdomLocator* locator, const std::u16string& version, const std::u16string& encDl,
                                 TdomStandalone sdDl) {
  ClearPrefixMappings();
  if (current_ && AtDocumentLevel()) {
    auto* document = static_cast<TdomDocument*>(current_);
    document->xmlVersion = version;
    document->xmlEncoding = encDl;
    document->standalone = sdDl;
    document->sourceURI = locator ? locator->uri() : std::u16string();
  }
  return true;
}

bool TXmlDocBuilder::StartDocument(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& version,
                                   const std::u16string& encDl, TdomStandalone sdDl) {
  return Dispatch(
      OnStartDocument, reader, locator,
      [&](const std::u16string& v, const std::u16string& e, TdomStandalone s) {
        return Forward(StartCommon(locator, v, e, s),
                       [&] { return NextHandler()->StartDocument(reader, locator, v, e, s); });
      },
      version, encDl, sdDl);
}

bool TXmlDocBuilder::StartDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator,
                                           const std::u16string& version, const std::u16string& encDl,
                                           TdomStandalone sdDl) {
  return Dispatch(
      OnStartDocumentFragment, reader, locator,
      [&](const std::u16string& v, const std::u16string& e, TdomStandalone s) {
        return Forward(StartCommon(locator, v, e, s),
                       [&] { return NextHandler()->StartDocumentFragment(reader, locator, v, e, s); });
      },
      version, encDl, sdDl);
}

bool TXmlDocBuilder::StartElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName,
                                  const TUtilsNameValueList& attributes) {
  return Dispatch(
      OnStartElement, reader, locator,
      [&](const std::u16string& name, const TUtilsNameValueList& list) {
        bool ok = true;
        if (current_) {
          // depth_ is the depth of current_, so the new element would stand one deeper. Counting
          // from a document at 0, an element at depth kMaxNestingDepth is the last one accepted,
          // and a child of it is refused.
          if (depth_ >= kMaxNestingDepth) {
            // The tree's walks rely on the limit: past it the parse ends whatever the
            // answer, as a handler that goes on would have the tree nest without end.
            SendErrorNotification(reader, ET_INVALID_ELEMENT_NAME,
                                  u"the document nests elements deeper than " + IntToWide(kMaxNestingDepth) + u" levels",
                                  locator);
            return false;
          }
          if (BuildNamespaceTree) {
            ok = StartElementNS(reader, locator, name, list);
          } else if (!parsing::IsName(name)) {
            // A refused name makes no element, so current_ and depth_ stay as they were.
            ok = SendErrorNotification(reader, ET_INVALID_ELEMENT_NAME, name, locator);
          } else {
            // The names are tested here, so the nodes need not test them again.
            TdomElement* element = current_->referenceDocument()->createElement(TdomCheckedName{name});
            current_->appendNewChild(element);
            // Moved before the attributes are read, so that after an attribute error that is let
            // pass the element is still open for its end tag.
            current_ = element;
            ++depth_;
            element->reserveAttributes(list.Count());
            // The element is new: a name not met before in this tag needs no look-up, and
            // one given twice sets the value again, as setAttribute does.
            seenNames_.Clear();
            // The reader's SplitTag marks its list distinct once its own duplicate test is done,
            // which spares the second test here. A list without the mark is checked name by name
            // through seenNames_.
            const bool distinct = list.NamesDistinct();
            for (int k = 0; k < list.Count(); ++k) {
              const std::u16string& attrName = list.Name(k);
              if (!parsing::IsName(attrName)) {
                ok = SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_NAME, attrName, locator);
                // The attributes after the bad name are not set, even if the answer is to go on.
                break;
              }
              // For a list with x="1" and then x="2", the first Insert succeeds and adds x; the
              // second fails, and setAttribute leaves one x with the value "2".
              if (distinct || seenNames_.Insert(attrName))
                element->addNewAttribute(TdomCheckedName{attrName}, list.Value(k));
              else
                element->setAttribute(attrName, list.Value(k));
            }
          }
        }
        return Forward(ok, [&] { return NextHandler()->StartElement(reader, locator, name, list); });
      },
      tagName, attributes);
}

// The last index kept for a prefix is its innermost binding. The empty prefix is looked up like
// any other and stands for the default namespace. On false uri is left untouched, and
// StartElementNS relies on that to keep it empty.
bool TXmlDocBuilder::MappedUri(const std::u16string& prefix, std::u16string& uri) const {
  auto found = mappingsOf_.find(prefix);
  if (found == mappingsOf_.end()) return false;
  uri = prefixMappings_.Value(found->second.back());
  return true;
}

bool TXmlDocBuilder::StartElementNS(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName,
                                    const TUtilsNameValueList& attributes) {
  std::u16string prefix, localName, uri;
  if (!XmlExtractPrefixAndLocalName(tagName, prefix, localName))
    return SendErrorNotification(reader, ET_INVALID_QUALIFIED_NAME, tagName, locator);
  // The look-up comes first because it also fills uri: a tag without a prefix takes the default
  // namespace if there is one and else an empty URI. Only a prefix that is written but not bound
  // is an error.
  if (!MappedUri(prefix, uri) && !prefix.empty())
    return SendErrorNotification(reader, ET_NAMESPACE_URI_NOT_FOUND, tagName, locator);
  TdomElement* element = current_->referenceDocument()->createElementNS(uri, tagName);
  current_->appendNewChild(element);
  current_ = element;
  ++depth_;
  bool ok = true;
  for (int k = 0; k < attributes.Count(); ++k) {
    const std::u16string& name = attributes.Name(k);
    std::u16string attrUri;
    // Tested before the split: the bare name has no prefix, so it would otherwise end up without a
    // namespace.
    if (name == u"xmlns") {
      attrUri = kXmlnsNamespace;
    } else if (!XmlExtractPrefixAndLocalName(name, prefix, localName)) {
      ok = SendErrorNotification(reader, ET_INVALID_QUALIFIED_NAME, name, locator);
      continue;
    } else if (prefix == u"xmlns") {
      attrUri = kXmlnsNamespace;
    } else if (prefix == u"xml") {
      // The prefix xml is bound by definition and needs no mapping. An attribute without a prefix
      // passes all the branches and keeps an empty URI, as the default namespace does not apply to
      // attributes.
      attrUri = kXmlNamespace;
    } else if (!prefix.empty() && !MappedUri(prefix, attrUri)) {
      ok = SendErrorNotification(reader, ET_NAMESPACE_URI_NOT_FOUND, name, locator);
      continue;
    }
    element->setAttributeNS(attrUri, name, attributes.Value(k));
  }
  return ok;
}

bool TXmlDocBuilder::EndElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName) {
  return Dispatch(
      OnEndElement, reader, locator,
      [&](const std::u16string& name) {
        bool ok = true;
        if (current_) {
          // The type is tested before the cast, as current_ may be the document. An end tag must
          // name the innermost open element: with a and b open, an end tag for a is reported, and
          // b stays current with depth_ unchanged.
          if (current_->nodeType() == ntElement_Node && static_cast<TdomElement*>(current_)->tagName() == name) {
            current_ = current_->parentNode();
            --depth_;
          } else {
            ok = SendErrorNotification(reader, ET_MISSING_START_TAG, name, locator);
          }
        }
        return Forward(ok, [&] { return NextHandler()->EndElement(reader, locator, name); });
      },
      tagName);
}

bool TXmlDocBuilder::StartPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& prefix,
                                        const std::u16string& uri) {
  return Dispatch(
      OnStartPrefixMapping, reader, locator,
      [&](const std::u16string& p, const std::u16string& u) {
        bool ok = true;
        // The prefix xmlns may be given only with its own namespace; any other must be empty or an
        // NCName. The URI arrives without its quotation marks, so both kinds are tried: one that
        // contains an apostrophe passes within double quotes, and one that contains both kinds
        // fails. A refused binding is not recorded.
        if (p == u"xmlns" ? u != kXmlnsNamespace : !(p.empty() || IsXmlNCName(p)))
          ok = SendErrorNotification(reader, ET_INVALID_PREFIX, p, locator);
        else if (!IsXmlAttValue(u"\"" + u + u"\"") && !IsXmlAttValue(u"'" + u + u"'"))
          ok = SendErrorNotification(reader, ET_INVALID_NAMESPACE_URI, u, locator);
        else
          mappingsOf_[p].push_back(prefixMappings_.Add(p, u));
        return Forward(ok, [&] { return NextHandler()->StartPrefixMapping(reader, locator, p, u); });
      },
      prefix, uri);
}

bool TXmlDocBuilder::EndPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& prefix) {
  return Dispatch(
      OnEndPrefixMapping, reader, locator,
      [&](const std::u16string& p) {
        bool ok = true;
        int last = prefixMappings_.Count() - 1;
        // Bindings must end in the reverse of the order in which they began, which is how the
        // reader sends them after an end tag.
        if (last < 0 || prefixMappings_.Name(last) != p)
          ok = SendErrorNotification(reader, ET_WRONG_PREFIX_MAPPING_NESTING, p, locator);
        else {
          // The list and the map shrink together, so that the stored indices stay valid. With p at
          // 0, q at 1 and p again at 2, ending p deletes entry 2 and leaves p bound to entry 0.
          prefixMappings_.Delete(last);
          auto found = mappingsOf_.find(p);
          found->second.pop_back();
          // An emptied entry must go, because MappedUri takes the last index of any entry it finds
          // without testing for one.
          if (found->second.empty()) mappingsOf_.erase(found);
        }
        return Forward(ok, [&] { return NextHandler()->EndPrefixMapping(reader, locator, p); });
      },
      prefix);
}

bool TXmlDocBuilder::SkippedEntity(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) {
  return TXmlCustomContentHandler::SkippedEntity(reader, locator, name);
}

bool TXmlDocBuilder::EndDocument(TXmlCustomReader* reader, TdomLocator* locator) {
  return TXmlCustomContentHandler::EndDocument(reader, locator);
}

bool TXmlDocBuilder::EndDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator) {
  return TXmlCustomContentHandler::EndDocumentFragment(reader, locator);
}

// Only the bindings are dropped. current_ and depth_ keep their values and the nodes built so far
// stay, so the next parse needs its own SetReferenceNode.
void TXmlDocBuilder::Reset() {
  ClearPrefixMappings();
  TXmlCustomContentHandler::Reset();
}

}  // namespace xml
