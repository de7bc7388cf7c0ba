/*
 * Checks a stream of content events for well-formedness and hands an event to the next handler
 * when it passes, or when the receiver of its error reports answers that parsing goes on. The
 * tests stand in lambdas given to Dispatch, and a false answer from SendErrorNotification ends the
 * event before it is forwarded. The start events set started_ and the mode, the element events
 * keep a stack of open names, and the end events judge what is left on it. Apart from prefix
 * mappings, content that arrives outside a start and its end raises EParserException, so a parse
 * cut short needs Reset before the next start.
 */
#include "xml/parser/XmlWFTestContentHandler.h"

#include <cstdint>

#include "xml/dom/DomExceptions.h"
#include "xml/parser/ParserCharRules.h"

namespace xml {

// Signals a broken call order in the chain. Being an exception, it bypasses the go-on answer that
// faults of the document get.
void TXmlWFTestContentHandler::RaiseNotStarted() { throw EParserException(u"Internal Parser Exception"); }

// Shared opening of documents and fragments: it puts the state in order first and tests the
// declaration after that. If the declaration is refused, started_ stays true, and another start
// raises an exception until Reset or an end event clears it.
bool TXmlWFTestContentHandler::StartCommon(TXmlCustomReader* reader, TdomLocator* locator,
                                           const std::u16string& version, const std::u16string& encDl,
                                           bool documentMode) {
  if (started_) throw EParserException(u"Internal Parser Exception");
  // EndDocument and EndDocumentFragment leave unclosed names on the stack, so a new start has to
  // drop them.
  stack_.clear();
  started_ = true;
  documentMode_ = documentMode;
  doctypeSeen_ = rootSeen_ = false;
  // Both parts of the declaration may be absent: an empty version or encoding name is skipped, not
  // reported.
  if ((!version.empty() && !IsXmlVersionNum(version)) || (!encDl.empty() && !IsXmlEncName(encDl)))
    return SendErrorNotification(reader, ET_INVALID_XML_DECL, version.empty() ? encDl : version, locator);
  return true;
}

bool TXmlWFTestContentHandler::StartDocument(TXmlCustomReader* reader, TdomLocator* locator,
                                             const std::u16string& version, const std::u16string& encDl,
                                             TdomStandalone sdDl) {
  return Dispatch(
      OnStartDocument, reader, locator,
      [&](const std::u16string& v, const std::u16string& e, TdomStandalone s) {
        // The state has to be set before the next handler hears of the start; a refused
        // declaration keeps the start from it altogether.
        if (!StartCommon(reader, locator, v, e, true)) return false;
        return !NextHandler() || NextHandler()->StartDocument(reader, locator, v, e, s);
      },
      version, encDl, sdDl);
}

bool TXmlWFTestContentHandler::StartDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator,
                                                     const std::u16string& version, const std::u16string& encDl,
                                                     TdomStandalone sdDl) {
  return Dispatch(
      OnStartDocumentFragment, reader, locator,
      [&](const std::u16string& v, const std::u16string& e, TdomStandalone s) {
        // Passing false turns off the rules about the root: a fragment may hold text at its top
        // level and several elements side by side.
        if (!StartCommon(reader, locator, v, e, false)) return false;
        return !NextHandler() || NextHandler()->StartDocumentFragment(reader, locator, v, e, s);
      },
      version, encDl, sdDl);
}

// Closes the document and reports what can be known only at its end: an element still open, or no
// root element at all.
bool TXmlWFTestContentHandler::EndDocument(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndDocument, reader, locator, [&]() {
    RequireStarted();
    // Cleared before the tests, so that the handler accepts a new start even when the end itself
    // is refused.
    started_ = false;
    bool ok = true;
    // One report covers all the elements left open and names the innermost. With a and then b
    // open, it names b.
    if (!stack_.empty()) ok = SendErrorNotification(reader, ET_MISSING_END_TAG, stack_.back(), locator);
    // Cannot follow the report above for the same document, since a name gets onto the stack only
    // after rootSeen_ is set. It catches a document of, say, nothing but comments.
    if (ok && !rootSeen_) ok = SendErrorNotification(reader, ET_ROOT_NOT_FOUND, u"", locator);
    doctypeSeen_ = rootSeen_ = false;
    if (!ok) return false;
    return !NextHandler() || NextHandler()->EndDocument(reader, locator);
  });
}

// Like EndDocument but without the root test, because a fragment need not contain an element.
bool TXmlWFTestContentHandler::EndDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator) {
  return Dispatch(OnEndDocumentFragment, reader, locator, [&]() {
    RequireStarted();
    started_ = false;
    if (!stack_.empty() && !SendErrorNotification(reader, ET_MISSING_END_TAG, stack_.back(), locator)) return false;
    return !NextHandler() || NextHandler()->EndDocumentFragment(reader, locator);
  });
}

// Returns true when the reference is faulty, and only then sets answer; a caller must not read
// answer after false. An entity name is tested for its form alone, not for whether the entity is
// declared.
bool TXmlWFTestContentHandler::ReferenceFails(TXmlCustomReader* reader, TdomLocator* locator,
                                              std::u16string_view reference, bool& answer) {
  if (!reference.empty() && reference[0] == u'#') {
    std::uint32_t code = 0;
    // Only a lower-case x selects hexadecimal. For "#x41" the digits are "41", giving code 0x41;
    // for "#65" they are "65", giving the same character. The size test keeps a lone "#" from
    // being read past its end, and its digits are then an empty view.
    bool hex = reference.size() > 1 && reference[1] == u'x';
    // Well-formed digits are not enough: "#x0" yields a number, but XML has no character 0, so the
    // reference is reported.
    if (parsing::CharRefDigitsValue(reference.substr(hex ? 2 : 1), hex, code) && IsXmlChar(code)) return false;
    answer = SendErrorNotification(reader, ET_INVALID_CHARREF, std::u16string(reference), locator);
    return true;
  }
  if (parsing::IsName(reference)) return false;
  answer = SendErrorNotification(reader, ET_INVALID_ENTITY_NAME, std::u16string(reference), locator);
  return true;
}

// Tests names and values in list order and stops at the first refusal. A malformed name and a
// repeated one give the same error code.
bool TXmlWFTestContentHandler::TestAttributes(TXmlCustomReader* reader, TdomLocator* locator,
                                              const TUtilsNameValueList& attributes) {
  const int count = attributes.Count();
  // When the list knows its names to be distinct, the set is not consulted at all. Otherwise
  // Insert tells a repeat: with a, b, a the third name is the one reported.
  const bool distinct = attributes.NamesDistinct();
  // The set holds views into the list of the tag tested before, so it must be emptied before names
  // of this list are compared with it.
  seenNames_.Clear();
  // Every attribute is tested while the answers say go on: a handler that goes on hears of
  // each faulty one, not of the first alone.
  for (int k = 0; k < count; ++k) {
    const std::u16string& name = attributes.Name(k);
    if ((!parsing::IsName(name) || (!distinct && !seenNames_.Insert(name))) &&
        !SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_NAME, name, locator))
      return false;
    if (!TestAttributeValue(reader, locator, attributes.Value(k))) return false;
  }
  return true;
}

// Makes at most one report for a value: each fault returns the answer at once, so a go-on answer
// accepts the whole value and leaves the rest of it untested.
bool TXmlWFTestContentHandler::TestAttributeValue(TXmlCustomReader* reader, TdomLocator* locator,
                                                  const std::u16string& value) {
  // One look at each character settles the common value; references are tested on the
  // way, anything else is left to the tests below.
  bool settled = true;
  // This pass decides on single code units. Those from 0xD800 up, which include surrogate halves,
  // and control characters other than tab, line feed and carriage return cannot be settled here
  // and end the pass.
  for (std::size_t i = 0; i < value.size() && settled; ++i) {
    const char16_t u = value[i];
    if ((u >= 0x20 && u < 0xD800 && u != u'&' && u != u'<') || u == 9 || u == 10 || u == 13) continue;
    if (u == u'<') return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_VALUE, value, locator);
    if (u != u'&') {
      settled = false;
      break;
    }
    const std::size_t close = value.find(u';', i);
    if (close == std::u16string::npos) return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_VALUE, value, locator);
    bool answer = true;
    if (ReferenceFails(reader, locator, std::u16string_view(value).substr(i + 1, close - i - 1), answer)) return answer;
    // The loop's own increment then steps past the semicolon. In "a&lt;b" the ampersand is at 1
    // and close is 4; "lt" is tested, and the pass resumes with b at 5.
    i = close;
  }
  if (settled) return true;
  // Without a reference the value can be tested in one piece.
  if (value.find(u'&') == std::u16string::npos) {
    if (value.find(u'<') != std::u16string::npos || !parsing::IsChars(value))
      return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_VALUE, value, locator);
    return true;
  }
  // Starts over from the beginning, splitting the value into references and the runs between them.
  // References the first pass has tested are tested again, but without a second report, since a
  // faulty one would have returned there.
  for (std::size_t i = 0; i < value.size();) {
    if (value[i] != u'&') {
      std::size_t end = value.find(u'&', i);
      if (end == std::u16string::npos) end = value.size();
      // A run ends at an ampersand or at the end of the value, so a surrogate pair is never split
      // between two runs and IsChars sees both halves together.
      std::u16string_view run = std::u16string_view(value).substr(i, end - i);
      if (!parsing::IsChars(run) || run.find(u'<') != std::u16string_view::npos)
        return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_VALUE, value, locator);
      i = end;
      continue;
    }
    std::size_t close = value.find(u';', i);
    if (close == std::u16string::npos) return SendErrorNotification(reader, ET_INVALID_ATTRIBUTE_VALUE, value, locator);
    bool answer = true;
    if (ReferenceFails(reader, locator, std::u16string_view(value).substr(i + 1, close - i - 1), answer)) return answer;
    i = close + 1;
  }
  return true;
}

// Tests the name, then the place, then the attributes, and stops at the first refusal.
bool TXmlWFTestContentHandler::StartElement(TXmlCustomReader* reader, TdomLocator* locator,
                                            const std::u16string& tagName, const TUtilsNameValueList& attributes) {
  return Dispatch(
      OnStartElement, reader, locator,
      [&](const std::u16string& name, const TUtilsNameValueList& list) {
        RequireStarted();
        bool ok = true;
        if (ok && (!parsing::IsName(name))) ok = SendErrorNotification(reader, ET_INVALID_ELEMENT_NAME, name, locator);
        // An empty stack with rootSeen_ set means that the root has been closed, so this would be
        // a second top-level element. Fragments are exempt.
        if (ok && (documentMode_ && stack_.empty() && rootSeen_))
          ok = SendErrorNotification(reader, ET_DOUBLE_ROOT_ELEMENT, name, locator);
        if (!ok) return false;
        rootSeen_ = true;
        // Pushed before the attributes are tested, and also when a faulty name was let pass, so
        // that the element's end tag finds its match.
        stack_.push_back(name);
        if (ok) ok = TestAttributes(reader, locator, list);
        if (!ok) return false;
        return !NextHandler() || NextHandler()->StartElement(reader, locator, name, list);
      },
      tagName, attributes);
}

// Compares the tag with the innermost open element alone. With a and b open, an end tag for a is
// reported as lacking its start tag, even though a is open further out.
bool TXmlWFTestContentHandler::EndElement(TXmlCustomReader* reader, TdomLocator* locator,
                                          const std::u16string& tagName) {
  return Dispatch(
      OnEndElement, reader, locator,
      [&](const std::u16string& name) {
        RequireStarted();
        bool ok = true;
        // Equal to an open element's name, it has passed the name test already.
        bool matches = !stack_.empty() && stack_.back() == name;
        if (ok && (!matches && !parsing::IsName(name)))
          ok = SendErrorNotification(reader, ET_INVALID_ELEMENT_NAME, name, locator);
        if (ok && (!matches)) ok = SendErrorNotification(reader, ET_MISSING_START_TAG, name, locator);
        if (!ok) return false;
        // Only the element the tag closes leaves the stack: after a stray end tag that a
        // handler went on past, the open elements are still those of the document.
        if (matches) stack_.pop_back();
        // A stray end tag that was let pass is forwarded too, so the next handler can receive more
        // ends than starts.
        return !NextHandler() || NextHandler()->EndElement(reader, locator, name);
      },
      tagName);
}

bool TXmlWFTestContentHandler::PCDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnPCDATA, reader, locator,
      [&](const std::u16string& text) {
        RequireStarted();
        bool ok = true;
        if (ok && (!parsing::IsChars(text))) ok = SendErrorNotification(reader, ET_INVALID_CHARACTER, text, locator);
        // White space around the root is legal in a document and is passed on like other text.
        if (ok && (OutsideRoot() && !IsXmlS(text))) ok = SendErrorNotification(reader, ET_NOT_IN_ROOT, text, locator);
        if (!ok) return false;
        return !NextHandler() || NextHandler()->PCDATA(reader, locator, text);
      },
      data);
}

bool TXmlWFTestContentHandler::CDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnCDATA, reader, locator,
      [&](const std::u16string& text) {
        RequireStarted();
        bool ok = true;
        // The sequence "]]>" closes a section, so data that contains it could not be written back
        // as one section.
        if (ok && (text.find(u"]]>") != std::u16string::npos || !parsing::IsChars(text)))
          ok = SendErrorNotification(reader, ET_INVALID_CDATA_SECTION, text, locator);
        // Stricter than PCDATA: outside the root even a section of white space is reported.
        if (ok && (OutsideRoot())) ok = SendErrorNotification(reader, ET_NOT_IN_ROOT, text, locator);
        if (!ok) return false;
        return !NextHandler() || NextHandler()->CDATA(reader, locator, text);
      },
      data);
}

bool TXmlWFTestContentHandler::EntityRef(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) {
  return Dispatch(
      OnEntityRef, reader, locator,
      [&](const std::u16string& n) {
        RequireStarted();
        bool ok = true;
        if (ok && (!parsing::IsName(n))) ok = SendErrorNotification(reader, ET_INVALID_ENTITY_NAME, n, locator);
        // The report carries the reference as it would be written, "&name;", whereas a bad name is
        // reported bare.
        if (ok && (OutsideRoot())) ok = SendErrorNotification(reader, ET_NOT_IN_ROOT, u"&" + n + u";", locator);
        if (!ok) return false;
        return !NextHandler() || NextHandler()->EntityRef(reader, locator, n);
      },
      name);
}

// Has no test of place, as comments may stand before and after the root. Text that fails both
// tests is reported twice if the first answer is to go on.
bool TXmlWFTestContentHandler::Comment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) {
  return Dispatch(
      OnComment, reader, locator,
      [&](const std::u16string& text) {
        RequireStarted();
        bool ok = true;
        if (ok && (!parsing::IsCommentText(text)))
          ok = SendErrorNotification(reader, ET_INVALID_COMMENT, text, locator);
        if (ok && (!parsing::IsChars(text))) ok = SendErrorNotification(reader, ET_INVALID_CHARACTER, text, locator);
        if (!ok) return false;
        return !NextHandler() || NextHandler()->Comment(reader, locator, text);
      },
      data);
}

// Allowed outside the root, like comments. The target is reported for its own fault, the data for
// the other two.
bool TXmlWFTestContentHandler::ProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator,
                                                     const std::u16string& targ, const std::u16string& data) {
  return Dispatch(
      OnProcessingInstruction, reader, locator,
      [&](const std::u16string& target, const std::u16string& text) {
        RequireStarted();
        bool ok = true;
        if (ok && (!IsXmlPITarget(target)))
          ok = SendErrorNotification(reader, ET_INVALID_PROCESSING_INSTRUCTION, target, locator);
        if (ok && (text.find(u"?>") != std::u16string::npos))
          ok = SendErrorNotification(reader, ET_INVALID_PROCESSING_INSTRUCTION, text, locator);
        if (ok && (!parsing::IsChars(text))) ok = SendErrorNotification(reader, ET_INVALID_CHARACTER, text, locator);
        if (!ok) return false;
        return !NextHandler() || NextHandler()->ProcessingInstruction(reader, locator, target, text);
      },
      targ, data);
}

// Holds the document type to one occurrence, ahead of the root. The last argument is forwarded
// without a test here.
bool TXmlWFTestContentHandler::Doctype(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                       const std::u16string& pubId, const std::u16string& sysId,
                                       const std::u16string& data) {
  return Dispatch(
      OnDoctype, reader, locator,
      [&](const std::u16string& n, const std::u16string& p, const std::u16string& s, const std::u16string& d) {
        RequireStarted();
        bool ok = true;
        if (ok && (doctypeSeen_)) ok = SendErrorNotification(reader, ET_DOUBLE_DOCTYPE, n, locator);
        if (!ok) return false;
        // Set before the remaining tests, so a declaration that fails one of them still counts,
        // and a later one is reported as a double.
        doctypeSeen_ = true;
        if (ok && (rootSeen_)) ok = SendErrorNotification(reader, ET_WRONG_ORDER, n, locator);
        if (ok && (!parsing::IsName(n) || !IsXmlSystemChars(s) || !IsXmlPubidChars(p)))
          ok = SendErrorNotification(reader, ET_INVALID_DOCTYPE, n, locator);
        if (!ok) return false;
        return !NextHandler() || NextHandler()->Doctype(reader, locator, n, p, s, d);
      },
      name, pubId, sysId, data);
}

// Tests nothing but that a document or fragment has been started; the base class does the rest.
bool TXmlWFTestContentHandler::SkippedEntity(TXmlCustomReader* reader, TdomLocator* locator,
                                             const std::u16string& name) {
  RequireStarted();
  return TXmlCustomContentHandler::SkippedEntity(reader, locator, name);
}

// Left to the base class without a test, and unlike SkippedEntity without requiring a started
// document. EndPrefixMapping does the same.
bool TXmlWFTestContentHandler::StartPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator,
                                                  const std::u16string& prefix, const std::u16string& uri) {
  return TXmlCustomContentHandler::StartPrefixMapping(reader, locator, prefix, uri);
}

bool TXmlWFTestContentHandler::EndPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator,
                                                const std::u16string& prefix) {
  return TXmlCustomContentHandler::EndPrefixMapping(reader, locator, prefix);
}

// Makes the handler ready after a parse that stopped midway; with started_ still set, the next
// start would raise an exception. documentMode_ needs no reset, because StartCommon sets it each
// time.
void TXmlWFTestContentHandler::Reset() {
  started_ = doctypeSeen_ = rootSeen_ = false;
  stack_.clear();
  TXmlCustomContentHandler::Reset();
}

}  // namespace xml
