/*
 * Checks how quote headers, their market lists and a customer's quote list start out, clear and
 * copy. The tests fill a source with recognizable values, call Clear or Assign, and read the
 * fields back, so a forgotten field shows up. Copies must hold their own objects, not the source's
 * pointers. Several calls go through a base-class reference, because the derived parts have to
 * follow there too.
 */
#include <gtest/gtest.h>

#include "foundation/DateTime.h"
#include "rating/CustLOBInfo.h"
#include "rating/TvkRatingClient.h"

namespace {

// Uses values that differ from a new header's, such as a term of 6 instead of 12; a field that
// Clear or Assign misses then fails its check.
void FillQuoteInfo(TQuoteInfo& q) {
  q.SetQuoteID(17);
  q.SetCustNum(42);
  q.SetEffective(EncodeDate(2026, 1, 1));
  q.SetExpiration(EncodeDate(2027, 1, 1));
  q.SetTermMonths(6);
  q.SetQuoteDate(EncodeDate(2025, 12, 1));
  q.SetPolicyNum("WC-1");
  q.SetCompany("Carrier");
  q.SetDescription("Main quote");
  q.SetLOB(1);
  q.Markets().Values = {1, 2, 3, 4};
  q.Markets().Add(TMarketDetails::mlFirst, 7, "seven");
  q.Markets().Add(TMarketDetails::mlSecond, 8, "eight");
  q.ExtraNumbers = {5, 6};
  q.ExtraTexts = {"a", "b"};
  q.KeptTexts = {"kept 1", "kept 2"};
  // Three characters on purpose: after Assign the code reads back as "NJ".
  q.SetExtraCode("NJX");
  q.ExtraFlag = true;
}

}  // namespace

TEST(QuoteInfo, CreatedAndCleared) {
  TQuoteInfo q;
  EXPECT_EQ(q.QuoteID(), 0);
  EXPECT_EQ(q.Key, 0);
  EXPECT_EQ(q.TermMonths(), 12);
  // The tolerance is one day, so the check holds even if midnight passes between making the header
  // and reading the clock.
  EXPECT_NEAR(q.QuoteDate(), Date(), 1.0);  // today
  EXPECT_EQ(q.LOB(), 0);
  EXPECT_TRUE(q.IsDescriptionEmpty());

  FillQuoteInfo(q);
  q.Clear();
  EXPECT_EQ(q.QuoteID(), 0);
  EXPECT_EQ(q.Key, 0);
  EXPECT_EQ(q.CustNum(), 0);
  EXPECT_EQ(q.Effective(), NullDate);
  EXPECT_EQ(q.Expiration(), NullDate);
  EXPECT_EQ(q.TermMonths(), 12);
  EXPECT_NEAR(q.QuoteDate(), Date(), 1.0);  // today
  EXPECT_TRUE(q.PolicyNum().isEmpty());
  EXPECT_TRUE(q.Company().isEmpty());
  EXPECT_TRUE(q.Description().isEmpty());
  // The outer parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(q.ExtraNumbers, (std::array<int, 2>{0, 0}));
  EXPECT_TRUE(q.ExtraTexts[0].isEmpty() && q.KeptTexts[1].isEmpty() && q.ExtraCode().isEmpty());
  EXPECT_FALSE(q.ExtraFlag);
  EXPECT_EQ(q.LOB(), 1);  // the line of business stays
}

TEST(QuoteInfo, TermMonths) {
  // Multiples of six from 6 to 36 are stored as given; zero, negative, larger and in-between
  // numbers become 12.
  struct Case { int set, stored; } cases[] = {{6, 6}, {12, 12}, {18, 18}, {24, 24}, {30, 30}, {36, 36},
                                              {7, 12}, {0, 12}, {-6, 12}, {48, 12}};
  for (const auto& c : cases) {
    TQuoteInfo q;
    // Starts from 6 because a new header already holds 12. Setting 7 must then give 12, which
    // tells a reset to the default from a call that is simply ignored.
    q.SetTermMonths(6);
    q.SetTermMonths(c.set);
    EXPECT_EQ(q.TermMonths(), c.stored) << c.set;
  }
}

TEST(QuoteInfo, AssignCopiesEveryField) {
  TQuoteInfo source;
  FillQuoteInfo(source);
  TQuoteInfo copy;
  copy.Assign(source);
  EXPECT_EQ(copy.QuoteID(), 17);
  EXPECT_EQ(copy.Key, 17);
  EXPECT_EQ(copy.CustNum(), 42);
  EXPECT_EQ(copy.Effective(), EncodeDate(2026, 1, 1));
  EXPECT_EQ(copy.Expiration(), EncodeDate(2027, 1, 1));
  EXPECT_EQ(copy.TermMonths(), 6);
  EXPECT_EQ(copy.QuoteDate(), EncodeDate(2025, 12, 1));
  EXPECT_EQ(copy.PolicyNum(), "WC-1");
  EXPECT_EQ(copy.Company(), "Carrier");
  EXPECT_EQ(copy.Description(), "Main quote");
  EXPECT_EQ(copy.LOB(), 1);
  EXPECT_EQ(copy.Markets().Values, (std::array<int, 4>{1, 2, 3, 4}));
  // The counts are asserted, not just expected, because the items are dereferenced below and a
  // missing one would be null.
  ASSERT_EQ(copy.Markets().Count(TMarketDetails::mlFirst), 1);
  ASSERT_EQ(copy.Markets().Count(TMarketDetails::mlSecond), 1);
  EXPECT_EQ(copy.Markets().Item(TMarketDetails::mlFirst, 0)->Text, "seven");
  EXPECT_EQ(copy.Markets().Item(TMarketDetails::mlSecond, 0)->ID, 8);
  // Different addresses show that the market items were duplicated and are not shared with the
  // source.
  EXPECT_NE(copy.Markets().Item(TMarketDetails::mlFirst, 0), source.Markets().Item(TMarketDetails::mlFirst, 0));
  EXPECT_EQ(copy.ExtraNumbers, source.ExtraNumbers);
  EXPECT_EQ(copy.ExtraTexts, source.ExtraTexts);
  EXPECT_EQ(copy.KeptTexts, source.KeptTexts);
  EXPECT_EQ(copy.ExtraCode(), "NJ");
  EXPECT_TRUE(copy.ExtraFlag);

  // Blank kept texts of the source do not overwrite.
  TQuoteInfo blank;
  blank.KeptTexts = {" ", ""};
  blank.ExtraTexts = {"", ""};
  copy.Assign(blank);
  EXPECT_EQ(copy.KeptTexts, source.KeptTexts);
  // The exception covers KeptTexts alone: an empty ExtraTexts entry does overwrite, and the
  // source's empty market list replaces the filled one.
  EXPECT_EQ(copy.ExtraTexts[0], "");
  EXPECT_EQ(copy.Markets().Count(TMarketDetails::mlFirst), 0);
}

TEST(MarketDetails, ItemsOutsideTheListAreNull) {
  TMarketDetails details;
  details.Add(TMarketDetails::mlFirst, 1, "one");
  // With one item stored, index 0 is the valid one; 1 is the first past the end.
  for (int index : {-1, 1, 5}) EXPECT_EQ(details.Item(TMarketDetails::mlFirst, index), nullptr) << index;
  EXPECT_EQ(details.Item(TMarketDetails::mlSecond, 0), nullptr);
  details.Clear();
  EXPECT_EQ(details.Count(TMarketDetails::mlFirst), 0);
}

TEST(CustLOBInfo, ClearAndAssignTheAddress) {
  TCustLOBInfo source;
  FillQuoteInfo(source);
  source.Street = "1 A ST";
  source.City = "Trenton";
  source.State = "NJ";
  source.Zip = "08601";
  TCustLOBInfo copy;
  copy.Assign(source);
  EXPECT_EQ(copy.QuoteID(), 17);
  EXPECT_EQ(copy.Description(), "Main quote");
  EXPECT_EQ(copy.Street, "1 A ST");
  EXPECT_EQ(copy.City, "Trenton");
  EXPECT_EQ(copy.State, "NJ");
  EXPECT_EQ(copy.Zip, "08601");

  // Through the base, as the store hands headers around.
  TQuoteInfo& asHeader = copy;
  // The address fields belong to the derived type, so this works only if Clear is dispatched
  // virtually.
  asHeader.Clear();
  EXPECT_TRUE(copy.Street.isEmpty() && copy.City.isEmpty() && copy.State.isEmpty() && copy.Zip.isEmpty());
  EXPECT_EQ(copy.QuoteID(), 0);
  asHeader.Assign(source);
  EXPECT_EQ(copy.State, "NJ");

  // From a plain header only the header fields come over.
  TQuoteInfo plain;
  plain.SetQuoteID(3);
  copy.Assign(plain);
  EXPECT_EQ(copy.QuoteID(), 3);
  // The state is left over from the previous Assign: a source without an address neither fills nor
  // clears it.
  EXPECT_EQ(copy.State, "NJ");
}

TEST(TvkRatingClient, ClearAndAssignTheQuoteList) {
  TTvkRatingClient source;
  source.SetID(9);
  source.SetCompany("Acme");
  for (int id : {1, 2}) {
    auto* q = new TQuoteInfo;
    q->SetQuoteID(id);
    q->SetDescription(QString("quote %1").arg(id));
    source.Quotes.Add(q);
  }
  // The second header keeps its description "quote 2", so the check below can tell which of the
  // two was copied.
  source.Quote(1)->SetQuoteID(1);  // two headers now carry number 1

  TTvkRatingClient copy;
  auto* stale = new TQuoteInfo;
  stale->SetQuoteID(5);
  copy.Quotes.Add(stale);
  copy.Assign(source);
  EXPECT_EQ(copy.ID(), 9);
  EXPECT_EQ(copy.Company(), "Acme");
  // The stale quote 5 is gone, and of the two headers numbered 1 the first is kept, as its
  // description shows.
  ASSERT_EQ(copy.Quotes.Count(), 1);
  EXPECT_EQ(copy.Quote(0)->QuoteID(), 1);
  EXPECT_EQ(copy.Quote(0)->Description(), "quote 1");
  EXPECT_NE(copy.Quote(0), source.Quote(0));

  // A plain customer leaves the list alone.
  TCustInfo plain;
  plain.SetID(4);
  copy.Assign(plain);
  EXPECT_EQ(copy.ID(), 4);
  EXPECT_EQ(copy.Quotes.Count(), 1);

  TCustInfo& asCustomer = copy;
  // Clearing through the base also empties the quote list. The customer number goes to -1, not 0.
  asCustomer.Clear();
  EXPECT_EQ(copy.Quotes.Count(), 0);
  EXPECT_EQ(copy.ID(), -1);
}
