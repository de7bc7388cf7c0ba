/*
 * Checks TCustInfo through its public setters and getters: the state of a new object, clearing,
 * copying, the clean-up of entered texts, name matching and the split of a street into parts. The
 * clearing and copying tests start from one shared sample customer, whose values differ from those
 * of a new object. The other tests set just the fields they need, mostly from tables of inputs and
 * expected results. No test depends on another, since each builds its own objects.
 */
#include <gtest/gtest.h>

#include "rating/CustInfo.h"

namespace {

// Key is not set here, yet the copy test expects 42 in it, so it has to follow SetID.
void FillCustInfo(TCustInfo& c) {
  c.SetID(42);
  c.SetCompany("Acme Tool");
  c.SetFirstName("Ann");
  c.SetLastName("Lee");
  c.SetStreet("12 MAIN ST APT 4");
  c.SetCity("Boston");
  c.SetState("MA");
  c.SetZip("02134");
  c.SetPhone("617-555-0100");
  c.SetWorkPhone("617-555-0101");
  c.SetFax("617-555-0102");
  c.SetCustID("C-42");
  c.SetNotes("call after 3");
  c.SetStored(true);
  // A new object has this flag true, so false is the value that shows whether Clear resets it and
  // Assign copies it.
  c.SetFlag(false);
  for (int i = 0; i < TCustInfo::ExtraTextCount; ++i) c.SetExtraText(i, QString("extra %1").arg(i));
  c.SetDigitText(0, "04-1234567");
  c.SetDigitText(1, "5");
  c.SetDateText(0, "01/02/2020");
  c.SetDateText(1, "02/03/2021");
  c.SetExtraFlag(true);
}

}  // namespace

// An ID and Key of -1 mean no customer yet. Flag starts true, unlike Stored and ExtraFlag.
TEST(CustInfo, CreatedCleared) {
  TCustInfo c;
  EXPECT_EQ(c.ID(), -1);
  EXPECT_EQ(c.Key, -1);
  EXPECT_TRUE(c.Company().isEmpty());
  EXPECT_TRUE(c.Street().isEmpty());
  EXPECT_TRUE(c.Zip().isEmpty());
  EXPECT_FALSE(c.Stored());
  EXPECT_TRUE(c.Flag());
  EXPECT_FALSE(c.ExtraFlag());
  EXPECT_TRUE(c.HasNoCompany());
  EXPECT_TRUE(c.IsAddressIncomplete());
}

TEST(CustInfo, ClearEmptiesAllButStored) {
  TCustInfo c;
  FillCustInfo(c);
  c.Clear();
  TCustInfo fresh;
  EXPECT_EQ(c.ID(), -1);
  EXPECT_EQ(c.Key, -1);
  for (const QString& text : {c.Company(), c.FirstName(), c.LastName(), c.Street(), c.HouseNumber(),
                              c.StreetLine(), c.Unit(), c.City(), c.State(), c.Zip(), c.Phone(),
                              c.WorkPhone(), c.Fax(), c.CustID(), c.Notes(), c.ExtraText(0),
                              c.ExtraText(3), c.DigitText(0), c.DigitText(1), c.DateText(0), c.DateText(1)})
    EXPECT_TRUE(text.isEmpty()) << text.toStdString();
  // FillCustInfo set this to true and a new object has false, so true here proves that Clear left
  // it alone.
  EXPECT_TRUE(c.Stored());
  EXPECT_TRUE(c.Flag());
  EXPECT_FALSE(c.ExtraFlag());
}

TEST(CustInfo, AssignCopiesEveryField) {
  TCustInfo source;
  FillCustInfo(source);
  TCustInfo copy;
  copy.Assign(source);
  EXPECT_EQ(copy.ID(), 42);
  EXPECT_EQ(copy.Key, 42);
  EXPECT_EQ(copy.Company(), "Acme Tool");
  EXPECT_EQ(copy.FirstName(), "Ann");
  EXPECT_EQ(copy.LastName(), "Lee");
  EXPECT_EQ(copy.Street(), "12 MAIN ST APT 4");
  // The three street parts are compared with the source; StreetKeepsItsParts checks the split
  // itself against literal values.
  EXPECT_EQ(copy.HouseNumber(), source.HouseNumber());
  EXPECT_EQ(copy.StreetLine(), source.StreetLine());
  EXPECT_EQ(copy.Unit(), source.Unit());
  EXPECT_EQ(copy.City(), "Boston");
  EXPECT_EQ(copy.State(), "MA");
  EXPECT_EQ(copy.Zip(), "02134");
  EXPECT_EQ(copy.Phone(), "617-555-0100");
  EXPECT_EQ(copy.WorkPhone(), "617-555-0101");
  EXPECT_EQ(copy.Fax(), "617-555-0102");
  EXPECT_EQ(copy.CustID(), "C-42");
  EXPECT_EQ(copy.Notes(), "call after 3");
  EXPECT_TRUE(copy.Stored());
  EXPECT_FALSE(copy.Flag());
  for (int i = 0; i < TCustInfo::ExtraTextCount; ++i) EXPECT_EQ(copy.ExtraText(i), source.ExtraText(i));
  // The sample was entered as "04-1234567"; digit texts drop the hyphen.
  EXPECT_EQ(copy.DigitText(0), "041234567");
  EXPECT_EQ(copy.DigitText(1), "5");
  EXPECT_EQ(copy.DateText(0), "01/02/2020");
  EXPECT_EQ(copy.DateText(1), "02/03/2021");
  EXPECT_TRUE(copy.ExtraFlag());
  EXPECT_FALSE(copy.IsAddressIncomplete());
  EXPECT_FALSE(copy.HasNoCompany());
  // Assigning an object to itself must not empty it, as clearing the target before reading the
  // source would.
  copy.Assign(copy);
  EXPECT_EQ(copy.Company(), "Acme Tool");
}

TEST(CustInfo, StateZipAndDateTexts) {
  struct Case { const char* in; const char* out; };
  TCustInfo c;
  // A state is cut to two characters and its case is kept, so "Mass" gives "Ma", not "MA".
  for (auto [in, out] : {Case{"Mass", "Ma"}, Case{"MA", "MA"}, Case{"M", "M"}, Case{"", ""}}) {
    c.SetState(in);
    EXPECT_EQ(c.State(), out) << in;
  }
  // Outer blanks and a single trailing hyphen go: "02134--" keeps one hyphen, and "02134 -" also
  // loses the blank that the hyphen leaves exposed.
  for (auto [in, out] : {Case{"02134-", "02134"}, Case{" 02134 ", "02134"}, Case{"02134-1234", "02134-1234"},
                         Case{"02134--", "02134-"}, Case{"-", ""}, Case{"02134 -", "02134"}}) {
    c.SetZip(in);
    EXPECT_EQ(c.Zip(), out) << in;
  }
  // Dates of nothing but zeros, with or without slashes, count as empty; other dates keep the form
  // they were entered in.
  for (auto [in, out] : {Case{"00/00/0000", ""}, Case{"00000000", ""}, Case{"  ", ""},
                         Case{"20200102", "20200102"}, Case{"01/02/2020", "01/02/2020"}}) {
    c.SetDateText(0, in);
    EXPECT_EQ(c.DateText(0), out) << in;
  }
  c.SetExtraText(1, "x");
  c.ClearUnstoredTexts();
  EXPECT_TRUE(c.ExtraText(1).isEmpty());
}

TEST(CustInfo, NameMatches) {
  // First and last name are joined without a space, so "Ann" and "Lee" match "AnnLee" but not
  // "Ann". A customer whose name is empty or blank matches whatever text is given.
  struct Case { const char* first; const char* last; const char* text; bool matches; } cases[] = {
      {"Ann", "", "Ann", true},     {"", "", "anyone", true}, {" ", "", "anyone", true},
      {"Ann", "", "Bob", false},    {"Ann", "Lee", "AnnLee", true}, {"Ann", "Lee", "Ann", false},
      {"", "Lee", "Lee", true},
  };
  for (const auto& c : cases) {
    TCustInfo customer;
    customer.SetFirstName(c.first);
    customer.SetLastName(c.last);
    EXPECT_EQ(customer.NameMatches(c.text), c.matches) << c.first << "|" << c.last << "|" << c.text;
  }
}

TEST(CustInfo, AddressIncompleteWhenAnyPartMissing) {
  // Each pass leaves out one part: 0 the street, 1 the city, 2 the state, 3 the zip.
  for (int missing = 0; missing < 4; ++missing) {
    TCustInfo c;
    c.SetStreet(missing == 0 ? "" : "1 A ST");
    c.SetCity(missing == 1 ? "" : "Boston");
    c.SetState(missing == 2 ? "" : "MA");
    c.SetZip(missing == 3 ? "" : "02134");
    EXPECT_TRUE(c.IsAddressIncomplete()) << missing;
  }
}

TEST(CustInfo, StreetKeepsItsParts) {
  struct Case { const char* street; const char* house; const char* line; const char* unit; } cases[] = {
      {"12 1/2 N MAIN ST APT 4", "12 1/2", "N MAIN ST", "APT 4"},
      {"100 ELM ST 3 FL", "100", "ELM ST", "3 FL"},
      {"MAIN APT 4", "", "MAIN", "APT 4"},
      {"PO BOX 77", "", "", ""},
      {"2 B ST", "2", "B ST", ""},  // the unit of the street before does not linger
      {"APT APT # # FL", "", "", "FL # #"},
      {"", "", "", ""},
  };
  // One object takes all the streets in turn, so parts left over from the previous one would show:
  // "PO BOX 77" must empty the "MAIN" and "APT 4" set just before it.
  TCustInfo c;
  for (const auto& k : cases) {
    EXPECT_NO_THROW(c.SetStreet(k.street));
    // The full street comes back exactly as entered, even where no part could be split off.
    EXPECT_EQ(c.Street(), k.street);
    EXPECT_EQ(c.HouseNumber().toStdString(), k.house) << k.street;
    EXPECT_EQ(c.StreetLine().toStdString(), k.line) << k.street;
    EXPECT_EQ(c.Unit().toStdString(), k.unit) << k.street;
  }
}
