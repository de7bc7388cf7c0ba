#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "QuoteFixture.h"
#include "rating/ModelInputControl.h"

namespace {

class QuoteModel : public QuoteFixture {
 protected:
  std::unique_ptr<TTestQuote> carryingQuote(TTessaronRatingData* carryOver, TDateTime today) {
    TQuoteContext context;
    context.Database = database.get();
    context.ProgramFolder = programFolder();
    context.DataFolder = dataFolder();
    context.Store = &store;
    context.Log = [this](const QString& text) { log << text; };
    context.Today = [today] { return today; };
    lob.State = QStringLiteral("MA");
    return TTessaronQuote::Create<TTestQuote>(context, 1, carryOver, lob);
  }
};

TEST(QuoteBase, DefinitionsAskTheQuote) {
  TQuote quote(0);
  ASSERT_EQ(quote.Definitions.AlternateDataSource, &quote.AlternateDataSource);
  EXPECT_EQ(&quote.AlternateDataSource.Quote, &quote);
  EXPECT_NE(quote.ImportInfo.Root, nullptr);
}

TEST_F(QuoteModel, RatingDataFollowsTheActiveClassesAndIsTakenOverByAnotherQuote) {
  const TDateTime day = EncodeDate(2026, 12, 1);
  auto earlier = loadedQuote(QStringLiteral("MA"), 1, day);
  EXPECT_EQ(earlier->GetCarryOver(), nullptr);
  TTessaronRatingData& data = earlier->GetRatingData();
  EXPECT_TRUE(data.Classes.empty());
  EXPECT_EQ(data.Controls, earlier->GetControlInterface());

  TTessaronClass& clerical = *earlier->GetClericalClass();
  clerical.SetPayroll(30000);
  clerical.SetEmployees(3);
  ASSERT_TRUE(earlier->AddClass(clerical));
  earlier->LoadInputs();
  ASSERT_NE(earlier->txtExpMod, nullptr);
  earlier->txtExpMod->SetValue(1.2);
  // Asked again: the same object, refreshed.
  EXPECT_EQ(&earlier->GetRatingData(), &data);
  ASSERT_EQ(data.Classes.size(), 1u);
  EXPECT_EQ(data.Classes[0], &clerical);

  auto later = carryingQuote(&data, day);
  EXPECT_EQ(later->GetCarryOver(), &data);
  later->LoadInputs();
  ASSERT_TRUE(later->RestoreFromCarryOver());
  ASSERT_EQ(later->ActiveClasses.Count(), 1);
  EXPECT_EQ(later->ActiveClasses[0], later->GetClericalClass());
  EXPECT_EQ(later->ActiveClasses[0]->GetPayroll(), 30000);
  EXPECT_DOUBLE_EQ(later->txtExpMod->Value(), 1.2);

  // An ordinary quote has nothing to take over.
  auto plain = makeQuote(QStringLiteral("MA"), 1, day);
  EXPECT_FALSE(plain->RestoreFromCarryOver());
}

}  // namespace
