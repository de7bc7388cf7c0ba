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
    TTessaronQuote& quote = withoutClasses(c);
    add(quote, "8810", 410000);
    add(quote, c.state == QLatin1String("MA") ? "0005" : quote.AvailableClasses()->front()->Code, 98765);
    add(quote, "8742", 120000).SetDeviation(0.9);
    return quote;
  }

  TTessaronQuote& withoutClasses(const PlanCase& c) {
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

// Every saved number input of each plan, stored with a value its field refuses or changes
// when typed: reopened, the value meets the very check of its field (the same message, the
// same value left in it, as the agent typing it on a new quote of the plan meets), and the
// quote tells what changed, so that it counts as modified. A stored text that is no number
// the field takes typed (text, a tab before the digits, a number too large for a double)
// is not restored: the quote is read in part, naming the input and the stored text.
TEST_F(QuoteStoreReopen, EveryStoredInputMeetsTheCheckOfItsField) {
  const QString numbers[] = {"99999", "-99999", "1e5"};
  const std::pair<QString, QString> noNumbers[] = {{"abc", "abc"}, {"\t1.1", QString::fromUtf8("\u24091.1")},
                                                   {"1e999", "1e999"}};
  int changed = 0, cases = 0;
  for (const PlanCase& c : {kPlans[1], kPlans[3], kPlans[4]}) {
    const QString where = QString("%1 plan %2").arg(c.state).arg(c.plan);
    TTessaronQuote& quote = rated(c);
    quote.CalculatePremium();
    ASSERT_TRUE(store->SaveQuote(quote));
    const qint32 id = quote.QuoteID();
    TTessaronCustDBO& rows = store->GetCustDBO();
    for (const auto& spec : quote.Inputs().Controls()->Specs) {
      if (spec->DataField < 1 || !spec->Active || !spec->Visible || !spec->Control || !spec->Control->IsCurrency())
        continue;
      const QString name = spec->Name;
      const QString saved = spec->Control->Text();
      for (const QString& text : numbers) {
        SCOPED_TRACE((where + " " + name + " " + text).toStdString());
        ++cases;
        // Typed into the field of a new quote and left (nothing to rate yet, as in a quote
        // being reopened).
        TInputControl& typed = *withoutClasses(c).Inputs().ControlByName(name);
        typed.SetEnabled(true);
        typed.SetText(text);
        const QString shown = typed.Text();
        interaction.messages.clear();
        ASSERT_TRUE(typed.Commit(text));
        const QStringList messages = interaction.texts();
        const QString left = typed.Text();

        rows.SaveControlText(id, spec->DataField, text);
        interaction.messages.clear();
        TTessaronQuote& reopened = reopen(id);
        EXPECT_EQ(reopened.Inputs().ControlByName(name)->Text(), left);
        EXPECT_FALSE(reopened.PartlyRestored()) << reopened.Unrestored().join("|").toStdString();
        for (const QString& message : messages)
          EXPECT_TRUE(interaction.texts().contains(message)) << message.toStdString();
        EXPECT_EQ(reopened.ReopenChanges().isEmpty(), left == shown) << reopened.ReopenChanges().join("|").toStdString();
        if (left != shown) {
          ++changed;
          EXPECT_TRUE(reopened.ReopenChanges().join("|").contains(name));
        }
      }
      for (const auto& [text, shownAs] : noNumbers) {
        SCOPED_TRACE((where + " " + name + " " + shownAs).toStdString());
        rows.SaveControlText(id, spec->DataField, text);
        TTessaronQuote& reopened = reopen(id);
        EXPECT_TRUE(reopened.Unrestored().join("|").contains(
            QStringLiteral("The stored value of %1 for %2 (table CUSTWCUI.DBF) is not a valid value").arg(shownAs, name)))
            << reopened.Unrestored().join("|").toStdString();
      }
      rows.SaveControlText(id, spec->DataField, saved);
    }
  }
  EXPECT_GE(cases, 20);
  // Out of range, or of the sign the field gives: most of them change.
  EXPECT_GE(changed, cases / 2);
}

// The checks named: a stored experience modification or PPAP factor above its bound is
// refused with the message the agent gets typing it, reset, and saved reset.
TEST_F(QuoteStoreReopen, AStoredValueItsFieldRefusesIsResetAsTyped) {
  const struct {
    PlanCase plan;
    const char* input;
    const char* message;
    const char* reset;
  } cases[] = {
      {kPlans[1], "txtExpMod", "Experience Mod must be less than 2.5000", "1"},
      {kPlans[4], "txtPPAPFactor", "The PPAP must be between 1.00 and 1.99.  It has been reset to 1.00 (no adjustment)",
       "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    TTessaronQuote& quote = rated(c.plan);
    quote.CalculatePremium();
    ASSERT_TRUE(store->SaveQuote(quote));
    const QString field = QString::number(quote.Inputs().Controls()->FindSpecByName(c.input)->DataField);
    store->GetCustDBO().SaveControlText(quote.QuoteID(), field.toInt(), "99999");
    interaction.messages.clear();
    TTessaronQuote& reopened = reopen(quote.QuoteID());
    EXPECT_EQ(interaction.texts(), QStringList{c.message});
    EXPECT_EQ(reopened.Inputs().ControlByName(c.input)->Text(), c.reset);
    EXPECT_EQ(reopened.ReopenChanges(),
              QStringList{QStringLiteral("The stored value of 99999 for %1 (table CUSTWCUI.DBF) became %2.")
                              .arg(c.input, c.reset)});
    // Not read in part: saved, the reset value is the stored one.
    ASSERT_TRUE(store->SaveQuote(reopened));
    interaction.messages.clear();
    TTessaronQuote& again = reopen(quote.QuoteID());
    EXPECT_TRUE(again.ReopenChanges().isEmpty());
    EXPECT_EQ(snapshotOf(again), snapshotOf(reopened));
    EXPECT_TRUE(interaction.texts().isEmpty()) << interaction.texts().join("|").toStdString();
  }
}

}  // namespace
