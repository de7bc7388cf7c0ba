/*
 * Exercises the UTF-16 text buffer, the wide string list, the paired name and value list and the
 * byte stream over wide text by driving their public calls and comparing results, capacities and
 * exception messages. The tests share no state, but the steps within one build on each other, so
 * an inserted or reordered call shifts later counts, indexes and positions. Exact capacities and
 * message texts are part of what is pinned, so changing a growth rule or a wording fails here.
 */
#include <gtest/gtest.h>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"

using namespace xml;

TEST(WideStr, GrowsByAQuarterFromSixtyFourUnits) {
  TUtilsCustomWideStr s;
  EXPECT_EQ(s.Capacity(), 64);
  for (int i = 0; i < 65; ++i) s.AddWideChar(u'a');
  // The 65th unit no longer fits in 64, so the buffer grows by 64 / 4 = 16 to 80; the 81st then
  // adds 80 / 4 = 20, giving 100.
  EXPECT_EQ(s.Capacity(), 80);
  for (int i = 65; i < 81; ++i) s.AddWideChar(u'b');
  EXPECT_EQ(s.Capacity(), 100);
  EXPECT_EQ(s.Length(), 81);
  s.AddWideString(std::u16string(200, u'c'));
  // One append of 200 units needs 81 + 200 = 281, far beyond a single quarter step. Only the lower
  // bound is checked, which leaves the exact growth open.
  EXPECT_GE(s.Capacity(), 281);
  EXPECT_EQ(s.GetValue().size(), 281u);
  s.Clear();
  EXPECT_EQ(s.Capacity(), 64);
  EXPECT_EQ(s.GetValue(), u"");
}

TEST(WideStr, AddsCodePointsAsUnitsOrSurrogatePairs) {
  TUtilsCustomWideStr s;
  s.AddUCS4Char(0x41);
  s.AddUCS4Char(0xE000);
  s.AddUCS4Char(0x1F600);
  // 0xE000 is the first value after the surrogate range, so it stays one unit. 0x1F600 less
  // 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give
  // 0xDE00.
  EXPECT_EQ(s.GetValue(), (std::u16string{u'A', 0xE000, 0xD83D, 0xDE00}));
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, s.AddUCS4Char(0xDC00)), "56320 is not a valid ISO-10646-UCS4 code point");
  // Above the last plane there is no pair to write.
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, s.AddUCS4Char(0x110000)),
            "1114112 is not a valid ISO-10646-UCS4 code point");
  // The refused code points left nothing behind: one unit, one unit and a pair make 4.
  EXPECT_EQ(s.Length(), 4);
}

TEST(WideStr, ComparesAndIndexesFromOne) {
  TUtilsCustomWideStr s;
  s.AddWideString(u"abc");
  EXPECT_TRUE(s.StartsWith(u"ab"));
  // An empty prefix or suffix does not match here, unlike in the standard library's starts_with
  // and ends_with.
  EXPECT_FALSE(s.StartsWith(u""));
  EXPECT_TRUE(s.EndsWith(u"bc"));
  EXPECT_FALSE(s.EndsWith(u""));
  EXPECT_TRUE(s.IsEqualTo(u"abc"));
  EXPECT_EQ(s.GetWideChar(1), u'a');
  s.SetWideChar(3, u'z');
  EXPECT_EQ(s.GetValue(), u"abz");
  EXPECT_THROW(s.GetWideChar(4), EListError);
  EXPECT_TRUE(TUtilsCustomWideStr().IsEqualTo(u""));
}

TEST(WideStr, FreeRoutines) {
  // The '-' is fourth in the source set, and the target set has only three characters, so it is
  // deleted. A character in neither set, like the 'r' below, passes through.
  EXPECT_EQ(TranslateWideStr(u"--aaa--", u"abc-", u"ABC"), u"AAA");
  EXPECT_EQ(TranslateWideStr(u"bar", u"abc", u"ABC"), u"BAr");
  EXPECT_LT(CompareWideStrOrdinal(u"B", u"a"), 0);  // letter case counts: 'B' < 'a'
  EXPECT_LT(CompareWideStrOrdinal(u"ab", u"abc"), 0);
  EXPECT_EQ(CompareWideStrOrdinal(u"abc", u"abc"), 0);
  // Units must compare as unsigned: read as a signed 16-bit number, 0xFFFD would be negative and
  // sort before 'z'.
  EXPECT_GT(CompareWideStrOrdinal(std::u16string(1, 0xFFFD), u"z"), 0);
}

TEST(StringList, SortedListsControlDuplicates) {
  TUtilsWideStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupError);
  list.Add(u"m");
  list.Add(u"a");
  list.Add(u"z");
  EXPECT_EQ(list.Get(0), u"a");
  EXPECT_EQ(list.Get(2), u"z");
  EXPECT_EQ(XML_MESSAGE_OF(EStringListError, list.Add(u"m")), "String list does not allow duplicates");
  list.SetDuplicates(TDuplicates::dupIgnore);
  // An ignored duplicate returns the index of the item already there, and the count stays at 3.
  EXPECT_EQ(list.Add(u"m"), 1);
  EXPECT_EQ(list.Count(), 3);
  list.SetDuplicates(TDuplicates::dupAccept);
  list.Add(u"m");
  list.Add(u"m");
  int index = -1;
  EXPECT_TRUE(list.Find(u"m", index));
  EXPECT_EQ(index, 1);  // the first of the equal items
  // The list is now a, m, m, m, z. A failed search still writes the index, here 1, where "b" would
  // keep the order.
  EXPECT_FALSE(list.Find(u"b", index));
  EXPECT_EQ(index, 1);  // the insertion point
  EXPECT_EQ(list.IndexOf(u"q"), -1);
  // A caller's chosen position could break the order, so a sorted list takes new items through Add
  // alone.
  EXPECT_EQ(XML_MESSAGE_OF(EStringListError, list.Insert(0, u"x")), "Operation not allowed on Sorted string list");
}

TEST(StringList, IndexErrorsNameTheIndex) {
  TUtilsWideStringList list;
  list.Add(u"b");
  list.Add(u"a");
  EXPECT_EQ(list.IndexOf(u"a"), 1);
  EXPECT_EQ(XML_MESSAGE_OF(EStringListError, list.Get(2)), "List Index out of bounds (2)");
  EXPECT_EQ(XML_MESSAGE_OF(EStringListError, list.Delete(-1)), "List Index out of bounds (-1)");
  EXPECT_EQ(XML_MESSAGE_OF(EStringListError, list.Exchange(0, 5)), "List Index out of bounds (5)");
  EXPECT_EQ(XML_MESSAGE_OF(EStringListError, list.Insert(3, u"x")), "List Index out of bounds (3)");
  // An index equal to the count is valid for Insert and appends, while Get already rejects it.
  list.Insert(2, u"c");
  EXPECT_EQ(list.Get(2), u"c");
}

TEST(StringList, CapacityGrowsInSteps) {
  TUtilsWideStringList list;
  std::vector<int> capacities;
  for (int i = 0; i < 100; ++i) {
    list.Add(u"x");
    if (capacities.empty() || capacities.back() != list.Capacity()) capacities.push_back(list.Capacity());
  }
  // Full lists grow by 4 up to 12, then by 16 up to 76, then by a quarter rounded down: 76 + 19 =
  // 95 and 95 + 23 = 118.
  EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95, 118}));
}

TEST(StringList, NotifiesOutsideUpdatesOnly) {
  TUtilsWideStringList list;
  int changing = 0, changed = 0;
  list.SetOnChanging([&](TUtilsWideStringList&) { ++changing; });
  list.SetOnChange([&](TUtilsWideStringList&) { ++changed; });
  list.Add(u"a");
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add(u"b");
  list.Delete(0);
  list.EndUpdate();
  // Updates nest, so the inner EndUpdate stays silent; the outermost one sends a single change
  // notice for both edits. The changing callback is not called for the block at all.
  EXPECT_EQ(changed, 1);
  list.EndUpdate();
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(changing, 1);

  int object = 7;
  TUtilsWideStringList copy;
  copy.AddObject(u"old", nullptr);
  list.AddObject(u"o", &object);
  copy.Assign(list);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Get(1), u"o");
  EXPECT_EQ(copy.GetObject(1), &object);
}

TEST(NameValueList, MendDuplicateNameKeepsNamesAndValuesInStep) {
  TUtilsNameValueList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.Add(u"b", u"2");
  list.Add(u"a", u"1");
  // The value of an ignored name must be dropped too. Were "other" stored, the values would
  // outnumber the names and later pairs would no longer line up.
  EXPECT_EQ(list.Add(u"b", u"other"), 1);
  list.Add(u"c", u"3");
  ASSERT_EQ(list.Names().Count(), list.Values().Count());
  EXPECT_EQ(list.ValueOf(u"a"), u"1");
  EXPECT_EQ(list.ValueOf(u"b"), u"2");
  EXPECT_EQ(list.ValueOf(u"c"), u"3");
  EXPECT_EQ(list.ValueOf(u"d"), u"");
  list.Delete(0);
  EXPECT_EQ(list.Name(0), u"b");
  EXPECT_EQ(list.Value(0), u"2");

  TUtilsNameValueList copy;
  copy.Add(u"x", u"y");
  copy.Assign(list);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_TRUE(copy.Sorted());
  EXPECT_EQ(copy.ValueOf(u"c"), u"3");
}

TEST(NameValueList, SortingTakesTheValuesAlong) {
  TUtilsNameValueList list;
  list.Add(u"z", u"26");
  list.Add(u"a", u"1");
  list.SetSorted(true);
  EXPECT_EQ(list.Name(0), u"a");
  EXPECT_EQ(list.Value(0), u"1");
  EXPECT_EQ(list.Value(1), u"26");
}

TEST(WideStringStream, ReadsWritesAndSizes) {
  TUtilsWideStringStream stream(u"ab");
  EXPECT_EQ(stream.Size(), 4);
  char16_t unit = 0;
  EXPECT_EQ(stream.Read(&unit, 2), 2u);
  EXPECT_EQ(unit, u'a');
  // Seeking past the end stops at the size: 2 + 10 is cut to 4. Offsets and sizes count bytes, two
  // per unit.
  EXPECT_EQ(stream.Seek(10, TSeekOrigin::soCurrent), 4);
  EXPECT_EQ(stream.Seek(-2, TSeekOrigin::soEnd), 2);
  const char odd[3] = {'x', 0, 'y'};
  stream.Write(odd, 3);
  EXPECT_EQ(stream.Size(), 6);  // the written end (5) rounded up to even
  // The padding byte has to be zero for the last unit to read as 'y'. The expected text also
  // assumes little-endian units.
  EXPECT_EQ(stream.DataString(), (std::u16string{u'a', u'x', u'y'}));

  TUtilsWideStringStream empty;
  EXPECT_EQ(XML_MESSAGE_OF(EStreamError, empty.SetSize(3)), "Odd size not valid for WideString");
  EXPECT_EQ(XML_MESSAGE_OF(EStreamError, empty.SetSize(-2)), "Negative stream size invalid");
  empty.SetSize(100);
  EXPECT_EQ(empty.Capacity(), 124);
  EXPECT_EQ(XML_MESSAGE_OF(EStreamError, empty.SetCapacity(98)), "Capacity cannot be less than size");
  empty.Seek(100, TSeekOrigin::soBeginning);
  empty.SetSize(10);
  // Shrinking the stream pulls the position back from 100 to the new end.
  EXPECT_EQ(empty.Position(), 10);
}

// Cleared and deleted items leave their storage to the next ones: refilled lists hold exactly
// the new items, in order, whatever the earlier ones were.
TEST(StringList, RefilledListHoldsOnlyItsNewItems) {
  TUtilsWideStringList list;
  auto items = [&] {
    std::vector<std::u16string> all;
    for (int i = 0; i < list.Count(); ++i) all.push_back(list.Get(i));
    return all;
  };
  int object = 1;
  for (const char16_t* text : {u"a long first text", u"b", u"c", u"d"}) list.Add(text);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.IndexOf(u"b"), -1);
  list.Add(u"x");
  list.InsertObject(0, u"y", &object);
  list.Insert(1, u"z");
  EXPECT_EQ(items(), (std::vector<std::u16string>{u"y", u"z", u"x"}));
  EXPECT_EQ(list.GetObject(0), &object);
  EXPECT_EQ(list.GetObject(2), nullptr);
  list.Delete(0);
  list.Add(u"w");
  EXPECT_EQ(items(), (std::vector<std::u16string>{u"z", u"x", u"w"}));
  // The object given with "y" must leave with it; "z" moves into index 0 and still has none.
  EXPECT_EQ(list.GetObject(0), nullptr);
  list.SetSorted(true);
  EXPECT_EQ(items(), (std::vector<std::u16string>{u"w", u"x", u"z"}));
  TUtilsWideStringList copy;
  copy.Assign(list);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.Get(2), u"z");
}
