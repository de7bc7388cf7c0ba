#pragma once
// The rate book of one quote: registers the twelve rate tables the quote reads besides
// the shared database's, and turns the rows of a plan into the objects the quote rates
// with. The plan and state ids given to each loader are those the quote resolved through
// its plan keys for that table's kind (ResolvePlanKey).
//
// The tables are registered when the rate book is made and unregistered when it is
// freed, so that quote after quote does not pile up open files.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "foundation/Document.h"
#include "rating/FinanceAgreement.h"
#include "rating/OutputInfo.h"
#include "rating/PlanKey.h"
#include "rating/PremiumDiscountItem.h"
#include "rating/RateBook.h"
#include "rating/TessaronClass.h"
#include "rating/TessaronFactors.h"
#include "rating/TessaronMiscFactor.h"
#include "rating/TessaronPlanProfile.h"
#include "rating/TierBasedPremium.h"

class TCBTable;
class TTessaronDatabase;

class TTessaronRateBook : public TRateBook {
 public:
  // The state code the quote gives its rate book.
  static constexpr quint8 QuoteStateCode = 1;

  // Folders with their trailing separator. A rate table that is missing raises
  // ECBDBError ("Cannot add table to database that does not exist ..."), with none of the
  // twelve left registered.
  TTessaronRateBook(quint8 stateCode, const QString& programFolder, const QString& dataFolder,
                    TTessaronDatabase& database);
  // Unregisters the twelve tables.
  ~TTessaronRateBook() override;

  // Registers and opens the twelve tables; false (none left registered, OpenError set)
  // when one cannot be added.
  bool OpenTables();
  QString OpenError;

  const QString& ProgramFolder() const { return Name; }
  const QString& DataFolder() const { return Path; }

  // WCPLAN and web_link. A plan without a record raises ERateBookError (the profile is
  // left as it was); a bad date raises EConvertError.
  void LoadPlanProfile(qint32 planId, qint32 stateId, TTessaronPlanProfile& profile);
  // Appends the WCKEYS rows of the plan and state, in table order.
  void LoadPlanKeys(qint32 planId, qint32 stateId, TPlanKeyList& list);
  // The classes of a class set; the clerical, sales and drivers classes are pointed at
  // when found (left alone otherwise). The list owns the classes.
  std::unique_ptr<TClassList> LoadClasses(qint32 planId, qint32 stateId, TTessaronClass*& driversClass,
                                          TTessaronClass*& salesClass, TTessaronClass*& clericalClass,
                                          const TTessaronPlanProfile& profile, const QString& carrierId,
                                          int classSet);
  // Appends the user sub-classes whose parent class is available.
  void LoadUserClasses(TClassList& available);
  // Raises ERateBookError when WCPREM has no row for the plan, state and rate set.
  std::unique_ptr<TTessaronFactors> LoadRatingFactors(qint32 planId, qint32 stateId, int rateSet);
  std::unique_ptr<THazardCodeSet> LoadHazardCodes(qint32 planId, qint32 stateId, int rateSet);
  void LoadPremiumDiscounts(qint32 planId, qint32 stateId, TPremiumDiscountList& list);
  void LoadDiscountBands(qint32 planId, qint32 stateId, TPremiumDiscountList& list, int schedule);
  std::unique_ptr<TOutputInfo> LoadOutputInfo(qint32 planId, qint32 stateId);
  std::unique_ptr<TMiscFactorList> LoadMiscFactors(qint32 planId, qint32 stateId);
  // Null when the table has no tier for the key.
  std::unique_ptr<TTierList> LoadTiers(int fileNumber, qint32 planId, bool dateRange, qint32 itemId,
                                       qint32 stateId);
  // 0 when there is no row.
  double LoadSimpleValue(qint32 planId, qint32 stateId, int part1, int part2, int part3, qint32 itemId,
                         int rateSet);
  std::unique_ptr<TFinanceAgreement> LoadFinanceAgreement(qint32 agreementId);
  // The plan's documents (type 1) in the "docs\" folder of the program; their number.
  int LoadDocumentList(qint32 planId, qint32 stateId, QList<TDocument>& list);

  // usrClass: a class without a sub-code gets the next free "%n" of its code.
  void SaveUserClass(TTessaronClass& item);
  void DeleteUserClass(const TTessaronClass& item);
  bool FindUserClass(const TTessaronClass& item);
  // "%" and one more than the highest number used under the code ("%1" for none).
  QString NextUserSubCode(const QString& code);

  TCBTable* WCPREM = nullptr;
  TCBTable* PREMIUMS = nullptr;
  TCBTable* OUTPUT = nullptr;
  TCBTable* WCDOCS = nullptr;
  TCBTable* WCDOWN = nullptr;
  TCBTable* TIERPREM = nullptr;
  TCBTable* PREMDISC = nullptr;
  TCBTable* WCCALC = nullptr;
  TCBTable* FINANCE = nullptr;
  TCBTable* FINITEMS = nullptr;
  TCBTable* WEB_LINK = nullptr;
  TCBTable* USRCLASS = nullptr;

 private:
  void CloseTables();
  static TCBTable& Need(TCBTable* table, const QString& fileName);

  TTessaronDatabase& shared_;
  std::vector<int> tableIds_;
};
