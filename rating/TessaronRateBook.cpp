/*
 * Opens the rate tables of a state, turns their rows into the plan record, plan keys and classes a
 * quote is rated with, and keeps the user's own classes. The constructor throws if a table does
 * not open, while the shared plan, key and class tables are checked at each use through Need. The
 * plan profile must be loaded before the classes, which are matched against its codes, and the
 * user classes come last because they look for their parents in that list. Methods work on a
 * table's current row, so a seek must be followed directly by the reads or writes meant for it.
 */
#include "rating/TessaronRateBook.h"

#include <exception>

#include "foundation/CBTable.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "rating/NewYorkConstructionClass.h"
#include "rating/RateBookError.h"
#include "rating/RateTableChecks.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableRows.h"
#include "rating/RateTableTags.h"
#include "rating/SeekKey.h"
#include "rating/TessaronDatabase.h"

TTessaronRateBook::TTessaronRateBook(quint8 stateCode, const QString& programFolder, const QString& dataFolder,
                                     TTessaronDatabase& database)
    : TRateBook(stateCode, programFolder, dataFolder, database), shared_(database) {
  // A quote without its rate tables cannot be rated; stop here rather than later.
  if (!OpenTables()) throw ECBDBError(OpenError);
}

// Uses the quiet removal because CloseTables can raise, and an exception leaving a destructor ends
// the program. After CloseTables the id list is empty, so nothing is removed twice.
TTessaronRateBook::~TTessaronRateBook() {
  for (int id : tableIds_) Database.RemoveTableQuietly(id);
}

// Opens the tables one after another and stops at the first failure, whose text is left in
// OpenError for the constructor to throw.
bool TTessaronRateBook::OpenTables() {
  struct TEntry {
    const QString& fileName;
    TCBTable*& table;
  };
  // The entries hold references to the member pointers, so assigning through an entry sets the
  // member itself.
  const TEntry entries[] = {
      {ratetables::WCPREM, WCPREM},     {ratetables::PREMIUMS, PREMIUMS}, {ratetables::OUTPUT, OUTPUT},
      {ratetables::WCDOCS, WCDOCS},     {ratetables::WCDOWN, WCDOWN},     {ratetables::TIERPREM, TIERPREM},
      {ratetables::PREMDISC, PREMDISC}, {ratetables::WCCALC, WCCALC},     {ratetables::FINANCE, FINANCE},
      {ratetables::FINITEMS, FINITEMS}, {ratetables::WEB_LINK, WEB_LINK}, {ratetables::USRCLASS, USRCLASS}};
  OpenError.clear();
  try {
    for (const TEntry& entry : entries) {
      int id = 0;
      entry.table = &AddRateTable(Database, entry.fileName, Path, id);
      // Noted as soon as the table is open, so that CloseTables can remove the earlier ones when a
      // later one fails.
      tableIds_.push_back(id);
    }
    return true;
  } catch (const Exception& error) {
    OpenError = error.Message();
  } catch (const std::exception& error) {
    OpenError = QString::fromUtf8(error.what());
  }
  // The tables already open must go here: the constructor throws after a failure, and the
  // destructor does not run for an object that was not finished.
  CloseTables();
  return false;
}

void TTessaronRateBook::CloseTables() {
  // Every table goes, even after one that would not close; the first failure is raised.
  std::exception_ptr failure;
  for (int id : tableIds_) {
    try {
      Database.RemoveTable(id);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  // The ids and pointers are cleared before the failure is raised again, so the object is left
  // with no table it believes open, even when a removal failed.
  tableIds_.clear();
  for (TCBTable** table : {&WCPREM, &PREMIUMS, &OUTPUT, &WCDOCS, &WCDOWN, &TIERPREM, &PREMDISC, &WCCALC, &FINANCE,
                           &FINITEMS, &WEB_LINK, &USRCLASS})
    *table = nullptr;
  if (failure) std::rethrow_exception(failure);
}

// Turns a table that is not open into an error naming it, instead of a null access further on.
TCBTable& TTessaronRateBook::Need(TCBTable* table, const QString& fileName) {
  if (!table) throw ECBDBError(QStringLiteral("The rate table %1 is not open.").arg(fileName));
  return *table;
}

// --- plan record and plan keys ---

void TTessaronRateBook::LoadPlanProfile(qint32 planId, qint32 stateId, TTessaronPlanProfile& profile) {
  TCBTable& plan = Need(shared_.WCPLAN, ratetables::WCPLAN);
  // Plan first, then state; LoadPlanKeys and LoadClasses begin their keys in the same order.
  const QString key = KeyPart(planId, 6) + KeyPart(stateId, 6);
  if (!plan.Seek(key, QStringLiteral("ID")))
    throw ERateBookError(QStringLiteral("Plan %1 of state %2 has no record in %3 (key \"%4\"); it cannot be rated.")
                             .arg(planId)
                             .arg(stateId)
                             .arg(ratetables::WCPLAN, key));
  // These helpers read the row just found, so nothing may move WCPLAN to another row until the
  // last field is read.
  auto date = [&plan](const char* field) { return StrToDate(plan.GetDateText(QString::fromLatin1(field))); };
  auto text = [&plan](const char* field) { return plan.GetString(QString::fromLatin1(field)).trimmed(); };
  // Upper-cased because LoadClasses compares these codes with the class codes exactly, case
  // included.
  auto code = [&plan](const char* field) { return plan.GetString(QString::fromLatin1(field)).trimmed().toUpper(); };
  auto flag = [&plan](const char* field) { return plan.GetBoolean(QString::fromLatin1(field)); };
  auto integer = [&plan](const char* field) { return plan.GetInteger(QString::fromLatin1(field)); };

  profile.Rate_Chang = date("Rate_Chang");
  profile.Min_Date = date("Min_Date");
  profile.Max_Date = date("Max_Date");
  profile.Effect_1 = date("Effect_1");
  profile.Effect_2 = date("Effect_2");
  profile.Exp_1 = date("Exp_1");
  profile.Exp_2 = date("Exp_2");
  profile.Cleric_Cod = code("Cleric_Cod");
  profile.Sales_Cod = code("Sales_Cod");
  profile.Driver_Cod = code("Driver_Cod");
  profile.Cleric_Sub = code("Cleric_Sub");
  profile.Sales_Sub = code("Sales_Sub");
  profile.Driver_Sub = code("Driver_Sub");
  profile.Down = plan.GetDouble(QStringLiteral("Down"));
  profile.Min_Down = plan.GetLong(QStringLiteral("Min_Down"));
  profile.MinPremTyp = integer("MinPremTyp");
  profile.Can_Save = flag("Can_Save");
  profile.Can_Export = flag("Can_Export");
  profile.ACORD_Name = text("ACORD_Name");
  profile.Acord_Type = integer("Acord_Type");
  profile.TVK_Acord = text("TVK_Acord");
  profile.STATE_TEXT = text("STATE_TEXT");
  profile.ACORD_IDNT = text("ACORD_IDNT");
  profile.ASSESS_NAM = text("ASSESS_NAM");
  if (profile.ASSESS_NAM.isEmpty()) profile.ASSESS_NAM = QStringLiteral("Assessment");
  profile.PLAN_KEYS = flag("PLAN_KEYS");
  profile.ONLY_WKSHT = flag("ONLY_WKSHT");
  profile.Waiver_nam = text("Waiver_nam");
  profile.MAX_CONST = plan.GetLong(QStringLiteral("MAX_CONST"));
  profile.MAX_TOTAL = plan.GetLong(QStringLiteral("MAX_TOTAL"));
  profile.WKSHT_DOWN = flag("WKSHT_DOWN");
  profile.HAS_FINANC = flag("HAS_FINANC");
  profile.FinanceID = integer("FinanceID");
  profile.PrmDiscTyp = integer("PrmDiscTyp");
  profile.Min_Ex_Mod = plan.GetDouble(QStringLiteral("Min_Ex_Mod"));
  profile.Max_Ex_Mod = plan.GetDouble(QStringLiteral("Max_Ex_Mod"));
  profile.CalcBySeq = flag("CalcBySeq");
  // This field and the next are taken without the trimming that the other texts get.
  profile.CARR_ID = plan.GetString(QStringLiteral("CARR_ID"));
  profile.PAYOPTFILE = plan.GetString(QStringLiteral("PAYOPTFILE"));
  profile.ConstMulti = flag("ConstMulti");
  profile.Deviated = flag("Deviated");
  profile.User_Dev = flag("User_Dev");
  profile.HasFees = flag("HasFees");
  profile.RdOnlyACRD = flag("RdOnlyACRD");
  profile.UserDownPy = flag("UserDownPy");
  profile.Pool_App = integer("Pool_App");
  profile.Pool_Name = text("Pool_Name");
  profile.Web_Update = text("Web_Update");

  // The web link is found by plan alone, without the state, and is optional, unlike the plan
  // record itself.
  TCBTable& web = Need(WEB_LINK, ratetables::WEB_LINK);
  if (web.Seek(KeyPart(planId, 6), QStringLiteral("ID_TAG"))) {
    profile.Web_Title = web.GetString(QStringLiteral("Web_Title")).trimmed();
    profile.Web_Link = web.GetString(QStringLiteral("Web_Link")).trimmed();
  } else {
    // Emptied so that a profile used before for another plan does not keep that plan's link.
    profile.Web_Title.clear();
    profile.Web_Link.clear();
  }
}

// Adds the plan's key rows to the list without emptying it first, so the caller must pass an empty
// list to get this plan's keys alone.
void TTessaronRateBook::LoadPlanKeys(qint32 planId, qint32 stateId, TPlanKeyList& list) {
  TCBTable& keys = Need(shared_.WCKEYS, ratetables::WCKEYS);
  ReadConsecutiveRows(
      keys, KeyPart(planId, 6) + KeyPart(stateId, 6), QStringLiteral("ID"),
      [&] {
        auto item = std::make_unique<TPlanKey>();
        // (Never blank: a blank would borrow broker 0's rows.)
        item->Key = quint8(keys.ReadWhole(QStringLiteral("Key"), false));
        item->Sub_Broker = keys.ReadWhole(QStringLiteral("Sub_Broker"), false);
        item->Sub_State = keys.ReadWhole(QStringLiteral("Sub_State"), false);
        // Added after all three numbers are read: if one of them raises, no half-filled key is
        // left in the list.
        list.push_back(std::move(item));
      },
      [&] {
        // Tells whether the row at hand still belongs to this plan and state, by its own columns
        // and not by the index key.
        return IdColumnIs(keys, QStringLiteral("Broker_ID"), planId) &&
               IdColumnIs(keys, QStringLiteral("State_ID"), stateId);
      });
}

// --- classes ---

std::unique_ptr<TClassList> TTessaronRateBook::LoadClasses(qint32 planId, qint32 stateId, TTessaronClass*& driversClass,
                                                           TTessaronClass*& salesClass, TTessaronClass*& clericalClass,
                                                           const TTessaronPlanProfile& profile,
                                                           const QString& carrierId, int classSet) {
  // The returned list owns the classes, and the three special pointers point into it, so they are
  // good only as long as it lives. A pointer without a matching row is left as it was; the caller
  // has to set it to null beforehand. If several rows match, the last one read wins.
  TCBTable& table = Need(shared_.WCCLASS, ratetables::WCCLASS);
  auto list = std::make_unique<TClassList>();
  // Four parts in the order of the PLAN_FILE index: plan, state, class set and carrier, with
  // widths 6, 6, 3 and 3.
  const QString key = KeyPart(planId, 6) + KeyPart(stateId, 6) + KeyPart(classSet, 3) + KeyText(carrierId, 3);
  ReadKeyedRows(table, key, QStringLiteral("PLAN_FILE"), [&] {
    std::unique_ptr<TTessaronClass> item;
    // The special construction class is made when both hold: the row has Special 1 and the plan
    // has ConstMulti. Other rows become ordinary payroll-rated classes.
    if (table.GetInteger(QStringLiteral("Special")) == 1 && profile.ConstMulti)
      item = TTessaronClass::Create<TNewYorkConstructionClass>(TTessaronClass::PayrollRated);
    else
      item = TTessaronClass::Create(TTessaronClass::PayrollRated);
    item->LoadFromTable(table);
    // Taken before the move, which leaves item empty. The list growing later moves the owning
    // pointers, not the classes, so this address stays good.
    TTessaronClass* loaded = item.get();
    list->push_back(std::move(item));
    // Code and sub-code must both match. The three tests are independent, so one class may fill
    // more than one role.
    if (loaded->Code == profile.Cleric_Cod && loaded->SubCode == profile.Cleric_Sub) clericalClass = loaded;
    if (loaded->Code == profile.Sales_Cod && loaded->SubCode == profile.Sales_Sub) salesClass = loaded;
    if (loaded->Code == profile.Driver_Cod && loaded->SubCode == profile.Driver_Sub) driversClass = loaded;
  });
  return list;
}

// Adds the user's classes to the list in which it looks for their parents. A class added from an
// earlier row can therefore be the parent of a later one. The first match counts, which puts the
// classes already in the list ahead of the added ones.
void TTessaronRateBook::LoadUserClasses(TClassList& available) {
  TCBTable& table = Need(USRCLASS, ratetables::USRCLASS);
  for (table.First(); !table.Eof(); table.Next()) {
    // A deleted class is no longer offered, though NextUserSubCode still counts its number.
    if (table.Deleted()) continue;
    const QString parentCode = table.GetString(QStringLiteral("Parent_C")).trimmed();
    const QString parentSub = table.GetString(QStringLiteral("Parent_SC")).trimmed();
    TTessaronClass* parent = nullptr;
    // Ignoring case: the class texts may have been upper-cased since the user class was
    // made under its parent.
    for (const auto& candidate : available)
      if (candidate->Code.compare(parentCode, Qt::CaseInsensitive) == 0 &&
          candidate->SubCode.compare(parentSub, Qt::CaseInsensitive) == 0) {
        parent = candidate.get();
        break;
      }
    // The table holds user classes for all plans; one whose parent is not among the classes given
    // is passed over without a message.
    if (!parent) continue;
    // Made from the parent, then given its own code, sub-code and phrase from the row.
    auto item = TTessaronClass::CreateSubClassOf(*parent);
    item->Code = table.GetString(QStringLiteral("Code")).trimmed();
    item->SubCode = table.GetString(QStringLiteral("SubCode")).trimmed();
    item->Phrase = table.GetString(QStringLiteral("Phrase")).trimmed();
    // Comes after the search loop has ended; adding to the list inside it would make the loop's
    // iterators invalid.
    available.push_back(std::move(item));
  }
}

// Gives a percent sign and one more than the highest number in use under the code. With "%1" and
// "%4" present the next is "%5", so gaps are not filled; with none it is "%1".
QString TTessaronRateBook::NextUserSubCode(const QString& code) {
  TCBTable& table = Need(USRCLASS, ratetables::USRCLASS);
  const QString key = KeyText(code, 4);
  int highest = 0;
  // Deleted rows count too: a saved quote may still name their sub-code.
  ReadKeyedRows(table, key, QStringLiteral("Code_Sub"), [&] {
    const QString subCode = table.GetString(QStringLiteral("SubCode"));
    const qsizetype percent = subCode.indexOf(QLatin1Char('%'));
    // Sub-codes without a percent sign do not count.
    if (percent >= 0) highest = std::max(highest, IntOrZero(subCode.mid(percent + 1)));
  });
  return QStringLiteral("%") + QString::number(highest + 1);
}

// Besides its answer it leaves the table on the row found. SaveUserClass and DeleteUserClass write
// to or delete that row, so no other move may come between.
bool TTessaronRateBook::FindUserClass(const TTessaronClass& item) {
  TCBTable& table = Need(USRCLASS, ratetables::USRCLASS);
  const QString key = KeyText(item.Code, 4) + KeyText(item.SubCode, 4);
  bool found = table.Seek(key, QStringLiteral("CODE_SUB"));
  // A deleted row stays in the index until the table is packed.
  while (found && table.Deleted()) found = table.SeekNext(key);
  return found;
}

// A class with a blank sub-code is new: it gets the next number and a row of its own. One with a
// sub-code rewrites its live row, or gets a new row when there is none.
void TTessaronRateBook::SaveUserClass(TTessaronClass& item) {
  TCBTable& table = Need(USRCLASS, ratetables::USRCLASS);
  QString newSubCode;
  if (item.SubCode.trimmed().isEmpty()) newSubCode = NextUserSubCode(item.Code);
  // Collected once for both the check and the writing, so what is written is what was checked. The
  // stored phrase ends with an asterisk, while the phrase in item stays as it is.
  const std::pair<QString, QString> values[] = {
      {QStringLiteral("Code"), item.Code},
      {QStringLiteral("SubCode"), newSubCode.isEmpty() ? item.SubCode : newSubCode},
      {QStringLiteral("Parent_C"), item.ParentCode},
      {QStringLiteral("Parent_SC"), item.ParentSubCode},
      {QStringLiteral("Phrase"), EnsureSuffix(TrimBlanks(item.Phrase), QStringLiteral("*"))}};
  // A text its field cannot hold is refused before a row is added or changed.
  for (const auto& [field, text] : values) table.CheckTextFits(field, text);
  // A new sub-code skips the search and goes straight to the new row. Otherwise the search itself
  // puts the table on the row to rewrite.
  if (newSubCode.isEmpty() && FindUserClass(item)) {
    // rewrite the row found
  } else {
    table.Append();
  }
  // Handed to the class only now, so a save refused by the check leaves item without a sub-code
  // and it can be saved again as new.
  if (!newSubCode.isEmpty()) item.SubCode = newSubCode;
  for (const auto& [field, text] : values) table.PutString(field, text);
  table.Flush();
}

// Does nothing when the class has no live row. The row is marked as deleted and keeps its place,
// so its sub-code is not given out again while it is there.
void TTessaronRateBook::DeleteUserClass(const TTessaronClass& item) {
  TCBTable& table = Need(USRCLASS, ratetables::USRCLASS);
  if (!FindUserClass(item)) return;
  table.Delete();
  table.Flush();
}
