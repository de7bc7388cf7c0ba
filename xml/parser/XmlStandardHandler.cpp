/*
 * Passes parse events down a singly linked chain of handlers. Each event method gives Dispatch the
 * matching callback member, the reader and locator, a forwarding lambda and the event's values;
 * the lambda calls the same event on nextHandler_, or answers true when there is none.
 * ResolveParameterEntity and Reset do without Dispatch and go straight to the next handler.
 * nextHandler_ is the only state kept here: SetNextHandler links it and registers for the notice
 * on which componentFreed clears it.
 */
#include "xml/parser/XmlStandardHandler.h"

namespace xml {

// The next handler is not owned, so this one registers with it to hear when it is freed. The old
// registration is dropped before the pointer is overwritten, because afterwards nothing here would
// know whom to unregister from. Passing nullptr ends the chain at this handler.
void TXmlStandardHandler::SetNextHandler(TXmlCustomHandler* handler) {
  // Setting the handler already linked leaves its registration as it is.
  if (nextHandler_ == handler) return;
  if (nextHandler_) nextHandler_->removeFreeNotification(this);
  nextHandler_ = handler;
  if (nextHandler_) nextHandler_->addFreeNotification(this);
}

// The component going away need not be the next handler, hence the comparison. The base class is
// told in either case, so its own handling is not cut off.
void TXmlStandardHandler::componentFreed(TDomBaseComponent* component) {
  // Without this the next event would be forwarded through a pointer to a freed object. With it
  // this handler becomes the last of the chain.
  if (component == nextHandler_) nextHandler_ = nullptr;
  TXmlCustomHandler::componentFreed(component);
}

// The forwarder passes v..., the values Dispatch hands it, and not data from the enclosing method,
// so the rest of the chain sees what Dispatch gives out. The reader and locator are captured and
// go on as they came.
bool TXmlStandardHandler::CDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnCDATA, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->CDATA(reader, locator, v...) : true; }, data);
}

bool TXmlStandardHandler::Comment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnComment, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->Comment(reader, locator, v...) : true; }, data);
}

// All four values are strings, so the compiler would not notice two of them swapped: the order
// name, pubId, sysId, data has to match the parameters of the next handler's Doctype.
bool TXmlStandardHandler::Doctype(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                  const std::u16string& pubId, const std::u16string& sysId,
                                  const std::u16string& data) {
  return Dispatch(
      OnDoctype, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->Doctype(reader, locator, v...) : true; }, name, pubId,
      sysId, data);
}

// The event has no values, so the pack v is empty and the next handler is called with reader and
// locator alone.
bool TXmlStandardHandler::EndDocument(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndDocument, reader, locator,
                  [&](const auto&... v) { return nextHandler_ ? nextHandler_->EndDocument(reader, locator) : true; });
}

bool TXmlStandardHandler::EndDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndDocumentFragment, reader, locator, [&](const auto&... v) {
    return nextHandler_ ? nextHandler_->EndDocumentFragment(reader, locator) : true;
  });
}

// Carries the tag name only; a handler that needs the attributes at the end of an element has to
// keep them from StartElement.
bool TXmlStandardHandler::EndElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName) {
  return Dispatch(
      OnEndElement, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->EndElement(reader, locator, v...) : true; }, tagName);
}

// Gives the prefix without its URI, so a handler that needs the URI here must remember it from
// StartPrefixMapping.
bool TXmlStandardHandler::EndPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator,
                                           const std::u16string& prefix) {
  return Dispatch(
      OnEndPrefixMapping, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->EndPrefixMapping(reader, locator, v...) : true; },
      prefix);
}

bool TXmlStandardHandler::EntityRef(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) {
  return Dispatch(
      OnEntityRef, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->EntityRef(reader, locator, v...) : true; }, name);
}

bool TXmlStandardHandler::PCDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnPCDATA, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->PCDATA(reader, locator, v...) : true; }, data);
}

bool TXmlStandardHandler::ProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator,
                                                const std::u16string& targ, const std::u16string& data) {
  return Dispatch(
      OnProcessingInstruction, reader, locator,
      [&](const auto&... v) {
        return nextHandler_ ? nextHandler_->ProcessingInstruction(reader, locator, v...) : true;
      },
      targ, data);
}

bool TXmlStandardHandler::SkippedEntity(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) {
  return Dispatch(
      OnSkippedEntity, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->SkippedEntity(reader, locator, v...) : true; }, name);
}

// sdDl is not a string like the other two values; the generic lambda takes differing types in one
// pack, so it needs no special case.
bool TXmlStandardHandler::StartDocument(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& version,
                                        const std::u16string& encDl, TdomStandalone sdDl) {
  return Dispatch(
      OnStartDocument, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->StartDocument(reader, locator, v...) : true; },
      version, encDl, sdDl);
}

// Carries the same values as StartDocument but has its own callback, so one set on OnStartDocument
// is not run for a fragment.
bool TXmlStandardHandler::StartDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator,
                                                const std::u16string& version, const std::u16string& encDl,
                                                TdomStandalone sdDl) {
  return Dispatch(
      OnStartDocumentFragment, reader, locator,
      [&](const auto&... v) {
        return nextHandler_ ? nextHandler_->StartDocumentFragment(reader, locator, v...) : true;
      },
      version, encDl, sdDl);
}

// The attributes travel as one list inside the pack, so later handlers get the whole start of the
// element in a single event.
bool TXmlStandardHandler::StartElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName,
                                       const TUtilsNameValueList& attributes) {
  return Dispatch(
      OnStartElement, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->StartElement(reader, locator, v...) : true; },
      tagName, attributes);
}

bool TXmlStandardHandler::StartPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator,
                                             const std::u16string& prefix, const std::u16string& uri) {
  return Dispatch(
      OnStartPrefixMapping, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->StartPrefixMapping(reader, locator, v...) : true; },
      prefix, uri);
}

// Five strings in a row, where a value in the wrong place would still compile. The element type
// has no parameter of its own here; it comes with StartAttListDeclaration.
bool TXmlStandardHandler::AttributeDefinition(TXmlCustomReader* reader, TdomLocator* locator,
                                              const std::u16string& name, const std::u16string& attType,
                                              const std::u16string& bracket, const std::u16string& defaultDecl,
                                              const std::u16string& attValue) {
  return Dispatch(
      OnAttributeDefinition, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->AttributeDefinition(reader, locator, v...) : true; },
      name, attType, bracket, defaultDecl, attValue);
}

// Comments in a DTD have an event and a callback apart from Comment, so a handler can treat the
// two differently.
bool TXmlStandardHandler::DtdComment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnDtdComment, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->DtdComment(reader, locator, v...) : true; }, data);
}

bool TXmlStandardHandler::DtdProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator,
                                                   const std::u16string& targ, const std::u16string& data) {
  return Dispatch(
      OnDtdProcessingInstruction, reader, locator,
      [&](const auto&... v) {
        return nextHandler_ ? nextHandler_->DtdProcessingInstruction(reader, locator, v...) : true;
      },
      targ, data);
}

bool TXmlStandardHandler::ElementTypeDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                                 const std::u16string& name, const std::u16string& data) {
  return Dispatch(
      OnElementTypeDeclaration, reader, locator,
      [&](const auto&... v) {
        return nextHandler_ ? nextHandler_->ElementTypeDeclaration(reader, locator, v...) : true;
      },
      name, data);
}

// Has no values; a handler that needs the element type at this point must have kept it from
// StartAttListDeclaration.
bool TXmlStandardHandler::EndAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndAttListDeclaration, reader, locator, [&](const auto&... v) {
    return nextHandler_ ? nextHandler_->EndAttListDeclaration(reader, locator) : true;
  });
}

bool TXmlStandardHandler::EndExtDtd(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndExtDtd, reader, locator,
                  [&](const auto&... v) { return nextHandler_ ? nextHandler_->EndExtDtd(reader, locator) : true; });
}

bool TXmlStandardHandler::EndIntDtd(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndIntDtd, reader, locator,
                  [&](const auto&... v) { return nextHandler_ ? nextHandler_->EndIntDtd(reader, locator) : true; });
}

// Parameter entities do not come this way but through ParameterEntityDeclaration, which has no
// notaName.
bool TXmlStandardHandler::EntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                            const std::u16string& entityValue, const std::u16string& pubId,
                                            const std::u16string& sysId, const std::u16string& notaName) {
  return Dispatch(
      OnEntityDeclaration, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->EntityDeclaration(reader, locator, v...) : true; },
      name, entityValue, pubId, sysId, notaName);
}

bool TXmlStandardHandler::NotationDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                              const std::u16string& name, const std::u16string& pubId,
                                              const std::u16string& sysId) {
  return Dispatch(
      OnNotationDeclaration, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->NotationDeclaration(reader, locator, v...) : true; },
      name, pubId, sysId);
}

bool TXmlStandardHandler::ParameterEntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                                     const std::u16string& name, const std::u16string& entityValue,
                                                     const std::u16string& pubId, const std::u16string& sysId) {
  return Dispatch(
      OnParameterEntityDeclaration, reader, locator,
      [&](const auto&... v) {
        return nextHandler_ ? nextHandler_->ParameterEntityDeclaration(reader, locator, v...) : true;
      },
      name, entityValue, pubId, sysId);
}

// Tells of a reference by name, without its text. The DTD reader sends it for references it leaves
// unresolved; to replace one it asks the chain for the text.
bool TXmlStandardHandler::ParameterEntityRef(TXmlCustomReader* reader, TdomLocator* locator,
                                             const std::u16string& name) {
  return Dispatch(
      OnParameterEntityRef, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->ParameterEntityRef(reader, locator, v...) : true; },
      name);
}

bool TXmlStandardHandler::StartAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                                  const std::u16string& elementType) {
  return Dispatch(
      OnStartAttListDeclaration, reader, locator,
      [&](const auto&... v) {
        return nextHandler_ ? nextHandler_->StartAttListDeclaration(reader, locator, v...) : true;
      },
      elementType);
}

// Unlike StartIntDtd, which has no values, this carries the public id, version and encoding of the
// external subset.
bool TXmlStandardHandler::StartExtDtd(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& pubId,
                                      const std::u16string& version, const std::u16string& encDl) {
  return Dispatch(
      OnStartExtDtd, reader, locator,
      [&](const auto&... v) { return nextHandler_ ? nextHandler_->StartExtDtd(reader, locator, v...) : true; }, pubId,
      version, encDl);
}

bool TXmlStandardHandler::StartIntDtd(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnStartIntDtd, reader, locator,
                  [&](const auto&... v) { return nextHandler_ ? nextHandler_->StartIntDtd(reader, locator) : true; });
}

// A question, not an event: no callback runs and neither reader nor locator is passed. With three
// handlers of this class in a row, the first asks the second, the second asks the third, and the
// third, having no next one, fills both outputs itself.
bool TXmlStandardHandler::ResolveParameterEntity(const std::u16string& name, std::u16string& replacement,
                                                 TdomErrorType& errorType) {
  if (nextHandler_) return nextHandler_->ResolveParameterEntity(name, replacement, errorType);
  // Cleared so that text left in the caller's string from an earlier lookup is not taken for a
  // replacement.
  replacement.clear();
  errorType = ET_UNRESOLVABLE_PARAMETER_ENTITY_REFERENCE;
  // Answers true although nothing was found: the failure is told through errorType, so a caller
  // has to look there and not at the answer alone.
  return true;
}

// Each handler resets the next, so one call on the first reaches the last. The links themselves
// stay. The chain must not form a ring, or this call would not end.
void TXmlStandardHandler::Reset() {
  if (nextHandler_) nextHandler_->Reset();
}

}  // namespace xml
