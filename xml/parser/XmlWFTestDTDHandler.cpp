/*
 * Checks the events of a document type's subsets and passes them to the next handler when they are
 * well formed or their fault is let pass. The flags inExternal_ and inInternal_ say which subset
 * is open; at most one is set, and a declaration outside both raises EParserException.
 * attListOpen_ ties attribute definitions to the list around them. As in the content handler, a
 * fault of the document is reported and the answer decides whether the event goes on, while a
 * wrong order of subset events is an exception.
 */
#include "xml/parser/XmlWFTestDTDHandler.h"

#include "xml/dom/DomExceptions.h"
#include "xml/parser/ParserCharRules.h"

namespace xml {

// Guards the declarations, comments and references. It raises an exception instead of reporting,
// because their arrival outside a subset is a mistake of the caller and not of the document.
void TXmlWFTestDTDHandler::RequireSubset() const {
  if (!inExternal_ && !inInternal_) throw EParserException(u"Internal Parser Exception");
}

// Opens the external subset and tests its text declaration; an empty version or encoding name
// counts as absent. The public identifier is forwarded without a test.
bool TXmlWFTestDTDHandler::StartExtDtd(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& pubId,
                                       const std::u16string& version, const std::u16string& encDl) {
  return Dispatch(
      OnStartExtDtd, reader, locator,
      [&](const std::u16string& p, const std::u16string& v, const std::u16string& e) {
        // Subsets follow one another and do not nest: a start while either one is open is an
        // error, so the internal subset must be ended before the external one starts.
        if (inExternal_ || inInternal_) throw EParserException(u"Internal Parser Exception");
        // Set ahead of the test, so the subset counts as open even when its text declaration is
        // refused; EndExtDtd or Reset then has to close it.
        inExternal_ = true;
        if ((!v.empty() && !IsXmlVersionNum(v)) || (!e.empty() && !IsXmlEncName(e)))
          if (!SendErrorNotification(reader, ET_INVALID_TEXT_DECL, v.empty() ? e : v, locator)) return false;
        return !NextHandler() || NextHandler()->StartExtDtd(reader, locator, p, v, e);
      },
      pubId, version, encDl);
}

// There is no text declaration to test here, so the order of calls is all that is checked.
bool TXmlWFTestDTDHandler::StartIntDtd(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnStartIntDtd, reader, locator, [&]() {
    if (inExternal_ || inInternal_) throw EParserException(u"Internal Parser Exception");
    inInternal_ = true;
    return !NextHandler() || NextHandler()->StartIntDtd(reader, locator);
  });
}

bool TXmlWFTestDTDHandler::EndExtDtd(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndExtDtd, reader, locator, [&]() {
    // Tests its own flag, not RequireSubset, so that an end for the external subset cannot close
    // the internal one.
    if (!inExternal_) throw EParserException(u"Internal Parser Exception");
    inExternal_ = false;
    // The flag is copied and cleared before the report. Whatever the answer, an attribute list
    // left open does not leak into the next subset.
    bool open = attListOpen_;
    attListOpen_ = false;
    if (open && !SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, u"", locator)) return false;
    return !NextHandler() || NextHandler()->EndExtDtd(reader, locator);
  });
}

bool TXmlWFTestDTDHandler::EndIntDtd(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndIntDtd, reader, locator, [&]() {
    if (!inInternal_) throw EParserException(u"Internal Parser Exception");
    inInternal_ = false;
    // Same order as in EndExtDtd: the state is closed first and the unfinished list reported
    // afterwards.
    bool open = attListOpen_;
    attListOpen_ = false;
    if (open && !SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, u"", locator)) return false;
    return !NextHandler() || NextHandler()->EndIntDtd(reader, locator);
  });
}

// Opens an attribute list. A list inside another and a bad element name share one report, so a
// start with both faults is reported once.
bool TXmlWFTestDTDHandler::StartAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                                   const std::u16string& elementType) {
  return Dispatch(
      OnStartAttListDeclaration, reader, locator,
      [&](const std::u16string& type) {
        RequireSubset();
        if ((attListOpen_ || !IsXmlName(type)) &&
            !SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, type, locator))
          return false;
        // A flag, not a depth. If a second start is let pass while a list is open, the first end
        // closes both, and a second end is reported as having no list.
        attListOpen_ = true;
        return !NextHandler() || NextHandler()->StartAttListDeclaration(reader, locator, type);
      },
      elementType);
}

// Requires an open list and a well-formed attribute name. The type, bracket, default and value are
// forwarded without a test here.
bool TXmlWFTestDTDHandler::AttributeDefinition(TXmlCustomReader* reader, TdomLocator* locator,
                                               const std::u16string& name, const std::u16string& attType,
                                               const std::u16string& bracket, const std::u16string& defaultDecl,
                                               const std::u16string& attValue) {
  return Dispatch(
      OnAttributeDefinition, reader, locator,
      [&](const std::u16string& n, const std::u16string& t, const std::u16string& b, const std::u16string& d,
          const std::u16string& v) {
        RequireSubset();
        if ((!attListOpen_ || !IsXmlName(n)) && !SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, n, locator))
          return false;
        return !NextHandler() || NextHandler()->AttributeDefinition(reader, locator, n, t, b, d, v);
      },
      name, attType, bracket, defaultDecl, attValue);
}

bool TXmlWFTestDTDHandler::EndAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndAttListDeclaration, reader, locator, [&]() {
    RequireSubset();
    // Remembered before clearing, since the test below is about the state on arrival: an end
    // without a start is the fault.
    bool open = attListOpen_;
    attListOpen_ = false;
    if (!open && !SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_DECL, u"", locator)) return false;
    return !NextHandler() || NextHandler()->EndAttListDeclaration(reader, locator);
  });
}

// Only the element's name is tested; the content description goes on to the next handler as it
// came.
bool TXmlWFTestDTDHandler::ElementTypeDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                                  const std::u16string& name, const std::u16string& data) {
  return Dispatch(
      OnElementTypeDeclaration, reader, locator,
      [&](const std::u16string& n, const std::u16string& d) {
        RequireSubset();
        if (!IsXmlName(n) && !SendErrorNotification(reader, ET_INVALID_ELEMENT_DECL, n, locator)) return false;
        return !NextHandler() || NextHandler()->ElementTypeDeclaration(reader, locator, n, d);
      },
      name, data);
}

// The four tests are joined into one result, so a declaration with several faults gives a single
// report, which carries the entity's name and not the faulty part. The notation name is not among
// the tested parts.
bool TXmlWFTestDTDHandler::EntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                             const std::u16string& entityValue, const std::u16string& pubId,
                                             const std::u16string& sysId, const std::u16string& notaName) {
  return Dispatch(
      OnEntityDeclaration, reader, locator,
      [&](const std::u16string& n, const std::u16string& v, const std::u16string& p, const std::u16string& s,
          const std::u16string& nn) {
        RequireSubset();
        bool bad = !IsXmlName(n) || !IsXmlEntityValueChars(v) || !IsXmlPubidChars(p) || !IsXmlSystemChars(s);
        if (bad && !SendErrorNotification(reader, ET_INVALID_ENTITY_DECL, n, locator)) return false;
        return !NextHandler() || NextHandler()->EntityDeclaration(reader, locator, n, v, p, s, nn);
      },
      name, entityValue, pubId, sysId, notaName);
}

// Same tests and error code as for a general entity; there is no notation name to pass on.
bool TXmlWFTestDTDHandler::ParameterEntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                                      const std::u16string& name, const std::u16string& entityValue,
                                                      const std::u16string& pubId, const std::u16string& sysId) {
  return Dispatch(
      OnParameterEntityDeclaration, reader, locator,
      [&](const std::u16string& n, const std::u16string& v, const std::u16string& p, const std::u16string& s) {
        RequireSubset();
        bool bad = !IsXmlName(n) || !IsXmlEntityValueChars(v) || !IsXmlPubidChars(p) || !IsXmlSystemChars(s);
        if (bad && !SendErrorNotification(reader, ET_INVALID_ENTITY_DECL, n, locator)) return false;
        return !NextHandler() || NextHandler()->ParameterEntityDeclaration(reader, locator, n, v, p, s);
      },
      name, entityValue, pubId, sysId);
}

// Has no entity value to test, and reports under an error code of its own.
bool TXmlWFTestDTDHandler::NotationDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                               const std::u16string& name, const std::u16string& pubId,
                                               const std::u16string& sysId) {
  return Dispatch(
      OnNotationDeclaration, reader, locator,
      [&](const std::u16string& n, const std::u16string& p, const std::u16string& s) {
        RequireSubset();
        bool bad = !IsXmlName(n) || !IsXmlPubidChars(p) || !IsXmlSystemChars(s);
        if (bad && !SendErrorNotification(reader, ET_INVALID_NOTATION_DECL, n, locator)) return false;
        return !NextHandler() || NextHandler()->NotationDeclaration(reader, locator, n, p, s);
      },
      name, pubId, sysId);
}

// Looks at the form of the name alone; whether such an entity was declared is not asked here.
bool TXmlWFTestDTDHandler::ParameterEntityRef(TXmlCustomReader* reader, TdomLocator* locator,
                                              const std::u16string& name) {
  return Dispatch(
      OnParameterEntityRef, reader, locator,
      [&](const std::u16string& n) {
        RequireSubset();
        if (!IsXmlName(n) && !SendErrorNotification(reader, ET_INVALID_ENTITY_NAME, n, locator)) return false;
        return !NextHandler() || NextHandler()->ParameterEntityRef(reader, locator, n);
      },
      name);
}

bool TXmlWFTestDTDHandler::DtdComment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnDtdComment, reader, locator,
      [&](const std::u16string& text) {
        RequireSubset();
        // The two tests exclude each other: text that fails as a comment is not tested for its
        // characters as well, so there is at most one report, where Comment in the content handler
        // can give two.
        if (!parsing::IsCommentText(text)) {
          if (!SendErrorNotification(reader, ET_INVALID_COMMENT, text, locator)) return false;
        } else if (!IsXmlChars(text) && !SendErrorNotification(reader, ET_INVALID_CHARACTER, text, locator)) {
          return false;
        }
        return !NextHandler() || NextHandler()->DtdComment(reader, locator, text);
      },
      data);
}

bool TXmlWFTestDTDHandler::DtdProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator,
                                                    const std::u16string& targ, const std::u16string& data) {
  return Dispatch(
      OnDtdProcessingInstruction, reader, locator,
      [&](const std::u16string& target, const std::u16string& text) {
        RequireSubset();
        // A bad target and a "?>" inside the data give the same report, with the target as its
        // text. The characters of the data are tested only when neither is found.
        if (!IsXmlPITarget(target) || text.find(u"?>") != std::u16string::npos) {
          if (!SendErrorNotification(reader, ET_INVALID_PROCESSING_INSTRUCTION, target, locator)) return false;
        } else if (!IsXmlChars(text) && !SendErrorNotification(reader, ET_INVALID_CHARACTER, text, locator)) {
          return false;
        }
        return !NextHandler() || NextHandler()->DtdProcessingInstruction(reader, locator, target, text);
      },
      targ, data);
}

// Closes whichever subset and list a broken-off parse left open; otherwise the next StartExtDtd or
// StartIntDtd would raise an exception.
void TXmlWFTestDTDHandler::Reset() {
  attListOpen_ = inExternal_ = inInternal_ = false;
  TXmlCustomDTDHandler::Reset();
}

}  // namespace xml
