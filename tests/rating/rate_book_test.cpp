/*
 * Checks how a rate book turns seek keys into rating data read from indexed xBase tables, and what
 * callers get when a row, a date or a whole table is missing. The fixture holds a database with
 * the shared tables and a rate book that registers its own tables in it. A test that swaps a
 * table's contents does so before open(), then loads the plan profile first, because the class
 * loading takes that profile and its carrier id. Later tests cover user-made classes, the
 * registering and unregistering of tables, and the logging of failed closes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "QStringPrinter.h"
#include "RateBookFixture.h"
#include "foundation/CBTable.h"
#include "foundation/AppInfo.h"
#include "foundation/DateTime.h"
#include "platform/XBaseTesting.h"
#include "rating/DownPaySchedule.h"
#include "rating/NewYorkConstructionClass.h"
#include "rating/RateBookError.h"
#include "rating/SeekKey.h"

namespace {

// State ids as the tables hold them. In a seek key each takes six characters, so 13 becomes "13"
// and four blanks.
constexpr int MA = 13;
constexpr int NJ = 15;

// An index key is fixed-width parts joined together, so a part of the wrong width would shift the
// ones after it. The class key here is 6 + 6 + 3 + 3 = 18 characters.
TEST(SeekKey, PartsArePaddedAndNeverCut) {
  EXPECT_EQ(KeyPart(5, 6) + KeyPart(13, 6), QStringLiteral("5     13    "));
  // KeyText trims before it pads: " A\t" becomes "A" and two blanks, so stray white space in a
  // stored code cannot miss the index.
  const QString classKey = KeyPart(5, 6) + KeyPart(13, 6) + KeyPart(2, 3) + KeyText(QStringLiteral(" A\t"), 3);
  EXPECT_EQ(classKey, QStringLiteral("5     13    2  A  "));
  EXPECT_EQ(classKey.size(), 18);
  EXPECT_EQ(KeyPartRight(0, 3), QStringLiteral("  0"));
  // A number wider than its part keeps all its digits. Cutting 1234567 to six characters would
  // give 123456, the key of another id.
  EXPECT_EQ(KeyPart(1234567, 6), QStringLiteral("1234567"));
  EXPECT_EQ(IntOrZero(QStringLiteral(" 15 ")), 15);
  EXPECT_EQ(IntOrZero(QStringLiteral("x")), 0);
}

TEST(PlanKey, ResolvesTheFirstKeyOfTheKindElseTheOwnIds) {
  TPlanKeyList keys;
  keys.push_back(std::make_unique<TPlanKey>(TPlanKey{TPlanKey::Classes, 1, 15}));
  keys.push_back(std::make_unique<TPlanKey>(TPlanKey{TPlanKey::Classes, 2, 16}));
  // Two Classes keys are present and the first wins, giving plan 1, not 2. State 15 matches the
  // caller's own state, so the plan id is what shows that a key was used.
  const TPlanStateIds classes = ResolvePlanKey(keys, TPlanKey::Classes, 6, 15);
  EXPECT_EQ(classes.PlanId, 1);
  EXPECT_EQ(classes.StateId, 15);
  // No Tiers key is in the list, so the caller's own plan 6 and state 15 come back unchanged.
  const TPlanStateIds tiers = ResolvePlanKey(keys, TPlanKey::Tiers, 6, 15);
  EXPECT_EQ(tiers.PlanId, 6);
  EXPECT_EQ(tiers.StateId, 15);
}

TEST(RateBookBase, StateAvailability) {
  auto database = TCBDatabase::CreateDatabase<TCBDatabase>();
  // Only the code differs between these books, so it alone decides the answer: 0, 3 and 4 are
  // available, 1, 2 and 5 are not.
  for (quint8 code : {0, 3, 4}) EXPECT_TRUE(TRateBook(code, QString(), QString(), *database).IsStateAvailable());
  for (quint8 code : {1, 2, 5}) EXPECT_FALSE(TRateBook(code, QString(), QString(), *database).IsStateAvailable());
}

// Adds nothing to the fixture. GoogleTest wants one fixture class for all tests of a suite, and
// this one gives the suite its name.
class RateBook : public RateBookFixture {};

TEST_F(RateBook, LoadsThePlanProfile) {
  open();
  TTessaronPlanProfile profile;
  book->LoadPlanProfile(1, MA, profile);
  // Dates are held as floating-point day numbers, hence the comparison as doubles with EncodeDate.
  EXPECT_DOUBLE_EQ(profile.Rate_Chang, EncodeDate(2026, 7, 1));
  EXPECT_DOUBLE_EQ(profile.Effect_2, EncodeDate(2026, 7, 1));
  EXPECT_DOUBLE_EQ(profile.Max_Date, EncodeDate(2030, 12, 31));
  EXPECT_EQ(profile.Cleric_Cod, QStringLiteral("8810"));
  EXPECT_EQ(profile.Driver_Cod, QStringLiteral("7380"));
  EXPECT_DOUBLE_EQ(profile.Down, 25);
  EXPECT_EQ(profile.Min_Down, 500);
  EXPECT_EQ(profile.CARR_ID.trimmed(), QStringLiteral("A"));
  EXPECT_EQ(profile.ASSESS_NAM, QStringLiteral("DIA Assessment"));
  EXPECT_TRUE(profile.Can_Save);
  EXPECT_TRUE(profile.HAS_FINANC);
  EXPECT_EQ(profile.PrmDiscTyp, 2);
}

TEST_F(RateBook, EmptyAssessmentNameAndMissingWebLink) {
  open();
  TTessaronPlanProfile profile;
  // Filled beforehand to show that a plan without a web link clears the field, so a reused profile
  // cannot show the previous plan's title.
  profile.Web_Title = QStringLiteral("stale");
  book->LoadPlanProfile(6, NJ, profile);
  EXPECT_EQ(profile.ASSESS_NAM, QStringLiteral("Assessment"));
  EXPECT_TRUE(profile.PLAN_KEYS);
  EXPECT_EQ(profile.Web_Title, QString());
}

// A blank date must stop the load, as a plan taken with an empty date would be rated with a wrong
// period. The test empties one date in the real source row and leaves the rest as it is.
TEST_F(RateBook, BlankDateOfAPlanRaises) {
  QFile source(QStringLiteral(KELVOR_RATEBOOK_SOURCE "/WCPLAN.csv"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(source.readAll());
  const QString dates = QStringLiteral(
      "1,13,Massachusetts,T,2026-07-01,2025-01-01,2030-12-31,2025-01-01,2026-07-01,2026-06-30,2030-12-31,");
  // Without this check a changed source row would make the replace do nothing, and the test would
  // run on an unaltered table.
  ASSERT_TRUE(text.contains(dates));
  text.replace(dates, QStringLiteral(
                          "1,13,Massachusetts,T,2026-07-01,2025-01-01,2030-12-31,2025-01-01,2026-07-01,2026-06-30,,"));
  replaceTable(QStringLiteral("WCPLAN"), text);
  open();
  TTessaronPlanProfile profile;
  EXPECT_THROW(book->LoadPlanProfile(1, MA, profile), EConvertError);
}

TEST_F(RateBook, ReadsTheWebLinkOfThePlan) {
  // The first line gives each field as name:type:length:decimals, a #tag line gives an index and
  // its key expression, and the rows follow. This index is on Broker_ID alone, so the link belongs
  // to the plan whatever the state.
  replaceTable(QStringLiteral("web_link"),
               QStringLiteral("Broker_ID:C:6:0,Web_Title:C:60:0,Web_Link:C:120:0\n#tag ID_TAG Broker_ID\n"
                              "1,\" Rates online \",https://example.com/rates\n"));
  open();
  TTessaronPlanProfile profile;
  book->LoadPlanProfile(1, NJ, profile);
  // The blanks around the quoted title are gone after loading.
  EXPECT_EQ(profile.Web_Title, QStringLiteral("Rates online"));
  EXPECT_EQ(profile.Web_Link, QStringLiteral("https://example.com/rates"));
}

TEST_F(RateBook, MissingPlanRecordCannotBeRated) {
  open();
  TTessaronPlanProfile profile;
  // A marker value: the failed load must leave the caller's profile as it was, so 42 has to
  // survive the exception.
  profile.Min_Down = 42;
  try {
    book->LoadPlanProfile(2, MA, profile);
    FAIL() << "a missing plan was loaded";
  } catch (const ERateBookError& error) {
    EXPECT_TRUE(error.Message().contains(QStringLiteral("WCPLAN.DBF")));
    // The message quotes the key that was sought, blanks included: plan 2 and state 13, each
    // padded to six characters.
    EXPECT_TRUE(error.Message().contains(QStringLiteral("\"2     13    \"")));
  }
  EXPECT_EQ(profile.Min_Down, 42);
}

TEST_F(RateBook, PlanKeysOfOnePlanOnly) {
  open();
  TPlanKeyList keys;
  book->LoadPlanKeys(6, NJ, keys);
  // Stops the test here if keys are missing, since the lines below index up to 6.
  ASSERT_EQ(keys.size(), 7u);
  EXPECT_EQ(keys[0]->Key, TPlanKey::Classes);
  EXPECT_EQ(keys[3]->Key, TPlanKey::Tiers);
  EXPECT_EQ(keys[3]->Sub_Broker, 6);
  EXPECT_EQ(keys[6]->Key, TPlanKey::MiscFactors);
  // Plan 1 has no keys: the seek stops on plan 6's rows, which are not taken.
  TPlanKeyList none;
  book->LoadPlanKeys(1, NJ, none);
  EXPECT_TRUE(none.empty());
}

TEST_F(RateBook, LoadsTheClassesOfAClassSetAndFindsTheNamedClasses) {
  open();
  TTessaronPlanProfile profile;
  book->LoadPlanProfile(1, MA, profile);
  TTessaronClass* drivers = nullptr;
  TTessaronClass* sales = nullptr;
  TTessaronClass* clerical = nullptr;
  // The three pointers are output parameters. Clerical and drivers come out as 8810 and 7380, the
  // same codes that the profile holds in Cleric_Cod and Driver_Cod.
  auto classes = book->LoadClasses(1, MA, drivers, sales, clerical, profile, profile.CARR_ID, 2);
  ASSERT_EQ(classes->size(), 54u);
  ASSERT_NE(clerical, nullptr);
  EXPECT_EQ(clerical->Code, QStringLiteral("8810"));
  EXPECT_DOUBLE_EQ(clerical->StateRate, 0.12);
  EXPECT_DOUBLE_EQ(clerical->CarrierRate, 0.11);
  // The deviation is the carrier rate over the state rate to three decimals: 0.11 / 0.12 =
  // 0.91667, so 0.917.
  EXPECT_DOUBLE_EQ(clerical->Deviation, 0.917);
  EXPECT_EQ(clerical->MinimumPremium, 303);
  ASSERT_NE(sales, nullptr);
  EXPECT_EQ(sales->Code, QStringLiteral("8742"));
  ASSERT_NE(drivers, nullptr);
  EXPECT_EQ(drivers->Code, QStringLiteral("7380"));
  // A carrier without classes gives none, and leaves the named classes alone.
  TTessaronClass* untouched = clerical;
  auto none = book->LoadClasses(1, MA, drivers, sales, untouched, profile, QStringLiteral("Z"), 2);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(untouched, clerical);
}

// Loads the same class set twice, forcing ConstMulti off and then on, so the result does not hang
// on what the table says. With the flag on, the classes marked Special 1 come back as the
// construction type with four entries; with it off, none do.
TEST_F(RateBook, ConstructionClassesPerContractorTypeWhenThePlanSaysSo) {
  open();
  TTessaronPlanProfile profile;
  book->LoadPlanProfile(1, MA, profile);
  TTessaronClass *drivers = nullptr, *sales = nullptr, *clerical = nullptr;
  profile.ConstMulti = false;
  auto plain = book->LoadClasses(1, MA, drivers, sales, clerical, profile, profile.CARR_ID, 2);
  int special = 0;
  for (const auto& item : *plain) {
    special += item->Special == 1;
    EXPECT_EQ(dynamic_cast<TNewYorkConstructionClass*>(item.get()), nullptr);
  }
  // With no special classes in the table the final comparison would be 0 == 0 and prove nothing.
  ASSERT_GT(special, 0);
  profile.ConstMulti = true;
  auto multi = book->LoadClasses(1, MA, drivers, sales, clerical, profile, profile.CARR_ID, 2);
  int multiEntry = 0;
  for (const auto& item : *multi)
    if (auto* construction = dynamic_cast<TNewYorkConstructionClass*>(item.get())) {
      ++multiEntry;
      EXPECT_EQ(construction->Special, 1);
      EXPECT_EQ(construction->ItemCount, 4);
    }
  EXPECT_EQ(multiEntry, special);
}

TEST_F(RateBook, RatingFactorsWithHazardCodes) {
  open();
  auto factors = book->LoadRatingFactors(1, MA, 2);
  ASSERT_NE(factors, nullptr);
  EXPECT_TRUE(factors->USE_HAZ_CD);
  ASSERT_NE(factors->HazardCodes, nullptr);
  // The count guards the two lines below, which read the first and the last of the seven codes
  // through pointers.
  ASSERT_EQ(factors->HazardCodes->Count(), 7);
  EXPECT_EQ(*factors->HazardCodes->Items(0), 5022);
  EXPECT_EQ(*factors->HazardCodes->Items(6), 9403);
  EXPECT_TRUE(factors->HazardCodes->Contains(5551));
  EXPECT_EQ(factors->EXP_CNT_HI, 340);
}

// A hazard code listed twice for a rate set is one hazard code, not a refused duplicate
// that stops the factors from loading.
TEST_F(RateBook, AHazardCodeListedTwiceCountsOnce) {
  replaceTable(QStringLiteral("HAZ_CODE"),
               QStringLiteral("Broker_ID:C:6:0,State_ID:C:6:0,File_ID:C:6:0,Type:C:6:0,Limit_ID:C:6:0,"
                              "Haz_Code:C:6:0,Value:N:6:0\n"
                              "#tag GET_CODES Broker_ID+State_ID+File_ID+Type\n"
                              "#tag BRK_ST_FIL Broker_ID+State_ID+File_ID\n"
                              "1,13,2,1,0,5022,5022\n1,13,2,1,0,9403,9403\n1,13,2,1,0,5022,5022\n"));
  open();
  auto factors = book->LoadRatingFactors(1, MA, 2);
  ASSERT_NE(factors, nullptr);
  ASSERT_NE(factors->HazardCodes, nullptr);
  // The rows give 5022, 9403 and 5022 again, so two codes are left.
  EXPECT_EQ(factors->HazardCodes->Count(), 2);
  EXPECT_TRUE(factors->HazardCodes->Contains(5022));
  EXPECT_TRUE(factors->HazardCodes->Contains(9403));
}

TEST_F(RateBook, MissingRatingFactorsCannotBeRated) {
  open();
  try {
    // Rate set 3 has no row. Factors cannot be defaulted, so the load raises and names the table
    // and the 18-character key of plan, state and rate set.
    book->LoadRatingFactors(1, MA, 3);
    FAIL() << "factors of a missing rate set were loaded";
  } catch (const ERateBookError& error) {
    EXPECT_TRUE(error.Message().contains(QStringLiteral("WCPREM.DBF")));
    EXPECT_TRUE(error.Message().contains(QStringLiteral("\"1     13    3     \"")));
  }
}

TEST_F(RateBook, PremiumDiscountsAndOneSchedule) {
  open();
  TPremiumDiscountList all;
  book->LoadPremiumDiscounts(1, NJ, all);
  EXPECT_EQ(all.size(), 8u);
  TPremiumDiscountList bands;
  // A leftover entry: the load has to empty the list first, or five bands would be found instead
  // of four.
  bands.push_back(TPremiumDiscountItem{});
  book->LoadDiscountBands(1, NJ, bands, 2);
  ASSERT_EQ(bands.size(), 4u);
  EXPECT_EQ(bands[0].ID3, 2);
  EXPECT_DOUBLE_EQ(bands[1].Value1, 100000);
  EXPECT_DOUBLE_EQ(bands[1].Discount, 3);
  // An unknown schedule also empties the list, so the four bands of schedule 2 do not linger.
  book->LoadDiscountBands(1, NJ, bands, 9);
  EXPECT_TRUE(bands.empty());
  // No schedule chosen: schedule 0 has no bands, not those of every schedule.
  book->LoadDiscountBands(1, NJ, bands, 0);
  EXPECT_TRUE(bands.empty());
  TPremiumDiscountList none;
  book->LoadPremiumDiscounts(2, NJ, none);
  EXPECT_TRUE(none.empty());
}

TEST_F(RateBook, OutputTextsEmptyWhereARowIsMissing) {
  open();
  auto output = book->LoadOutputInfo(1, NJ);
  EXPECT_EQ(output->S_FIELD2_1, QStringLiteral("New Jersey Workers Compensation Estimate"));
  EXPECT_EQ(output->S_FIELD1_2, QStringLiteral("Demonstration rates - not filed rates"));
  // A missing row still gives an object, with empty texts, so the caller can read its fields
  // without testing for null.
  auto none = book->LoadOutputInfo(2, NJ);
  EXPECT_TRUE(none->S_FIELD1_1.isEmpty());
  EXPECT_TRUE(none->S_FIELD2_2.isEmpty());
}

TEST_F(RateBook, MiscellaneousFactors) {
  open();
  auto factors = book->LoadMiscFactors(6, NJ);
  ASSERT_EQ(factors->size(), 2u);
  EXPECT_EQ((*factors)[1].Type, 2);
  EXPECT_EQ((*factors)[1].Index, 1);
  EXPECT_DOUBLE_EQ((*factors)[1].Value, 0.98);
  // No factors gives an empty list, not null; the result is dereferenced at once.
  EXPECT_TRUE(book->LoadMiscFactors(2, NJ)->empty());
}

TEST_F(RateBook, TiersOfAnItem) {
  open();
  // Item 7 of plan 6, loaded as a date range: the bounds come back as month/day/year text, which
  // 12/31/2030 makes plain.
  auto tiers = book->LoadTiers(0, 6, true, 7, NJ);
  ASSERT_NE(tiers, nullptr);
  ASSERT_EQ(tiers->size(), 2u);
  const TTierBasedPremium& second = *(*tiers)[1];
  EXPECT_EQ(second.FromText, QStringLiteral("01/01/2026"));
  EXPECT_EQ(second.ToText, QStringLiteral("12/31/2030"));
  EXPECT_TRUE(second.AsValue);
  EXPECT_DOUBLE_EQ(second.TierValue, -0.05);
  EXPECT_TRUE(second.DateRange);
  EXPECT_EQ(second.ItemId, 7);
  EXPECT_EQ(book->LoadTiers(0, 6, false, 20, NJ)->size(), 3u);
  // Unlike the miscellaneous factors, an item without tiers gives null, not an empty list, so
  // callers must test the pointer before using it. The same holds for a plan without tiers.
  EXPECT_EQ(book->LoadTiers(0, 6, false, 8, NJ), nullptr);
  EXPECT_EQ(book->LoadTiers(0, 1, false, 7, NJ), nullptr);
}

TEST_F(RateBook, SimpleValues) {
  open();
  EXPECT_DOUBLE_EQ(book->LoadSimpleValue(6, NJ, 0, 0, 0, 7, 2), -0.05);
  // A value that is not found reads as 0 and does not raise, so a caller cannot tell it from a
  // stored zero.
  EXPECT_DOUBLE_EQ(book->LoadSimpleValue(6, NJ, 0, 0, 0, 7, 3), 0);
}

TEST_F(RateBook, FinanceAgreementAndItsItems) {
  // Type 1 rows are down-payment bands and type 2 rows are rate bands, both for agreement 1. The
  // first two bands overlap from 500 to 1000 so that the order of the rows decides there.
  replaceTable(QStringLiteral("finitems"),
               QStringLiteral("Type:C:1:0,List_ID:C:6:0,Min:N:12:2,Max:N:14:2,Value:N:10:4\n"
                              "#tag Type_Tag Type+List_ID\n"
                              "1,1,0,1000,25\n"
                              "1,1,500,5000,20\n"
                              "2,1,0,9999.99,8.5\n"));
  open();
  auto agreement = book->LoadFinanceAgreement(1);
  EXPECT_EQ(agreement->Name, QStringLiteral("Premium Finance Agreement"));
  EXPECT_DOUBLE_EQ(agreement->Min, 500);
  EXPECT_EQ(agreement->NumPayment, 9);
  EXPECT_TRUE(agreement->DownEdit);
  EXPECT_TRUE(agreement->Show_Prcnt);
  EXPECT_DOUBLE_EQ(agreement->GetDownPayValue(0), 25);
  EXPECT_DOUBLE_EQ(agreement->GetDownPayValue(1000), 25);  // both bounds, first of overlapping
  // Just past the first band's upper bound only the second, 500 to 5000, matches and gives 20. At
  // 6000 no band matches and the value is 0.
  EXPECT_DOUBLE_EQ(agreement->GetDownPayValue(1000.01), 20);
  EXPECT_DOUBLE_EQ(agreement->GetDownPayValue(6000), 0);
  EXPECT_DOUBLE_EQ(agreement->GetRateValue(100), 8.5);
  // An agreement that is not in the table still gives an object: it keeps the id asked for, has a
  // very high maximum and no down-payment list, and its look-ups give 0.
  auto missing = book->LoadFinanceAgreement(7);
  EXPECT_EQ(missing->ID, 7);
  EXPECT_DOUBLE_EQ(missing->Max, 999999999.0);
  EXPECT_EQ(missing->DownPayList, nullptr);
  EXPECT_DOUBLE_EQ(missing->GetRateValue(10), 0);
}

TEST_F(RateBook, DocumentsOfThePlan) {
  open();
  QList<TDocument> documents;
  EXPECT_EQ(book->LoadDocumentList(1, MA, documents), 2);
  EXPECT_EQ(documents[0].Name, QStringLiteral("Massachusetts Notice to Employers"));
  EXPECT_TRUE(documents[0].Path.startsWith(programFolder() + QStringLiteral("docs")))
      << documents[0].Path.toStdString();
  EXPECT_TRUE(documents[0].Path.endsWith(QStringLiteral("ma_notice.txt")));
  // The shipped documents lie where the list points: in the built program's docs folder.
  const QString shipped = QStringLiteral(KELVOR_PROGRAM_DATA) + QStringLiteral("/../docs/");
  for (const int state : {MA, NJ}) {
    // An empty list would let the loop below pass without checking a single file.
    ASSERT_GT(book->LoadDocumentList(1, state, documents), 0);
    for (const TDocument& document : documents) {
      // The stored paths end in a backslash and the file name, so the last section is the bare
      // name to look for in the built folder.
      const QString name = document.Path.section(QLatin1Char('\\'), -1);
      EXPECT_TRUE(QFile::exists(shipped + name)) << name.toStdString();
    }
  }
  // The same list is passed again and must come back empty, not still holding the last state's
  // documents.
  EXPECT_EQ(book->LoadDocumentList(2, MA, documents), 0);
  EXPECT_TRUE(documents.isEmpty());
}

// Opens the book and loads one class set, whose clerical class serves as the parent of the
// user-made classes. The list is a member so that it lasts as long as the clerical pointer taken
// from the same load.
class UserClasses : public RateBookFixture {
 protected:
  void SetUp() override {
    RateBookFixture::SetUp();
    open();
    TTessaronPlanProfile profile;
    book->LoadPlanProfile(1, MA, profile);
    TTessaronClass *drivers = nullptr, *sales = nullptr;
    classes = book->LoadClasses(1, MA, drivers, sales, clerical, profile, profile.CARR_ID, 2);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use clerical
    // without checking it.
    ASSERT_NE(clerical, nullptr);
  }
  // Builds a copy of the clerical class that names it as parent. The sub-code is cleared so that
  // SaveUserClass gives it a number; the caller owns the result, which is not in the class list.
  std::unique_ptr<TTessaronClass> subClassOfClerical(const QString& phrase) {
    auto item = TTessaronClass::Create(clerical->CalcType);
    item->AssignFrom(*clerical);
    item->SubCode.clear();
    item->ParentCode = clerical->Code;
    item->ParentSubCode = clerical->SubCode;
    item->Phrase = phrase;
    return item;
  }
  std::unique_ptr<TClassList> classes;
  TTessaronClass* clerical = nullptr;
};

TEST_F(UserClasses, SaveNumbersSubCodesAndLoadCopiesTheParent) {
  auto first = subClassOfClerical(QStringLiteral("CLERICAL - BRANCH"));
  // Saving writes the number it assigns back into the object, so the object can afterwards be used
  // to find, rewrite or delete its own row.
  book->SaveUserClass(*first);
  EXPECT_EQ(first->SubCode, QStringLiteral("%1"));
  auto second = subClassOfClerical(QStringLiteral("CLERICAL - HOME*"));
  book->SaveUserClass(*second);
  EXPECT_EQ(second->SubCode, QStringLiteral("%2"));
  EXPECT_TRUE(book->FindUserClass(*second));
  // Saving again rewrites the row.
  second->Phrase = QStringLiteral("CLERICAL - REMOTE");
  // The sub-code is already %2, so this updates that row; the record count stays at 2.
  book->SaveUserClass(*second);
  EXPECT_EQ(book->USRCLASS->RecordCount(), 2);

  // Loading appends to the given list, so the user classes are the entries from this position on,
  // and back() is the last of them, %2.
  const size_t before = classes->size();
  book->LoadUserClasses(*classes);
  ASSERT_EQ(classes->size(), before + 2);
  const TTessaronClass& loaded = *classes->back();
  EXPECT_EQ(loaded.Code, QStringLiteral("8810"));
  EXPECT_EQ(loaded.SubCode, QStringLiteral("%2"));
  EXPECT_EQ(loaded.ParentCode, QStringLiteral("8810"));
  // The phrase was saved without an asterisk and comes back with one, while rows written field by
  // field in a later test come back just as written.
  EXPECT_EQ(loaded.Phrase, QStringLiteral("CLERICAL - REMOTE*"));
  EXPECT_EQ(loaded.GetDisplayPhrase(), QStringLiteral("CLERICAL - REMOTE*"));
  // Rates and premium come from the parent in the list.
  EXPECT_DOUBLE_EQ(loaded.StateRate, clerical->StateRate);
  EXPECT_EQ(loaded.MinimumPremium, clerical->MinimumPremium);

  book->DeleteUserClass(*first);
  EXPECT_FALSE(book->FindUserClass(*first));
}

TEST_F(UserClasses, NextSubCodeFollowsTheHighestNumber) {
  EXPECT_EQ(book->NextUserSubCode(QStringLiteral("8810")), QStringLiteral("%1"));
  // The next number is one above the highest, not the first gap: %1 and %7 lead to %8. "X" holds
  // no number and is passed over.
  for (const char* subCode : {"%1", "%7", "X"}) {
    book->USRCLASS->Append();
    book->USRCLASS->PutString(QStringLiteral("Code"), QStringLiteral("8810"));
    book->USRCLASS->PutString(QStringLiteral("SubCode"), QString::fromLatin1(subCode));
    book->USRCLASS->Flush();
  }
  EXPECT_EQ(book->NextUserSubCode(QStringLiteral("8810")), QStringLiteral("%8"));
  // A deleted sub-code is not given again.
  auto highest = TTessaronClass::Create(1);
  highest->Code = QStringLiteral("8810");
  highest->SubCode = QStringLiteral("%7");
  ASSERT_TRUE(book->FindUserClass(*highest));
  book->DeleteUserClass(*highest);
  EXPECT_FALSE(book->FindUserClass(*highest));
  EXPECT_EQ(book->NextUserSubCode(QStringLiteral("8810")), QStringLiteral("%8"));
  // Numbering is separate for each class code, so 8742 starts at %1.
  EXPECT_EQ(book->NextUserSubCode(QStringLiteral("8742")), QStringLiteral("%1"));
}

// The parent is found whatever the case of its code and sub-code now, and a row marked
// deleted, which stays in the index until a pack, is passed over by the look-up and the load.
TEST_F(UserClasses, ParentsAreFoundIgnoringCaseAndDeletedRowsArePassedOver) {
  // The parent in memory has "ab", while the rows below name it as "AB", "ab" and "Ab".
  clerical->SubCode = QStringLiteral("ab");
  const auto row = [this](const char* subCode, const char* parentSub, const char* phrase) {
    book->USRCLASS->Append();
    book->USRCLASS->PutString(QStringLiteral("Code"), QStringLiteral("8810"));
    book->USRCLASS->PutString(QStringLiteral("SubCode"), QString::fromLatin1(subCode));
    book->USRCLASS->PutString(QStringLiteral("Parent_C"), QStringLiteral("8810"));
    book->USRCLASS->PutString(QStringLiteral("Parent_SC"), QString::fromLatin1(parentSub));
    book->USRCLASS->PutString(QStringLiteral("Phrase"), QString::fromLatin1(phrase));
    book->USRCLASS->Flush();
  };
  row("%1", "AB", "CLERICAL - BRANCH");
  row("%2", "ab", "CLERICAL - OLD");
  // Delete acts on the current record, which is the one just appended, so it must come before the
  // next row is added. The third row then reuses %2, leaving a deleted and a live row under the
  // same key.
  book->USRCLASS->Delete();
  book->USRCLASS->Flush();
  row("%2", "Ab", "CLERICAL - HOME");

  auto home = TTessaronClass::Create(1);
  home->Code = QStringLiteral("8810");
  home->SubCode = QStringLiteral("%2");
  ASSERT_TRUE(book->FindUserClass(*home));
  // FindUserClass leaves the table standing on the row it found, which is why the phrase can be
  // read from it directly.
  EXPECT_EQ(book->USRCLASS->GetString(QStringLiteral("Phrase")).trimmed(), QStringLiteral("CLERICAL - HOME"));

  const size_t before = classes->size();
  book->LoadUserClasses(*classes);
  // Three rows were written and one is deleted, so two classes are added.
  ASSERT_EQ(classes->size(), before + 2);
  EXPECT_EQ((*classes)[before]->Phrase, QStringLiteral("CLERICAL - BRANCH"));
  EXPECT_EQ((*classes)[before + 1]->Phrase, QStringLiteral("CLERICAL - HOME"));
  EXPECT_EQ((*classes)[before + 1]->ParentCode, QStringLiteral("8810"));
}

TEST_F(UserClasses, RowWithoutAnAvailableParentAddsNothing) {
  book->USRCLASS->Append();
  book->USRCLASS->PutString(QStringLiteral("Code"), QStringLiteral("9999"));
  book->USRCLASS->PutString(QStringLiteral("SubCode"), QStringLiteral("%1"));
  // No loaded class has the code 9998. The row has nothing to copy its rates from, so it is
  // skipped without raising.
  book->USRCLASS->PutString(QStringLiteral("Parent_C"), QStringLiteral("9998"));
  book->USRCLASS->Flush();
  const size_t before = classes->size();
  book->LoadUserClasses(*classes);
  EXPECT_EQ(classes->size(), before);
}

TEST_F(RateBook, MissingRateTableStopsWithNoTableLeftRegistered) {
  ASSERT_TRUE(QFile::remove(dataFolder() + QStringLiteral("finance.dbf")));
  // The database can still be built because finance.dbf is not one of its nine shared tables; it
  // belongs to the rate book, whose constructor fails on it.
  database = TCBDatabase::CreateDatabase<TTessaronDatabase>(dataFolder());
  const int shared = database->TableCount();
  EXPECT_EQ(shared, 9);
  try {
    TTessaronRateBook failing(TTessaronRateBook::QuoteStateCode, programFolder(), dataFolder(), *database);
    FAIL() << "a rate book without finance.dbf was opened";
  } catch (const ECBDBError& error) {
    EXPECT_EQ(error.Message(), QStringLiteral("Cannot add table to database that does not exist\r\nTable, ") +
                                   dataFolder() + QStringLiteral("finance.dbf, not found."));
  }
  // A constructor that throws never runs its own destructor, so the tables registered before the
  // failure have to be removed on the way out. Otherwise the count would stay above nine.
  EXPECT_EQ(database->TableCount(), shared);
}

TEST_F(RateBook, MissingSharedTableStopsTheDatabase) {
  ASSERT_TRUE(QFile::remove(dataFolder() + QStringLiteral("WCKEYS.DBF")));
  // WCKEYS is a shared table, so the failure comes from creating the database, before any rate
  // book exists.
  EXPECT_THROW(TCBDatabase::CreateDatabase<TTessaronDatabase>(dataFolder()), ECBDBError);
}

TEST_F(RateBook, FreeingTheRateBookUnregistersItsTables) {
  open();
  EXPECT_EQ(database->TableCount(), 9 + 12);
  for (int quote = 0; quote < 3; ++quote) {
    // The new book is built before the assignment destroys the old one, so for a moment both have
    // their tables registered. Freeing the old book must take away its own twelve and not the new
    // book's, leaving 9 + 12 = 21.
    book = std::make_unique<TTessaronRateBook>(TTessaronRateBook::QuoteStateCode, programFolder(), dataFolder(),
                                               *database);
    EXPECT_EQ(database->TableCount(), 9 + 12);
  }
  book.reset();
  EXPECT_EQ(database->TableCount(), 9);
}

// The whole plan of each demonstration state, as a new quote reads it.
TEST_F(RateBook, LoadsBothDemonstrationStates) {
  open();
  for (int state : {MA, NJ}) {
    // Adds the state id to any failure message, as the checks are the same in both rounds.
    SCOPED_TRACE(state);
    TTessaronPlanProfile profile;
    book->LoadPlanProfile(1, state, profile);
    TPlanKeyList keys;
    book->LoadPlanKeys(1, state, keys);
    TTessaronClass *drivers = nullptr, *sales = nullptr, *clerical = nullptr;
    auto classes = book->LoadClasses(1, state, drivers, sales, clerical, profile, profile.CARR_ID, 1);
    EXPECT_EQ(classes->size(), 54u);
    EXPECT_NE(clerical, nullptr);
    int perCapita = 0;
    for (const auto& item : *classes) perCapita += item->CalcType == TTessaronClass::PerCapita;
    EXPECT_EQ(perCapita, 2);
    EXPECT_NE(book->LoadRatingFactors(1, state, 1), nullptr);
    TDownPaySchedule schedule(*book->WCDOWN, state, 1);
    EXPECT_EQ(schedule.Rows.size(), 3u);
    EXPECT_FALSE(book->LoadOutputInfo(1, state)->S_FIELD1_1.isEmpty());
  }
}

}  // namespace

namespace {

// A run whose application log is started, its folders in the test's own folder.
class LoggedRun {
 public:
  explicit LoggedRun(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder + "program");
    // The variables are set before TAppInfo is created, and the ini name before logging starts, so
    // that the folders are in place when they are first needed.
    qputenv("KELVOR_HOME", (folder + "home/").toLocal8Bit());
    qputenv("KELVOR_PROGRAM_DIR", (folder + "program/").toLocal8Bit());
    qputenv("KELVOR_WINDOWS_DIR", (folder + "windows/").toLocal8Bit());
    info = TAppInfo::Create();
    info->SetIniFileName(folder + "program/kelvorwc.ini");
    info->StartLogging();
  }
  ~LoggedRun() {
    // The application info goes while its folders are still set. The variables are then removed
    // because they belong to the whole process and would reach later tests.
    info.reset();
    qunsetenv("KELVOR_HOME");
    qunsetenv("KELVOR_PROGRAM_DIR");
    qunsetenv("KELVOR_WINDOWS_DIR");
  }
  // Picks the log lines that contain " failed: ", the text both expected close messages share.
  QStringList failures() const { return info->LogList()->filter(" failed: "); }

  std::unique_ptr<TAppInfo> info;

 private:
  QString folder_;
};


// A table that cannot write its changed record when it closes (the disk full at the last
// flush) is logged as the rate book and the database go, and the program runs on; an
// explicit close still raises.
TEST_F(RateBook, ATableThatCannotCloseIsLoggedWhenTheBookAndTheDatabaseGo) {
  LoggedRun run(temp.path());
  open();
  // Writes a field's own value back, which leaves the record changed and waiting to be written
  // without altering the data.
  const auto change = [](TCBTable& table) {
    table.First();
    table.PutString(QStringLiteral("BROKER_ID"), table.GetString(QStringLiteral("BROKER_ID")));
  };
  change(*book->WCPREM);
  change(*database->WCPLAN);
  // Starts only after both records are changed, so it is the writing at close that fails.
  xbase::testing::FailWritesAfter(0);
  // The book refers to the database, so it goes first. This also fixes the order of the log:
  // WCPREM, removed with the book, then WCPLAN, closed with the database.
  book.reset();
  database.reset();
  xbase::testing::StopFailingWrites();
  const QStringList failures = run.failures();
  ASSERT_EQ(failures.size(), 2) << failures.join('\n').toStdString();
  EXPECT_TRUE(failures[0].startsWith("CBDatabase - RemoveTable - " + dataFolder() + "WCPREM.DBF failed: "))
      << failures[0].toStdString();
  EXPECT_TRUE(failures[1].startsWith("CBTable - Close - " + dataFolder() + "WCPLAN.DBF failed: "))
      << failures[1].toStdString();

  open();
  change(*database->WCPLAN);
  xbase::testing::FailWritesAfter(0);
  EXPECT_THROW(database->WCPLAN->Close(), ECBDBError);
  xbase::testing::StopFailingWrites();
  // Still two: the explicit close reported its failure by raising and added no line to the log.
  EXPECT_EQ(run.failures().size(), 2);
}

}  // namespace
