/*
 * Checks how a rating class turns payroll, head count and rates into a carrier and a state
 * premium, and how it is filled from a class table row. Rates are plain fields, while the setters
 * for payroll and deviation work the premiums out again, so a test sets the rates first. A class
 * with several entries keeps its result in EntryPremium and leaves Premium at 0, which is why
 * callers should read it through GetPremium. The table tests write a small table to a temporary
 * folder and load the record it stands on.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "RateBookSource.h"
#include "RateBookWriter.h"
#include "TempFolder.h"
#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/Exception.h"
#include "rating/NewYorkConstructionClass.h"
#include "rating/TessaronClass.h"

namespace {

// Assigning the rates calculates nothing yet; the premiums appear with the next call of a setter
// such as SetPayroll.
std::unique_ptr<TTessaronClass> makeClass(quint8 calcType, double stateRate, double carrierRate) {
  auto item = TTessaronClass::Create(calcType);
  item->StateRate = stateRate;
  item->CarrierRate = carrierRate;
  return item;
}

TEST(TessaronClass, StartsEmptyWithDeviationOne) {
  auto item = TTessaronClass::Create(2);
  EXPECT_EQ(item->CalcType, 2);
  EXPECT_EQ(item->Premium, 0);
  EXPECT_EQ(item->Payroll, 0);
  EXPECT_DOUBLE_EQ(item->Deviation, 1.0);
  EXPECT_TRUE(item->Phrase.isEmpty());
  EXPECT_FALSE(item->IsUserSubClass());
}

// Type 1 charges the rate per 100 of payroll. Type 2 charges it per employee and leaves payroll
// out of the premium.
struct PremiumCase {
  quint8 calcType;
  double stateRate;
  double carrierRate;
  qint32 payroll;
  qint32 employees;
  qint32 premium;
  qint32 statePremium;
  const char* payrollText;
};

class ClassPremium : public ::testing::TestWithParam<PremiumCase> {};

// The employees are set before the payroll, so both are known when the last setter calculates.
TEST_P(ClassPremium, RoundsOnceHalfAwayFromZero) {
  const PremiumCase& c = GetParam();
  auto item = makeClass(c.calcType, c.stateRate, c.carrierRate);
  item->SetEmployees(c.employees);
  item->SetPayroll(c.payroll);
  EXPECT_EQ(item->GetPremium(), c.premium);
  EXPECT_EQ(item->GetStatePremium(), c.statePremium);
  EXPECT_EQ(item->GetPayrollText(), QString::fromLatin1(c.payrollText));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassPremium,
    ::testing::Values(PremiumCase{1, 1.50, 1.23, 12345, 0, 152, 185, "$12,345"},  // 151.8435, 185.175
                      PremiumCase{1, 1.00, 1.00, 50, 0, 1, 1, "$50"},             // 0.5 rounds away
                      PremiumCase{1, 2.00, 1.80, 0, 4, 0, 0, "If Any"},           // "If Any" class
                      PremiumCase{1, 0.12, 0.11, 1250000, 0, 1375, 1500, "$1,250,000"},
                      PremiumCase{2, 142.08, 120.00, 99999, 3, 360, 426, "$99,999"},  // per capita
                      PremiumCase{2, 190.08, 180.58, 0, 0, 0, 0, "If Any"},
                      PremiumCase{7, 1.00, 1.00, 1000, 2, 0, 0, "$1,000"}));  // unknown type: premiums untouched

// The factor is rounded before it is used: 0.9255 is stored as 0.926, the carrier rate becomes
// 1.852, and 10,000 of payroll gives 185.2, so 185. The state premium stays at 200, because a
// deviation does not touch the state rate.
TEST(TessaronClass, DeviationStoresThreeDecimalsAndMovesTheCarrierRate) {
  struct {
    double factor;
    double stored;
  } cases[] = {{0.9255, 0.926}, {0.92549, 0.925}, {1.0, 1.0}, {1.2345, 1.235}};
  for (const auto& c : cases) {
    auto item = makeClass(1, 2.00, 2.00);
    item->SetPayroll(10000);
    item->SetDeviation(c.factor);
    EXPECT_DOUBLE_EQ(item->Deviation, c.stored) << c.factor;
    EXPECT_DOUBLE_EQ(item->CarrierRate, 2.00 * c.stored);
    EXPECT_EQ(item->Premium, qint32(std::lround(10000 * 2.00 * c.stored * 0.01)));
    EXPECT_EQ(item->StatePremium, 200);
  }
}

// 0.11 / 0.12 = 0.91667 is rounded to 0.917. Two zero rates give 1 rather than a division by zero.
TEST(TessaronClass, DeviationOfRatesHasThreeDecimalsAndOneWithoutRates) {
  EXPECT_DOUBLE_EQ(TTessaronClass::DeviationOf(0.11, 0.12), 0.917);
  EXPECT_DOUBLE_EQ(TTessaronClass::DeviationOf(2.5, 2.5), 1.0);
  EXPECT_DOUBLE_EQ(TTessaronClass::DeviationOf(0, 0), 1.0);
}

// A parent code is what makes a class a user subclass. The asterisk is added for display after
// trimming, and a phrase that already ends in one does not get a second.
TEST(TessaronClass, DisplayPhraseMarksUserSubClassesOnce) {
  auto item = TTessaronClass::Create(1);
  item->Phrase = QStringLiteral("  CLERICAL OFFICE  ");
  EXPECT_EQ(item->GetDisplayPhrase(), QStringLiteral("CLERICAL OFFICE"));
  item->ParentCode = QStringLiteral("8810");
  EXPECT_TRUE(item->IsUserSubClass());
  EXPECT_EQ(item->GetDisplayPhrase(), QStringLiteral("CLERICAL OFFICE*"));
  item->Phrase = QStringLiteral("CLERICAL OFFICE*");
  EXPECT_EQ(item->GetDisplayPhrase(), QStringLiteral("CLERICAL OFFICE*"));
  EXPECT_EQ(item->GetPhrase(), QStringLiteral("CLERICAL OFFICE*"));
}

// The copy takes the display phrase, so the asterisk becomes part of its stored Phrase. Its
// premiums are 10,000 x 1.80 / 100 = 180 for the carrier and 200 for the state.
TEST(TessaronClass, AssignFromCopiesAndRecalculates) {
  auto source = makeClass(1, 2.00, 2.00);
  source->Code = QStringLiteral("8810");
  source->Phrase = QStringLiteral("Clerical");
  source->ParentCode = QStringLiteral("8800");
  source->MinimumPremium = 303;
  source->SetPayroll(10000);
  source->SetDeviation(0.9);
  auto copy = TTessaronClass::Create(1);
  copy->AssignFrom(*source);
  EXPECT_EQ(copy->Code, QStringLiteral("8810"));
  EXPECT_EQ(copy->Phrase, QStringLiteral("Clerical*"));
  EXPECT_EQ(copy->MinimumPremium, 303);
  EXPECT_DOUBLE_EQ(copy->Deviation, 0.9);
  EXPECT_EQ(copy->Premium, 180);
  EXPECT_EQ(copy->StatePremium, 200);
  EXPECT_EQ(copy->PayrollText, QStringLiteral("$10,000"));
}

// Entries are numbered from 1, so Items[3] is entry 4. Writing to a number out of range is ignored
// and reading one gives 0. The sum of the entries, 1,000 + 2,500 = 3,500, is then rated as one
// amount: 280 at 8.00 and 350 at 10.00.
TEST(MultiEntryClass, SumsEntriesAndRatesTheTotal) {
  auto item = TTessaronClass::Create<TNewYorkConstructionClass>(1);
  item->StateRate = 10.0;
  item->CarrierRate = 8.0;
  ASSERT_EQ(item->ItemCount, 4);
  ASSERT_EQ(item->Items.size(), 4u);
  EXPECT_EQ(item->Items[3].Index, 4);
  item->SetEntryPayroll(1, 1000);
  item->SetEntryPayroll(4, 2500);
  item->SetEntryPayroll(5, 99);  // no such entry
  EXPECT_EQ(item->GetEntryPayroll(4), 2500);
  EXPECT_EQ(item->GetEntryPayroll(9), 0);
  EXPECT_EQ(item->GetPayroll(), 3500);
  EXPECT_EQ(item->GetPayrollText(), QStringLiteral("$3,500"));
  item->SetPayroll(3500);
  EXPECT_EQ(item->Premium, 0);
  EXPECT_EQ(item->EntryPremium, 280);
  EXPECT_EQ(item->GetPremium(), 280);
  EXPECT_EQ(item->GetStatePremium(), 350);
}

// The premium follows the changed rate without the payroll being set again: 1,000 x 7.50 / 100 =
// 75. The Premium field stays 0 throughout.
TEST(MultiEntryClass, PremiumFollowsADeviation) {
  auto item = TTessaronClass::Create<TNewYorkConstructionClass>(1);
  item->StateRate = 10.0;
  item->CarrierRate = 10.0;
  item->SetPayroll(1000);
  EXPECT_EQ(item->GetPremium(), 100);
  item->SetDeviation(0.75);
  EXPECT_EQ(item->GetPremium(), 75);
  EXPECT_EQ(item->Premium, 0);
}

// The separator is where a long name is broken for its label: the first line stops before " and "
// and the second begins with it. A name without a separator stays whole on the first line.
TEST(NewYorkConstructionClass, NamesItsFourEntries) {
  auto item = TTessaronClass::Create<TNewYorkConstructionClass>(1);
  EXPECT_EQ(item->GetEntryName(1), QStringLiteral("Territory 1 - The Bronx, Kings, New York, Queens and Richmond"));
  EXPECT_EQ(item->GetEntryName(3), QStringLiteral("Territory 3 - All other Counties"));
  EXPECT_EQ(item->GetEntryName(4), QStringLiteral("Residential Payroll"));
  EXPECT_EQ(item->GetEntrySeparator(2), QStringLiteral(" and "));
  EXPECT_TRUE(item->GetEntrySeparator(1).isEmpty());
  const QStringList lines = item->GetEntryLabelLines(2);
  EXPECT_EQ(lines[0], QStringLiteral("Territory 2 - Duchess, Nassau, Orange, Putnam, Rockland, Suffolk"));
  EXPECT_EQ(lines[1], QStringLiteral(" and Westchester"));
  EXPECT_EQ(item->GetEntryLabelLines(4)[0], QStringLiteral("Residential Payroll"));
}

// Class rows read from a small class table.
class ClassRow : public ::testing::Test {
 protected:
  // Writes the rows under a fixed header as a table file, opens it and stands on its first record.
  // The returned table is for use while the database member lives; a second call replaces that
  // database. The calculation type is a character column, so a row can hold text that is not a
  // number.
  TCBTable& tableWith(const QString& rows) {
    ratebook::writeTable(
        ratebook::parseTableSource(
            QStringLiteral("WCCLASS.csv"),
            QStringLiteral("C_CALCTYPE:C:2:0,C_CODE:C:4:0,C_SUBCODE:C:4:0,C_PHRASE:C:70:0,C_STATE:N:9:2,"
                           "C_RATE:N:9:2,C_MIN:N:7:0,C_LOSS_CON:N:6:0,C_TABLE_H:N:3:0,C_CONCRED:C:1:0,"
                           "SURVEY:C:1:0,Special:N:2:0\n") +
                rows),
        temp.path());
    database = TCBDatabase::CreateDatabase<TCBDatabase>();
    int id = 0;
    TCBTable& table = database->AddTable(QStringLiteral("WCCLASS.DBF"), temp.path(), id, true);
    table.First();
    return table;
  }
  // Declared before the database, so it is destroyed after it and the folder outlasts the open
  // table.
  TempFolder temp;
  std::unique_ptr<TCBDatabase> database;
};

// The row's "02" replaces the type 1 given to Create. The deviation is derived from the two rates:
// 120.50 / 142.08 = 0.8481, stored as 0.848.
TEST_F(ClassRow, ReadsEveryColumn) {
  TCBTable& table = tableWith(QStringLiteral("02,0908,AB,DOMESTIC WORKERS,142.08,120.50,192,25,3,y,Y,1\n"));
  auto item = TTessaronClass::Create(1);
  item->LoadFromTable(table);
  EXPECT_EQ(item->CalcType, 2);
  EXPECT_EQ(item->Code, QStringLiteral("0908"));
  EXPECT_EQ(item->SubCode, QStringLiteral("AB"));
  EXPECT_EQ(item->Phrase, QStringLiteral("DOMESTIC WORKERS"));
  EXPECT_DOUBLE_EQ(item->StateRate, 142.08);
  EXPECT_DOUBLE_EQ(item->CarrierRate, 120.50);
  EXPECT_DOUBLE_EQ(item->Deviation, 0.848);
  EXPECT_EQ(item->MinimumPremium, 192);
  EXPECT_EQ(item->LossConstant, 25);
  EXPECT_EQ(item->TableH, 3);
  EXPECT_TRUE(item->HasConstructionCredit);  // "y" upper-cased
  EXPECT_TRUE(item->IsSurvey);
  EXPECT_EQ(item->Special, 1);
}

// A state rate of 0 is filled from the carrier's 2.50, so both are equal and the deviation is 1.
// With both rates 0 the deviation is also 1 and the payroll yields no premium.
TEST_F(ClassRow, MissingRateTakesTheOtherAndNoRatesGiveDeviationOne) {
  TCBTable& table = tableWith(QStringLiteral("01,5403,,CARPENTRY,0,2.50,0,0,0,N,y,0\n"
                                             "01,5404,,NO RATES,0,0,0,0,0,N,N,0\n"));
  auto first = TTessaronClass::Create(1);
  first->LoadFromTable(table);
  EXPECT_DOUBLE_EQ(first->StateRate, 2.50);
  EXPECT_DOUBLE_EQ(first->Deviation, 1.0);
  EXPECT_FALSE(first->IsSurvey);  // only an upper-case "Y"
  // LoadFromTable reads the current record, so the test moves on to the second row itself.
  table.Next();
  auto second = TTessaronClass::Create(1);
  second->LoadFromTable(table);
  EXPECT_DOUBLE_EQ(second->Deviation, 1.0);
  second->SetPayroll(1000);
  EXPECT_EQ(second->Premium, 0);
}

// The message has to name the column, the record, the table and the offending text, so that a bad
// row can be found.
TEST_F(ClassRow, CalculationTypeThatIsNotANumberRaises) {
  TCBTable& table = tableWith(QStringLiteral("X1,8810,,CLERICAL,1,1,0,0,0,N,N,0\n"));
  auto item = TTessaronClass::Create(1);
  try {
    item->LoadFromTable(table);
    // Reached just when the load did not throw, which would otherwise let the test pass unnoticed.
    ADD_FAILURE() << "read without a word";
  } catch (const ECBDBError& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Field C_CALCTYPE of record 1 in table %1 holds \"X1\", which is not a whole number.")
                  .arg(table.FileName));
  }
}

}  // namespace
