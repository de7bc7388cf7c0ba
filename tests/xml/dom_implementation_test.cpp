#include "tests/xml/DomTestSupport.h"

using namespace xml;
using namespace xml::testing;

using DomImplementation = DomFixture;

TEST_F(DomImplementation, HasFeature) {
  struct Case { const char16_t* feature; const char16_t* version; bool answer; };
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
  TdomDocument* document = implementation.createDocument(u"root", doctype);
  EXPECT_EQ(doctype->ownerDocument(), document);
  EXPECT_EQ(document->doctype(), doctype);
  EXPECT_EQ(U8(document->documentElement()->nodeName()), "root");
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_Document_Err, implementation.createDocument(u"again", doctype)),
            "Wrong document error.");
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, implementation.freeDocumentType(doctype)), "Inuse DocumentType error.");
  EXPECT_EQ(implementation.documentTypes()->length(), 1);
  int documents = implementation.documents()->length();
  implementation.freeDocument(document);  // frees the attached document type too
  EXPECT_EQ(document, nullptr);
  EXPECT_EQ(implementation.documents()->length(), documents - 1);
  EXPECT_EQ(implementation.documentTypes()->length(), 0);

  TDomImplementation other;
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

TEST_F(DomImplementation, MendInstancesAreRegisteredAndFreed) {
  int before = implementation.documents()->length();
  TdomDocument* instance = implementation.createDocumentInstance();
  EXPECT_EQ(implementation.documents()->length(), before + 1);
  EXPECT_EQ(implementation.documents()->indexOf(instance), before);
  implementation.freeDocument(instance);  // registered, so it can be freed here (and by clear)
  implementation.createDocumentInstanceNS(u"urn:x", u"r", nullptr);
  EXPECT_EQ(implementation.documents()->length(), before + 1);
}

TEST_F(DomImplementation, ErrorsAndNotificationsDispatch) {
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, implementation.handleError(nullptr, nullptr)), "Not supported error.");
  TdomError warning(ET_DOUBLE_ATTDEF, 0, 0, 0, 0, u"", nullptr, nullptr, nullptr, u"");
  TdomError fatal(ET_ROOT_NOT_FOUND, 0, 0, 0, 0, u"", nullptr, nullptr, nullptr, u"");
  implementation.OnError = nullptr;
  EXPECT_TRUE(implementation.handleError(nullptr, &warning));
  EXPECT_FALSE(implementation.handleError(nullptr, &fatal));
  implementation.OnError = [](void*, const TdomError&, bool& go) { go = true; };
  EXPECT_TRUE(implementation.handleError(nullptr, &fatal));
}

TEST_F(DomImplementation, ExternalResourceRetriesUntilAnAnswer) {
  int calls = 0;
  implementation.OnExternalParsedEntity = [&](void*, const std::u16string& base, std::u16string&, std::u16string&,
                                              std::unique_ptr<std::istream>& stream, TXmlParserAction& action) {
    EXPECT_EQ(U8(base), "file:///base.xml");
    if (++calls < 3) {
      action = paRetry;
      return;
    }
    stream = std::make_unique<std::istringstream>("content");
    action = paOK;
  };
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
  TXmlParserAction action = paOK;
  EXPECT_FALSE(implementation.openExternalResource(u"", u"", u"x.ent", action));
  EXPECT_EQ(action, paFail);
  EXPECT_EQ(calls, kMaxExternalEntityRetries);

  calls = 0;
  implementation.OnExternalParsedEntity = [&](void*, const std::u16string&, std::u16string&, std::u16string&,
                                              std::unique_ptr<std::istream>& stream, TXmlParserAction& action) {
    action = ++calls < kMaxExternalEntityRetries ? paRetry : paOK;
    stream = std::make_unique<std::istringstream>("");
  };
  EXPECT_TRUE(implementation.openExternalResource(u"", u"", u"x.ent", action));  // the last allowed call answers
  EXPECT_EQ(action, paOK);
}

TEST_F(DomImplementation, ModelsAndComponentOwnership) {
  TdomASModel* model = implementation.createASModel();
  doc->asModels()->addModel(model);
  implementation.freeUnusedASModels();
  EXPECT_EQ(implementation.asModels().size(), 1u);  // held by a document
  doc->asModels()->removeModel(model);
  implementation.freeUnusedASModels();
  EXPECT_TRUE(implementation.asModels().empty());
  TdomASModel* stranger = nullptr;
  TDomImplementation other;
  stranger = other.createASModel();
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, implementation.freeASModel(stranger)), "ASModel not found error.");

  auto* owner = new TDomBaseComponent();
  auto* owned = new TDomImplementation(owner);
  owned->createDocument(u"r", nullptr);
  delete owner;  // frees the owned implementation and its documents
}
