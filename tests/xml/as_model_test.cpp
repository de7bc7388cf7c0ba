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
  EXPECT_TRUE(model->addElementDecl(u"e", AS_EMPTY_CONTENTTYPE, element));
  EXPECT_EQ(element->contentType(), AS_EMPTY_CONTENTTYPE);
  EXPECT_FALSE(model->addElementDecl(u"e", AS_ANY_CONTENTTYPE, element));
  EXPECT_EQ(XML_MESSAGE_OF(ENo_Modification_Allowed_Err, element->setContentType(AS_ANY_CONTENTTYPE)),
            "No modification allowed error.");
  EXPECT_EQ(model->findAttributeDecl(u"e", u"a"), attribute);
  EXPECT_FALSE(element->addAttributeDecl(u"a", attribute));

  TdomASEntityDecl* entity = nullptr;
  EXPECT_TRUE(model->addEntityDecl(u"x", u"first", u"", u"", u"", entity));
  EXPECT_FALSE(model->addEntityDecl(u"x", u"second", u"", u"", u"", entity));
  EXPECT_EQ(U8(entity->literalValue()), "first");
  EXPECT_TRUE(model->addEntityDecl(u"ext", u"ignored", u"", u"ext.ent", u"", entity));
  EXPECT_TRUE(entity->isExternal());
  EXPECT_EQ(U8(entity->literalValue()), "");
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, model->addEntityDecl(u"1x", u"", u"", u"", u"", entity)),
            "Invalid character error.");
  TdomASNotationDecl* notation = nullptr;
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, model->addNotationDecl(u"n", u"bad{", u"", notation)),
            "Invalid character error.");
  EXPECT_TRUE(model->removeEntityDecl(u"x"));
  EXPECT_FALSE(model->removeEntityDecl(u"x"));
}

TEST_F(ASModel, CollectionsAttachModelsOfTheirImplementation) {
  TdomASModel* model = implementation.createASModel();
  TdomDocument* second = implementation.createEmptyDocument(u"");
  doc->asModels()->addModel(model);
  second->asModels()->addModel(model);  // several documents of one implementation may share it
  EXPECT_EQ(model->collections().size(), 2u);
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, doc->asModels()->addModel(model)), "Inuse ASModel error.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, doc->asModels()->addModel(nullptr)), "Not supported error.");
  TDomImplementation other;
  EXPECT_EQ(XML_MESSAGE_OF(EWrong_DOM_Implementation_Err, doc->asModels()->addModel(other.createASModel())),
            "Wrong DOM implementation error.");
  EXPECT_EQ(XML_MESSAGE_OF(EListError, doc->asModels()->item(1)), "List index out of bounds (1)");
  model->clearModel();  // leaves every collection
  EXPECT_EQ(doc->asModels()->length(), 0);
  EXPECT_EQ(second->asModels()->length(), 0);

  TdomASModel* first = implementation.createASModel();
  TdomASModel* later = implementation.createASModel();
  TdomASEntityDecl* entity = nullptr;
  first->addEntityDecl(u"e", u"from first", u"", u"", u"", entity);
  later->addEntityDecl(u"e", u"from later", u"", u"", u"", entity);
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
  EXPECT_EQ(U8(sequence->name()), "");
  EXPECT_EQ(U8(item->name()), "item");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, list->createContentModel(0, u"")), "Not supported error.");
  sequence->appendsubModel(item);
  TdomASContentModel* choice = list->createContentModel(AS_CHOICE, u"");
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, choice->appendsubModel(item)), "Content model in use error.");
  sequence->removesubModel(item);
  choice->appendsubModel(item);  // free again after removal
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, sequence->removesubModel(item)), "Node not found error.");

  EXPECT_EQ(list->setContentModel(sequence), nullptr);
  EXPECT_EQ(XML_MESSAGE_OF(EInuse_Err, list->freeContentModel(sequence)), "Content model in use error.");
  EXPECT_EQ(list->setContentModel(choice), sequence);  // the previous one is handed back, free
  EXPECT_FALSE(sequence->inUse());
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, list->setContentModel(item)), "Not supported error.");

  TdomASElementDecl* empty = nullptr;
  model->addElementDecl(u"empty", AS_EMPTY_CONTENTTYPE, empty);
  TdomASContentModel* stray = empty->createContentModel(AS_SEQUENCE, u"");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, empty->setContentModel(stray)), "Not supported error.");
  TDomImplementation other;
  TdomASElementDecl* foreign = nullptr;
  other.createASModel()->addElementDecl(u"f", AS_ANY_CONTENTTYPE, foreign);
  EXPECT_EQ(XML_MESSAGE_OF(EAS_Wrong_Element_Decl_Err, list->setContentModel(foreign->createContentModel(AS_CHOICE, u""))),
            "Wrong element declaration error.");
  list->setContentModel(nullptr);
  list->freeContentModel(choice);  // with its sub-model
  EXPECT_EQ(choice, nullptr);
  list->freeContentModel(sequence);
}
