#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "QuoteStoreFixture.h"
#include "rating/ControlInterface.h"
#include "rating/ControlSpec.h"
#include "rating/QuoteInputs.h"

namespace {

// What the agent types into each saved edit, other than what a new quote shows.
const std::map<QString, QString> kTyped = {
    {"txtExpMod", "1.23"},        {"txtARAP", "1.05"},          {"txtConstCredit", "10"},
    {"txtLossMgmt", "5.0"},       {"txtFees", "150.00"},        {"txtManagedCare", "0.95"},
    {"txtNJERN", "123456789000"}, {"txtPPAPFactor", "1.150"},   {"txtTerrorism", "0.03"},
    {"txtTerrorismDom", "0.01"},
};

struct PlanCase {
  const char* state;
  qint32 plan;
  TDateTime effective;  // on the first or the second rate set
};

const PlanCase kPlans[] = {
    {"MA", 1, EncodeDate(2025, 10, 1)}, {"MA", 1, EncodeDate(2026, 8, 1)}, {"NJ", 1, EncodeDate(2025, 10, 1)},
    {"NJ", 1, EncodeDate(2026, 8, 1)},  {"NJ", 6, EncodeDate(2026, 8, 1)},
};

class QuoteStoreReopen : public QuoteStoreFixture {
 protected:
  TTessaronQuote& rated(const PlanCase& c) {
    headers.push_back(std::make_unique<TCustLOBInfo>());
    TCustLOBInfo& header = *headers.back();
    header.State = c.state;
    header.SetDescription("Nursery");
    quotes.push_back(CreateStateQuote(header.State == "MA" ? 13 : 15, context(), c.plan, nullptr, header));
    TTessaronQuote& quote = *quotes.back();
    quote.SetEffectiveDate(c.effective);
    quote.Inputs().Load(&owner);
    quote.SetupDetailControls();
    quote.HookDetailControlEvents();
    EXPECT_TRUE(quote.LoadClassList());
    quote.Customer().SetLastName("Lee");
    add(quote, "8810", 410000);
    add(quote, header.State == "MA" ? "0005" : quote.AvailableClasses()->front()->Code, 98765);
    add(quote, "8742", 120000).SetDeviation(0.9);
    return quote;
  }

  // Changes the input as the agent would; false when it takes no other value.
  static bool change(TInputControl& control) {
    if (control.IsList()) {
      const int index = control.ItemIndex() == control.ItemCount() - 1 ? 0 : control.ItemCount() - 1;
      return control.ItemCount() > 1 && control.Choose(index);
    }
    if (control.Kind() == TInputKind::CheckBox) return control.Click();
    const auto typed = kTyped.find(control.Name());
    return typed != kTyped.end() && control.Commit(typed->second);
  }

  static std::vector<QString> savedInputs(TTessaronQuote& quote) {
    std::vector<QString> names;
    for (const auto& spec : quote.Inputs().Controls()->Specs)
      if (spec->DataField > 0 && spec->Active && spec->Control) names.push_back(spec->Name);
    return names;
  }

  void expectSameWhenReopened(TTessaronQuote& quote) {
    quote.CalculatePremium();
    interaction.messages.clear();
    ASSERT_TRUE(store->SaveQuote(quote));
    const QuoteSnapshot saved = snapshotOf(quote);
    TTessaronQuote& reopened = reopen(quote.QuoteID());
    EXPECT_EQ(reopened.PlanID(), quote.PlanID());
    EXPECT_EQ(snapshotOf(reopened), saved);
    EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join("|").toStdString();
  }
};

// Every saved input of each plan, on both rate sets, changed on its own and all together:
// the reopened quote shows the same inputs and classes and rates to the same total.
TEST_F(QuoteStoreReopen, EverySavedInputReopensAndRatesTheSame) {
  for (const PlanCase& c : kPlans) {
    const QString where = QString("%1 plan %2 %3").arg(c.state).arg(c.plan).arg(FormatDateTime("mm/dd/yyyy", c.effective));
    const std::vector<QString> names = savedInputs(rated(c));
    ASSERT_GE(names.size(), 7u) << where.toStdString();
    int changed = 0;
    for (const QString& name : names) {
      SCOPED_TRACE((where + " " + name).toStdString());
      TTessaronQuote& quote = rated(c);
      if (!change(*quote.Inputs().ControlByName(name))) continue;
      ++changed;
      expectSameWhenReopened(quote);
    }
    EXPECT_GE(changed, 7) << where.toStdString();
    SCOPED_TRACE((where + " all").toStdString());
    TTessaronQuote& quote = rated(c);
    for (const QString& name : names) change(*quote.Inputs().ControlByName(name));
    expectSameWhenReopened(quote);
  }
}

}  // namespace
