// The DTD reader's events, the abstract-schema builder's models and errors, and the
// DTD-to-AS parser around them.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/xml/DomTestSupport.h"
#include "tests/xml/NestedInputs.h"
#include "xml/XmlLimits.h"
#include "xml/parser/XmlParserServices.h"
#include "xml/parser/DtdToASParser.h"
#include "xml/schema/ASModelText.h"
#include "xml/text/WideStringStream.h"

using namespace xml;
using namespace xml::testing;

// Named, not anonymous: the tests derive from its fixtures at file scope.
namespace dtd_reader_test {

// Writes each declaration event as a line and answers parameter entities from a table.
class RecordingHandler : public TXmlCustomDTDHandler {
 public:
  // The five fields are joined with bars, and an empty field still leaves its bar, so the position
  // in the line shows which field was set. For example kind (x|y) 'x' has neither a type name nor
  // a keyword and is recorded as "attribute kind||(x|y)||x".
  bool AttributeDefinition(TXmlCustomReader*, TdomLocator*, const std::u16string& name, const std::u16string& type,
                           const std::u16string& bracket, const std::u16string& keyword,
                           const std::u16string& value) override {
    return add(u"attribute " + name + u"|" + type + u"|" + bracket + u"|" + keyword + u"|" + value);
  }
  bool DtdComment(TXmlCustomReader*, TdomLocator*, const std::u16string& data) override {
    return add(u"comment " + data);
  }
  bool DtdProcessingInstruction(TXmlCustomReader*, TdomLocator*, const std::u16string& target,
                                const std::u16string& data) override {
    return add(u"pi " + target + u"|" + data);
  }
  bool ElementTypeDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string& name,
                              const std::u16string& spec) override {
    return add(u"element " + name + u"|" + spec);
  }
  bool EndAttListDeclaration(TXmlCustomReader*, TdomLocator*) override { return add(u"end attlist"); }
  bool EndExtDtd(TXmlCustomReader*, TdomLocator*) override { return add(u"end ext"); }
  bool EndIntDtd(TXmlCustomReader*, TdomLocator*) override { return add(u"end int"); }
  // An internal entity has empty identifiers and no notation, so its line ends in three bars, as
  // in "entity e|v>w|||". An unparsed one has an empty value instead, as in "entity
  // u||id|u.gif|gif".
  bool EntityDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string& name, const std::u16string& value,
                         const std::u16string& pubId, const std::u16string& sysId,
                         const std::u16string& notation) override {
    return add(u"entity " + name + u"|" + value + u"|" + pubId + u"|" + sysId + u"|" + notation);
  }
  bool NotationDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string& name, const std::u16string& pubId,
                           const std::u16string& sysId) override {
    return add(u"notation " + name + u"|" + pubId + u"|" + sysId);
  }
  bool ParameterEntityDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string& name,
                                  const std::u16string& value, const std::u16string& pubId,
                                  const std::u16string& sysId) override {
    return add(u"pe " + name + u"|" + value + u"|" + pubId + u"|" + sysId);
  }
  // A "ref" line shows that the reader passed the reference on unexpanded. When references are
  // resolved, the declarations in the replacement text are recorded in its place.
  bool ParameterEntityRef(TXmlCustomReader*, TdomLocator*, const std::u16string& name) override {
    return add(u"ref " + name);
  }
  bool StartAttListDeclaration(TXmlCustomReader*, TdomLocator*, const std::u16string& element) override {
    return add(u"attlist " + element);
  }
  // The three strings are dropped, so the line reads the same for whatever source the subset came
  // from.
  bool StartExtDtd(TXmlCustomReader*, TdomLocator*, const std::u16string&, const std::u16string&,
                   const std::u16string&) override {
    return add(u"start ext");
  }
  bool StartIntDtd(TXmlCustomReader*, TdomLocator*) override { return add(u"start int"); }
  // The return value, the error and the text must agree. An unknown name gives false, the
  // not-found error and empty text, so a reading that goes on has nothing to insert: the keyword
  // in "<![ %none; [" disappears and the section is later quoted as "<![  [" with both spaces
  // left.
  bool ResolveParameterEntity(const std::u16string& name, std::u16string& text, TdomErrorType& error) override {
    auto found = entities.find(name);
    error = found == entities.end() ? ET_PARAMETER_ENTITY_DECL_NOT_FOUND : ET_NONE;
    text = found == entities.end() ? u"" : found->second;
    return error == ET_NONE;
  }

  // Lines in the order the events came, as UTF-8. They pile up over successive reads, so a test
  // that compares them after a second read must clear them first.
  std::vector<std::string> events;
  // Replacement texts keyed by the bare name, without "%" and ";". A parameter entity declared in
  // the text being read becomes an event but is not entered here, so a test has to fill in what it
  // wants resolved.
  std::map<std::u16string, std::u16string> entities;

 private:
  // The constant true becomes the answer of each event method above, so the handler itself does
  // not make a reading fail. A false from read() therefore comes from the reader or from the error
  // handling.
  bool add(const std::u16string& line) {
    events.push_back(U8(line));
    return true;
  }
};

// Joins a bare reader to the recording handler, without the model builder. Declarations end up in
// handler.events, while faults go through the DOM implementation into the errors list of the base
// fixture.
class DtdFixture : public DomFixture {
 protected:
  // The wiring is done in the body, when both the reader and the handler have been constructed.
  DtdFixture() {
    reader.SetDOMImpl(&implementation);
    reader.SetNextHandler(&handler);
  }
  // Reads text as an internal or an external subset; the reader's answer.
  bool read(const std::u16string& text, bool external, bool resolve = false) {
    // The byte order mark goes in front of the text so that the stream itself shows its encoding.
    // The stream is declared before the source that points to it, so it outlives the source, and
    // both last just for this one call.
    TUtilsWideStringStream stream(u"\uFEFF" + text);
    TXmlInputSource source(&stream, 4096, 1, u"", u"file:///t.dtd");
    // The resolve flag reaches the internal subset alone. The external reader is given no such
    // choice and expands references by itself, which is why external tests leave the flag out.
    return external ? reader.ParseExternalSubset(source) : reader.ParseInternalSubset(source, resolve);
  }
  // Reduces the reported errors to their codes, in order, so that a whole run can be compared with
  // a short list when the detail texts do not matter.
  std::vector<int> types() const {
    std::vector<int> result;
    for (const Reported& r : errors) result.push_back(r.type);
    return result;
  }
  TXmlStandardDtdReader reader;
  RecordingHandler handler;
};

using DtdReader = DtdFixture;

}  // namespace dtd_reader_test
using dtd_reader_test::DtdReader;

TEST_F(DtdReader, DeclarationsBecomeEvents) {
  // The subset touches each kind of declaration once. The ">" inside the quoted value of e must
  // not end that declaration, and the closing %p; is read with resolution off, so it has to come
  // out as an event.
  ASSERT_TRUE(read(u"<!ELEMENT r (a|b)*>\n<!ATTLIST r id ID #REQUIRED kind (x|y) 'x' n NOTATION (g) #IMPLIED>"
                   u"<!ENTITY e \"v>w\"><!ENTITY % p SYSTEM 'p.ent'><!ENTITY u PUBLIC 'id' 'u.gif' NDATA gif>"
                   u"<!NOTATION gif PUBLIC 'image/gif'><!--c--><?pi data here?> %p;",
                   false));
  // The order is that of the text, with the attributes held between "attlist r" and "end attlist".
  // Quotes are gone from values and identifiers, while the brackets around a content model or an
  // enumeration stay.
  std::vector<std::string> expected = {"start int",
                                       "element r|(a|b)*",
                                       "attlist r",
                                       "attribute id|ID||#REQUIRED|",
                                       "attribute kind||(x|y)||x",
                                       "attribute n|NOTATION|(g)|#IMPLIED|",
                                       "end attlist",
                                       "entity e|v>w|||",
                                       "pe p|||p.ent",
                                       "entity u||id|u.gif|gif",
                                       "notation gif|image/gif|",
                                       "comment c",
                                       "pi pi|data here",
                                       "ref p",
                                       "end int"};
  EXPECT_EQ(handler.events, expected);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DtdReader, ResolvedReferencesReadAsIfWrittenInPlace) {
  // The replacement text holds two declarations, so one reference has to yield two events. They
  // must come before element b, because the reference is written before it.
  handler.entities[u"p"] = u"<!ELEMENT a EMPTY><!ENTITY % q 'x'>";
  ASSERT_TRUE(read(u"%p; <!ELEMENT b ANY>", false, true));
  // Neither p nor a "ref" line appears: once resolved, a reference leaves no trace of its own
  // among the events.
  std::vector<std::string> expected = {"start int", "element a|EMPTY", "pe q|x||", "element b|ANY", "end int"};
  EXPECT_EQ(handler.events, expected);
  // An undeclared one is reported and the reading goes on.
  handler.events.clear();
  // The answer is still true although an error was reported, since a missing parameter entity does
  // not stop the reading under the fixture's error handling.
  EXPECT_TRUE(read(u"%none; <!ELEMENT b ANY>", false, true));
  EXPECT_EQ(types(), std::vector<int>{ET_PARAMETER_ENTITY_DECL_NOT_FOUND});
  EXPECT_EQ(errors[0].detail, "%none;");
}

TEST_F(DtdReader, ExternalSubsetsExpandInsideDeclarationsAndReadSections) {
  handler.entities[u"list"] = u"a|b";
  handler.entities[u"yes"] = u"INCLUDE";
  // Three uses of a reference are covered: inside a content model, inside an entity value and as
  // the keyword of a section. The last section holds a "]]>" within a comment. Had the section
  // ended there, the rest, "-->]]>", would be stray text and the reading would fail.
  ASSERT_TRUE(read(u"<!ELEMENT r (%list;)><!ENTITY e 'x%list;y'>"
                   u"<![%yes;[<!ELEMENT i ANY><![IGNORE[<!ELEMENT skipped ANY>]]>]]>"
                   u"<![ IGNORE [<!-- ]]> -->]]>",
                   true));
  // Inside a declaration the replacement text is padded with a space on either side, giving "( a|b
  // )", so it cannot run together with its neighbours. Inside a quoted entity value it is inserted
  // bare: x%list;y becomes "xa|by". Sections leave no events of their own, and the ignored
  // declaration is missing.
  std::vector<std::string> expected = {"start ext", "element r|( a|b )", "entity e|xa|by|||", "element i|ANY",
                                       "end ext"};
  EXPECT_EQ(handler.events, expected);
}

TEST_F(DtdReader, MalformedTextIsReported) {
  struct Case {
    const char16_t* text;
    bool external;
    int error;
  };
  // The MAYBE case is read as an external subset because the internal one refuses "<![" before it
  // looks at the keyword, as the INCLUDE case above it shows. Several cases differ from legal text
  // by little: "%p" lacks the space after the percent sign, and in 'x'b the default value runs
  // into the next attribute name.
  const Case cases[] = {
      {u"stray <!ELEMENT a ANY>", false, ET_INVALID_CHARACTER},
      {u"<!ELEMENT a ANY", false, ET_UNKNOWN_DECL_TYPE},
      {u"<!FOO a>", false, ET_UNKNOWN_DECL_TYPE},
      {u"<![INCLUDE[<!ELEMENT a ANY>]]>", false, ET_UNKNOWN_DECL_TYPE},
      {u"<![MAYBE[<!ELEMENT a ANY>]]>", true, ET_INVALID_CONDITIONAL_SECTION},
      {u"<!ELEMENT a>", false, ET_INVALID_ELEMENT_DECL},
      {u"<!ENTITY %p 'x'>", false, ET_INVALID_ENTITY_DECL},
      {u"<!ENTITY % p SYSTEM 'p' NDATA n>", false, ET_INVALID_ENTITY_DECL},
      {u"<!ENTITY e 'x' y>", false, ET_INVALID_ENTITY_DECL},
      {u"<!NOTATION n SYSTEM>", false, ET_INVALID_NOTATION_DECL},
      {u"<!ATTLIST r a CDATA #DEFAULT>", false, ET_INVALID_ATTRIBUTE_DECL},
      {u"<!ATTLIST r a CDATA 'x'b CDATA 'y'>", false, ET_INVALID_ATTRIBUTE_DECL},
  };
  // The list of errors is emptied for each case, and the first entry alone is compared, so faults
  // that follow from the first one do not matter. The text is added to the messages to show which
  // case failed.
  for (const Case& c : cases) {
    errors.clear();
    EXPECT_FALSE(read(c.text, c.external)) << U8(c.text);
    ASSERT_FALSE(errors.empty()) << U8(c.text);
    EXPECT_EQ(errors.front().type, c.error) << U8(c.text);
  }
  // A conditional section in the internal subset says where it belongs.
  errors.clear();
  // The error type is the same as for an unknown keyword such as <!FOO, so the detail text is what
  // tells a misplaced section from a misspelt declaration.
  EXPECT_FALSE(read(u"<![INCLUDE[<!ELEMENT a ANY>]]>", false));
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front().detail, "<![ (conditional sections belong to the external subset, not the internal subset)");
}

TEST_F(DtdReader, MendGreaterThanInsideAQuotedDefault) {
  // Both quote styles are tried in one list. If the ">" in "x>y" ended the declaration, attribute
  // b would be lost and the rest of the text would be stray.
  ASSERT_TRUE(read(u"<!ATTLIST r a CDATA \"x>y\" b CDATA 'p>q'>", false));
  std::vector<std::string> expected = {"start int", "attlist r", "attribute a|CDATA|||x>y",
                                       "attribute b|CDATA|||p>q", "end attlist", "end int"};
  EXPECT_EQ(handler.events, expected);
}

TEST_F(DtdReader, MendBareProcessingInstructionMarkIsAnError) {
  for (const char16_t* text : {u"<?>", u"<?>?>", u"<?\?>", u"<?"}) {
    errors.clear();
    EXPECT_FALSE(read(text, false)) << U8(text);
    EXPECT_FALSE(errors.empty()) << U8(text);
  }
}

TEST_F(DtdReader, MendSelfReferencingParameterEntity) {
  // The entity's text is a reference to itself, so expansion without a check for entities already
  // open would not end.
  handler.entities[u"p"] = u"%p;";
  EXPECT_FALSE(read(u"%p;", false, true));
  // Exactly one error shows that the reading stops at the reference that closes the circle and
  // does not report it again on the way out.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], (Reported{ET_RECURSIVE_REFERENCE, "%p;"}));
  // Through another entity, in the external subset.
  errors.clear();
  // The circle is a, b, a. The reference named in the error is "%a;", the one met inside b while a
  // is still being expanded, and the complete declaration of x before it does not prevent the
  // failure.
  handler.entities[u"a"] = u"%b;";
  handler.entities[u"b"] = u"<!ELEMENT x ANY> %a;";
  EXPECT_FALSE(read(u"%a;", true));
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_RECURSIVE_REFERENCE, "%a;"}}));
}

TEST_F(DtdReader, ParameterEntitiesNestUpToTheDepthLimit) {
  // Builds a chain in which each entity refers to the next and the last holds a declaration.
  // chain(3) gives p1 = "%p2;", p2 = "%p3;" and p3 = "<!ELEMENT deep ANY>", which is three levels
  // with no recursion. The table is cleared first so that no link from a longer chain remains.
  auto chain = [&](int depth) {
    handler.entities.clear();
    for (int i = 1; i < depth; ++i) handler.entities[u"p" + IntToWide(i)] = u"%p" + IntToWide(i + 1) + u";";
    handler.entities[u"p" + IntToWide(depth)] = u"<!ELEMENT deep ANY>";
    errors.clear();
    return read(u"%p1;", false, true);
  };
  // The limit itself is still allowed, and one level more is refused. Testing both sides catches a
  // comparison that is off by one.
  EXPECT_TRUE(chain(kMaxEntityDepth));
  EXPECT_FALSE(chain(kMaxEntityDepth + 1));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, ET_RECURSIVE_REFERENCE);
  // Too deep a chain carries the same error type as a circle, so the text is checked to tell them
  // apart. It spells out 32, so a change of kMaxEntityDepth has to be made here too.
  EXPECT_NE(errors[0].detail.find("nests deeper than 32 levels"), std::string::npos);
}

TEST_F(DtdReader, ParameterEntityExpansionStopsPastItsLimitGrowingWithTheSubset) {
  // Replacement text of 1,000,000 units, read ten times, reaches the floor exactly.
  handler.entities[u"big"] = std::u16string(1'000'000, u' ');
  std::u16string ten;
  for (int i = 0; i < 10; ++i) ten += u"%big;";
  // Ten times 1,000,000 units is 10,000,000, exactly the limit, and reaching it is not an error.
  // The subset itself is 50 characters long, so ten times its size would be far less; the fixed
  // floor applies here.
  EXPECT_TRUE(read(ten, false, true));
  EXPECT_TRUE(errors.empty());
  // The eleventh reference would bring the total to 11,000,000 units. All the references name the
  // same entity, so the sum has to count each expansion and not each distinct entity.
  EXPECT_FALSE(read(ten + u"%big;", false, true));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, ET_UNRESOLVABLE_PARAMETER_ENTITY_REFERENCE);
  EXPECT_EQ(errors[0].detail, "%big; expands to more than 10 times the document (past 10000000 units)");
  // A subset of 1,100,000 characters may expand eleven times as much.
  errors.clear();
  // Makes a comment of exactly the given length: "<!--" and "-->" take 7 characters and the filler
  // takes the rest. It enlarges the subset without adding any expansion.
  auto comment = [](std::size_t size) { return u"<!--" + std::u16string(size - 7, u'c') + u"-->"; };
  // The eleven references take 55 characters, so the subset is 1,100,000 characters long and may
  // expand to 11,000,000 units, which eleven expansions reach exactly.
  EXPECT_TRUE(read(comment(1'100'000 - 55) + ten + u"%big;", false, true));
  EXPECT_TRUE(errors.empty());
  // Twelve references take 60 characters, so the comment is 5 shorter and the subset keeps its
  // length. The limit stays at 11,000,000 while the expansion would be 12,000,000.
  EXPECT_FALSE(read(comment(1'100'000 - 60) + ten + u"%big;%big;", false, true));
  ASSERT_EQ(errors.size(), 1u);
  // The figure is exactly ten times 1,100,000, so the byte order mark that read() puts in front
  // does not count towards the size of the subset.
  EXPECT_EQ(errors[0].detail, "%big; expands to more than 10 times the document (past 11000000 units)");
}

TEST_F(DtdReader, ConditionalSectionsNestUpToTheLimit) {
  // Wraps one declaration in the given number of INCLUDE sections and clears both records first,
  // so that the counts checked afterwards belong to this reading alone.
  auto nested = [&](int depth) {
    std::u16string text;
    for (int i = 0; i < depth; ++i) text += u"<![INCLUDE[";
    text += u"<!ELEMENT deep ANY>";
    for (int i = 0; i < depth; ++i) text += u"]]>";
    errors.clear();
    handler.events.clear();
    return read(text, true);
  };
  EXPECT_TRUE(nested(kMaxNestingDepth));
  // The three events are the start, the one element and the end: however many sections surround a
  // declaration, it is delivered once.
  EXPECT_EQ(handler.events.size(), 3u);
  EXPECT_FALSE(nested(kMaxNestingDepth + 1));
  EXPECT_EQ(types(), std::vector<int>{ET_INVALID_CONDITIONAL_SECTION});
  // What an IGNORE section holds is never read: it may nest past the limit.
  std::u16string text;
  // Four levels are left free below the limit and the IGNORE section takes one of them. The 100
  // openings inside it would then go 97 levels past the limit if they counted as sections to be
  // read.
  for (int i = 0; i < kMaxNestingDepth - 4; ++i) text += u"<![INCLUDE[";
  text += u"<![IGNORE[";
  for (int i = 0; i < 100; ++i) text += u"<![ INCLUDE [";
  for (int i = 0; i < 100; ++i) text += u"]]>";
  // The first "]]>" here closes the IGNORE section, which works out just if the 100 openings and
  // closings inside it were paired off. The element after it sits in the innermost INCLUDE section
  // and must be delivered.
  text += u"]]><!ELEMENT deep ANY>";
  for (int i = 0; i < kMaxNestingDepth - 4; ++i) text += u"]]>";
  errors.clear();
  handler.events.clear();
  EXPECT_TRUE(read(text, true));
  EXPECT_EQ(handler.events, (std::vector<std::string>{"start ext", "element deep|ANY", "end ext"}));
  EXPECT_TRUE(errors.empty());
}

// The builder.

namespace dtd_reader_test {

// Puts the parser with its model builder in place of the bare reader. The model made here is
// filled by parse() and is also listed in the document, so text output and validation through
// doc->asModels() see what was parsed.
class ASBuilderFixture : public DomFixture {
 protected:
  ASBuilderFixture() {
    parser.SetDOMImpl(&implementation);
    model = implementation.createASModel();
    // Without this step the parser would still fill the model, but models() and
    // validateDeclarations() work on the document's list and would not see it.
    doc->asModels()->addModel(model);
  }
  // Parses an internal subset (references resolved); false when it raised.
  bool parse(const std::u16string& text) {
    try {
      // The first flag turns on the resolving of parameter entities. Only EParserException is
      // turned into false; another type of exception leaves parse() and fails the test.
      parser.ParseWideStringAsIntSubset(text, u"", u"file:///t.dtd", model, true, true);
      return true;
    } catch (const EParserException&) {
      return false;
    }
  }
  // Prints the models in the document's list and not the current value of the model member. A test
  // that points the member at a new model has to look there instead.
  std::string models() { return U8(ModelsText(*doc->asModels())); }
  TDtdToASParser parser;
  TdomASModel* model = nullptr;
};

using ASBuilder = ASBuilderFixture;

}  // namespace dtd_reader_test
using dtd_reader_test::ASBuilder;

TEST_F(ASBuilder, DeclarationsFillTheModel) {
  // The text holds two awkward orders: attributes of "early" come before its element declaration,
  // and those of "undeclared" have no element declaration at all. Neither may lose its attributes
  // or raise.
  ASSERT_TRUE(parse(u"<!ATTLIST early a CDATA #IMPLIED><!ELEMENT early EMPTY>"
                    u"<!ELEMENT r (a,(b|c)+)?><!ELEMENT m (#PCDATA|a)*><!ELEMENT p (#PCDATA)><!ELEMENT one (a)>"
                    u"<!ELEMENT any ANY><!ATTLIST r id ID #REQUIRED kind (x|y) \"x\" n NOTATION (gif) #IMPLIED"
                    u" f CDATA #FIXED 'v&#34;'><!ATTLIST undeclared x NMTOKENS #IMPLIED>"
                    u"<!ENTITY e \"A&#x42;&amp;\"><!ENTITY pic SYSTEM \"p.gif\" NDATA gif>"
                    u"<!ENTITY ext PUBLIC \"-//x\" \"x.ent\"><!NOTATION gif SYSTEM \"viewer\">"));
  // Elements come first with their attributes beneath them, then entities, then notations. A
  // single (#PCDATA) is printed with a star, the same as other mixed content. The entity value has
  // its character reference replaced, &#x42; becoming B, but keeps &amp; for later, while the
  // attribute default keeps &#34; as written.
  EXPECT_EQ(models(),
            "#models\n"
            "element early EMPTY\n"
            "attribute early a CDATA #IMPLIED\n"
            "element r ELEMENTS (a,(b|c)+)?\n"
            "attribute r id ID #REQUIRED\n"
            "attribute r kind (x|y) \"x\"\n"
            "attribute r n NOTATION(gif) #IMPLIED\n"
            "attribute r f CDATA #FIXED \"v&#34;\"\n"
            "element m MIXED (#PCDATA|a)*\n"
            "element p MIXED (#PCDATA)*\n"
            "element one ELEMENTS (a)\n"
            "element any ANY\n"
            "element undeclared UNDECLARED\n"
            "attribute undeclared x NMTOKENS #IMPLIED\n"
            "entity e \"AB&amp;\"\n"
            "entity pic SYSTEM \"p.gif\" NDATA gif\n"
            "entity ext PUBLIC \"-//x\" \"x.ent\"\n"
            "notation gif SYSTEM \"viewer\"\n");
  EXPECT_TRUE(errors.empty());
}

TEST_F(ASBuilder, DoubleDeclarationsAreReportedAndTheFirstBinds) {
  // The parse succeeds, so a second declaration is reported without stopping the reading. The two
  // definitions of attribute a stand in one list, which shows that the check works within a list
  // as well.
  ASSERT_TRUE(parse(u"<!ELEMENT e EMPTY><!ELEMENT e ANY><!ATTLIST e a CDATA 'one' a CDATA 'two'>"
                    u"<!ENTITY x 'first'><!ENTITY x 'second'><!ENTITY % p 'a'><!ENTITY % p 'b'>"
                    u"<!NOTATION n SYSTEM 's'><!NOTATION n SYSTEM 't'>"));
  std::vector<Reported> expected = {{ET_DOUBLE_ELEMENT_TYPE_DECL, "e"}, {ET_DOUBLE_ATTDEF, "a"},
                                    {ET_DOUBLE_ENTITY_DECL, "x"},       {ET_DOUBLE_PARAMETER_ENTITY_DECL, "p"},
                                    {ET_DUPLICATE_NOTATION_DECL, "n"}};
  EXPECT_EQ(errors, expected);
  // The first declaration said EMPTY and the second ANY, so the stored content type shows which
  // one was kept. The default of attribute a is checked in the same way.
  EXPECT_EQ(model->getElementDecl(u"e")->contentType(), AS_EMPTY_CONTENTTYPE);
  EXPECT_EQ(U8(model->findAttributeDecl(u"e", u"a")->defaultValue), "one");
  TdomError record(ET_DOUBLE_ATTDEF, -1, -1, -1, -1, u"", nullptr, nullptr, nullptr, u"");
  EXPECT_NE(U8(record.GetEnglishText()).find("-- Double attribute defintion"), std::string::npos);
}

TEST_F(ASBuilder, ParameterEntitiesResolveFromEarlierDeclarations) {
  // No table is filled by hand here: the parser resolves %decl; from the declaration it has just
  // read. The element after %missing; shows that an unknown reference is reported and then passed
  // over.
  ASSERT_TRUE(parse(u"<!ENTITY % decl '<!ELEMENT fromPe EMPTY>'> %decl; %missing; <!ELEMENT after ANY>"));
  EXPECT_NE(model->getElementDecl(u"fromPe"), nullptr);
  EXPECT_NE(model->getElementDecl(u"after"), nullptr);
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_PARAMETER_ENTITY_DECL_NOT_FOUND, "%missing;"}}));
  // The internal subset's parameter entities serve the external subset read next.
  TdomASModel* external = implementation.createASModel();
  // The last argument, false, keeps the parameter entities of the earlier parse. A new model is
  // used so that finding fromPe in it proves that %decl; was expanded again and the element was
  // not left over from the first parse.
  parser.ParseWideStringAsExtSubset(u"%decl;<!ELEMENT ext (fromPe)>", u"", u"ext.dtd", external, false);
  EXPECT_NE(external->getElementDecl(u"fromPe"), nullptr);
  // The last argument is now true, which drops the entities known so far. An empty message means
  // that nothing was raised.
  EXPECT_EQ(XML_MESSAGE_OF(EParserException,
                           parser.ParseWideStringAsExtSubset(u"%decl;", u"", u"ext.dtd", external, true)),
            "");  // forgotten: reported as not found, which does not stop
}

TEST_F(ASBuilder, ModelCannotChangeDuringASubset) {
  // The event comes in the middle of a subset, while the builder is filling its model. Taking the
  // model away at that point has to raise, since the declaration being handled would have nowhere
  // to go.
  parser.Builder()->OnElementTypeDeclaration = [&](TXmlCustomHandler*, TXmlCustomReader*, TdomLocator*,
                                                   std::u16string&, std::u16string&) {
    parser.Builder()->SetASModel(nullptr);
  };
  EXPECT_EQ(XML_MESSAGE_OF(EParserException,
                           parser.ParseWideStringAsIntSubset(u"<!ELEMENT e ANY>", u"", u"", model, true, true)),
            "TXmlASBuilder -- Content Model is active.");
  // The handler has to go before the next parse, as it would fire again on the element "later" and
  // raise the same exception.
  parser.Builder()->OnElementTypeDeclaration = nullptr;
  EXPECT_TRUE(parse(u"<!ELEMENT later ANY>"));  // the stop reset the builder
}

TEST_F(ASBuilder, MendMalformedContentSpecificationIsReportedWithItsPosition) {
  // Each entry breaks one rule of the content syntax: mixed separators, unbalanced or empty
  // brackets, a separator with no name after it, #PCDATA with names but no closing star, #PCDATA
  // joined by a comma or not in first place, a name starting with a digit, a second group after
  // the first, and a bare name without brackets.
  const char16_t* specs[] = {u"(a,b|c)", u"(a", u"a)", u"(a,)", u"()", u"(#PCDATA|a)", u"(#PCDATA,a)*",
                             u"(a|#PCDATA)*", u"(1a)", u"(a)(b)", u"a"};
  for (const char16_t* spec : specs) {
    errors.clear();
    // A new model is needed for each case because the text declares "ok" each time. In a shared
    // model the second round would also report a double declaration, and the count of one error
    // would no longer hold.
    model = implementation.createASModel();
    EXPECT_FALSE(parse(u"<!ELEMENT ok ANY>\n  <!ELEMENT e " + std::u16string(spec) + u">")) << U8(spec);
    ASSERT_EQ(errors.size(), 1u) << U8(spec);
    EXPECT_EQ(errors[0].type, ET_INVALID_ELEMENT_DECL) << U8(spec);
  }
  implementation.OnError = [&](void*, const TdomError& error, bool&) {
    errors.push_back({error.ErrorType(), U8(error.Code())});
    EXPECT_EQ(error.Locator().startLineNumber(), 2);
  };
  model = implementation.createASModel();
  EXPECT_FALSE(parse(u"<!ELEMENT ok ANY>\n<!ELEMENT e (a,b|c)>"));
}

TEST_F(ASBuilder, ContentGroupsNestUpToTheLimit) {
  // nested(2) declares "<!ELEMENT e ((a))>". A new model for each call keeps the second
  // declaration of e from being reported as a double one, which would spoil the count of errors
  // below.
  auto nested = [&](int depth) {
    std::u16string spec;
    for (int i = 0; i < depth; ++i) spec += u"(";
    spec += u"a";
    for (int i = 0; i < depth; ++i) spec += u")";
    errors.clear();
    TdomASModel* fresh = implementation.createASModel();
    try {
      parser.ParseWideStringAsIntSubset(u"<!ELEMENT e " + spec + u">", u"", u"", fresh, true, true);
      return true;
    } catch (const EParserException&) {
      return false;
    }
  };
  EXPECT_TRUE(nested(kMaxNestingDepth));
  // One level past the limit raises and leaves exactly one error, so the groups around the refused
  // one do not each add a report while the parser backs out.
  EXPECT_FALSE(nested(kMaxNestingDepth + 1));
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ASBuilder, MendParameterEntityReferenceEventIsRefused) {
  // Without resolution the reader sends the reference, which the builder cannot use.
  EXPECT_EQ(XML_MESSAGE_OF(EParserException,
                           parser.ParseWideStringAsIntSubset(u"<!ENTITY % p ''> %p;", u"", u"", model, false, true)),
            "Parser error.");
}

TEST_F(ASBuilder, MendInvalidCharacterReferenceInAnEntityValue) {
  // Character number zero is not allowed in XML, even as a reference. The error is raised while
  // the value is built and names the entity, "bad", instead of quoting the reference.
  EXPECT_FALSE(parse(u"<!ENTITY bad \"x&#0;y\">"));
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_INVALID_ENTITY_DECL, "bad"}}));
}

TEST_F(ASBuilder, MendPredefinedEntitiesInValuesAndDefaults) {
  // The default holds "<" and ">" as predefined entities, which is allowed, whereas a bare "<" in
  // a default stops the parse.
  ASSERT_TRUE(parse(u"<!ENTITY firm \"Smith &amp; Co\"><!ATTLIST e a CDATA \"&lt;b&gt;\">"));
  EXPECT_TRUE(errors.empty());
  std::u16string text;
  // The stored value keeps "&amp;" as written; asking for the replacement text is what turns it
  // into "&".
  doc->asModels()->getReplacementText(u"firm", text);
  EXPECT_EQ(U8(text), "Smith & Co");
  EXPECT_TRUE(doc->asModels()->validateDeclarations());
}

TEST_F(ASBuilder, MendEnumerationsWithDuplicateTokens) {
  // Parsing accepts the list as it stands. Both faults, the repeated token s and a default that is
  // not among the tokens, are found when the declarations are validated.
  ASSERT_TRUE(parse(u"<!ATTLIST e size (s|m|s) \"xl\">"));
  EXPECT_FALSE(doc->asModels()->validateDeclarations());
  // The two reports name the attribute and not the token, so the error type is what tells them
  // apart.
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_DUPLICATE_ENUMERATION_TOKEN, "size"},
                                           {ET_ATTRIBUTE_DEFAULT_TYPE_MISMATCH, "size"}}));
}

TEST_F(ASBuilder, LessThanInADefaultStops) {
  EXPECT_FALSE(parse(u"<!ATTLIST e a CDATA \"<\">"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, ET_LT_IN_ATTRIBUTE_VALUE);
}

TEST_F(ASBuilder, ParserChecksItsArguments) {
  // The smallest size allowed is 1024: one less is refused with an exception and 1024 itself is
  // accepted and kept.
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, parser.SetBufferSize(1023)), "BufferSize must not be less than 1024.");
  parser.SetBufferSize(1024);
  EXPECT_EQ(parser.BufferSize(), 1024);
  // A missing stream, an empty string and missing source code are each refused by an exception
  // with its own message.
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, parser.ParseStreamAsExtSubset(nullptr, u"", u"", model, true)),
            "Stream not specified.");
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, parser.ParseWideStringAsExtSubset(u"", u"", u"", model, true)),
            "Empty string.");
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, parser.ParseSourceCodeAsExtSubset(nullptr, u"", u"", model, true)),
            "TXmlSourceCode not specified.");
  TXmlSourceCode pieces;  // beyond any 8-bit code page
  // The element name is split between two pieces, with its first letter in one and the rest in the
  // other. It is found whole afterwards just if the pieces are read as one continuous text.
  pieces.Add(u"<!ELEMENT \u0142");
  pieces.Add(u"\u00F3d ANY>");
  parser.ParseSourceCodeAsExtSubset(&pieces, u"", u"", model, true);
  EXPECT_NE(model->getElementDecl(u"\u0142\u00F3d"), nullptr);
  // The declaration at the start gives a version but no encoding. An external subset begins with a
  // text declaration, in which XML requires the encoding, so this is an error even though the same
  // line could open a document.
  EXPECT_EQ(XML_MESSAGE_OF(EParserException,
                           parser.ParseStringAsExtSubset("<?xml version=\"1.0\"?><!ELEMENT a ANY>", u"", u"", model,
                                                         true)),
            "Parser error.");
  EXPECT_EQ(errors.back().type, ET_INVALID_TEXT_DECL);
}

// Models built for a document through the implementation's parser services.

namespace dtd_reader_test {

// Starts from a document instead of a parser. With the parser services set, doc->buildASModels()
// reads the subsets of the document's type declaration and fills the list of models itself.
class BuildModels : public DomFixture {
 protected:
  BuildModels() { implementation.setParserServices(&services); }
  // Gives the document a type declaration named r with the subset and system identifier from the
  // test. It must be called before buildASModels(), which takes its input from there.
  void declare(const std::u16string& subset, const std::u16string& systemId) {
    doc->appendChild(doc->createDocumentTypeDecl(u"r", u"", systemId, subset));
  }
  TXmlParserServices services{&implementation};
};

}  // namespace dtd_reader_test
using dtd_reader_test::BuildModels;

TEST_F(BuildModels, InternalParameterEntitiesServeTheExternalSubset) {
  std::u16string asked;
  // The handler supplies the external subset as a stream and records what it was asked for. The
  // base is the address of the document, and the system identifier arrives as it was declared.
  implementation.OnExternalParsedEntity = [&](void*, const std::u16string& base, std::u16string&,
                                              std::u16string& systemId, std::unique_ptr<std::istream>& stream,
                                              TXmlParserAction& action) {
    asked = base + u" " + systemId;
    stream = std::make_unique<std::istringstream>("%decl;<!ELEMENT s (r)>");
    action = paOK;
  };
  declare(u"<!ENTITY % decl '<!ELEMENT r ANY>'>", u"ext.dtd");
  ASSERT_TRUE(doc->buildASModels());
  EXPECT_EQ(U8(asked), "file:///doc.xml ext.dtd");
  // The internal and the external subset each get a model, in that order. The internal one
  // declares just a parameter entity, so it adds nothing to the printed text, and element r
  // belongs to the second model because %decl; was expanded there.
  ASSERT_EQ(doc->asModels()->length(), 2);
  EXPECT_NE(doc->asModels()->item(1)->getElementDecl(u"r"), nullptr);
  EXPECT_EQ(U8(ModelsText(*doc->asModels())), "#models\nelement r ANY\nelement s ELEMENTS (r)\n");
  EXPECT_TRUE(errors.empty());
}

TEST_F(BuildModels, MendSelfReferencingParameterEntityStopsTheBuild) {
  // Here the entity is declared by the document itself, so the circle runs through the builder's
  // own declarations and not through a table filled by the test.
  declare(u"<!ENTITY % p \"%p;\"> %p;", u"");
  EXPECT_EQ(XML_MESSAGE_OF(EParserException, doc->buildASModels()), "Parser error.");
  EXPECT_EQ(errors, (std::vector<Reported>{{ET_RECURSIVE_REFERENCE, "%p;"}}));
  EXPECT_EQ(doc->asModels()->length(), 1);  // the model made so far stays
}

TEST_F(BuildModels, WithoutAHandlerTheExternalSubsetIsNotFound) {
  // The system identifier names a file that exists on Unix systems. With no handler to supply a
  // stream, the build still reports the subset as not found, returns false instead of raising, and
  // leaves no model behind.
  declare(u"", u"/etc/passwd");
  EXPECT_FALSE(doc->buildASModels());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, ET_EXTERNAL_SUBSET_NOT_FOUND);
  EXPECT_EQ(doc->asModels()->length(), 0);
}

// A subset file that is there but cannot be read was read as an empty subset, or let a
// stream error out of the build; now it is reported with the reason.
TEST_F(BuildModels, MendAnUnreadableExternalSubsetSaysWhy) {
  // A folder exists and may even open as a stream, but has no content to read, while the other
  // path does not exist at all. The two must give different reasons in the detail text.
  const std::string folder = std::filesystem::temp_directory_path().string();
  struct Case {
    std::string path;
    std::string detail;
  } cases[] = {
      {folder, folder + " cannot be read: not a regular file"},
      {folder + "/kelvor-no-such-folder/x.dtd",
       folder + "/kelvor-no-such-folder/x.dtd cannot be read: it could not be opened"},
  };
  for (const Case& c : cases) {
    // Each case has a document of its own, so the type declaration and the list of models start
    // empty.
    TdomDocument* subject = implementation.createEmptyDocument(u"file:///doc.xml");
    subject->appendChild(subject->createDocumentTypeDecl(u"r", u"", Utf8ToUtf16(c.path), u""));
    implementation.OnExternalParsedEntity = [&](void*, const std::u16string&, std::u16string&,
                                                std::u16string& systemId, std::unique_ptr<std::istream>& stream,
                                                TXmlParserAction& action) {
      // The handler gives back a stream object and paOK even though the file behind it is
      // unusable. A check for a missing stream would therefore not notice the fault; it has to
      // come from the state of the stream or the path.
      stream = std::make_unique<std::ifstream>(Utf16ToUtf8(systemId), std::ios::binary);
      action = paOK;
    };
    errors.clear();
    EXPECT_FALSE(subject->buildASModels()) << c.path;
    EXPECT_EQ(errors, (std::vector<Reported>{{ET_EXTERNAL_SUBSET_NOT_FOUND, c.detail}}));
  }
}

TEST_F(ASBuilder, MendDecodingFaultIsReportedAndStops) {
  // The byte 0xFF cannot occur in UTF-8, so decoding fails in the second declaration. The parse
  // stops there, but element a from the line before stays in the model.
  EXPECT_EQ(XML_MESSAGE_OF(EParserException,
                           parser.ParseStringAsExtSubset("<!ELEMENT a ANY>\n<!ELEMENT b \xff>", u"", u"", model, true)),
            "Parser error.");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].type, ET_INVALID_CHARACTER);
  EXPECT_FALSE(errors[0].detail.empty());  // the decoder's own words
  EXPECT_NE(model->getElementDecl(u"a"), nullptr);
}

// Declarations of about 1 MB nested as deep as their syntax allows (and, beside them,
// wide ones), each read in a child process whose peak memory is measured.
namespace dtd_reader_test {

// Sums up one parse as text that can be handed back from a child process: "read, errors" when
// nothing was reported, or for example "raised Parser error., errors 69". It creates its own
// implementation, parser and model, so their memory counts towards the child.
std::string ReadSubsetInChild(const std::u16string& text, bool external) {
  TDomImplementation implementation;
  std::vector<int> types;
  // Only the codes are kept, because the detail of an error in a text of this size could itself be
  // very long.
  implementation.OnError = [&](void*, const TdomError& error, bool&) { types.push_back(error.ErrorType()); };
  TDtdToASParser parser;
  parser.SetDOMImpl(&implementation);
  TdomASModel* model = implementation.createASModel();
  std::string outcome = "read";
  try {
    if (external) parser.ParseWideStringAsExtSubset(text, u"", u"file:///t.dtd", model, true);
    else parser.ParseWideStringAsIntSubset(text, u"", u"file:///t.dtd", model, true, true);
  } catch (const EParserException& e) {
    outcome = "raised " + Utf16ToUtf8(e.Message());
  }
  return outcome + ", " + ErrorTypesText(types);
}

}  // namespace dtd_reader_test

TEST(NestedGroups, DeepDeclarationsAreRefusedAndWideOnesReadInLinearMemory) {
  // Gives each element a number of its own, e0, e1 and so on, so that the long text holds no
  // double declarations. It stops as soon as the text has reached the wanted size.
  auto declarations = [] {
    std::u16string text;
    for (int i = 0; text.size() < kNestedInputUnits; ++i) text += u"<!ELEMENT e" + IntToWide(i) + u" ANY>\n";
    return text;
  };
  // The brackets for the deepest level still allowed, kept apart from the content so that one case
  // can combine full depth with a very wide group.
  const std::u16string deepest(static_cast<std::size_t>(kMaxNestingDepth), u'(');
  const std::u16string deepestClose(static_cast<std::size_t>(kMaxNestingDepth), u')');
  struct Case {
    const char* name;
    // A function and not a string, so that the long texts are built one at a time inside the child
    // and the parent does not hold them all.
    std::function<std::u16string()> text;
    bool external;
    // The fourth argument of NestedText sets the number of levels through the total size. One
    // INCLUDE level takes 11 units to open and 3 to close, so 1000 * 14 units beyond the content
    // make 1,000 levels; with "<![ %on; [" it is 10 and 3, hence 13. In the wide group each "|a"
    // takes 2 units, so 200,000 units give 100,000 names.
    std::string expected;
  } cases[] = {
      {"content groups", [] { return u"<!ELEMENT e " + NestedText(u"(", u"a", u")") + u">"; }, false,
       "raised Parser error., errors 69"},
      // Each name is a model object of its own: 100,000 of them.
      {"a content group of 100,000 names at the deepest allowed level",
       [&] { return u"<!ELEMENT e " + deepest + NestedText(u"", u"a", u"|a", 200'000) + deepestClose + u">"; }, false,
       "read, errors"},
      {"content groups in a referenced parameter entity",
       [] { return u"<!ENTITY % g '" + NestedText(u"(", u"a", u")") + u"'><!ELEMENT e %g;>"; }, false,
       "raised Parser error., errors 69"},
      {"conditional sections", [] { return NestedText(u"<![INCLUDE[", u"", u"]]>"); }, true,
       "raised Parser error., errors 67"},
      // Each level is read in the same pass as the one around it, none copied.
      {"1,000 INCLUDE sections around 1 MB of declarations",
       [&] { return NestedText(u"<![INCLUDE[", declarations(), u"]]>", declarations().size() + 1000 * 14); }, true,
       "read, errors"},
      {"1,000 sections whose keyword is a parameter entity around 1 MB of declarations",
       [&] {
         return u"<!ENTITY % on 'INCLUDE'>" +
                NestedText(u"<![ %on; [", declarations(), u"]]>", declarations().size() + 1000 * 13);
       },
       true, "read, errors"},
      {"sections nested in an ignored one",
       [] { return u"<![IGNORE[" + NestedText(u"<![", u"", u"]]>") + u"]]><!ELEMENT e ANY>"; }, true,
       "read, errors"},
  };
  for (const Case& c : cases) {
    // The text is built and parsed inside the child, so the peak that is measured covers both. A
    // child that crashes, for instance by running out of stack, shows up as not having exited and
    // does not end the test run.
    ChildOutcome outcome = RunInChild(c.name, [&] { return dtd_reader_test::ReadSubsetInChild(c.text(), c.external); });
    EXPECT_TRUE(outcome.exited) << c.name;
    EXPECT_EQ(outcome.answer, c.expected) << c.name;
    EXPECT_LT(outcome.peakKb, kNestedPeakLimitKb) << c.name;
  }
}

TEST_F(DtdReader, NestedSectionsReadAsTextsOfTheirOwn) {
  // A section inside another is read in the same pass, yet as the text of its own it has
  // always been: it ends at the first "]]>" its nesting count finds (in a literal too, not
  // in a comment), its inside is trimmed, and what it leaves unread is reported at its
  // end. Each case as the reading stops at the first error, and as it goes on.
  handler.entities[u"yes"] = u"INCLUDE";
  handler.entities[u"p"] = u"<![INCLUDE[<!ELEMENT p ANY>]]>";
  // The spaces around the keyword must not matter: the section that uses this entity is still
  // recognised and skipped.
  handler.entities[u"ign"] = u" IGNORE ";
  // The text brings the opening bracket along with the keyword, so "<![%opens;" has to be expanded
  // before the reader can see where the head of the section ends.
  handler.entities[u"opens"] = u"INCLUDE[";
  // The keyword is reached in two steps, through %yes;, so the head has to be expanded until no
  // reference is left.
  handler.entities[u"again"] = u"%yes;";
  struct Case {
    const char16_t* text;
    // The expected line starts with the answer of read(), then lists the events, then the errors
    // by code and detail. The codes are the numeric values of the error types, so a renumbering of
    // those would change these strings.
    const char* stops;
    const char* goesOn = nullptr;  // as stops when the same
  };
  // In the second case the inner section ends at the "]]>" in the quoted value, so its inside is
  // cut to <!ENTITY e " and reported. The outer section goes on with the quote and ">" as stray
  // characters, reads b and ends at the next "]]>". The last "]]>" then lies outside both sections
  // and gives three more errors, for "]", "]" and ">".
  const Case cases[] = {
      {u"<![INCLUDE[ <!ELEMENT a ANY> <![INCLUDE[ <!ELEMENT b ANY> ]]> <!ELEMENT c ANY> ]]>",
       "true: element a|ANY; element b|ANY; element c|ANY"},
      {u"<![INCLUDE[ <![INCLUDE[ <!ENTITY e \"]]>\"> <!ELEMENT b ANY> ]]> ]]>",
       "false:  / errors 72 <!ENTITY e \"",
       "true: element b|ANY / errors 72 <!ENTITY e \"; 43 \"; 43 >; 43 ]; 43 ]; 43 >"},
      {u"<![INCLUDE[ <![INCLUDE[ <!ENTITY e \"<![INCLUDE[\"> ]]> <!ELEMENT b ANY> ]]> ]]> ]]>",
       "false: entity e|<![INCLUDE[||| / errors 43 ]",
       "true: entity e|<![INCLUDE[|||; element b|ANY / errors 43 ]; 43 ]; 43 >; 43 ]; 43 ]; 43 >"},
      {u"<![INCLUDE[ <!ENTITY e \"<![INCLUDE[\"> <![INCLUDE[ <!ELEMENT a ANY> ]]> <!ELEMENT b ANY> ]]> ]]>",
       "false: entity e|<![INCLUDE[|||; element a|ANY; element b|ANY / errors 43 ]",
       "true: entity e|<![INCLUDE[|||; element a|ANY; element b|ANY / errors 43 ]; 43 ]; 43 >"},
      {u"<![INCLUDE[ <![INCLUDE[ <?pi <!-- ?> <![INCLUDE[ <!ELEMENT a ANY> ]]> --> ]]> ]]>",
       "false: pi pi|<!-- ; element a|ANY / errors 43 -",
       "true: pi pi|<!-- ; element a|ANY / errors 43 -; 43 -; 43 >"},
      {u"<![INCLUDE[ <![INCLUDE[ <?pi <!-- ?><![INCLUDE[ --> ]]> <!ELEMENT a ANY> ]]>",
       "false: pi pi|<!--  / errors 72 <![INCLUDE[ -->",
       "true: pi pi|<!-- ; element a|ANY / errors 72 <![INCLUDE[ -->"},
      {u"<![INCLUDE[ <![INCLUDE[ <!ELEMENT a ANY> <![INCLUDE[ <!ELEMENT b ANY ]]> ]]>",
       "false:  / errors 72 <![INCLUDE[ <![INCLUDE[ <!ELEMENT a ANY> <![INCLUDE[ <!ELEMENT b ANY ]]> ]]>",
       "true:  / errors 72 <![INCLUDE[ <![INCLUDE[ <!ELEMENT a ANY> <![INCLUDE[ <!ELEMENT b ANY ]]> ]]>"},
      {u"<![INCLUDE[ <![ %yes; [ <!ELEMENT a ANY> ]]> ]]>",
       "true: element a|ANY"},
      {u"<![INCLUDE[ <![INCLUDE[<?xml version=\"1.0\"?><!ELEMENT a ANY>]]> <!ELEMENT b ANY> ]]>",
       "false:  / errors 67 <?xml version=\"1.0\"?><!ELEMENT a ANY>"},
      {u"<![INCLUDE[ <![ %ign; [ <!ELEMENT a ANY> ]]> <!ELEMENT b ANY> ]]>", "true: element b|ANY"},
      {u"<![INCLUDE[ <![ %none; [ <!ELEMENT a ANY> ]]> <!ELEMENT b ANY> ]]>",
       "false:  / errors 27 %none;; 67 <![  [ <!ELEMENT a ANY> ]]>",
       "true: element b|ANY / errors 27 %none;; 67 <![  [ <!ELEMENT a ANY> ]]>"},
      {u"<![INCLUDE[ <![%opens;<!ELEMENT a ANY> ]]> <!ELEMENT b ANY> ]]>", "true: element a|ANY; element b|ANY"},
      {u"<![INCLUDE[ <![%yes;[<![%yes;[<!ELEMENT a ANY>]]>]]> <!ELEMENT b ANY> ]]>",
       "true: element a|ANY; element b|ANY"},
      {u"<![INCLUDE[ <![ %again; [ <!ELEMENT a ANY> ]]> <!ELEMENT b ANY> ]]>", "true: element a|ANY; element b|ANY"},
      {u"<![INCLUDE[ <![ %yes [ <!ELEMENT a ANY> ]]> <!ELEMENT b ANY> ]]>",
       "false:  / errors 67 <![ %yes [ <!ELEMENT a ANY> ]]>",
       "true: element b|ANY / errors 67 <![ %yes [ <!ELEMENT a ANY> ]]>"},
      {u"<![INCLUDE[ <![INCLUDE[<?xml?>]]> <!ELEMENT b ANY> ]]>", "false:  / errors 67 <?xml?>"},
      {u"<![INCLUDE[ <![INCLUDE[<?xml-stylesheet x?><!ELEMENT a ANY>]]> <!ELEMENT b ANY> ]]>",
       "true: pi xml-stylesheet|x; element a|ANY; element b|ANY"},
      {u"<![INCLUDE[ <![INCLUDE[ \uFEFF<!ELEMENT a ANY>]]> <!ELEMENT b ANY> ]]>",
       "true: element a|ANY; element b|ANY"},
      {u"<![INCLUDE[ <!ELEMENT a ANY> <![MAYBE[ <!ELEMENT b ANY> ]]> <!ELEMENT c ANY> ]]>",
       "false: element a|ANY / errors 67 <![MAYBE[ <!ELEMENT b ANY> ]]>",
       "true: element a|ANY; element c|ANY / errors 67 <![MAYBE[ <!ELEMENT b ANY> ]]>"},
      {u"<![INCLUDE[ <![INCLUDE[ <!ELEMENT a ANY> <!BAD> ]]> <!ELEMENT c ANY> ]]>",
       "false: element a|ANY / errors 72 <!B",
       "true: element a|ANY; element c|ANY / errors 72 <!B; 43 A; 43 D; 43 >"},
      {u"<![INCLUDE[ <![INCLUDE[ x <!ELEMENT a ANY ]]> <!ELEMENT c ANY> ]]>",
       "false:  / errors 43 x",
       "true: element c|ANY / errors 43 x; 72 <!ELEMENT a ANY"},
      {u"<![INCLUDE[ <![IGNORE[ <![INCLUDE[ ]]> <!ELEMENT x ANY> ]]> <!ELEMENT c ANY> ]]>",
       "true: element c|ANY"},
      {u"<![INCLUDE[ <![INCLUDE[ %p; ]]> <!ELEMENT c ANY> ]]>",
       "true: element p|ANY; element c|ANY"},
      {u"<![INCLUDE[ <![INCLUDE[ <!ELEMENT a (%p]]> ]]>",
       "false:  / errors 72 <!ELEMENT a (%p",
       "true:  / errors 72 <!ELEMENT a (%p"},
      {u"<![INCLUDE[ <![INCLUDE[ %p]]> <!ELEMENT c ANY> ]]>",
       "false:  / errors 43 %p",
       "true: element c|ANY / errors 43 %p"},
      {u"<![INCLUDE[ <![INC<!--x-->LUDE[ <!ELEMENT a ANY> ]]> ]]>",
       "false:  / errors 67 <![INC<!--x-->LUDE[ <!ELEMENT a ANY> ]]>",
       "true:  / errors 67 <![INC<!--x-->LUDE[ <!ELEMENT a ANY> ]]>"},
      {u"<![INCLUDE[ <![INCLUDE[ ]]><![INCLUDE[]]> <!ELEMENT a ANY> ]]>",
       "true: element a|ANY"},
      {u"<![INCLUDE[<![INCLUDE[<![INCLUDE[<!ELEMENT a ANY>]]>]]><!ELEMENT b ANY>]]>",
       "true: element a|ANY; element b|ANY"},
      {u"<![INCLUDE[ <![INCLUDE[ <!-- ]]> --> <!ELEMENT a ANY> ]]> ]]>",
       "true: comment  ]]> ; element a|ANY"},
      {u"<![INCLUDE[ <![INCLUDE[ <!ENTITY e \"\U0001F600\"> ]]> <!ELEMENT a ANY> ]]>",
       "true: entity e|\U0001F600|||; element a|ANY"},
      {u"<![INCLUDE[ <![include[ <!ELEMENT a ANY> ]]> <!ELEMENT b ANY> ]]>",
       "false:  / errors 67 <![include[ <!ELEMENT a ANY> ]]>",
       "true: element b|ANY / errors 67 <![include[ <!ELEMENT a ANY> ]]>"},
      {u"<![INCLUDE[ <![INCLUDE[ <!ELEMENT a\x01 ANY> ]]> ]]>",
       "false:  / errors 43 \x01",
       "true: element a|ANY / errors 43 \x01"},
      {u"<![INCLUDE[ <![INCLUDE[ <![ ]]> <!ELEMENT a ANY> ]]> ]]>",
       "false:  / errors 72 <![ ]]> <!ELEMENT a ANY>",
       "true:  / errors 72 <![ ]]> <!ELEMENT a ANY>"},
      {u"<![INCLUDE[ <![INCLUDE[ <!ELEMENT a ANY> ]]> <!ELEMENT b ANY> ",
       "false:  / errors 72 <![INCLUDE[ <![INCLUDE[ <!ELEMENT a ANY> ]]> <!ELEMENT b ANY> ",
       "true:  / errors 72 <![INCLUDE[ <![INCLUDE[ <!ELEMENT a ANY> ]]> <!ELEMENT b ANY> "},
      {u"<![INCLUDE[\n<![INCLUDE[\n<!ELEMENT a ANY>\n]]>\n<![ IGNORE [ <![ INCLUDE [ ]]> ]]>\n<!ELEMENT b ANY>\n]]>",
       "true: element a|ANY; element b|ANY"},
  };
  // Turns one reading into the form of the expected strings. With no events the prefix and the
  // error part meet, which is why such strings hold two spaces, as in "false:  / errors".
  auto outcome = [&](const char16_t* text) {
    errors.clear();
    handler.events.clear();
    std::string result = read(text, true) ? "true: " : "false: ";
    std::string separator;
    for (const std::string& event : handler.events) {
      // The start and end of the subset are left out, as they say nothing about the sections being
      // tested.
      if (event == "start ext" || event == "end ext") continue;
      result += separator + event;
      separator = "; ";
    }
    // Setting the separator again makes the error part begin with its own heading, which is left
    // out entirely when there are no errors.
    separator = " / errors ";
    for (const Reported& r : errors) {
      result += separator + std::to_string(r.type) + " " + r.detail;
      separator = "; ";
    }
    return result;
  };
  // This pass uses the fixture's error handler. Some cases still list two errors, because an
  // undeclared parameter entity does not stop the reading and the empty keyword it leaves behind
  // is then reported as well.
  for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.stops) << U8(c.text);
  // Replaces the fixture's handler, so it has to record the errors itself. Setting go to true asks
  // the reader to carry on after an error that would otherwise stop it.
  implementation.OnError = [this](void*, const TdomError& error, bool& go) {
    errors.push_back({error.ErrorType(), Utf16ToUtf8(error.Code())});
    go = true;
  };
  // Most answers now become true even with errors listed. The two cases with a faulty XML
  // declaration inside a section have no second string, since they stop the reading whatever the
  // handler asks for.
  for (const Case& c : cases) EXPECT_EQ(outcome(c.text), c.goesOn ? c.goesOn : c.stops) << U8(c.text);
}
