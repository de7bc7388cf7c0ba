/*
 * Exercises TDomImplementation as the maker and owner of documents, document types and models, and
 * as the place where errors and requests for external entities reach the application's handlers.
 * What it creates is listed until it is freed, and the free methods refuse objects that are not in
 * its own lists. Handlers are plain callbacks that the tests replace between calls; a handler's
 * answer comes back through its reference parameters. A second implementation supplies foreign
 * objects wherever ownership is tested.
 */
#include "tests/xml/DomTestSupport.h"

using namespace xml;
using namespace xml::testing;

using DomImplementation = DomFixture;

TEST_F(DomImplementation, HasFeature) {
  struct Case { const char16_t* feature; const char16_t* version; bool answer; };
  // Feature names match in any letter case, while versions must match one that is supported. An
  // empty version is accepted for xml but not for VIEWS.
  for (Case c : {Case{u"traversal", u"2.0", true}, Case{u"TRAVERSAL", u"1.0", false}, Case{u"xml", u"", true},
                 Case{u"Views", u"2.0", true}, Case{u"VIEWS", u"", false}, Case{u"XML", u"1.0", true},
                 Case{u"XML", u"3.0", false}, Case{u"Core", u"2.0", false}})
    EXPECT_EQ(implementation.hasFeature(c.feature, c.version), c.answer) << U8(c.feature) << " " << U8(c.version);
}

TEST_F(DomImplementation, DocumentsAndDocumentTypes) {
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, implementation.createDocument(u"a b", nullptr)),
            "Invalid character error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENamespace_Err, implementation.createDocumentType(u"a:b:c", u"", u"")), "Namespace error.");
  TdomDocumentType* doctype = implementation.createDocumentType(u"root", u"", u"root.dtd");
  // The type is created without a document and gets its owner only here. From then on it cannot be
  // given to a second document or freed by itself.
  TdomDocument* document = implementation.createDocument(u"root", doctype);
  EXPECT_EQ(doctype->ownerDocument(), document);
  EXPECT_EQ(document->doctype(), doctype);
  EXPECT_EQ(U8(document->documentElement()->nodeName()), "root");
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, implementation.createDocument(u"again", doctype)),
            "Wrong document error.");
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, implementation.freeDocumentType(doctype)), "Inuse DocumentType error.");
  EXPECT_EQ(implementation.documentTypes()->length(), 1);
  // Compared relative to the present number, since other documents may already be listed.
  int documents = implementation.documents()->length();
  implementation.freeDocument(document);  // frees the attached document type too
  EXPECT_EQ(document, nullptr);
  EXPECT_EQ(implementation.documents()->length(), documents - 1);
  EXPECT_EQ(implementation.documentTypes()->length(), 0);

  TDomImplementation other;
  // Belongs to another implementation, so it can neither be attached to a document here nor be
  // freed here.
  TdomDocumentType* foreign = other.createDocumentType(u"r", u"", u"");
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, implementation.createDocumentNS(u"urn:x", u"p:r", foreign)),
            "Wrong document error.");
  TdomDocument* nsDoc = implementation.createDocumentNS(u"urn:x", u"p:r", nullptr);
  EXPECT_TRUE(nsDoc->documentElement()->isNamespaceAware());
  TdomDocument* stranger = other.createEmptyDocument(u"");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, implementation.freeDocument(stranger)), "Document not found error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, implementation.freeDocumentType(foreign)), "DocumentType not found error.");
  TdomDocument* none = nullptr;
  implementation.freeDocument(none);  // nothing to do
}

namespace {

// The documents an implementation lists, in its order.
std::vector<TdomNode*> Listed(TDomImplementation& implementation) {
  std::vector<TdomNode*> listed;
  for (int i = 0; i < implementation.documents()->length(); ++i) listed.push_back(implementation.documents()->item(i));
  return listed;
}

// A document class of its own, made by the factories of the implementation below, which
// leave it unregistered as a subclass may; counts the documents freed.
struct CountedDocument : TdomDocument {
  CountedDocument(TDomImplementation* implementation, TdomDocumentType* doctype, int& freed)
      : TdomDocument(implementation, doctype), freed_(freed) {}
  // The counter is a reference to a variable of the test, so it has to outlive the documents that
  // count into it.
  ~CountedDocument() override { ++freed_; }
  int& freed_;
};

class OwnDocuments : public TDomImplementation {
 public:
  explicit OwnDocuments(int& freed) : freed_(freed) {}
  // Only creates the document; registering it is left to the calling method of the base class, as
  // the order of the list in the test below confirms.
  TdomDocument* createDocumentInstance() override { return new CountedDocument(this, nullptr, freed_); }
  TdomDocument* createDocumentInstance(TdomDocumentType* doctype) override {
    return new CountedDocument(this, doctype, freed_);
  }
  TdomDocument* createDocumentInstanceNS(const std::u16string&, const std::u16string&,
                                         TdomDocumentType* doctype) override {
    return new CountedDocument(this, doctype, freed_);
  }

 private:
  int& freed_;
};

}  // namespace

// Every instance factory registers the document it makes, with the document type given,
// once whoever asks: the list holds exactly the documents made, in order. freeDocument
// frees that document (and its type) and no other; clear frees every one, a subclass's own
// document class that its factories left unregistered too.
TEST_F(DomImplementation, MendInstancesAreRegisteredAndFreed) {
  // Starts from the documents already listed, so the later comparisons cover the whole list and
  // not just the new entries.
  std::vector<TdomNode*> expected = Listed(implementation);
  TdomDocumentType* type = implementation.createDocumentType(u"r", u"", u"");
  TdomDocumentType* typeNS = implementation.createDocumentType(u"p:r", u"", u"");
  TdomDocument* plain = implementation.createDocumentInstance();
  TdomDocument* typed = implementation.createDocumentInstance(type);
  TdomDocument* named = implementation.createDocumentInstanceNS(u"urn:x", u"p:r", typeNS);
  EXPECT_EQ(plain->doctype(), nullptr);
  EXPECT_EQ(typed->doctype(), type);
  EXPECT_EQ(named->doctype(), typeNS);
  // The creators that call a factory register its document once, not twice.
  TdomDocument* empty = implementation.createEmptyDocument(u"file:///e.xml");
  TdomDocument* made = implementation.createDocument(u"m", nullptr);
  TdomDocument* madeNS = implementation.createDocumentNS(u"urn:x", u"p:m", nullptr);
  // The order here is the order of creation, which the list has to keep.
  expected.insert(expected.end(), {plain, typed, named, empty, made, madeNS});
  EXPECT_EQ(Listed(implementation), expected);

  // freeDocument sets the pointer it is given to null, so a copy is needed to try the same address
  // again.
  TdomDocument* stale = typed;
  implementation.freeDocument(typed);
  EXPECT_EQ(typed, nullptr);
  std::erase(expected, stale);
  EXPECT_EQ(Listed(implementation), expected);
  ASSERT_EQ(implementation.documentTypes()->length(), 1);  // the freed document's type went with it
  EXPECT_EQ(implementation.documentTypes()->item(0), typeNS);
  // The address is no longer listed, so the second call is refused instead of freeing the document
  // twice.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, implementation.freeDocument(stale)), "Document not found error.");

  // Declared outside the block so that it is still there when own is destroyed, and can be read
  // after that.
  int freed = 0;
  {
    OwnDocuments own(freed);
    TdomDocument* first = own.createEmptyDocument(u"");
    TdomDocument* second = own.createDocument(u"r", nullptr);
    TdomDocument* third = own.createDocumentNS(u"urn:x", u"p:r", nullptr);
    EXPECT_EQ(Listed(own), (std::vector<TdomNode*>{first, second, third}));
    for (TdomDocument* document : {first, second, third}) EXPECT_NE(dynamic_cast<CountedDocument*>(document), nullptr);
    own.freeDocument(second);
    // The count rises by exactly one, so the first and third documents were left alone.
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(Listed(own), (std::vector<TdomNode*>{first, third}));
    // Frees the two that remain, which brings the count to three; destroying own afterwards must
    // not add to it.
    own.clear();
    EXPECT_EQ(freed, 3);
    EXPECT_TRUE(Listed(own).empty());
  }
  EXPECT_EQ(freed, 3);  // nothing freed twice
}

TEST_F(DomImplementation, ErrorsAndNotificationsDispatch) {
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, implementation.handleError(nullptr, nullptr)), "Not supported error.");
  TdomError warning(ET_DOUBLE_ATTDEF, 0, 0, 0, 0, u"", nullptr, nullptr, nullptr, u"");
  TdomError fatal(ET_ROOT_NOT_FOUND, 0, 0, 0, 0, u"", nullptr, nullptr, nullptr, u"");
  // Without a handler the error's type decides: the double attribute definition lets processing go
  // on and the missing root stops it.
  implementation.OnError = nullptr;
  EXPECT_TRUE(implementation.handleError(nullptr, &warning));
  EXPECT_FALSE(implementation.handleError(nullptr, &fatal));
  // With a handler set, its answer wins, even for the error that stopped processing above.
  implementation.OnError = [](void*, const TdomError&, bool& go) { go = true; };
  EXPECT_TRUE(implementation.handleError(nullptr, &fatal));
}

TEST_F(DomImplementation, ExternalResourceRetriesUntilAnAnswer) {
  int calls = 0;
  implementation.OnExternalParsedEntity = [&](void*, const std::u16string& base, std::u16string&, std::u16string&,
                                              std::unique_ptr<std::istream>& stream, TXmlParserAction& action) {
    EXPECT_EQ(U8(base), "file:///base.xml");
    // The first two calls ask for a retry and the third supplies the stream, so the handler runs
    // three times in a single request.
    if (++calls < 3) {
      action = paRetry;
      return;
    }
    stream = std::make_unique<std::istringstream>("content");
    action = paOK;
  };
  // Starts as failure, so that paOK afterwards can only come from the handler's answer.
  TXmlParserAction action = paFail;
  auto stream = implementation.openExternalResource(u"file:///base.xml", u"", u"x.ent", action);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(action, paOK);
  ASSERT_TRUE(stream);

  implementation.OnExternalParsedEntity = nullptr;
  EXPECT_FALSE(implementation.openExternalResource(u"", u"", u"x.ent", action));  // no handler: no file is opened
  EXPECT_EQ(action, paFail);
}

TEST_F(DomImplementation, MendRetryForeverIsCapped) {
  int calls = 0;
  implementation.OnExternalParsedEntity = [&](void*, const std::u16string&, std::u16string&, std::u16string&,
                                              std::unique_ptr<std::istream>&, TXmlParserAction& action) {
    ++calls;
    action = paRetry;
  };
  // Starts as paOK, so the failure checked below must have been set by the call.
  TXmlParserAction action = paOK;
  EXPECT_FALSE(implementation.openExternalResource(u"", u"", u"x.ent", action));
  EXPECT_EQ(action, paFail);
  EXPECT_EQ(calls, kMaxExternalEntityRetries);

  // Reset because the next handler counts its own calls up to the same limit.
  calls = 0;
  implementation.OnExternalParsedEntity = [&](void*, const std::u16string&, std::u16string&, std::u16string&,
                                              std::unique_ptr<std::istream>& stream, TXmlParserAction& action) {
    // Asks for a retry on every call before the limit and answers on the call that reaches it.
    // Together with the case above this fixes the limit exactly: that call is still made, and no
    // more follow it.
    action = ++calls < kMaxExternalEntityRetries ? paRetry : paOK;
    stream = std::make_unique<std::istringstream>("");
  };
  EXPECT_TRUE(implementation.openExternalResource(u"", u"", u"x.ent", action));  // the last allowed call answers
  EXPECT_EQ(action, paOK);
}

TEST_F(DomImplementation, ModelsAndComponentOwnership) {
  TdomASModel* model = implementation.createASModel();
  doc->asModels()->addModel(model);
  // Frees only models that no document holds. The model survives this call because doc lists it,
  // and goes with the next one after it has been removed from doc.
  implementation.freeUnusedASModels();
  EXPECT_EQ(implementation.asModels().size(), 1u);  // held by a document
  doc->asModels()->removeModel(model);
  implementation.freeUnusedASModels();
  EXPECT_TRUE(implementation.asModels().empty());
  TdomASModel* stranger = nullptr;
  TDomImplementation other;
  // Listed by the other implementation, so this one refuses to free it.
  stranger = other.createASModel();
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, implementation.freeASModel(stranger)), "ASModel not found error.");

  auto* owner = new TDomBaseComponent();
  // Allocated with new because the owner deletes it; an object on the stack would be destroyed
  // twice.
  auto* owned = new TDomImplementation(owner);
  owned->createDocument(u"r", nullptr);
  delete owner;  // frees the owned implementation and its documents
}
