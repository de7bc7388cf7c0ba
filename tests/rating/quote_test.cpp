/*
 * Drives premium quotes from creation to destruction against rate book tables and checks the
 * values, messages, log lines and window calls they leave behind. Most tests follow one path: fill
 * the saved-quote record if needed, make the quote, load its class list or inputs, activate
 * classes, then calculate. Order matters there, because the plan's class pointers are read after
 * the class list is loaded, and bound inputs after the inputs are loaded. Quotes made within one
 * test share the fixture's recorders, so later checks often read only the last message.
 * Compile-time checks on how quotes may be constructed, and two suites without a fixture, complete
 * the set.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <concepts>
#include <memory>
#include <type_traits>

#include "QStringPrinter.h"
#include "QuoteFixture.h"
#include "QuoteTestAccess.h"
#include "foundation/Exception.h"
#include "rating/ClassListUtils.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteError.h"
#include "rating/QuoteInputs.h"
#include "rating/RateBookError.h"

namespace {

// Falls under the later rates: a New Jersey quote of this date expects rate set 2 and class set 2,
// while one of June 2025 gets class set 1. Tests that need earlier rates pass their own date.
const TDateTime kQuoteDate = EncodeDate(2026, 12, 12);

// GoogleTest builds a new fixture object for each test, so what one test puts in lob or store does
// not reach the next through that object.
class Quote : public QuoteFixture {};

// The state is given in lower case and still resolves to MA. The date asked for, 06/01/2024, lies
// before the first rates and becomes 01/01/2025, without a message because no saved date is being
// altered.
TEST_F(Quote, NewMassachusettsQuoteBeforeTheRatesMovesSilentlyToTheFirstDate) {
  auto quote = makeQuote(QStringLiteral("ma"), 1, EncodeDate(2024, 6, 1));
  EXPECT_EQ(quote->StateID(), MA);
  EXPECT_EQ(quote->StateAbbrev(), QStringLiteral("MA"));
  EXPECT_EQ(quote->Customer().State(), QStringLiteral("MA"));
  EXPECT_DOUBLE_EQ(quote->EffectiveDate(), EncodeDate(2025, 1, 1));
  EXPECT_TRUE(interaction.messages.empty());
  EXPECT_EQ(quote->QuoteID(), 0);
  EXPECT_TRUE(quote->PlanKeys().empty());
  EXPECT_EQ(quote->DiscountRows().size(), 4u);  // graduated bands, loaded when made
  EXPECT_TRUE(quote->HasFinance());
  ASSERT_NE(quote->DownPaySchedule(), nullptr);
  EXPECT_TRUE(quote->HasNoClassSet());
  // The log must open and close with the constructor's own lines. The date logged in between is
  // the one asked for, not the adjusted one, so that line is written from the value before the
  // move.
  EXPECT_EQ(log.first(), QStringLiteral("WCQuote - Constructor - Enter"));
  EXPECT_TRUE(log.contains(QStringLiteral("WCQuote - Constructor - No Quote ID")));
  EXPECT_TRUE(log.contains(QStringLiteral("WCQuote - Constructor - Effective Date = 06/01/2024")));
  EXPECT_EQ(log.last(), QStringLiteral("WCQuote - Constructor - Finished"));
}

// The record has to be filled before makeQuote, since the saved quote is read while the quote is
// being made. Its saved date of 03/01/2024 wins over kQuoteDate and is then moved to 01/01/2025,
// this time with a message naming both dates.
TEST_F(Quote, SavedQuoteBeforeTheRatesOpensOnTheFirstDateWithTheMessage) {
  lob.SetQuoteID(3);
  lob.SetCustNum(7);
  lob.SetEffective(EncodeDate(2024, 3, 1));
  auto quote = makeQuote(QStringLiteral("MA"), 1, kQuoteDate);
  EXPECT_EQ(quote->QuoteID(), 3);
  // Comparing the whole list proves that the store was asked once, and for quote 3 alone.
  EXPECT_EQ(store.asked, QList<qint32>{3});
  EXPECT_EQ(quote->Customer().Company(), QStringLiteral("Read Company"));
  EXPECT_DOUBLE_EQ(quote->EffectiveDate(), EncodeDate(2025, 1, 1));
  ASSERT_EQ(interaction.texts().size(), 1);
  EXPECT_EQ(interaction.texts().first(),
            QStringLiteral("Effective Date has been adjusted to 01/01/2025 since there are no longer any rates "
                           "available for the saved date of 03/01/2024"));
  EXPECT_TRUE(log.contains(QStringLiteral("WCQuote - Constructor - Quote ID = 3")));
}

// Plan 1 and kQuoteDate are passed in, but the saved plan 6 and the saved date of 02/01/2026 take
// their place. That date has rates, so it stays as it is and no message appears.
TEST_F(Quote, SavedQuoteTakesThePlanItWasSavedWith) {
  lob.SetQuoteID(4);
  lob.SetCustNum(7);
  lob.SetEffective(EncodeDate(2026, 2, 1));
  store.savedPlan = 6;
  auto quote = makeQuote(QStringLiteral("NJ"), 1, kQuoteDate);
  EXPECT_EQ(quote->PlanID(), 6);
  EXPECT_DOUBLE_EQ(quote->EffectiveDate(), EncodeDate(2026, 2, 1));
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(Quote, NewJerseyPlanOneLoadsItsScheduleRowsAndClassSet) {
  auto quote = makeQuote(QStringLiteral("NJ"), 1, kQuoteDate);
  EXPECT_EQ(quote->StateID(), NJ);
  EXPECT_EQ(quote->DiscountRows().size(), 8u);  // both schedules of type 3
  EXPECT_EQ(quote->GetRateSet(), 2);
  // An assertion rather than an expectation, because the lines below dereference the class
  // pointers that loading sets.
  ASSERT_TRUE(quote->LoadClassList());
  EXPECT_EQ(quote->ClassSet(), 2);
  ASSERT_NE(quote->GetClericalClass(), nullptr);
  EXPECT_EQ(quote->GetClericalClass()->Code, QStringLiteral("8810"));
  EXPECT_EQ(quote->GetSalesClass()->Code, QStringLiteral("8742"));
  EXPECT_EQ(quote->GetDriversClass()->Code, QStringLiteral("7380"));
  EXPECT_FALSE(quote->AvailableClasses()->empty());
  // Loading only makes classes available. None is active until it is added.
  EXPECT_TRUE(quote->ActiveClasses().IsEmpty());
}

TEST_F(Quote, ClassSetFollowsTheDate) {
  auto quote = makeQuote(QStringLiteral("NJ"), 1, EncodeDate(2025, 6, 1));
  EXPECT_EQ(quote->GetClassSetForDate(EncodeDate(2025, 6, 1)), 1);
  EXPECT_EQ(quote->GetClassSetForDate(EncodeDate(2026, 1, 1)), 2);
  // The comparison is with the class set already loaded, so before LoadClassList the answer is
  // false even though 01/01/2026 belongs to another set.
  EXPECT_FALSE(quote->ClassSetChangesWithDate(EncodeDate(2026, 1, 1)));  // nothing loaded yet
  ASSERT_TRUE(quote->LoadClassList());
  EXPECT_EQ(quote->ClassSet(), 1);
  EXPECT_TRUE(quote->ClassSetChangesWithDate(EncodeDate(2026, 1, 1)));
  // Together with the line above this fixes the boundary: 12/31/2025 is still in set 1, and
  // 01/01/2026 is the first day of set 2.
  EXPECT_FALSE(quote->ClassSetChangesWithDate(EncodeDate(2025, 12, 31)));
  EXPECT_TRUE(interaction.messages.empty());
  // A date with no class set gives 0 and tells the user. The lookups before it were silent, so
  // exactly one message is expected.
  EXPECT_EQ(quote->GetClassSetForDate(EncodeDate(2031, 1, 1)), 0);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("This Date has no valid classifications available")});
  EXPECT_TRUE(log.contains(QStringLiteral("WCQuote - HasValidClassFile - No Valid File Found")));
}

// A plan key can redirect one kind of data to another plan. Plan 6 takes its classes from plan 1
// through its key, while rating factors have no key and so resolve to plan 6 and New Jersey
// themselves.
TEST_F(Quote, PlanKeysFallBackToThePlanAndState) {
  auto quote = makeQuote(QStringLiteral("NJ"), 6, kQuoteDate);
  EXPECT_EQ(quote->PlanKeys().size(), 7u);
  EXPECT_EQ(quote->GetPlanKeyID(TPlanKey::Classes), 1);
  EXPECT_EQ(quote->GetPlanKeyID(TPlanKey::PremiumDiscount), 6);
  EXPECT_EQ(quote->GetPlanKeyID(TPlanKey::RatingFactors), 6);  // no key of the kind
  EXPECT_EQ(quote->GetPlanKeyState(TPlanKey::RatingFactors), NJ);
  EXPECT_TRUE(quote->DiscountRows().empty());  // type 4 loads its bands when rated
  ASSERT_TRUE(quote->LoadClassList());
  EXPECT_EQ(quote->GetClericalClass()->Code, QStringLiteral("8810"));

  auto own = makeQuote(QStringLiteral("MA"), 1, kQuoteDate);
  // Without a key for the kind, the lookup gives back the quote's own plan and state: 1 and MA for
  // each kind listed.
  for (quint8 kind : {1, 2, 5, 7, 8, 9, 11}) {
    EXPECT_EQ(own->GetPlanKeyID(kind), 1);
    EXPECT_EQ(own->GetPlanKeyState(kind), MA);
  }
}

TEST_F(Quote, MissingPlanClassKeepsTheClassListUnavailable) {
  auto quote = makeQuote(QStringLiteral("MA"), 1, kQuoteDate);
  // The profile is changed after the quote is made but before the class list is loaded, because
  // LoadClassList is what looks up the plan's special classes by these codes.
  quote->PlanProfile().Sales_Cod = QStringLiteral("0001");
  EXPECT_FALSE(quote->LoadClassList());
  EXPECT_EQ(interaction.texts(),
            QStringList{QStringLiteral("Unable to locate Sales Class in Class list.  Classes not Availaible")});

  auto noDrivers = makeQuote(QStringLiteral("MA"), 1, kQuoteDate);
  // A blank drivers code means that the plan has no drivers class, so it is not reported as
  // missing. The failure comes from the clerical code 0002, and the message must name that class.
  noDrivers->PlanProfile().Driver_Cod = QStringLiteral("  ");
  noDrivers->PlanProfile().Cleric_Cod = QStringLiteral("0002");
  EXPECT_TRUE(noDrivers->HasNoDriversClass());
  EXPECT_FALSE(noDrivers->LoadClassList());
  EXPECT_EQ(interaction.texts().last(),
            QStringLiteral("Unable to locate Clerical Class in Class list.  Classes not Availaible"));
}

TEST_F(Quote, ActiveClassesStaySortedAndRefuseTheSameClassTwice) {
  auto quote = loadedQuote(QStringLiteral("MA"), 1, kQuoteDate);
  TTessaronClass& clerical = *quote->GetClericalClass();
  TTessaronClass& sales = *quote->GetSalesClass();
  TTessaronClass& drivers = *quote->GetDriversClass();
  EXPECT_TRUE(quote->AddClass(drivers));
  EXPECT_TRUE(quote->AddClass(clerical));
  EXPECT_TRUE(quote->AddClass(sales));
  // Each neighbouring pair must compare strictly below zero, so an equal pair would fail as well
  // as a wrong order. The classes are added without regard to their phrases, which leaves the
  // sorting to AddClass.
  for (int i = 1; i < quote->ActiveClasses().Count(); ++i)
    EXPECT_LT(CompareClassesByPhrase(quote->ActiveClasses()[i - 1], quote->ActiveClasses()[i]), 0);
  // The second attempt returns false, leaves the count at 3 and gives one message.
  EXPECT_FALSE(quote->AddClass(sales));
  EXPECT_EQ(quote->ActiveClasses().Count(), 3);
  EXPECT_EQ(interaction.texts().size(), 1);

  // Two classes of the same phrase both go on, ordered by code.
  TTessaronClass twinA(1), twinB(1);
  twinA.Phrase = twinB.Phrase = QStringLiteral("SAME");
  twinA.Code = QStringLiteral("9002");
  twinB.Code = QStringLiteral("9001");
  EXPECT_TRUE(quote->AddClass(twinA));
  EXPECT_TRUE(quote->AddClass(twinB));
  // Code 9001 must stand directly before 9002, although 9002 was added first.
  EXPECT_EQ(quote->ActiveClasses().IndexOf(&twinB) + 1, quote->ActiveClasses().IndexOf(&twinA));
  // The active list holds pointers, and the twins are locals declared after the quote, so they are
  // destroyed before it. Removing them here keeps the quote from holding pointers to dead objects.
  quote->RemoveClass(twinA);
  quote->RemoveClass(twinB);
}

TEST_F(Quote, CalculationFrameAddsFeesAndNeedsAClass) {
  auto quote = makeQuote(QStringLiteral("MA"), 1, kQuoteDate, true);
  ASSERT_TRUE(quote->LoadClassList());
  // A planted total shows that a calculation refused for want of an active class changes nothing:
  // 55 stays, the state step is not reached and the quote is not marked as modified.
  TQuoteTestAccess::Amounts(*quote).TotalPremium = 55;
  EXPECT_FALSE(quote->CalculatePremium());
  EXPECT_EQ(quote->Amounts().TotalPremium, 55);
  EXPECT_EQ(quote->stateCalls, 0);
  EXPECT_EQ(quote->Modified(), 0);

  TModelControlOwner owner;
  // Bound inputs exist only after this load, so it must come before any value is set on them.
  quote->Inputs().Load(&owner);
  ASSERT_NE(quote->Inputs().Bound().txtFees, nullptr);
  ASSERT_NE(quote->Inputs().Bound().txtExpMod, nullptr);
  quote->Inputs().Bound().txtFees->SetValue(25);
  TTessaronClass& clerical = *quote->GetClericalClass();
  clerical.SetPayroll(100000);
  ASSERT_TRUE(quote->AddClass(clerical));
  ASSERT_TRUE(quote->CalculatePremium());
  EXPECT_EQ(quote->Modified(), 1);
  EXPECT_GT(clerical.GetPremium(), 0);
  EXPECT_EQ(quote->Amounts().Fees, 25);
  // The fee is added once on top of the class premium: a class premium of 300 with fees of 25
  // would give 325.
  EXPECT_EQ(quote->Amounts().TotalPremium, clerical.GetPremium() + 25);
  EXPECT_TRUE(quote->HasPremium());
  EXPECT_TRUE(log.contains(QStringLiteral("WCQuote - Calculate Premium - State Success, Checking Maxes")));

  // Taking out the last class clears that class's payroll, sets the total back to 0 and tells the
  // window that there is no premium to show.
  quote->RemoveClass(clerical);
  EXPECT_EQ(clerical.GetPayroll(), 0);
  EXPECT_EQ(quote->Amounts().TotalPremium, 0);
  EXPECT_TRUE(window.calls.contains(QStringLiteral("ShowPremiumNotAvailable")));
}

TEST_F(Quote, PlanWithoutRatingFactorsOrWithSequenceCalculationIsNotRateable) {
  auto quote = loadedQuote(QStringLiteral("MA"), 1, kQuoteDate);
  ASSERT_TRUE(quote->AddClass(*quote->GetClericalClass()));
  // Changed only after the class list was loaded, so the quote still has an active class and fails
  // at the factor lookup rather than for lack of classes.
  TQuoteTestAccess::PlanID(*quote) = 99;  // no WCPREM row
  TQuoteTestAccess::Amounts(*quote).TotalPremium = 500;
  EXPECT_FALSE(quote->CalculatePremium());
  // The repeated call must fail without repeating the message, which is why the list below holds a
  // single text. Unlike a quote without classes, this one has its old total of 500 cleared to 0.
  EXPECT_FALSE(quote->CalculatePremium());
  EXPECT_EQ(quote->Amounts().TotalPremium, 0);
  EXPECT_EQ(quote->stateCalls, 0);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("This plan has no rating factors for the effective "
                                                            "date.  No premium can be calculated")});

  auto bySequence = loadedQuote(QStringLiteral("MA"), 1, kQuoteDate);
  // Set after loading, so the class can still be added. The quote is then refused by IsRateable,
  // and CalculatePremium clears the total and gives its own message.
  bySequence->PlanProfile().CalcBySeq = true;
  ASSERT_TRUE(bySequence->AddClass(*bySequence->GetClericalClass()));
  EXPECT_FALSE(bySequence->IsRateable());
  EXPECT_FALSE(bySequence->CalculatePremium());
  EXPECT_EQ(bySequence->Amounts().TotalPremium, 0);
  EXPECT_EQ(interaction.texts().last(),
            QStringLiteral("This plan has no premium calculation.  No premium can be calculated"));
}

TEST_F(Quote, FactorsAndInputsFollowTheRateSet) {
  auto quote = loadedQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 3, 1));
  TModelControlOwner owner;
  quote->Inputs().Load(&owner);
  ASSERT_NE(quote->Inputs().Bound().txtExpMod, nullptr);
  // Entered before the rate set changes, so the end of the test can show that the value survives
  // the rebuilding of the inputs.
  quote->Inputs().Bound().txtExpMod->SetValue(1.25);
  ASSERT_TRUE(quote->AddClass(*quote->GetClericalClass()));
  ASSERT_TRUE(quote->CalculatePremium());
  EXPECT_DOUBLE_EQ(quote->Factors()->ASSESSMENT, 0.0385);

  quote->SetEffectiveDate(EncodeDate(2026, 8, 1));
  // Moving the effective date also moves the expiration in the record to one year later:
  // 08/01/2026 gives 08/01/2027.
  EXPECT_DOUBLE_EQ(lob.Expiration(), EncodeDate(2027, 8, 1));
  // The new date alone is not checked for new factors. Calculating again is what must bring in the
  // later assessment, 0.0392 in place of 0.0385.
  ASSERT_TRUE(quote->CalculatePremium());
  EXPECT_DOUBLE_EQ(quote->Factors()->ASSESSMENT, 0.0392);
  ASSERT_NE(quote->Inputs().Bound().txtExpMod, nullptr);  // rebuilt for the new set and bound again
  EXPECT_DOUBLE_EQ(quote->Inputs().Bound().txtExpMod->Value(), 1.25);
}

TEST_F(Quote, FactorsRateSetChangeAsksTheWindowToRebuildItsInputs) {
  auto quote = makeQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 3, 1), true);
  ASSERT_TRUE(quote->LoadRatingFactors());
  // Loading again under the same rate set must not ask for a rebuild, which would be needless work
  // for the window.
  ASSERT_TRUE(quote->LoadRatingFactors());
  EXPECT_FALSE(window.calls.contains(QStringLiteral("RebuildInputs")));
  quote->SetEffectiveDate(EncodeDate(2026, 7, 1));
  ASSERT_TRUE(quote->LoadRatingFactors());
  // Comparing the whole list proves that the change of set asked for one rebuild and made no other
  // window call.
  EXPECT_EQ(window.calls, QStringList{QStringLiteral("RebuildInputs")});
}

TEST_F(Quote, InputsOfARateSetWithoutFactorsAreRebuiltWhenAnotherSetLoadsItsFactors) {
  // Plan 1 of Massachusetts without its factors of rate set 2.
  QFile source(QStringLiteral(KELVOR_RATEBOOK_SOURCE "/WCPREM.csv"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QStringList rows = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
  // Exactly one row must go. If the prefix matched nothing, the test would run on the full table
  // and prove nothing about missing factors.
  ASSERT_EQ(rows.removeIf([](const QString& row) { return row.startsWith(QStringLiteral("1,13,2,")); }), 1);
  replaceTable(QStringLiteral("WCPREM"), rows.join(QLatin1Char('\n')));

  auto quote = makeQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 8, 1), true);
  TModelControlOwner owner;
  quote->Inputs().Load(&owner);
  // The inputs now belong to rate set 2, yet no factors of that set were loaded.
  EXPECT_FALSE(quote->LoadRatingFactors());
  // Back to the earlier set, whose factors exist. A rebuild is still due because the inputs were
  // made for set 2, so the change cannot be judged only from the factors loaded before.
  quote->SetEffectiveDate(EncodeDate(2026, 3, 1));
  ASSERT_TRUE(quote->LoadRatingFactors());
  EXPECT_EQ(window.calls, QStringList{QStringLiteral("RebuildInputs")});
}

TEST_F(Quote, TierWithoutMatchingRowGivesZeroAndAWarning) {
  auto quote = makeQuote(QStringLiteral("MA"), 1, kQuoteDate);
  TModelControlOwner owner;
  quote->Inputs().Load(&owner);
  ASSERT_NE(quote->Inputs().Bound().txtExpMod, nullptr);
  // The single tier covers 0 to 1000 with a value of 0.5. An amount of 500 falls inside and gives
  // 0.5, while 5000 matches no tier and gives 0.
  auto tiers = std::make_unique<TTierList>();
  auto tier = std::make_unique<TTierBasedPremium>(1, 4, MA);
  tier->FromText = QStringLiteral("0");
  tier->ToText = QStringLiteral("1000");
  tier->AsValue = true;
  tier->TierValue = 0.5;
  tiers->push_back(std::move(tier));
  // Ownership of the tiers passes to the control interface here, so the local list must not be
  // used afterwards.
  quote->Inputs().GetControlInterface()->SetSpecTierList(quote->Inputs().Bound().txtExpMod, std::move(tiers));
  EXPECT_DOUBLE_EQ(quote->Inputs().GetItemFactor(quote->Inputs().Bound().txtExpMod, 500), 0.5);
  EXPECT_EQ(quote->Warnings().Count(), 0);
  EXPECT_DOUBLE_EQ(quote->Inputs().GetItemFactor(quote->Inputs().Bound().txtExpMod, 5000), 0);
  // Applying the factor runs into the same miss a second time. The warning is merged with the
  // first and the same input is not listed twice, hence one warning with one object.
  EXPECT_EQ(quote->Inputs().ApplyItemFactor(quote->Inputs().Bound().txtExpMod, 5000), 0);
  ASSERT_EQ(quote->Warnings().Count(), 1);  // the same miss is one warning
  EXPECT_EQ(quote->Warnings().Items(0).Kind, TTessaronQuote::TierMissedWarning);
  EXPECT_EQ(quote->Warnings().Items(0).Objects.size(), 1u);

  // The next calculation starts afresh: the miss of 5000 is no longer reported.
  ASSERT_TRUE(quote->LoadClassList());
  TTessaronClass& clerical = *quote->GetClericalClass();
  clerical.SetPayroll(100000);
  ASSERT_TRUE(quote->AddClass(clerical));
  // The result is not checked, since only the warnings left by the calculation matter. Other
  // warnings may be present, so the loop searches the texts instead of expecting an empty list.
  quote->CalculatePremium();
  for (int i = 0; i < quote->Warnings().Count(); ++i)
    EXPECT_FALSE(quote->Warnings().Items(i).Text.contains(QStringLiteral(" holds 5000 "))) << i;
}

// An unmodified quote closes without a question. Once modified, Cancel keeps it open, Yes saves it
// through the store and lets it close, and No lets it close with the modified mark at 0.
TEST_F(Quote, CanCloseAsksOnlyWhenModified) {
  auto quote = makeQuote(QStringLiteral("MA"), 1, kQuoteDate, true);
  EXPECT_TRUE(quote->CanClose());
  EXPECT_TRUE(window.calls.isEmpty());
  quote->SetModified(1);
  // The window returns this prepared answer, so it has to be set before CanClose is called.
  window.answer = TSaveAnswer::Cancel;
  EXPECT_FALSE(quote->CanClose());
  window.answer = TSaveAnswer::Yes;
  EXPECT_TRUE(quote->CanClose());
  EXPECT_EQ(store.saves, 1);
  window.answer = TSaveAnswer::No;
  EXPECT_TRUE(quote->CanClose());
  EXPECT_EQ(quote->Modified(), 0);
  EXPECT_EQ(window.calls.first(), QStringLiteral("Do you wish to save this quote?"));
}

// The restored classes serve only as carriers of values. For each known code the quote activates
// its own loaded class and copies payroll and employees to it, so the temporary objects do not
// enter the active list.
TEST_F(Quote, RestoreClassesTakesLoadedClassesByCodeAndDropsUnknownOnes) {
  auto quote = makeQuote(QStringLiteral("MA"), 1, kQuoteDate);
  TTessaronClass clerical(1), unknown(1);
  clerical.Code = QStringLiteral("8810");
  clerical.SetPayroll(40000);
  clerical.SetEmployees(2);
  unknown.Code = QStringLiteral("0000");
  // No class list was loaded beforehand, so restoring has to see to that itself. The unknown code
  // 0000 is dropped without making the call fail.
  ASSERT_TRUE(quote->RestoreClasses({&clerical, &unknown}));
  ASSERT_EQ(quote->ActiveClasses().Count(), 1);
  EXPECT_EQ(quote->ActiveClasses()[0], quote->GetClericalClass());
  EXPECT_EQ(quote->ActiveClasses()[0]->GetPayroll(), 40000);
  EXPECT_EQ(quote->ActiveClasses()[0]->Employees, 2);
}

TEST_F(Quote, RestoreControlValuesTakesTheLoadedInputsByDataField) {
  TModelControlOwner owner;
  auto earlier = makeQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 3, 1));
  earlier->Inputs().Load(&owner);
  ASSERT_NE(earlier->Inputs().Bound().txtExpMod, nullptr);
  earlier->Inputs().Bound().txtExpMod->SetValue(1.3);
  earlier->Inputs().Bound().txtFees->SetValue(40);
  auto later = makeQuote(QStringLiteral("MA"), 1, kQuoteDate);
  // The later quote needs its own inputs first, because restoring copies values into existing
  // inputs: 1.3 for the modifier and 40 for the fees.
  later->Inputs().Load();
  later->Inputs().RestoreControlValues(*earlier->Inputs().GetControlInterface());
  EXPECT_DOUBLE_EQ(later->Inputs().Bound().txtExpMod->Value(), 1.3);
  EXPECT_DOUBLE_EQ(later->Inputs().Bound().txtFees->Value(), 40);
}

TEST_F(Quote, ClassListRoutines) {
  auto quote = loadedQuote(QStringLiteral("MA"), 1, kQuoteDate);
  const TTessaronClass& clerical = *quote->GetClericalClass();
  // The phrase is trimmed and put in upper case. The sub-code stays empty at this point, and the
  // display phrase gains an asterisk.
  auto sub = MakeUserSubClass(clerical, QStringLiteral("  back office  "));
  EXPECT_EQ(sub->Phrase, QStringLiteral("BACK OFFICE"));
  EXPECT_TRUE(sub->SubCode.isEmpty());
  EXPECT_EQ(sub->ParentCode, clerical.Code);
  EXPECT_EQ(sub->Code, clerical.Code);
  EXPECT_EQ(sub->GetDisplayPhrase(), QStringLiteral("BACK OFFICE*"));

  TClassList list;
  list.push_back(MakeUserSubClass(clerical, QStringLiteral("desk")));
  auto plain = TTessaronClass::Create(1);
  plain->Code = QStringLiteral("5403");
  plain->SubCode = QStringLiteral("a");
  plain->Phrase = QStringLiteral("CARPENTRY");
  list.push_back(std::move(plain));
  QStringList lines;
  std::vector<TTessaronClass*> objects;
  // With these flags the line carries the code and the user's class is left out. With the flags
  // reversed below, both classes appear in list order, without codes.
  GetClassListLines(lines, objects, list, true, false);
  EXPECT_EQ(lines, QStringList{QStringLiteral("5403   CARPENTRY")});
  lines.clear();
  objects.clear();
  GetClassListLines(lines, objects, list, false, true);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("DESK*"), QStringLiteral("CARPENTRY")}));
  // Lines and objects run in parallel, so the index of a line finds its class.
  EXPECT_EQ(objects[1], list[1].get());
  TTessaronClass probe(1);
  probe.Code = QStringLiteral("5403");
  // Sub-codes match regardless of case, so A finds a. An empty sub-code is a value of its own, not
  // a wildcard, and finds nothing here.
  probe.SubCode = QStringLiteral("A");
  EXPECT_EQ(FindClassByCodeAndSub(list, probe), list[1].get());
  probe.SubCode.clear();
  EXPECT_EQ(FindClassByCodeAndSub(list, probe), nullptr);

  // A class that is not active shows an empty text whatever value is passed. The same call gives
  // the value back once the class is added.
  EXPECT_EQ(quote->ClassValueText(&clerical, QStringLiteral("x")), QString());
  ASSERT_TRUE(quote->AddClass(*quote->GetClericalClass()));
  EXPECT_EQ(quote->ClassValueText(&clerical, QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_TRUE(quote->ContainsClassCode(QStringLiteral("8810")));
  // Codes are compared whole: 881 is only the beginning of 8810 and must not match.
  EXPECT_FALSE(quote->ContainsClassCode(QStringLiteral("881")));
}

TEST_F(Quote, BrokerAndStateLists) {
  // No quote is made in this test, so the database has to be opened explicitly before it is
  // dereferenced.
  open();
  std::vector<TNamedId> brokers, states;
  FillBrokerAndStateLists(*database, brokers, states);
  ASSERT_FALSE(brokers.empty());
  ASSERT_EQ(states.size(), 2u);
  QStringList names;
  for (const auto& state : states) names << state.Text;
  // Looked up by name, so the test does not depend on the order in which the states are returned.
  EXPECT_TRUE(names.contains(QStringLiteral("Massachusetts")));
  EXPECT_TRUE(names.contains(QStringLiteral("New Jersey")));
}

TEST_F(Quote, PlanWithoutARecordMakesNoQuote) {
  EXPECT_THROW(makeQuote(QStringLiteral("MA"), 99, kQuoteDate), ERateBookError);
  lob.State = QStringLiteral("MA");
  TQuoteContext noTables;
  // The two failures have different types: a plan missing from the rate book raises
  // ERateBookError, while a context without tables raises EQuoteError.
  EXPECT_THROW(TTessaronQuote::Create<TTestQuote>(noTables, 1, nullptr, lob), EQuoteError);
}

// A quote is made by Create alone, which runs Init once the quote is constructed: outside the
// quote's own classes no constructor can be called, with or without a `{}` for its key.
template <typename T>
concept ConstructedOutsideCreate =
    requires(const TQuoteContext& context, TTessaronRatingData* carryOver, TCustLOBInfo& lob) {
      // A new expression is needed for this half because an empty brace pair has no type that
      // could be handed to is_constructible_v. It fails if the key could be made from braces by
      // outside code, while the second half covers a constructor that takes no key.
      new T({}, context, 1, carryOver, lob);
    } || std::is_constructible_v<T, const TQuoteContext&, qint32, TTessaronRatingData*, TCustLOBInfo&>;
template <typename T>
concept MadeByCreate = requires(const TQuoteContext& context, TTessaronRatingData* carryOver, TCustLOBInfo& lob) {
  { TTessaronQuote::Create<T>(context, 1, carryOver, lob) } -> std::same_as<std::unique_ptr<T>>;
};
// Both halves are needed. A type that cannot be constructed at all would also pass the negated
// check, so Create must be shown to work and to return a pointer to exactly this type.
static_assert(MadeByCreate<TMATessaronQuote> && !ConstructedOutsideCreate<TMATessaronQuote>);
static_assert(MadeByCreate<TNJTessaronQuote> && !ConstructedOutsideCreate<TNJTessaronQuote>);
static_assert(MadeByCreate<TTestQuote> && !ConstructedOutsideCreate<TTestQuote>);

TEST_F(Quote, UserClassesAreSavedMadeAvailableAndDeleted) {
  auto quote = loadedQuote(QStringLiteral("MA"), 1, kQuoteDate);
  const size_t before = quote->AvailableClasses()->size();
  // The quote takes over the new class and returns a reference to it, which stays in use until the
  // class is deleted below.
  TTessaronClass& added = quote->AddUserClass(MakeUserSubClass(*quote->GetClericalClass(), QStringLiteral("desk")));
  EXPECT_EQ(quote->AvailableClasses()->size(), before + 1);
  EXPECT_FALSE(added.SubCode.isEmpty());  // the rate book gives the next free sub-code
  // The sub-code is found in lower case too, and the address shows that the result is the added
  // object and not a copy.
  EXPECT_EQ(quote->FindAvailableClass(added.Code, added.SubCode.toLower()), &added);
  added.SetPayroll(1000);
  ASSERT_TRUE(quote->AddClass(added));
  // Deleting a class that is active must take it out of the active list as well as the available
  // one, or the active list would keep a pointer to it.
  quote->DeleteUserClass(added);
  EXPECT_EQ(quote->AvailableClasses()->size(), before);
  EXPECT_TRUE(quote->ActiveClasses().IsEmpty());

  // A newly loaded quote returns to the original count, so the deletion reached the stored classes
  // and not just the first quote's list.
  auto reopened = loadedQuote(QStringLiteral("MA"), 1, kQuoteDate);
  EXPECT_EQ(reopened->AvailableClasses()->size(), before);
}

TEST_F(Quote, SetupFreesTheInputsThePlanDoesNotUse) {
  auto quote = makeQuote(QStringLiteral("MA"), 1, kQuoteDate);
  TModelControlOwner owner;
  quote->Inputs().Load(&owner);
  ASSERT_NE(quote->Inputs().Bound().txtFees, nullptr);
  // The flag takes effect only through the setup call that follows. The fees input and its label
  // then disappear and the binding becomes null, while the modifier input stays.
  quote->PlanProfile().HasFees = false;
  quote->SetupDetailControls();
  EXPECT_EQ(quote->Inputs().Bound().txtFees, nullptr);
  EXPECT_EQ(quote->Inputs().ControlByName(QStringLiteral("txtFees")), nullptr);
  EXPECT_EQ(quote->Inputs().ControlByName(QStringLiteral("lblFees")), nullptr);
  EXPECT_NE(quote->Inputs().ControlByName(QStringLiteral("txtExpMod")), nullptr);
  // Freed with the quote's control set, the controls leave no input bound to them.
  quote->DestroyQuote();
  EXPECT_EQ(quote->Inputs().Controls(), nullptr);
  EXPECT_EQ(quote->Inputs().Bound().txtExpMod, nullptr);
  EXPECT_EQ(quote->Inputs().ControlByName(QStringLiteral("txtExpMod")), nullptr);
}

TEST(QuoteBase, ExportKindsByIntegrationModeAndNoTextExport) {
  // The argument decides which export kinds are offered: 0 allows 3 but not 0, 2 allows 5 and 8
  // but not 3, and 1 does not allow 5.
  TQuote any(0), two(2), other(1);
  EXPECT_FALSE(any.IsExportKindAvailable(0));
  EXPECT_TRUE(any.IsExportKindAvailable(3));
  EXPECT_TRUE(two.IsExportKindAvailable(5));
  EXPECT_TRUE(two.IsExportKindAvailable(8));
  EXPECT_FALSE(two.IsExportKindAvailable(3));
  EXPECT_FALSE(other.IsExportKindAvailable(5));
  // Caught by hand rather than with EXPECT_THROW so that the message can be compared. FAIL marks
  // the case in which nothing is thrown.
  try {
    any.DoTextFileExport();
    FAIL();
  } catch (const EQuoteError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Integration not available on DoTextFileExport"));
  }
}

TEST(QuoteWarnings, SameKindAndNumbersOnlyAddTheObject) {
  TQuoteWarnings warnings;
  int a = 0, b = 0;
  warnings.Add(1, 2, 3, QStringLiteral("x"), &a);
  // The kind and both numbers form the key. This call repeats key and object, so nothing changes
  // and the first text, x, stays. The next one brings a new object for the same warning, and 4 in
  // place of 3 then starts a second warning.
  warnings.Add(1, 2, 3, QStringLiteral("y"), &a);
  warnings.Add(1, 2, 3, QStringLiteral("y"), &b);
  warnings.Add(1, 2, 4, QStringLiteral("z"));
  ASSERT_EQ(warnings.Count(), 2);
  EXPECT_EQ(warnings.Items(0).Text, QStringLiteral("x"));
  EXPECT_EQ(warnings.Items(0).Objects.size(), 2u);
  // No level was passed, so this is the default.
  EXPECT_EQ(warnings.Items(0).Level, 100);
  // Shares both numbers with the first warning but not its kind, so it is kept separately and is
  // the only one left after kind 1 is removed.
  warnings.Add(2, 2, 3, QStringLiteral("w"));
  warnings.RemoveKind(1);
  ASSERT_EQ(warnings.Count(), 1);
  EXPECT_EQ(warnings.Items(0).Text, QStringLiteral("w"));
}

}  // namespace
