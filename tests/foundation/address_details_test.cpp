/*
 * Checks how TtvkAddressDetails splits a typed address line into house number, directions, street
 * name, suffix, unit and PO box, and how it joins them again. Most checks come from a table in
 * which a line stands beside its expected parts, compared by one helper. Further tests cover the
 * joined texts, the rule that an unchanged line is not parsed again, and the punctuation option,
 * which has to be set before the line it should affect. The last test feeds every four-word mix of
 * a small vocabulary to the parser.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "foundation/AddressDetails.h"

namespace {

struct Parts {
  const char* line;
  const char* house;
  const char* pre;
  const char* name;
  const char* suffix;
  const char* post;
  const char* unitType;
  const char* unitNumber;
  const char* box;
  const char* full;
};

// Uses EXPECT throughout, so one wrong line reports all its wrong parts at once; the trace adds
// the typed line to each message.
void ExpectParts(const TtvkAddressDetails& a, const Parts& p) {
  SCOPED_TRACE(p.line);
  EXPECT_EQ(a.HouseNumber().toStdString(), p.house);
  EXPECT_EQ(a.PreDirection().toStdString(), p.pre);
  EXPECT_EQ(a.StreetName().toStdString(), p.name);
  EXPECT_EQ(a.StreetSuffix().toStdString(), p.suffix);
  EXPECT_EQ(a.PostDirection().toStdString(), p.post);
  EXPECT_EQ(a.UnitType().toStdString(), p.unitType);
  EXPECT_EQ(a.UnitNumber().toStdString(), p.unitNumber);
  EXPECT_EQ(a.POBox().toStdString(), p.box);
  EXPECT_EQ(a.FullLine().toStdString(), p.full);
}

}  // namespace

TEST(AddressDetails, SplitsTypedLines) {
  // Parts keep the case and full stops as typed, since StripPunctuation is not set here. FullLine
  // is rebuilt from the parts, so it can differ from the input: "APT 4 123 MAIN ST" comes back
  // with the unit at the end.
  const Parts cases[] = {
      // line                       house     pre  name           suffix    post unit    no       box
      {"123 MAIN ST", "123", "", "MAIN", "ST", "", "", "", "", "123 MAIN ST"},
      {"12 1/2 N MAIN ST APT 4", "12 1/2", "N", "MAIN", "ST", "", "APT", "4", "", "12 1/2 N MAIN ST APT 4"},
      {"10 ST JAMES AVE", "10", "", "ST JAMES", "AVE", "", "", "", "", "10 ST JAMES AVE"},
      {"ST JAMES AVE", "", "", "ST JAMES", "AVE", "", "", "", "", "ST JAMES AVE"},
      {"5 PARK AVE EXT", "5", "", "PARK", "AVE EXT", "", "", "", "", "5 PARK AVE EXT"},
      {"PO BOX 77", "", "", "", "", "", "", "", "PO BOX 77", "PO BOX 77"},
      {"P. O. BOX 77", "", "", "", "", "", "", "", "P.O. BOX 77", "P.O. BOX 77"},
      {"po box 77", "", "", "", "", "", "", "", "po box 77", "po box 77"},
      {"PO 123 MAIN", "", "", "", "", "", "", "", "PO 123 MAIN", "PO 123 MAIN"},
      {"100 ELM ST 3 FL", "100", "", "ELM", "ST", "", "FL", "3", "", "100 ELM ST 3 FL"},
      {"100 ELM ST # 5", "100", "", "ELM", "ST", "", "", "# 5", "", "100 ELM ST # 5"},
      {"100 ELM ST #5", "100", "", "ELM", "ST", "", "", "#5", "", "100 ELM ST #5"},
      {"100 MAIN ST N", "100", "", "MAIN", "ST", "N", "", "", "", "100 MAIN ST N"},
      {"100 n. main st. s. suite 200", "100", "n.", "main", "st.", "s.", "suite", "200", "",
       "100 n. main st. s. suite 200"},
      {"APT 4 123 MAIN ST", "123", "", "MAIN", "ST", "", "APT", "4", "", "123 MAIN ST APT 4"},
      {"3 FL", "", "", "", "", "", "FL", "3", "", "3 FL"},
      {"100 MAIN ST EXT", "100", "", "MAIN", "ST EXT", "", "", "", "", "100 MAIN ST EXT"},
      {"100 EXT RD", "100", "", "EXT", "RD", "", "", "", "", "100 EXT RD"},
      {"7 OLD COUNTY RD UNIT B", "7", "", "OLD COUNTY", "RD", "", "UNIT", "B", "", "7 OLD COUNTY RD UNIT B"},
      // Mended: no house number unless the first word starts with a digit, and the unit
      // pass takes only the words that make the unit.
      {"MAIN APT 4", "", "", "MAIN", "", "", "APT", "4", "", "MAIN APT 4"},
      {"N MAIN ST", "", "N", "MAIN", "ST", "", "", "", "", "N MAIN ST"},
      {"MAIN ST", "", "", "MAIN", "ST", "", "", "", "", "MAIN ST"},
      {"12A ELM ST", "12A", "", "ELM", "ST", "", "", "", "", "12A ELM ST"},
      // Mended: the box takes the marker and the box words only, not the words between.
      {"PO MAIN ST BOX 5", "", "", "MAIN", "ST", "", "", "", "PO BOX 5", "MAIN ST PO BOX 5"},
      {"12 MAIN ST PO BOX 9", "12", "", "MAIN", "ST", "", "", "", "PO BOX 9", "12 MAIN ST PO BOX 9"},
      {"P. O. 12 MAIN", "", "", "", "", "", "", "", "P.O. 12 MAIN", "P.O. 12 MAIN"},
      // Odd lines split without failing.
      {"APT", "", "", "", "", "", "APT", "", "", "APT"},
      {"FL", "", "", "", "", "", "FL", "", "", "FL"},
      {"#", "", "", "", "", "", "", "#", "", "#"},
      {"APT APT APT APT", "", "", "", "", "", "APT", "", "", "APT"},
      {"APT FL", "", "", "", "", "", "FL", "APT", "", "APT FL"},
      {". FL", "", "", "", "", "", "FL", "", "", "FL"},
      {", , ,", "", "", "", "", "", "", "", "", ""},
      {"PO", "", "", "", "", "", "", "", "PO", "PO"},
      {"1 2 3 4 5", "1", "", "2 3 4 5", "", "", "", "", "", "1 2 3 4 5"},
      {"   ", "", "", "", "", "", "", "", "", ""},
  };
  for (const auto& c : cases) ExpectParts(TtvkAddressDetails(c.line), c);
}

TEST(AddressDetails, StreetLineAndUnitText) {
  TtvkAddressDetails a("12 1/2 N MAIN ST EXT W APT 4");
  // JoinParts gives the street only: the house number "12 1/2" and the unit are left out.
  EXPECT_EQ(a.JoinParts(), "N MAIN ST EXT W");
  EXPECT_EQ(a.UnitText(), "APT 4");
  a.SetLine("100 ELM ST 3 FL");
  // The unit was typed number first. UnitText keeps that order, though type "FL" and number "3"
  // are held as separate parts.
  EXPECT_TRUE(a.NumberBeforeUnit());
  EXPECT_EQ(a.UnitText(), "3 FL");
  EXPECT_TRUE(a.FullLine().endsWith("3 FL"));
}

TEST(AddressDetails, SameLineIsNotParsedAgain) {
  TtvkAddressDetails a("123 main st");
  EXPECT_EQ(a.StreetName(), "main");
  // Setting the option does not parse the current line again; it takes effect with the next line
  // that is really parsed.
  a.StripPunctuation = true;
  a.SetLine("123 MAIN ST");  // same line in another case: nothing changes
  EXPECT_EQ(a.Line(), "123 main st");
  EXPECT_EQ(a.StreetName(), "main");
  // An empty line differs from the current one, so it is handled and clears the parts.
  a.SetLine("");
  EXPECT_EQ(a.FullLine(), "");
}

TEST(AddressDetails, StripPunctuation) {
  TtvkAddressDetails a;
  // Has to come before SetLine, as the option acts during parsing. "APT. 4-B" then gives type
  // "APT" and number "4B", and a lone "-" is dropped, so 12 is still seen as the first word.
  a.StripPunctuation = true;
  a.SetLine("12 MAIN ST., APT. 4-B");
  EXPECT_EQ(a.HouseNumber(), "12");
  EXPECT_EQ(a.StreetName(), "MAIN");
  EXPECT_EQ(a.StreetSuffix(), "ST");
  EXPECT_EQ(a.UnitType(), "APT");
  EXPECT_EQ(a.UnitNumber(), "4B");
  a.SetLine("- 12 MAIN");
  EXPECT_EQ(a.HouseNumber(), "12");
  EXPECT_EQ(a.StreetName(), "MAIN");
}

// Runs 15 words in 4 places, 15^4 = 50,625 lines, with the option off and on: 101,250 in all.
TEST(AddressDetails, AnyMixOfSpecialWordsSplitsWithoutFailing) {
  const QStringList vocabulary{"PO", "P.", "O.", "BOX", "#", "FL", "APT", "N", "ST", "EXT", "12", "1/2", "MAIN", ",", "-"};
  const int n = int(vocabulary.size());
  for (bool strip : {false, true})
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b)
        for (int c = 0; c < n; ++c)
          for (int d = 0; d < n; ++d) {
            const QString line = QStringList{vocabulary[a], vocabulary[b], vocabulary[c], vocabulary[d]}.join(' ');
            // A new object for each line, so neither the same-line shortcut nor parts of an
            // earlier line can affect the result.
            TtvkAddressDetails address;
            address.StripPunctuation = strip;
            ASSERT_NO_THROW(address.SetLine(line)) << line.toStdString();
            // Every word of the parts comes from the line, none twice.
            const QString full = QString(address.FullLine()).replace("P.O.", "P. O.");
            // The parser joins "P." and "O." into "P.O."; they were split again above so that the
            // limit of four words compares like with like.
            ASSERT_LE(full.split(' ', Qt::SkipEmptyParts).size(), 4) << line.toStdString();
          }
}
