/*
 * Defines the interface between a reader and its handlers: one pure virtual method per event, and
 * a public callback field for each. Events fall into a content group and a declaration group,
 * which TXmlCustomDTDHandler and TXmlCustomContentHandler refuse respectively. A concrete event
 * can pass its arguments to Dispatch, which runs the callback first and the handler's own work
 * second; the result of that work is the event's answer. Callbacks return nothing, so they can
 * change texts but cannot stop a parse by a result.
 */
#pragma once
// The parse-event handler chain: a reader calls one event per construct on its first
// handler, and each handler may act on the event and pass it on. Every event answers
// whether to go on. Texts arrive by reference; a handler copies them only when its
// callback is set (the callback may change them before they go on).
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "xml/dom/DomImplementation.h"
#include "xml/text/DomError.h"
#include "xml/text/NameValueList.h"
#include "xml/text/XmlInputSource.h"

namespace xml {

// Pointers are enough for the callback types below, so the reader's header is included only by the
// .cpp, which calls into it.
class TXmlCustomHandler;
class TXmlCustomReader;

// The callbacks of the events: the handler, the reader that produced the event and the
// position (nullable), then the event's texts, which the callback may change.
using TXmlProcessorEvent1 =
    std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader, TdomLocator* locator)>;
using TXmlProcessorEvent2 = std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader,
                                               TdomLocator* locator, std::u16string& data)>;
using TXmlProcessorEvent3 = std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader,
                                               TdomLocator* locator, std::u16string& targ, std::u16string& data)>;
using TXmlProcessorEvent4 = std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader,
                                               TdomLocator* locator, std::u16string& tagName)>;
using TXmlProcessorEvent5 =
    std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader, TdomLocator* locator,
                       std::u16string& tagName, const TUtilsNameValueList& attributes)>;
using TXmlProcessorEvent6 =
    std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader, TdomLocator* locator, std::u16string& name,
                       std::u16string& pubId, std::u16string& sysId, std::u16string& data)>;
using TXmlProcessorEvent7 = std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader,
                                               TdomLocator* locator, std::u16string& prefix, std::u16string& uri)>;
using TXmlProcessorEvent9 = std::function<void(
    TXmlCustomHandler* sender, TXmlCustomReader* reader, TdomLocator* locator, std::u16string& name,
    std::u16string& attType, std::u16string& bracket, std::u16string& defaultDecl, std::u16string& attValue)>;
using TXmlProcessorEvent10 =
    std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader, TdomLocator* locator,
                       std::u16string& version, std::u16string& encDl, TdomStandalone& sdDl)>;
using TXmlProcessorEvent11 = std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader,
                                                TdomLocator* locator, std::u16string& name, std::u16string& data)>;
using TXmlProcessorEvent12 = std::function<void(
    TXmlCustomHandler* sender, TXmlCustomReader* reader, TdomLocator* locator, std::u16string& name,
    std::u16string& entityValue, std::u16string& pubId, std::u16string& sysId, std::u16string& notaName)>;
using TXmlProcessorEvent13 =
    std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader, TdomLocator* locator, std::u16string& name,
                       std::u16string& pubId, std::u16string& sysId)>;
using TXmlProcessorEvent14 =
    std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader, TdomLocator* locator, std::u16string& name,
                       std::u16string& entityValue, std::u16string& pubId, std::u16string& sysId)>;
using TXmlProcessorEvent15 =
    std::function<void(TXmlCustomHandler* sender, TXmlCustomReader* reader, TdomLocator* locator, std::u16string& pubId,
                       std::u16string& version, std::u16string& encDl)>;

// True for the well-formedness errors (36 to 78), which stop a parse unless a handler
// says otherwise.
bool IsFatalErrorType(TdomErrorType type);

// The events, ResolveParameterEntity and Reset are pure virtual, so a class must implement or
// inherit all of them before it can be created; only SendErrorNotification has a default. The two
// groups matter to subclasses that refuse one of them, so a new event should be placed in the
// group it belongs to.
class TXmlCustomHandler : public TDomBaseComponent {
 public:
  explicit TXmlCustomHandler(TDomBaseComponent* owner = nullptr) : TDomBaseComponent(owner) {}

  // Through the reader when there is one; otherwise go on unless the type is fatal.
  virtual bool SendErrorNotification(TXmlCustomReader* reader, TdomErrorType errorType, const std::u16string& code,
                                     TdomLocator* locator);

  // Content events.
  virtual bool CDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) = 0;
  virtual bool Comment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) = 0;
  // The order is name, pubId, sysId, data. ParameterEntityDeclaration also takes four texts but
  // puts entityValue second, so the compiler does not notice when the two orders are confused.
  virtual bool Doctype(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                       const std::u16string& pubId, const std::u16string& sysId, const std::u16string& data) = 0;
  virtual bool EndDocument(TXmlCustomReader* reader, TdomLocator* locator) = 0;
  virtual bool EndDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator) = 0;
  // Carries only the tag name; a handler that needs the attributes at the end of an element has to
  // keep them from StartElement.
  virtual bool EndElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName) = 0;
  // Names the prefix without its uri, which only StartPrefixMapping supplies.
  virtual bool EndPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& prefix) = 0;
  virtual bool EntityRef(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) = 0;
  virtual bool PCDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) = 0;
  virtual bool ProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& targ,
                                     const std::u16string& data) = 0;
  virtual bool SkippedEntity(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) = 0;
  // sdDl is passed by value here but by non-const reference to the callback, so a callback can
  // change it for the work that follows without touching the caller's value.
  virtual bool StartDocument(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& version,
                             const std::u16string& encDl, TdomStandalone sdDl) = 0;
  // Takes the same arguments as StartDocument, and its callback has the same type, so one function
  // can serve both fields.
  virtual bool StartDocumentFragment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& version,
                                     const std::u16string& encDl, TdomStandalone sdDl) = 0;
  // The attribute list is read only even for the callback, unlike tagName, which the callback may
  // replace.
  virtual bool StartElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName,
                            const TUtilsNameValueList& attributes) = 0;
  virtual bool StartPrefixMapping(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& prefix,
                                  const std::u16string& uri) = 0;

  // Declaration events.
  virtual bool AttributeDefinition(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                   const std::u16string& attType, const std::u16string& bracket,
                                   const std::u16string& defaultDecl, const std::u16string& attValue) = 0;
  // Separate from Comment so that a handler can tell comments in declaration text from those in
  // content without tracking where the parse stands.
  virtual bool DtdComment(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) = 0;
  virtual bool DtdProcessingInstruction(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& targ,
                                        const std::u16string& data) = 0;
  virtual bool ElementTypeDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                      const std::u16string& data) = 0;
  virtual bool EndAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator) = 0;
  virtual bool EndExtDtd(TXmlCustomReader* reader, TdomLocator* locator) = 0;
  virtual bool EndIntDtd(TXmlCustomReader* reader, TdomLocator* locator) = 0;
  // Takes either a literal entityValue or the external identifiers as separate texts, plus
  // notaName for an unparsed entity. Parameter entities go to ParameterEntityDeclaration, which
  // has no notaName because XML allows unparsed entities only among general ones.
  virtual bool EntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                 const std::u16string& entityValue, const std::u16string& pubId,
                                 const std::u16string& sysId, const std::u16string& notaName) = 0;
  virtual bool NotationDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                   const std::u16string& pubId, const std::u16string& sysId) = 0;
  virtual bool ParameterEntityDeclaration(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name,
                                          const std::u16string& entityValue, const std::u16string& pubId,
                                          const std::u16string& sysId) = 0;
  virtual bool ParameterEntityRef(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& name) = 0;
  // The one event of an attribute list that names the element type. AttributeDefinition and
  // EndAttListDeclaration do not repeat it, so a handler that needs it must remember it until the
  // list ends.
  virtual bool StartAttListDeclaration(TXmlCustomReader* reader, TdomLocator* locator,
                                       const std::u16string& elementType) = 0;
  // Unlike Doctype this event has no sysId; it passes pubId with the version and encDl.
  virtual bool StartExtDtd(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& pubId,
                           const std::u16string& version, const std::u16string& encDl) = 0;
  virtual bool StartIntDtd(TXmlCustomReader* reader, TdomLocator* locator) = 0;

  // The replacement text of a parameter entity; errorType ET_NONE when found.
  virtual bool ResolveParameterEntity(const std::u16string& name, std::u16string& replacement,
                                      TdomErrorType& errorType) = 0;
  // Clears what the handler keeps of a parse; sent by a reader after a stop.
  virtual void Reset() = 0;

  // An empty field means no callback, and the event then runs on the caller's arguments without a
  // copy. The numbered types are plain aliases, so those with equal parameter lists are one C++
  // type: TXmlProcessorEvent2 and 4, for example, can be assigned to each other.
  TXmlProcessorEvent2 OnCDATA, OnComment;
  TXmlProcessorEvent6 OnDoctype;
  TXmlProcessorEvent1 OnEndDocument, OnEndDocumentFragment;
  TXmlProcessorEvent4 OnEndElement;
  // These share the one-text type, so its parameter called data holds the prefix for
  // OnEndPrefixMapping and the entity name for OnEntityRef.
  TXmlProcessorEvent2 OnEndPrefixMapping, OnEntityRef, OnPCDATA;
  TXmlProcessorEvent3 OnProcessingInstruction;
  TXmlProcessorEvent2 OnSkippedEntity;
  TXmlProcessorEvent10 OnStartDocument, OnStartDocumentFragment;
  TXmlProcessorEvent5 OnStartElement;
  TXmlProcessorEvent7 OnStartPrefixMapping;
  // Five texts, as in OnEntityDeclaration. The two types are the same to the compiler, so a
  // callback set on the wrong field still compiles and reads the texts under the wrong names.
  TXmlProcessorEvent9 OnAttributeDefinition;
  TXmlProcessorEvent2 OnDtdComment;
  TXmlProcessorEvent3 OnDtdProcessingInstruction;
  TXmlProcessorEvent11 OnElementTypeDeclaration;
  TXmlProcessorEvent1 OnEndAttListDeclaration, OnEndExtDtd, OnEndIntDtd;
  TXmlProcessorEvent12 OnEntityDeclaration;
  // Three texts in the order name, pubId, sysId. OnStartExtDtd also takes three, but there they
  // are pubId, version and encDl.
  TXmlProcessorEvent13 OnNotationDeclaration;
  TXmlProcessorEvent14 OnParameterEntityDeclaration;
  // For OnStartAttListDeclaration the single text is the element type, for OnParameterEntityRef
  // the name of the entity.
  TXmlProcessorEvent2 OnParameterEntityRef, OnStartAttListDeclaration;
  TXmlProcessorEvent15 OnStartExtDtd;
  TXmlProcessorEvent1 OnStartIntDtd;

 protected:
  // Runs an event in the handler order: the callback (when set) on copies of the
  // arguments, then work with the arguments as the callback left them. Without a
  // callback nothing is copied.
  template <class Callback, class Work, class... Args>
  bool Dispatch(const Callback& callback, TXmlCustomReader* reader, TdomLocator* locator, Work&& work,
                const Args&... args) {
    // The fast path: work gets references to the caller's own arguments.
    if (!callback) return work(args...);
    // Texts are copied; the attribute list is handed on as it is (read only).
    std::tuple<Local<Args>...> locals(args...);
    // The callback gets the elements of locals by reference, so its changes stay in the tuple. If
    // it turns "a" into "b", work sees "b" while the caller's text is still "a". If it throws,
    // work does not run.
    std::apply([&](auto&... values) { callback(this, reader, locator, values...); }, locals);
    // Work sees the values as const, so both paths give it the same kind of argument, and its
    // result alone decides whether the parse goes on.
    return std::apply([&](const auto&... values) { return work(values...); }, locals);
  }

 private:
  // Picks a copy where the type allows one and a const reference otherwise. A std::u16string
  // becomes a string of its own, while a type without a copy constructor stays bound to the
  // caller's object, which outlives the tuple because Dispatch receives it by reference.
  template <class T>
  using Local = std::conditional_t<std::is_copy_constructible_v<T>, T, const T&>;
};

}  // namespace xml
