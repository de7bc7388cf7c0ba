/*
 * Checks how abstract-schema models keep their declarations, how content models hang together, and
 * how documents share models through their collections. The tests make models with an
 * implementation, change them through add, remove, set and free calls, and compare answers, out
 * parameters and exception messages. Many steps build on the state left by the step before, so
 * their order matters within a test. Refused calls are often followed by a look at the state,
 * which must be unchanged. The last test repeats much of this for the namespace-aware twins, which
 * find declarations by namespace and local name.
 */
#include "tests/xml/DomTestSupport.h"

using namespace xml;
using namespace xml::testing;

using ASModel = DomFixture;

TEST_F(ASModel, DeclarationsBindOnce) {
  TdomASModel* model = implementation.createASModel();
  TdomASElementDecl* element = nullptr;
  TdomASAttributeDecl* attribute = nullptr;
  model->addElementDecl(u"e", AS_UNKNOWN_CONTENTTYPE, element);  // a placeholder from an attribute list
  element->addAttributeDecl(u"a", attribute);
  // The placeholder has no content type yet, so this declaration fills it in and counts as new.
  // The next one finds a type already set and is refused, as is setting the type directly.
  EXPECT_TRUE(model->addElementDecl(u"e", AS_EMPTY_CONTENTTYPE, element));
  EXPECT_EQ(element->contentType(), AS_EMPTY_CONTENTTYPE);
  EXPECT_FALSE(model->addElementDecl(u"e", AS_ANY_CONTENTTYPE, element));
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, element->setContentType(AS_ANY_CONTENTTYPE)),
            "No modification allowed error.");
  // The attribute was added while e was still a placeholder; it must survive the real declaration.
  EXPECT_EQ(model->findAttributeDecl(u"e", u"a"), attribute);
  EXPECT_FALSE(element->addAttributeDecl(u"a", attribute));

  TdomASEntityDecl* entity = nullptr;
  EXPECT_TRUE(model->addEntityDecl(u"x", u"first", u"", u"", u"", entity));
  // The first declaration of a name binds. The out parameter still yields a declaration, the
  // existing one, whose value is "first".
  EXPECT_FALSE(model->addEntityDecl(u"x", u"second", u"", u"", u"", entity));
  EXPECT_EQ(U8(entity->literalValue()), "first");
  // A system identifier makes the entity external, and the literal value passed with it is
  // dropped.
  EXPECT_TRUE(model->addEntityDecl(u"ext", u"ignored", u"", u"ext.ent", u"", entity));
  EXPECT_TRUE(entity->isExternal());
  EXPECT_EQ(U8(entity->literalValue()), "");
  // A name may not start with a digit.
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, model->addEntityDecl(u"1x", u"", u"", u"", u"", entity)),
            "Invalid character error.");
  TdomASNotationDecl* notation = nullptr;
  // The brace is not among the characters XML allows in a public identifier.
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, model->addNotationDecl(u"n", u"bad{", u"", notation)),
            "Invalid character error.");
  EXPECT_TRUE(model->removeEntityDecl(u"x"));
  // Removing a name that is gone answers false and does not raise.
  EXPECT_FALSE(model->removeEntityDecl(u"x"));
}

TEST_F(ASModel, CollectionsAttachModelsOfTheirImplementation) {
  TdomASModel* model = implementation.createASModel();
  TdomDocument* second = implementation.createEmptyDocument(u"");
  doc->asModels()->addModel(model);
  second->asModels()->addModel(model);  // several documents of one implementation may share it
  EXPECT_EQ(model->collections().size(), 2u);
  // Sharing is allowed between collections, but one collection holds a model only once.
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, doc->asModels()->addModel(model)), "Inuse ASModel error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, doc->asModels()->addModel(nullptr)), "Not supported error.");
  TDomImplementation other;
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_DOM_Implementation_Err, doc->asModels()->addModel(other.createASModel())),
            "Wrong DOM implementation error.");
  // Only one model is attached, so the last valid index is 0. The refused calls above added
  // nothing.
  EXPECT_EQ(XML_MESSAGE_OF(EListError, doc->asModels()->item(1)), "List index out of bounds (1)");
  model->clearModel();  // leaves every collection
  EXPECT_EQ(doc->asModels()->length(), 0);
  EXPECT_EQ(second->asModels()->length(), 0);

  TdomASModel* first = implementation.createASModel();
  TdomASModel* later = implementation.createASModel();
  TdomASEntityDecl* entity = nullptr;
  first->addEntityDecl(u"e", u"from first", u"", u"", u"", entity);
  later->addEntityDecl(u"e", u"from later", u"", u"", u"", entity);
  // later is attached first, but first is then inserted at index 0. The lookup goes by position in
  // the collection, not by the order of attaching.
  doc->asModels()->addModel(later);
  doc->asModels()->insertModel(0, first);
  std::u16string value;
  EXPECT_TRUE(doc->asModels()->getEntityValue(u"e", value));
  EXPECT_EQ(U8(value), "from first");  // the first answer wins
  EXPECT_FALSE(doc->asModels()->getEntityValue(u"none", value));
  TdomASModel* freed = later;
  implementation.freeASModel(freed);  // leaves the collection as it goes
  EXPECT_EQ(doc->asModels()->length(), 1);
}

TEST_F(ASModel, ContentModelsHangUnderOneParent) {
  TdomASModel* model = implementation.createASModel();
  TdomASElementDecl* list = nullptr;
  model->addElementDecl(u"list", AS_ELEMENT_CONTENTTYPE, list);
  TdomASContentModel* sequence = list->createContentModel(AS_SEQUENCE, u"ignored");
  TdomASContentModel* item = list->createContentModel(AS_NAME, u"item");
  // Only AS_NAME models keep the name they are given; a sequence or choice drops it.
  EXPECT_EQ(U8(sequence->name()), "");
  EXPECT_EQ(U8(item->name()), "item");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, list->createContentModel(0, u"")), "Not supported error.");
  sequence->appendsubModel(item);
  TdomASContentModel* choice = list->createContentModel(AS_CHOICE, u"");
  // item already hangs under sequence, and a content model has one parent at most. It must be
  // removed there before another can take it.
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, choice->appendsubModel(item)), "Content model in use error.");
  sequence->removesubModel(item);
  choice->appendsubModel(item);  // free again after removal
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, sequence->removesubModel(item)), "Node not found error.");

  // Nothing hangs below itself: matching and releasing such a model went round for ever.
  TdomASContentModel* group = list->createContentModel(AS_CHOICE, u"");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, sequence->appendsubModel(sequence)), "Hierarchy request error.");
  sequence->appendsubModel(group);
  // group already hangs under sequence, so putting sequence below group would close a ring of two.
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, group->insertsubModel(sequence, 0)), "Hierarchy request error.");
  // The refused calls changed nothing: sequence holds group alone, group is empty, and sequence
  // has not been marked as used.
  EXPECT_EQ(sequence->subModels().length(), 1);
  EXPECT_EQ(group->subModels().length(), 0);
  EXPECT_FALSE(sequence->inUse());
  sequence->removesubModel(group);

  // setContentModel hands back the model it replaces, here null because list had none. From now on
  // sequence is in use and cannot be freed.
  EXPECT_EQ(list->setContentModel(sequence), nullptr);
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, list->freeContentModel(sequence)), "Content model in use error.");
  EXPECT_EQ(list->setContentModel(choice), sequence);  // the previous one is handed back, free
  EXPECT_FALSE(sequence->inUse());
  // item is a name hanging under choice; it is refused as the top of a content model.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, list->setContentModel(item)), "Not supported error.");

  TdomASElementDecl* empty = nullptr;
  model->addElementDecl(u"empty", AS_EMPTY_CONTENTTYPE, empty);
  // A declaration with EMPTY content will create a content model but not accept one as its
  // content.
  TdomASContentModel* stray = empty->createContentModel(AS_SEQUENCE, u"");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, empty->setContentModel(stray)), "Not supported error.");
  TDomImplementation other;
  TdomASElementDecl* foreign = nullptr;
  other.createASModel()->addElementDecl(u"f", AS_ANY_CONTENTTYPE, foreign);
  // The content model comes from another element declaration, here even one of another
  // implementation.
  EXPECT_EQ(XML_MESSAGE_OF(EAS_Wrong_Element_Decl_Err, list->setContentModel(foreign->createContentModel(AS_CHOICE, u""))),
            "Wrong element declaration error.");
  // choice has to be detached first, since a content model in use cannot be freed. Freeing it
  // takes item along and sets the caller's pointer to null.
  list->setContentModel(nullptr);
  list->freeContentModel(choice);  // with its sub-model
  EXPECT_EQ(choice, nullptr);
  // sequence lost both its sub-models above and was handed back by setContentModel, so it is free
  // to go.
  list->freeContentModel(sequence);
}

TEST_F(ASModel, ListsAndMapsHoldWithoutOwning) {
  TdomASModel* model = implementation.createASModel();
  TdomASElementDecl* a = nullptr;
  TdomASElementDecl* b = nullptr;
  model->addElementDecl(u"a", AS_ANY_CONTENTTYPE, a);
  model->addElementDecl(u"b", AS_ANY_CONTENTTYPE, b);
  {
    TdomASNamedObjectMap map(model);
    EXPECT_EQ(map.setNamedItem(a), nullptr);
    map.setNamedItem(b);
    // Setting a again returns the entry it replaces. The map goes from a, b to b, a: the length
    // stays 2 and a is found at index 1.
    EXPECT_EQ(map.setNamedItem(a), a);  // the same name replaces, and stays once
    EXPECT_EQ(map.length(), 2);
    EXPECT_EQ(map.item(1), a);
    // An index past the end gives null here, whereas Delete on the list below raises.
    EXPECT_EQ(map.item(2), nullptr);
    EXPECT_EQ(map.removeNamedItem(u"b"), b);
    EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, map.removeNamedItem(u"b")), "Not found error.");
    TdomASObjectList list;
    list.appendASObject(a);
    // b goes in front of a, which moves a from index 0 to 1.
    list.insertBefore(b, a);
    EXPECT_EQ(list.indexOf(a), 1);
    EXPECT_EQ(XML_MESSAGE_OF(EListError, list.Delete(2)), "List index out of bounds (2)");
    EXPECT_EQ(list.removeASObject(b), b);
    EXPECT_EQ(list.item(1), nullptr);
  }
  EXPECT_EQ(model->getElementDecl(u"b"), b);  // the lists freed nothing
  EXPECT_EQ(model->elementDecls().length(), 2);
}

TEST_F(ASModel, NamespaceTwinsKeyByNamespaceAndLocalName) {
  const std::u16string ns = u"urn:x";
  TdomASModelNS* model = implementation.createASModelNS();
  TdomASElementDeclNS* element = nullptr;
  EXPECT_TRUE(model->addElementDecl(ns, u"p", u"e", AS_ELEMENT_CONTENTTYPE, element));
  EXPECT_EQ(U8(element->name()), "p:e");
  TdomASElementDeclNS* same = nullptr;
  // The prefix is not part of the key: q:e in the same namespace is the element already declared
  // as p:e, and the out parameter returns that one.
  EXPECT_FALSE(model->addElementDecl(ns, u"q", u"e", AS_ANY_CONTENTTYPE, same));  // no placeholder case
  EXPECT_EQ(same, element);
  EXPECT_EQ(model->getElementDecl(ns, u"e"), element);
  // The local name alone is not enough; without the namespace nothing is found.
  EXPECT_EQ(model->getElementDecl(u"", u"e"), nullptr);
  TdomASAttributeDeclNS* attribute = nullptr;
  EXPECT_TRUE(element->addAttributeDecl(ns, u"p", u"a", attribute));
  EXPECT_FALSE(element->addAttributeDecl(ns, u"p", u"a", attribute));
  EXPECT_TRUE(element->removeAttributeDecl(ns, u"a"));

  TdomASNotationDeclNS* notation = nullptr;
  struct Case {
    std::u16string namespaceURI, prefix, localName;
    const char* message;
  };
  // The first three rows break namespace rules: xml and xmlns bound to a foreign namespace, and a
  // prefix with no namespace at all. The last two have a local name that starts with a digit or is
  // empty.
  const Case refusals[] = {
      {u"urn:other", u"xml", u"n", "Namespace error."},
      {u"", u"p", u"n", "Namespace error."},
      {u"urn:other", u"xmlns", u"n", "Namespace error."},
      {ns, u"", u"1n", "Invalid character error."},
      {ns, u"", u"", "Invalid character error."},
  };
  for (const Case& c : refusals) {
    // Catching the common base EDomException lets one loop take both kinds of error and tell them
    // apart by message.
    std::string message = XML_MESSAGE_OF(EDomException, model->addNotationDecl(c.namespaceURI, c.prefix, c.localName,
                                                                              u"", u"n.sys", notation));
    EXPECT_EQ(message, c.message) << U8(c.prefix + u":" + c.localName);
  }
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, TdomASNamedObjectMapNS(nullptr)), "Not supported error.");

  // The kind 0 is accepted here, while the plain createContentModel refuses it. Such a model takes
  // no occurrence limit.
  TdomASContentModelNS* any = element->createContentModel(0);
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, any->setMaxOccurs(2)), "Not supported error.");
  TdomASContentModelNS* sequence = element->createContentModel(AS_SEQUENCE);
  sequence->setMaxOccurs(5);
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, sequence->setMinOccurs(-1)), "Not supported error.");
  // The refused -1 has left the lower bound at 1.
  EXPECT_EQ(sequence->minOccurs(), 1);
  sequence->appendsubModel(any);
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, sequence->appendsubModel(any)), "Content model in use error.");
  EXPECT_EQ(XML_MESSAGE_OF(EHierarchy_Request_Err, sequence->appendsubModel(sequence)), "Hierarchy request error.");
  element->setContentModel(sequence);

  doc->asModelsNS()->addModel(model);
  EXPECT_EQ(doc->asModelsNS()->getElementDecl(ns, u"e"), element);
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, doc->asModelsNS()->addModel(model)), "Inuse ASModel error.");
  TdomASModelNS* unused = implementation.createASModelNS();
  // model stays because the document's collection holds it; unused belongs to none and is freed.
  implementation.freeUnusedASModelsNS();  // frees the unattached one only
  EXPECT_EQ(implementation.asModelsNS().size(), 1u);
  // unused went with the call before, so the implementation no longer knows it and raises.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, implementation.freeASModelNS(unused)), "ASModel not found error.");
  // Being attached does not prevent an explicit free: the model is taken out of the collection
  // first, which ends up empty.
  implementation.freeASModelNS(model);  // leaves the document's collection
  EXPECT_EQ(doc->asModelsNS()->length(), 0);
}
