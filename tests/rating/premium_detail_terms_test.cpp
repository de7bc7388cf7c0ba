// Every premium term that changes the total, in either state, has a quote data item of its
// own name giving its amount and a line of the state's premium detail in the demonstration
// rate book (form 2 of WCINPUTS, both rate sets). Which terms change the total is each
// term's role; the role is held honest by the addends adding up to the total in every case,
// and the cases make every addend of each state non-zero at least once.
#include <gtest/gtest.h>

#include <set>

#include "StateQuoteFixture.h"
#include "rating/ControlInterface.h"
#include "rating/ControlSpec.h"
#include "rating/QuoteDataItems.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronDatabase.h"

namespace {

class PremiumDetailTerms : public StateQuoteFixture {
 protected:
  // The data items the premium detail of the state shows for the rate set.
  static std::set<int> detailItems(TTessaronQuote& quote, int rateSet) {
    TControlInterface rows;
    rows.LoadControls(*quote.Context().Database->WCINPUTS, *quote.Context().Database->INP_DATA, nullptr, false,
                      rateSet, 2, rateSet, quote.StateID());
    std::set<int> items;
    for (const auto& spec : rows.Specs)
      if (spec->Kind() == TInputKind::CurrencyEdit) items.insert(qRound(spec->Value));
    return items;
  }
};

TEST_F(PremiumDetailTerms, EveryTermThatChangesTheTotalHasItsDataItemAndItsDetailLine) {
  struct Case {
    const char* name;
    const char* state;
    qint32 plan;
    std::vector<TClassAmount> payrolls;
    std::vector<std::pair<QString, QString>> inputs;
  };
  const std::vector<Case> cases = {
      {"MA modification, deductible, ARAP and loss management", "MA", 1,
       {cls("5403", 250000), cls("8810", 120000)},
       {{"txtExpMod", "0.85"}, {"lstMedical", "1000"}, {"txtARAP", "1.10"}, {"txtLossMgmt", "5"}}},
      {"MA merit, construction credit, Part Two and fees", "MA", 1, {cls("5403", 250000)},
       {{"lstMerit", "-2"}, {"txtConstCredit", "10"}, {"lstPartTwo", "1000/1000/1000"}, {"txtFees", "150"}}},
      {"MA premium discount", "MA", 1, {cls("5403", 2000000)}, {}},
      {"MA loss constant", "MA", 1, {cls("5403", 2500)}, {}},
      {"MA minimum with Part Two", "MA", 1, {cls("8810", 2000)}, {{"lstPartTwo", "500/500/500"}}},
      {"NJ every input at once", "NJ", 1, {cls("5403", 250000), cls("8810", 120000)},
       {{"lstPartTwo", "1000/1000/1000"},
        {"txtExpMod", "1.15"},
        {"txtConstCredit", "10"},
        {"txtManagedCare", "0.98"},
        {"txtPPAPFactor", "1.05"},
        {"txtTerrorism", "0.03"},
        {"txtTerrorismDom", "0.02"},
        {"lstPremiumDiscount", "Table X"}}},
      {"NJ minimum", "NJ", 1, {cls("8810", 2000)}, {{"txtPPAPFactor", "1.05"}}},
      {"NJ plan 6 managed care check box", "NJ", 6, {cls("5403", 250000)}, {{"chkManagedCare", "1"}}},
  };
  std::map<QString, std::set<QString>> addends, nonZero;  // by state
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQuoteRequest r = request(QLatin1String(c.state), c.plan);
    r.Payrolls = c.payrolls;
    TQuoteSession session(r);
    session.ApplyInputs(c.inputs);
    TTessaronQuote& quote = session.Quote();
    ASSERT_GT(quote.Amounts().TotalPremium, 0);
    const std::set<int> rateSet1 = detailItems(quote, 1), rateSet2 = detailItems(quote, 2);
    qint64 sum = 0;
    for (const TPremiumTerm& term : quote.PremiumTerms()) {
      if (term.Role != TTermRole::Addend) continue;
      sum += term.Amount;
      addends[QLatin1String(c.state)].insert(term.Name);
      if (term.Amount != 0) nonZero[QLatin1String(c.state)].insert(term.Name);
      const auto& entries = TQuoteDataItems::Entries();
      const auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&](const TQuoteDataItems::TEntry& e) { return term.Name == QLatin1String(e.Name); });
      ASSERT_NE(entry, entries.end()) << "no data item for " << term.Name.toStdString();
      // As a number: the assessment's item is empty when it is 0.
      EXPECT_EQ(quote.GetDataItemText(entry->Number, 0).toLongLong(), term.Amount) << term.Name.toStdString();
      EXPECT_TRUE(rateSet1.count(entry->Number)) << "no premium-detail line for " << term.Name.toStdString();
      EXPECT_TRUE(rateSet2.count(entry->Number)) << "no premium-detail line for " << term.Name.toStdString();
    }
    EXPECT_EQ(sum, quote.Amounts().TotalPremium) << "a term that changes the total is not marked so";
  }
  // Fees: no New Jersey plan of the demonstration rate book takes them.
  nonZero[QStringLiteral("NJ")].insert(QStringLiteral("Fees"));
  for (const auto& [state, names] : addends)
    for (const QString& name : names)
      EXPECT_TRUE(nonZero[state].count(name)) << state.toStdString() << " " << name.toStdString() << " never rated";
}

// The items of the terms one state computes are 0 in the other, and never take the place
// of an item the forms and exports already read.
TEST_F(PremiumDetailTerms, TheStateTermsTakeFreeNumbersAndAreZeroElsewhere) {
  const std::pair<int, const char*> items[] = {
      {150, "PPAPAdjustment"}, {151, "LossManagement"}, {152, "ManagedCareCredit"}, {153, "UninsuredEmployersFund"}};
  for (const auto& [number, name] : items) {
    const TQuoteDataItems::TEntry* entry = TQuoteDataItems::Find(number);
    ASSERT_NE(entry, nullptr) << number;
    EXPECT_STREQ(entry->Name, name);
  }
  EXPECT_STREQ(TQuoteDataItems::Find(40)->Name, "StateText");
  EXPECT_STREQ(TQuoteDataItems::Find(41)->Name, "PartTwoEachAccident");
  for (const char* state : {"MA", "NJ"}) {
    SCOPED_TRACE(state);
    TQuoteRequest r = request(QLatin1String(state), 1);
    r.Payrolls = {cls("5403", 250000)};
    TQuoteSession session(r);
    const std::set<QString> own = state == QLatin1String("MA") ? std::set<QString>{"LossManagement"}
                                                               : std::set<QString>{"PPAPAdjustment", "ManagedCareCredit",
                                                                                   "UninsuredEmployersFund"};
    for (const auto& [number, name] : items) {
      if (!own.count(QLatin1String(name))) {
        EXPECT_EQ(session.Quote().GetDataItemText(number, 0), QStringLiteral("0")) << name;
      }
    }
  }
}

}  // namespace
