// The checks over abstract-schema models: content-model matching, replacement text,
// attribute defaults, what entities refer to, and declarations as a whole.
#include <chrono>

#include "tests/xml/DomTestSupport.h"
#include "xml/XmlLimits.h"

using namespace xml;
using namespace xml::testing;

namespace {

// Builds a content model from DTD syntax without spaces, such as "(a?|b)*".
class ModelText {
 public:
  // An object parses once: at_ is never set back, so a second parse() would go on where the first
  // stopped. The text must be well formed and hold no spaces, since particle() checks neither.
  ModelText(TdomASElementDecl* owner, std::u16string text) : owner_(owner), text_(std::move(text)) {}
  TdomASContentModel* parse() { return particle(); }

 private:
  // Reads one name or one bracketed group with its occurrence mark, calling itself for each member
  // of a group. For "(a?|b)*" the outer call skips "(", an inner call returns a as AS_OPTIONAL,
  // the "|" sets the operator, another inner call returns b, and the "*" after ")" lands on the
  // choice.
  TdomASContentModel* particle() {
    TdomASContentModel* cm;
    if (text_[at_] == u'(') {
      ++at_;
      std::vector<TdomASContentModel*> items{particle()};
      // A group of one member, such as "(a+)", has no separator and stays a sequence.
      int op = AS_SEQUENCE;
      while (text_[at_] == u',' || text_[at_] == u'|') {
        // The last separator read decides for the whole group, so one group must not mix "," and
        // "|"; a nested group is needed for that, as in "(a,(b|c)+)".
        op = text_[at_++] == u',' ? AS_SEQUENCE : AS_CHOICE;
        items.push_back(particle());
      }
      ++at_;  // ")"
      // The group is created only now because its operator is known only once the separators have
      // been read. The members wait in items and are appended in text order.
      cm = owner_->createContentModel(op, u"");
      for (auto* item : items) cm->appendsubModel(item);
    } else {
      // A name runs up to the next bracket, separator or occurrence mark, or to the end of the
      // text.
      std::size_t start = at_;
      while (at_ < text_.size() && std::u16string(u"(),|?*+").find(text_[at_]) == std::u16string::npos) ++at_;
      cm = owner_->createContentModel(AS_NAME, text_.substr(start, at_ - start));
    }
    // The text may end right after the particle, as "(a,b)" does; the model then keeps the
    // occurrence it was created with.
    if (at_ < text_.size()) {
      switch (text_[at_]) {
        case u'?': cm->occurrence = AS_OPTIONAL, ++at_; break;
        case u'*': cm->occurrence = AS_ZERO_OR_MORE, ++at_; break;
        case u'+': cm->occurrence = AS_ONE_OR_MORE, ++at_; break;
        default: break;
      }
    }
    return cm;
  }
  // Creates every content model of the parse; this class frees none of them.
  TdomASElementDecl* owner_;
  std::u16string text_;
  // Index of the next unread character. The nested calls of particle() share it, which is how an
  // inner call tells the outer one where to go on.
  std::size_t at_ = 0;
};

// One row: the model, the child names in order, and the answer and ambiguity flag expected for
// them. The two are checked apart: "(a|a)" against a expects no match and a set flag.
struct MatchCase {
  const char16_t* model;
  std::vector<std::u16string> children;
  bool matches;
  bool ambiguous;
};

}  // namespace

class ASChecks : public DomFixture {
 protected:
  // The model joins the document's collection, so the checks asked through doc->asModels() see
  // what a test declares in model. The element e carries the attributes under test and creates the
  // content models for match().
  ASChecks() {
    model = implementation.createASModel();
    doc->asModels()->addModel(model);
    model->addElementDecl(u"e", AS_ELEMENT_CONTENTTYPE, element);
  }
  // Declares an entity and returns its declaration; a systemId makes it external. The answer of
  // addEntityDecl is dropped, so a test should use each name once: a repeated name would leave the
  // first declaration in force.
  TdomASEntityDecl* entity(const std::u16string& name, const std::u16string& value,
                           const std::u16string& systemId = u"") {
    TdomASEntityDecl* decl = nullptr;
    model->addEntityDecl(name, value, u"", systemId, u"", decl);
    return decl;
  }
  // Builds a new content model for each call and matches it directly, without setting it as the
  // content of element. The flag is passed through to the caller.
  bool match(const char16_t* text, const std::vector<std::u16string>& children, bool& ambiguous) {
    TdomASContentModel* cm = ModelText(element, text).parse();
    return MatchContentModel(cm, children, ambiguous);
  }
  TdomASModel* model = nullptr;
  TdomASElementDecl* element = nullptr;
};

TEST_F(ASChecks, ContentModelsMatchChildren) {
  // In "(a,b?)+" against a, a, b the first round takes a and skips b?, and the second takes a and
  // b. "(a,(b|c)+)?" accepts no children because the whole group is optional, but refuses a alone
  // because the inner group needs at least one child.
  const std::vector<MatchCase> cases = {
      {u"(a,b)", {u"a", u"b"}, true, false},
      {u"(a,b)", {u"a"}, false, false},
      {u"(a|a)", {u"a"}, false, true},  // two alternatives take the same child
      {u"(a,b?)+", {u"a", u"a", u"b"}, true, false},
      {u"(a,(b|c)+)?", {}, true, false},
      {u"(a,(b|c)+)?", {u"a", u"c", u"b"}, true, false},
      {u"(a,(b|c)+)?", {u"a"}, false, false},
      {u"(a*,b)", {u"b"}, true, false},
      {u"(a+)", {}, false, false},
  };
  for (const MatchCase& c : cases) {
    bool ambiguous = false;
    EXPECT_EQ(match(c.model, c.children, ambiguous), c.matches) << U8(c.model);
    EXPECT_EQ(ambiguous, c.ambiguous) << U8(c.model);
  }
}

TEST_F(ASChecks, MendOptionalAlternativeBesideAnotherIsNotAmbiguous) {
  // The flag starts as true, so the check below shows that the matcher clears it and does not
  // merely leave it alone. An a? that takes nothing must not count as a rival of b.
  bool ambiguous = true;
  EXPECT_TRUE(match(u"(a?|b)", {u"b"}, ambiguous));
  EXPECT_FALSE(ambiguous);
  EXPECT_TRUE(match(u"(a?|b)", {u"a"}, ambiguous));
  // No children match because a? can be empty, which satisfies the choice.
  EXPECT_TRUE(match(u"(a?|b)", {}, ambiguous));
}

TEST_F(ASChecks, MendRepetitionThatDoesNotMoveStops) {
  bool ambiguous = false;
  // The inner a* can match nothing, so a further round of the outer "*" may leave the position
  // where it was. Such a round has to end the repetition.
  EXPECT_TRUE(match(u"(a*)*", {u"a"}, ambiguous));
  EXPECT_FALSE(match(u"(a*)*", {u"a", u"b"}, ambiguous));  // ends instead of looping
  // b before a takes two rounds: the first skips a? and takes b, the second takes a and skips b?.
  EXPECT_TRUE(match(u"((a?),(b?))+", {u"b", u"a"}, ambiguous));
}

TEST_F(ASChecks, ReplacementTextExpandsPieces) {
  // The character reference x41 is "A", so inner becomes "BA". Expanding outer then gives "[",
  // "BA", "&" and "]".
  entity(u"inner", u"B&#x41;");
  entity(u"outer", u"[&inner;&amp;]");
  std::u16string text;
  doc->asModels()->getReplacementText(u"outer", text);
  EXPECT_EQ(U8(text), "[BA&]");
  // a and b name each other, so expanding a leads back to a and has to end in an exception.
  entity(u"a", u"x&b;");
  entity(u"b", u"&a;");
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Access_Err, doc->asModels()->getReplacementText(u"a", text)),
            "Circular or undefined entity reference found.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Found_Err, doc->asModels()->getReplacementText(u"none", text)),
            "Entity declaration not found.");
  entity(u"ext", u"", u"ext.ent");
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Access_Err, doc->asModels()->getReplacementText(u"ext", text)),
            "External entity.");
}

TEST_F(ASChecks, MendSplitterKeepsAShortReferenceAtTheEnd) {
  // A parser that takes every value as well-formed, so the splitter sees it as it is.
  struct AcceptAll : TdomParserServices {
    void parseEntityText(const std::u16string&, TdomNode*, const std::u16string&, const TTextStart&) override {}
    void parseSubset(const std::u16string&, const std::u16string&, TdomASModel*, const TTextStart&) override {}
    void parseExternalSubset(std::istream&, const std::u16string&, TdomASModel*, bool) override {}
  } acceptAll;
  // An implementation of its own leaves the fixture's parser services untouched. acceptAll is
  // declared before it and so is destroyed after it, which keeps the address it was given valid.
  TDomImplementation bare;
  bare.setParserServices(&acceptAll);
  TdomASEntityDecl* decl = nullptr;
  bare.createASModel()->addEntityDecl(u"tail", u"x&a;", u"", u"", u"", decl);
  // "x&a;" splits into the text "x" and a reference whose text is the bare name, without "&" and
  // ";". The reference ends on the last character of the value, the edge this test is about.
  ASSERT_EQ(decl->pieces().length(), 2);
  EXPECT_EQ(decl->piece(1)->pieceKind(), AS_ENTITYREF_PIECE);
  EXPECT_EQ(U8(decl->piece(1)->text()), "a");
  // A reference past U+10FFFF is no reference: its "&" is dropped and the rest is text.
  bare.createASModel()->addEntityDecl(u"big", u"[&#1114112;&#x1F600;]", u"", u"", u"", decl);
  // 1114112 is hexadecimal 110000, one past the last code point. The four pieces are "[",
  // "#1114112;", the character U+1F600 and "]".
  ASSERT_EQ(decl->pieces().length(), 4);
  EXPECT_EQ(U8(decl->piece(1)->text()), "#1114112;");
  EXPECT_EQ(decl->piece(2)->pieceKind(), AS_CHARREF_PIECE);
  // These four bytes are U+1F600 in UTF-8; in the UTF-16 piece it takes a surrogate pair.
  EXPECT_EQ(U8(decl->piece(2)->text()), "\xF0\x9F\x98\x80");
}

TEST_F(ASChecks, MalformedValuesAreUnusable) {
  TdomASEntityDecl* decl = entity(u"broken", u"a & b");  // the stand-in parser refuses an open reference
  EXPECT_EQ(decl->entityState(), AS_MALFORMED);
  // A malformed value leaves no pieces at all, not the ones before the bad "&".
  EXPECT_EQ(decl->pieces().length(), 0);
  std::u16string text;
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Access_Err, doc->asModels()->getReplacementText(u"broken", text)),
            "Unusable entity.");
  // The value of user is well formed by itself; the answer comes from following its reference to
  // broken.
  EXPECT_TRUE(doc->asModels()->refersToMalformedEntity(entity(u"user", u"&broken;"), false));
  // An external entity whose text has not been read is unresolved, which is a different state from
  // malformed.
  EXPECT_EQ(entity(u"later", u"", u"later.ent")->entityState(), AS_UNRESOLVED);
}

TEST_F(ASChecks, AttributeDefaultsNormalize) {
  entity(u"lt", u"&#60;");
  entity(u"plain", u"p");
  entity(u"ext", u"", u"ext.ent");
  entity(u"less", u"a<b");
  struct Case {
    const char16_t* value;
    int error;
    const char* normalized;
  };
  // The "<" in less is refused although the default value itself holds only a reference. An
  // undeclared name and an unfinished reference both give ET_INVALID_ATTRIBUTE_DECL, and each
  // refused value expects an empty result.
  const Case cases[] = {
      {u"a&#9;b", ET_NONE, "a\tb"},  // a reference is not a space
      {u"a\tb", ET_NONE, "a b"},
      {u"[&plain;]", ET_NONE, "[p]"},
      {u"&less;", ET_LT_IN_ATTRIBUTE_VALUE, ""},
      {u"&ext;", ET_ATTRIBUTE_VALUE_REFERS_TO_EXTERNAL_ENTITY, ""},
      {u"&none;", ET_INVALID_ATTRIBUTE_DECL, ""},
      {u"a&b", ET_INVALID_ATTRIBUTE_DECL, ""},
  };
  TdomASAttributeDecl* attribute = nullptr;
  element->addAttributeDecl(u"a", attribute);
  // One declaration serves all rows; only its default value changes from round to round.
  for (const Case& c : cases) {
    attribute->defaultValue = c.value;
    int error = -1;
    std::u16string value;
    doc->asModels()->normalizeAttrDefault(attribute, error, value);
    EXPECT_EQ(error, c.error) << U8(c.value);
    EXPECT_EQ(U8(value), c.normalized) << U8(c.value);
  }
}

TEST_F(ASChecks, MendPredefinedEntitiesStandForTheirCharacters) {
  TdomASAttributeDecl* attribute = nullptr;
  element->addAttributeDecl(u"a", attribute);
  // None of the five names is declared in the model, so their characters must come from the
  // library itself.
  attribute->defaultValue = u"Smith &amp; Co &lt;&gt;&apos;&quot;";
  int error = -1;
  std::u16string value;
  doc->asModels()->normalizeAttrDefault(attribute, error, value);
  EXPECT_EQ(error, ET_NONE);
  EXPECT_EQ(U8(value), "Smith & Co <>'\"");
  entity(u"firm", u"Smith &amp; Co");
  std::u16string text;
  doc->asModels()->getReplacementText(u"firm", text);
  EXPECT_EQ(U8(text), "Smith & Co");
  // With false as second argument an unresolved reference raises, as the next test shows, so a
  // plain false here also means that &amp; counts as resolved.
  EXPECT_FALSE(doc->asModels()->refersToExternalEntity(model->getEntityDecl(u"firm"), false));
}

TEST_F(ASChecks, ReferenceTestsFollowEntities) {
  entity(u"ext", u"", u"ext.ent");
  entity(u"via", u"x&ext;");
  entity(u"lt", u"a&#60;b");
  entity(u"less", u"<b/>");
  // mid holds no "<" of its own; the test has to follow it into less.
  entity(u"mid", u"&less;");
  entity(u"loose", u"&undeclared;");
  auto* models = doc->asModels();
  EXPECT_TRUE(models->refersToExternalEntity(model->getEntityDecl(u"via"), false));
  EXPECT_FALSE(models->refersToLtInReplacementText(model->getEntityDecl(u"lt"), false));  // a character, not text
  EXPECT_TRUE(models->refersToLtInReplacementText(model->getEntityDecl(u"mid"), false));
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, models->refersToExternalEntity(model->getEntityDecl(u"loose"), false)),
            "Entity reference cannot be resolved.");
  // The second argument decides about undeclared references: false raises, true passes over them
  // and answers from the rest.
  EXPECT_FALSE(models->refersToExternalEntity(model->getEntityDecl(u"loose"), true));
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, models->refersToExternalEntity(nullptr, false)), "Not supported error.");
  std::vector<std::u16string> visited;
  // The same entity was answered above, so it is the selector 5 that is refused here.
  EXPECT_EQ(XML_MESSAGE_OF(ESyntax_Err, models->refersToXyz(model->getEntityDecl(u"lt"), false, 5, visited)),
            "Syntax error in TdomASModelCollection.refersToXyz");
}

TEST_F(ASChecks, MendReferenceTestsRememberSharedEntities) {
  // Forty levels, each naming the next twice: 2^40 paths, one visit each.
  entity(u"e0", u"leaf");
  // Lower levels come first, so each value names an entity already declared. e1 is "&e0;&e0;", e2
  // is "&e1;&e1;", and so on.
  for (int i = 1; i <= 40; ++i) {
    std::u16string next = u"&e" + IntToWide(i - 1) + u";";
    entity(u"e" + IntToWide(i), next + next);
  }
  auto started = std::chrono::steady_clock::now();
  // Walked path by path, e20 would reach e0 2^20 times, about a million; with a memory of visited
  // entities there are 21 to look at.
  EXPECT_FALSE(doc->asModels()->refersToExternalEntity(model->getEntityDecl(u"e20"), false));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST_F(ASChecks, ReferenceTestsStopPastTheDepthLimit) {
  // A chain of kMaxEntityDepth references is walked; one more answers as for a cycle.
  entity(u"c0", u"end");
  // c1 refers to c0, c2 to c1 and so on, so the number in a name is also the count of references
  // down to c0.
  for (int i = 1; i <= kMaxEntityDepth + 1; ++i) entity(u"c" + IntToWide(i), u"&c" + IntToWide(i - 1) + u";");
  auto* models = doc->asModels();
  EXPECT_FALSE(models->refersToExternalEntity(model->getEntityDecl(u"c" + IntToWide(kMaxEntityDepth)), false));
  // Nothing in the chain is external, so this true comes from the depth limit alone.
  EXPECT_TRUE(models->refersToExternalEntity(model->getEntityDecl(u"c" + IntToWide(kMaxEntityDepth + 1)), false));
}

TEST_F(ASChecks, DeclarationsAreValidated) {
  TdomASElementDecl* mixed = nullptr;
  model->addElementDecl(u"m", AS_MIXED_CONTENTTYPE, mixed);
  // The choice names a twice, the first of four mistakes planted here. The others are a notation
  // gif that is not declared, an ID attribute with a default value, and a second ID attribute on
  // the same element.
  TdomASContentModel* choice = mixed->createContentModel(AS_CHOICE, u"");
  choice->appendsubModel(mixed->createContentModel(AS_NAME, u"a"));
  choice->appendsubModel(mixed->createContentModel(AS_NAME, u"a"));
  mixed->setContentModel(choice);
  TdomASEntityDecl* unparsed = nullptr;
  model->addEntityDecl(u"pic", u"", u"", u"pic.gif", u"gif", unparsed);
  TdomASAttributeDecl* id = nullptr;
  element->addAttributeDecl(u"id", id);
  id->attrType = AS_ID_DATATYPE;
  id->defaultType = AS_DEFAULT;
  id->defaultValue = u"x";
  TdomASAttributeDecl* key = nullptr;
  element->addAttributeDecl(u"key", key);
  key->attrType = AS_ID_DATATYPE;
  key->defaultType = AS_IMPLIED;
  EXPECT_FALSE(doc->asModels()->validateDeclarations());
  // The comparison covers order too: content models first, then entities, then the attributes in
  // the order they were added. The handler must let validation go on after each report for all
  // four to arrive.
  std::vector<Reported> expected = {{ET_DUPLICATE_NAME_IN_MIXED_CONTENT, "a"},
                                    {ET_UNDECLARED_NOTATION_NAME, "pic"},
                                    {ET_ID_NEITHER_IMPLIED_NOR_REQUIRED, "id"},
                                    {ET_DUPLICATE_ID_ON_ELEMENT_TYPE, "key"}};
  EXPECT_EQ(errors, expected);
}

TEST_F(ASChecks, MendEnumerationsRefuseDuplicateTokensAndStrangeDefaults) {
  TdomASAttributeDecl* size = nullptr;
  element->addAttributeDecl(u"size", size);
  size->attrType = AS_NMTOKEN_DATATYPE;
  // s stands twice and the default xl is not in the list, so one attribute brings two reports.
  size->enumeration = {u"s", u"m", u"s"};
  size->defaultType = AS_DEFAULT;
  size->defaultValue = u"xl";
  EXPECT_FALSE(doc->asModels()->validateDeclarations());
  std::vector<Reported> expected = {{ET_DUPLICATE_ENUMERATION_TOKEN, "size"},
                                    {ET_ATTRIBUTE_DEFAULT_TYPE_MISMATCH, "size"}};
  EXPECT_EQ(errors, expected);
  errors.clear();
  size->enumeration = {u"s", u"m"};
  // The blanks around m must not count: the default is compared as a token, so " m " matches m.
  size->defaultValue = u" m ";
  EXPECT_TRUE(doc->asModels()->validateDeclarations());
  EXPECT_TRUE(errors.empty());
}

TEST_F(ASChecks, ReportsStopWhenTheHandlerSaysSo) {
  // Replaces the fixture's handler with one that records the report and then asks to stop.
  implementation.OnError = [this](void*, const TdomError& error, bool& go) {
    errors.push_back({error.ErrorType(), U8(error.Code())});
    go = false;
  };
  TdomASEntityDecl* decl = nullptr;
  model->addEntityDecl(u"p1", u"", u"", u"1.gif", u"gif", decl);
  model->addEntityDecl(u"p2", u"", u"", u"2.gif", u"gif", decl);
  // Both entities name the undeclared notation gif, but the second is never reported; the answer
  // is false all the same.
  EXPECT_FALSE(doc->asModels()->validateDeclarations());
  EXPECT_EQ(errors.size(), 1u);
}
