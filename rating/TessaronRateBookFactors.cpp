// The rate book's loaders of factors, discounts, output texts, tiers, single values, the
// finance agreement and the documents.
#include <optional>

#include "foundation/CBDocumentListDB.h"
#include "foundation/CBTable.h"
#include "foundation/NumberText.h"
#include "rating/RateBookError.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableRows.h"
#include "rating/SeekKey.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronRateBook.h"

// Copies the one WCPREM row of the plan, state and rate set into a new factors object. A missing
// row is an error here, whereas LoadSimpleValue answers one with 0 and LoadTiers with null.
std::unique_ptr<TTessaronFactors> TTessaronRateBook::LoadRatingFactors(qint32 planId, qint32 stateId, int rateSet) {
  TCBTable& table = Need(WCPREM, ratetables::WCPREM);
  const QString key = KeyPart(planId, 6) + KeyPart(stateId, 6) + KeyPart(rateSet, 6);
  // Plan 12, state 3 and rate set 1 without a row give "Plan 12 of state 3 has no rating factors
  // for rate set 1". The last arg call fills %4 and %5 in a single pass, so a percent sign in the
  // key text cannot be taken for a placeholder.
  if (!table.Seek(key, QStringLiteral("ID_INDEX")))
    throw ERateBookError(
        QStringLiteral(
            "Plan %1 of state %2 has no rating factors for rate set %3 in %4 (key \"%5\"); it cannot be rated.")
            .arg(planId)
            .arg(stateId)
            .arg(rateSet)
            .arg(ratetables::WCPREM, key));
  auto factors = std::make_unique<TTessaronFactors>();
  factors->CNST_ALLOW = table.GetBoolean(QStringLiteral("CNST_ALLOW"));
  factors->PRM_DSC_PR = table.GetDouble(QStringLiteral("PRM_DSC_PR"));
  factors->PRM_DSC_MN = table.GetLong(QStringLiteral("PRM_DSC_MN"));
  factors->ASSESSMENT = table.GetDouble(QStringLiteral("ASSESSMENT"));
  factors->ASS_PERCNT = table.GetBoolean(QStringLiteral("ASS_PERCNT"));
  factors->EXP_CNT_HI = table.GetInteger(QStringLiteral("EXP_CNT_HI"));
  factors->EXP_CNT_MD = table.GetInteger(QStringLiteral("EXP_CNT_MD"));
  factors->EXP_CNT_LO = table.GetInteger(QStringLiteral("EXP_CNT_LO"));
  factors->EXP_RATE_C = table.GetInteger(QStringLiteral("EXP_RATE_C"));
  factors->EXPLCUTOFF = table.GetInteger(QStringLiteral("EXPLCUTOFF"));
  factors->EXPMCUTOFF = table.GetInteger(QStringLiteral("EXPMCUTOFF"));
  factors->LOSS_C_CUT = table.GetInteger(QStringLiteral("LOSS_C_CUT"));
  factors->USE_HAZ_CD = table.GetBoolean(QStringLiteral("USE_HAZ_CD"));
  factors->Misc_Fact1 = table.GetDouble(QStringLiteral("Misc_Fact1"));
  factors->Misc_Fact2 = table.GetDouble(QStringLiteral("Misc_Fact2"));
  factors->Misc_Fact3 = table.GetDouble(QStringLiteral("Misc_Fact3"));
  factors->EXP_PER_EM = table.GetInteger(QStringLiteral("EXP_PER_EM"));
  factors->EPM_MAX = table.GetInteger(QStringLiteral("EPM_MAX"));
  factors->Terror = table.GetDouble(QStringLiteral("Terror"));
  factors->Terror_Dom = table.GetDouble(QStringLiteral("Terror_Dom"));
  // When the flag is off, HazardCodes and HAZ_CD_TYP stay as the new object had them, so test
  // USE_HAZ_CD before using either.
  if (factors->USE_HAZ_CD) {
    factors->HazardCodes = LoadHazardCodes(planId, stateId, rateSet);
    // WCPREM is still on the row found above: LoadHazardCodes moves the position of HAZ_CODE, not
    // of this table.
    factors->HAZ_CD_TYP = table.GetInteger(QStringLiteral("HAZ_CD_TYP"));
  }
  return factors;
}

// Collects the Value column of the type 1 rows into a set. HAZ_CODE belongs to the shared
// database, not to the tables this rate book registers. Without matching rows the result is an
// empty set, not null.
std::unique_ptr<THazardCodeSet> TTessaronRateBook::LoadHazardCodes(qint32 planId, qint32 stateId, int rateSet) {
  TCBTable& table = Need(shared_.HAZ_CODE, ratetables::HAZ_CODE);
  auto codes = std::make_unique<THazardCodeSet>();
  ReadConsecutiveRows(
      table, KeyPart(planId, 6) + KeyPart(stateId, 6) + KeyPart(rateSet, 6) + KeyPart(1, 6),
      QStringLiteral("GET_CODES"),
      [&] {
        const int code = table.GetInteger(QStringLiteral("Value"));
        // The set holds each code once.
        if (!codes->Contains(code)) codes->AddCode(code);
      },
      [&] {
        // Tests the row's own columns against all four key parts; the rate set is held in File_ID
        // here. Without that test, codes of rate set 2 could end up among those of rate set 1.
        return IdColumnIs(table, QStringLiteral("Broker_ID"), planId) &&
               IdColumnIs(table, QStringLiteral("State_ID"), stateId) &&
               IdColumnIs(table, QStringLiteral("File_ID"), rateSet) && IdColumnIs(table, QStringLiteral("Type"), 1);
      });
  return codes;
}

namespace {
// Copies the row the table currently stands on and does not move it, so it belongs inside a row
// callback.
TPremiumDiscountItem ReadDiscount(TCBTable& table) {
  TPremiumDiscountItem item;
  item.ID3 = table.GetInteger(QStringLiteral("ID3"));
  item.Value1 = table.GetDouble(QStringLiteral("Value1"));
  item.Value2 = table.GetDouble(QStringLiteral("Value2"));
  item.Discount = table.GetDouble(QStringLiteral("Discount"));
  return item;
}

// The rows of the plan and state, or with a schedule number those of that schedule only
// (a schedule of 0, nothing chosen on the quote, has no rows of its own).
void ReadDiscounts(TCBTable& table, qint32 planId, qint32 stateId, std::optional<int> schedule,
                   TPremiumDiscountList& list) {
  QString key = KeyPart(planId, 6) + KeyPart(stateId, 6);
  // Tests whether a schedule was given, not whether it is nonzero. Schedule 0 therefore still
  // narrows the key and the row test to ID3 = 0, while nullopt reads the plan and state's rows
  // whatever their ID3.
  if (schedule) key += KeyPart(*schedule, 6);
  ReadConsecutiveRows(
      table, key, QStringLiteral("ID1_2_3"), [&] { list.push_back(ReadDiscount(table)); },
      [&] {
        return IdColumnIs(table, QStringLiteral("ID1"), planId) && IdColumnIs(table, QStringLiteral("ID2"), stateId) &&
               (!schedule || IdColumnIs(table, QStringLiteral("ID3"), *schedule));
      });
}
}  // namespace

// Adds to what the list already holds, unlike LoadDiscountBands; a second call for the same plan
// and state would list the same discounts twice.
void TTessaronRateBook::LoadPremiumDiscounts(qint32 planId, qint32 stateId, TPremiumDiscountList& list) {
  ReadDiscounts(Need(PREMDISC, ratetables::PREMDISC), planId, stateId, std::nullopt, list);
}

// Replaces the list with the rows of one schedule. The int becomes an optional that holds a value,
// so ReadDiscounts filters by schedule even when it is 0.
void TTessaronRateBook::LoadDiscountBands(qint32 planId, qint32 stateId, TPremiumDiscountList& list, int schedule) {
  TCBTable& table = Need(PREMDISC, ratetables::PREMDISC);
  // Cleared only after Need has returned, so an exception from Need leaves the caller's list
  // untouched.
  list.clear();
  ReadDiscounts(table, planId, stateId, schedule, list);
}

// Reads output rows 1 and 2 of the plan and state independently: either may be absent, and its two
// fields then keep their initial values. The result is never null, so a missing row looks the same
// as one with blank texts.
std::unique_ptr<TOutputInfo> TTessaronRateBook::LoadOutputInfo(qint32 planId, qint32 stateId) {
  TCBTable& table = Need(OUTPUT, ratetables::OUTPUT);
  auto info = std::make_unique<TOutputInfo>();
  const QString key = KeyPart(planId, 6) + KeyPart(stateId, 6);
  if (table.Seek(key + KeyPart(1, 3), QStringLiteral("GET_OUTPUT"))) {
    info->S_FIELD1_1 = table.GetString(QStringLiteral("S_FIELD1")).trimmed();
    info->S_FIELD2_1 = table.GetString(QStringLiteral("S_FIELD2")).trimmed();
  }
  if (table.Seek(key + KeyPart(2, 3), QStringLiteral("GET_OUTPUT"))) {
    info->S_FIELD1_2 = table.GetString(QStringLiteral("S_FIELD1")).trimmed();
    info->S_FIELD2_2 = table.GetString(QStringLiteral("S_FIELD2")).trimmed();
  }
  return info;
}

// Reads the shared database's MISCFACT rows in the order the ALL_TAG index gives them. No rows
// give an empty list, where LoadTiers would give null.
std::unique_ptr<TMiscFactorList> TTessaronRateBook::LoadMiscFactors(qint32 planId, qint32 stateId) {
  TCBTable& table = Need(shared_.MISCFACT, ratetables::MISCFACT);
  auto list = std::make_unique<TMiscFactorList>();
  const QString key = KeyPart(planId, 6) + KeyPart(stateId, 6);
  ReadKeyedRows(table, key, QStringLiteral("ALL_TAG"), [&] {
    TTessaronMiscFactor factor;
    factor.Type = quint8(table.ReadWhole(QStringLiteral("Type"), false));
    factor.Index = table.ReadWhole(QStringLiteral("Index"), false);
    factor.Value = table.GetDouble(QStringLiteral("Value"));
    list->push_back(factor);
  });
  return list;
}

// The arguments run item then state, but the key runs file number, plan, state, item. All are
// integers, so a swapped pair would compile and simply look up other rows.
std::unique_ptr<TTierList> TTessaronRateBook::LoadTiers(int fileNumber, qint32 planId, bool dateRange, qint32 itemId,
                                                        qint32 stateId) {
  TCBTable& table = Need(TIERPREM, ratetables::TIERPREM);
  // Stays null until the first row arrives, which is how a caller learns that the key has no
  // tiers.
  std::unique_ptr<TTierList> list;
  const QString key = KeyPartRight(fileNumber, 3) + KeyPart(planId, 6) + KeyPart(stateId, 6) + KeyPart(itemId, 6);
  ReadKeyedRows(table, key, QStringLiteral("ID3"), [&] {
    if (!list) list = std::make_unique<TTierList>();
    auto tier = std::make_unique<TTierBasedPremium>(planId, itemId, stateId);
    tier->LoadFromTable(table);
    tier->DateRange = dateRange;
    tier->FileNumber = fileNumber;
    list->push_back(std::move(tier));
  });
  return list;
}

// Looks up one PREMIUMS value by a seven-part key. A result of 0 may mean a stored 0 or no row at
// all; the caller cannot tell which.
double TTessaronRateBook::LoadSimpleValue(qint32 planId, qint32 stateId, int part1, int part2, int part3, qint32 itemId,
                                          int rateSet) {
  TCBTable& table = Need(PREMIUMS, ratetables::PREMIUMS);
  // The key order differs from the argument order: rate set and item come before the three parts.
  // Item 40 in rate set 1 with parts 0, as SetupTierMarker asks for it, makes plan, state, 1, 40,
  // 0, 0, 0.
  const QString key = KeyPart(planId, 6) + KeyPart(stateId, 6) + KeyPart(rateSet, 6) + KeyPart(itemId, 6) +
                      KeyPart(part1, 6) + KeyPart(part2, 6) + KeyPart(part3, 6);
  return table.Seek(key, QStringLiteral("SIMPLE")) ? table.GetDouble(QStringLiteral("Value")) : 0;
}

// The items table goes ahead of the agreement table; both have the same type, so the compiler
// would not notice an exchange.
std::unique_ptr<TFinanceAgreement> TTessaronRateBook::LoadFinanceAgreement(qint32 agreementId) {
  auto agreement = std::make_unique<TFinanceAgreement>(agreementId, Need(FINITEMS, ratetables::FINITEMS),
                                                       Need(FINANCE, ratetables::FINANCE));
  agreement->Load();
  return agreement;
}

// Replaces the caller's list rather than adding to it. The program folder ends in its separator,
// so "docs\" can be appended directly.
int TTessaronRateBook::LoadDocumentList(qint32 planId, qint32 stateId, QList<TDocument>& list) {
  TCBDocumentListDB documents(QString(), QString(), ProgramFolder() + QStringLiteral("docs\\"), planId, stateId, 1);
  documents.Table = &Need(WCDOCS, ratetables::WCDOCS);
  const auto loaded = documents.LoadList();
  // When LoadList yields no value the list becomes empty and the count 0, the same as for a plan
  // without documents.
  list = loaded.value_or(QList<TDocument>());
  return int(list.size());
}
