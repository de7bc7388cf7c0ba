// A node's value is kept in place when short, in its document's pool or on the heap when
// long, a byte a character below U+0100 and in UTF-16 otherwise: whatever the length,
// width and way of change, a value reads back as the text it was given.
#include <string>
#include <vector>

#include "tests/xml/DomTestSupport.h"

using namespace xml;
using namespace xml::testing;

using DomNodeValues = DomFixture;

namespace {

// n characters, cycling through some below U+0100 (with one of U+0080 to U+00FF) and, with
// wide, one beyond.
std::u16string Text(std::size_t n, bool wide = false) {
  std::u16string text;
  for (std::size_t i = 0; i < n; ++i) text += (wide && i % 5 == 4) ? u'\u20AC' : i % 7 == 3 ? u'\u00E9' : char16_t(u'a' + i % 26);
  return text;
}

}  // namespace

TEST_F(DomNodeValues, EveryLengthWidthAndChangeReadsBackAsWritten) {
  // A first value and texts appended in turn; the lengths straddle what fits in place (14
  // narrow, 7 wide), what a pool cell holds (2048 bytes) and the growth of an appended text.
  struct Case {
    std::u16string first;
    std::vector<std::u16string> appended;
  };
  const Case cases[] = {
      {u"", {u"", Text(1)}},
      {Text(7, true), {}},
      {Text(8, true), {}},
      {Text(14), {}},
      {Text(15), {}},
      {Text(13), {Text(1), Text(1), Text(1)}},
      {Text(6, true), {Text(1, true), Text(1)}},
      {Text(2), {Text(5, true)}},                      // narrow in place to wide outside
      {Text(10), {Text(5, true)}},                     // narrow outside to wide
      {Text(20), {Text(3), Text(30), Text(100), Text(1)}},
      {Text(1500), {Text(600)}},                       // past a pool cell
      {Text(1100, true), {Text(10)}},                  // wide past a pool cell
      {Text(3000), {Text(5, true)}},
  };
  for (const Case& c : cases) {
    for (bool asComment : {false, true}) {
      TdomCharacterData* node = asComment ? static_cast<TdomCharacterData*>(doc->createComment(c.first))
                                          : doc->createTextNode(c.first);
      std::u16string expected = c.first;
      for (const std::u16string& more : c.appended) {
        node->appendData(more);
        expected += more;
        ASSERT_EQ(node->data(), expected) << c.first.size();
      }
      EXPECT_EQ(node->dataLength(), static_cast<int>(expected.size()));
      EXPECT_EQ(node->nodeValue(), expected);
      EXPECT_EQ(node->textContent(), expected);
      // Set again shorter, longer and back, and edited in the middle.
      for (const std::u16string& value : {Text(3), Text(40, true), expected, Text(16)}) {
        node->setData(value);
        ASSERT_EQ(node->data(), value);
      }
      node->replaceData(2, 5, Text(9, true));
      EXPECT_EQ(node->data(), Text(16).substr(0, 2) + Text(9, true) + Text(16).substr(7));
      delete node;
    }
  }
}

TEST_F(DomNodeValues, AttributeAndInstructionValuesAndSplitText) {
  TdomElement* e = element(u"e");
  doc->appendChild(e);
  for (std::size_t n : {0u, 5u, 14u, 15u, 300u}) {
    e->setAttribute(u"a", Text(n, n % 2 == 1));
    EXPECT_EQ(e->getAttribute(u"a"), Text(n, n % 2 == 1));
  }
  TdomProcessingInstruction* pi = doc->createProcessingInstruction(u"pi", Text(50, true));
  EXPECT_EQ(pi->data(), Text(50, true));
  TdomText* text = doc->createTextNode(Text(30));
  e->appendChild(text);
  TdomText* tail = text->splitText(12);
  EXPECT_EQ(text->data(), Text(30).substr(0, 12));
  EXPECT_EQ(tail->data(), Text(30).substr(12));
  delete pi;
}
