/*
 * Takes one quote from the rate tables to a total premium. Construct settles plan, state and
 * effective date and reads the plan's records; LoadClassList then supplies the available classes.
 * The quote owns those, while the active list and the rate info only point into them, so they must
 * let go before the list is freed. CalculatePremium makes sure the rating factors fit the current
 * rate set, leaves the rating to the state's calculation, then adds the fees and checks the
 * limits. Window and store are optional parts of the context, so their uses are guarded.
 */
#include "rating/TessaronQuote.h"

#include <QtMath>
#include <algorithm>
#include <limits>

#include "foundation/DateText.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Rounding.h"
#include "rating/ControlInterface.h"
#include "rating/CustLOBInfo.h"
#include "rating/DownPaySchedule.h"
#include "rating/OutputInfo.h"
#include "rating/QuoteAcordFields.h"
#include "rating/QuoteDataItems.h"
#include "rating/QuoteError.h"
#include "rating/QuoteFormSession.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteStoreLink.h"
#include "rating/QuoteWindow.h"
#include "rating/QuoteWorksheet.h"
#include "rating/RateBookError.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronRateBook.h"

// Code and sub-code break ties, so classes that share a phrase still have a fixed order; 0 comes
// back only when all three texts are equal.
int CompareClassesByPhrase(const TTessaronClass* a, const TTessaronClass* b) {
  if (int order = a->GetDisplayPhrase().compare(b->GetDisplayPhrase())) return order;
  if (int order = a->Code.compare(b->Code)) return order;
  return a->SubCode.compare(b->SubCode);
}

// Matches code and sub-code without regard to case. The result stays owned by the list; null means
// no match.
TTessaronClass* FindClassByCodeAndSub(const TClassList& list, const TTessaronClass& item) {
  for (const auto& candidate : list)
    if (candidate->Code.compare(item.Code, Qt::CaseInsensitive) == 0 &&
        candidate->SubCode.compare(item.SubCode, Qt::CaseInsensitive) == 0)
      return candidate.get();
  return nullptr;
}

// Appends to both outputs in step, so a line and its class share an index as long as both came in
// equally long. The pointers are borrowed from the list and end with it.
void GetClassListLines(QStringList& lines, std::vector<TTessaronClass*>& objects, const TClassList& list,
                       bool withCode, bool includeSubClasses) {
  for (const auto& item : list) {
    if (item->IsUserSubClass() && !includeSubClasses) continue;
    lines << (withCode ? item->Code + QStringLiteral("   ") : QString()) + item->GetDisplayPhrase();
    objects.push_back(item.get());
  }
}

// Only stores its arguments and builds the helpers, which keep a reference to this quote; no table
// is read until Construct. The header and the carry-over are borrowed and must outlive their use
// here.
TTessaronQuote::TTessaronQuote(TConstructionKey, const TQuoteContext& context, qint32 planID,
                               TTessaronRatingData* carryOver, TCustLOBInfo& lobInfo)
    : context_(context),
      planID_(planID),
      lobInfo_(&lobInfo),
      carryOver_(carryOver),
      worksheet_(std::make_unique<TQuoteWorksheet>()),
      acordFields_(std::make_unique<TQuoteAcordFields>(*this)),
      dataItems_(std::make_unique<TQuoteDataItems>(*this)),
      formSession_(std::make_unique<TQuoteFormSession>(*this)),
      inputs_(std::make_unique<TQuoteInputs>(*this)) {}

TTessaronQuote::~TTessaronQuote() { FreeQuote(); }

std::unique_ptr<TBasicRateInfo> TTessaronQuote::CreateRateInfo() { return TBasicRateInfo::Create<TBasicWCRateInfo>(this); }

void TTessaronQuote::Log(const QString& text) const {
  if (context_.Log) context_.Log(text);
}

TDateTime TTessaronQuote::Today() const { return context_.Today ? context_.Today() : Date(); }

void TTessaronQuote::Construct() {
  Log(QStringLiteral("WCQuote - Constructor - Enter"));
  quoteID_ = lobInfo_->QuoteID();
  if (quoteID_ >= 1) {
    Log(QStringLiteral("WCQuote - Constructor - Quote ID = ") + QString::number(quoteID_));
    // Settled before anything else is read, because the profile, the plan keys and the down
    // payment schedule are all looked up for this plan.
    if (context_.Store) planID_ = context_.Store->SavedPlanID(quoteID_, planID_);
  } else {
    Log(QStringLiteral("WCQuote - Constructor - No Quote ID"));
  }
  Customer().SetID(lobInfo_->CustNum());
  SetStateAbbrev(lobInfo_->State.trimmed().toUpper());
  stateID_ = context_.StateIdOf ? context_.StateIdOf(StateAbbrev()) : StateIdOfAbbreviation(StateAbbrev());
  // A customer without a number starts out in the quote's state; one with a number is read from
  // the store further down.
  if (Customer().ID() < 1) Customer().SetState(StateAbbrev());

  Log(QStringLiteral("WCQuote - Constructor - Creating Ratebook and Profile"));
  if (!context_.Database) throw EQuoteError(QStringLiteral("The rate tables are not open"));
  rateBook_ = std::make_unique<TTessaronRateBook>(TTessaronRateBook::QuoteStateCode, context_.ProgramFolder,
                                                 context_.DataFolder, *context_.Database);
  // The profile comes first: its flags decide whether plan keys and discount rows are read at all,
  // and the plan keys must be in place before the GetPlanKeyID and GetPlanKeyState lookups that
  // follow.
  rateBook_->LoadPlanProfile(planID_, stateID_, PlanProfile());
  if (PlanProfile().PLAN_KEYS) {
    Log(QStringLiteral("WCQuote - Constructor - Loading Plan Keys"));
    rateBook_->LoadPlanKeys(planID_, stateID_, planKeys_);
  }
  if (PlanProfile().PrmDiscTyp == 2 || PlanProfile().PrmDiscTyp == 3)
    rateBook_->LoadPremiumDiscounts(GetPlanKeyID(TPlanKey::PremiumDiscount), GetPlanKeyState(TPlanKey::PremiumDiscount),
                                   discountRows_);
  worksheetOnly_ = PlanProfile().ONLY_WKSHT;
  hasFinance_ = PlanProfile().HAS_FINANC;
  Log(QStringLiteral("WCQuote - Constructor - Getting Output Info"));
  outputInfo_ = rateBook_->LoadOutputInfo(GetPlanKeyID(TPlanKey::Output), GetPlanKeyState(TPlanKey::Output));
  miscFactors_ = rateBook_->LoadMiscFactors(GetPlanKeyID(TPlanKey::MiscFactors), GetPlanKeyState(TPlanKey::MiscFactors));

  // Judged by the customer number, not the quote number, so a new quote for a known customer also
  // takes its date from the header.
  const bool savedCustomer = Customer().ID() >= 1;
  if (savedCustomer) {
    Log(QStringLiteral("WCQuote - Constructor - Loading Saved Quote Info"));
    if (context_.Store) context_.Store->ReadCustomer(Customer());
    effectiveDate_ = lobInfo_->Effective();
  } else if (carryOver_) {
    effectiveDate_ = lobInfo_->Effective();
  } else {
    effectiveDate_ = Today();
  }
  Log(QStringLiteral("WCQuote - Constructor - Effective Date = ") + DateToStr(effectiveDate_));
  // A date before the plan's first is moved up to it: with a Min_Date of March 1, a saved January
  // 15 becomes March 1. The user is told only for a saved customer, whose date was chosen earlier.
  // The message is built before the assignment because it names the old date.
  if (effectiveDate_ < PlanProfile().Min_Date) {
    if (savedCustomer)
      ShowInformation(QStringLiteral("Effective Date has been adjusted to ") + DateToStr(PlanProfile().Min_Date) +
                      QStringLiteral(" since there are ") +
                      QStringLiteral("no longer any rates available for the saved date of ") + DateToStr(effectiveDate_));
    effectiveDate_ = PlanProfile().Min_Date;
  }
  ActiveClasses().Clear();
  // 0 means that no class list is loaded yet; LoadClassList reads the tables only in that state.
  classSet_ = 0;
  // Built on a table of the rate book, so it needs the rate book alive; FreeQuote releases it
  // first.
  downPaySchedule_ = std::make_unique<TDownPaySchedule>(*rateBook_->WCDOWN, GetPlanKeyState(TPlanKey::DownPayment),
                                                       GetPlanKeyID(TPlanKey::DownPayment));
  Log(QStringLiteral("WCQuote - Constructor - Finished"));
}

// The order matters. The active list and the three class pointers of the rate info point into
// availableClasses_, so they are emptied before that list is destroyed, and what was built from
// the rate book goes before the rate book itself. The rate info may not exist yet, hence the test.
// A second call finds the pointers already reset.
void TTessaronQuote::FreeQuote() {
  ActiveClasses().Clear();
  inputs_->Free();
  downPaySchedule_.reset();
  outputInfo_.reset();
  miscFactors_.reset();
  planKeys_.clear();
  discountRows_.clear();
  if (RateInfo()) {
    WCRateInfo().ClericalClass = WCRateInfo().SalesClass = WCRateInfo().DriversClass = nullptr;
  }
  availableClasses_.reset();
  rateBook_.reset();
  ratingData_.reset();
}

// Keeps quote and header in step and sets the expiration one year on, so July 1, 2024 expires July
// 1, 2025. Classes and factors are not reloaded here.
void TTessaronQuote::SetEffectiveDate(TDateTime date) {
  effectiveDate_ = date;
  lobInfo_->SetEffective(date);
  lobInfo_->SetExpiration(AddYearsToDate(date, 1));
}

// True when the date lies within the plan's own limits and within those of its class files, both
// ends included. A refusal also shows a message, so callers that only ask a question can bring it
// up too.
bool TTessaronQuote::HasValidClassFile(TDateTime date) {
  Log(QStringLiteral("WCQuote - HasValidClassFile - Start"));
  const bool valid = PlanProfile().Min_Date <= date && date <= PlanProfile().Max_Date && PlanProfile().Effect_1 <= date &&
                     date <= PlanProfile().Exp_2;
  if (!valid) {
    ShowInformation(QStringLiteral("This Date has no valid classifications available"));
    Log(QStringLiteral("WCQuote - HasValidClassFile - No Valid File Found"));
  }
  Log(QStringLiteral("WCQuote - HasValidClassFile - Finish"));
  return valid;
}

// Returns 0 when no class file covers the date, which the user has then already been told, and 2
// from Effect_2 on, that day included.
int TTessaronQuote::GetClassSetForDate(TDateTime date) {
  if (!HasValidClassFile(date)) return 0;
  if (date >= PlanProfile().Effect_2) return 2;
  return effectiveDate_ < PlanProfile().Effect_1 ? 0 : 1;
}

// Ask this before SetEffectiveDate: it compares the given date with the current one, and once that
// is replaced the two are the same. With no list loaded there is nothing to change, so the answer
// is false without any message.
bool TTessaronQuote::ClassSetChangesWithDate(TDateTime date) {
  if (classSet_ == 0) return false;
  return GetClassSetForDate(date) != GetClassSetForDate(effectiveDate_);
}

bool TTessaronQuote::LoadClassList() {
  const int set = GetClassSetForDate(effectiveDate_);
  if (set == 0) return false;
  bool result = true;
  if (classSet_ == 0) {
    TCursorScope cursor(TScreenCursor::crHourGlass);
    TBasicWCRateInfo& info = WCRateInfo();
    // Cleared before loading because LoadClasses reports these classes through the pointers: one
    // still null afterwards means that the list lacks that class.
    info.ClericalClass = info.SalesClass = info.DriversClass = nullptr;
    availableClasses_ = rateBook_->LoadClasses(GetPlanKeyID(TPlanKey::Classes), GetPlanKeyState(TPlanKey::Classes),
                                             info.DriversClass, info.SalesClass, info.ClericalClass, PlanProfile(),
                                             PlanProfile().CARR_ID, set);
    rateBook_->LoadUserClasses(*AvailableClasses());
    if (!info.ClericalClass) {
      ShowInformation(QStringLiteral("Unable to locate Clerical Class in Class list.  Classes not Availaible"));
      result = false;
    }
    if (!info.SalesClass) {
      ShowInformation(QStringLiteral("Unable to locate Sales Class in Class list.  Classes not Availaible"));
      result = false;
    }
    // Some quotes have no drivers class; for them its absence is no failure.
    if (!HasNoDriversClass() && !info.DriversClass) {
      ShowInformation(QStringLiteral("Unable to locate Drivers Class in Class list.  Classes not Availaible"));
      result = false;
    }
  }
  classSet_ = set;
  return result;
}

// Refuses, with a message, the same object or another with the same code and sub-code in any case.
// The active list takes only the pointer, so the class must belong to something that outlives its
// stay there. No premium is recalculated here.
bool TTessaronQuote::AddClass(TTessaronClass& item) {
  for (int i = 0; i < ActiveClasses().Count(); ++i) {
    const TTessaronClass* active = ActiveClasses()[i];
    if (active == &item || (active->Code.compare(item.Code, Qt::CaseInsensitive) == 0 &&
                            active->SubCode.compare(item.SubCode, Qt::CaseInsensitive) == 0)) {
      ShowInformation(QStringLiteral("Class ") + item.Code + QStringLiteral(" is already on this quote"));
      return false;
    }
  }
  ActiveClasses().Add(&item);
  return true;
}

// The given classes may belong to another quote, so each is looked up in this quote's own list and
// only payroll and employees are copied; rates are not. Classes that this list lacks, or that are
// already active, are passed over silently, so true means the list was available, not that every
// class came back.
bool TTessaronQuote::RestoreClasses(const std::vector<const TTessaronClass*>& loaded) {
  if (!LoadClassList()) return false;
  for (const TTessaronClass* source : loaded) {
    TTessaronClass* item = FindClassByCodeAndSub(*AvailableClasses(), *source);
    if (!item || HasClass(*item)) continue;
    item->SetPayroll(source->GetPayroll());
    item->SetEmployees(source->Employees);
    ActiveClasses().Add(item);
  }
  return true;
}

void TTessaronQuote::RemoveClass(TTessaronClass& item) {
  const int index = ActiveClasses().IndexOf(&item);
  if (index >= 0) ActiveClasses().Delete(index);
  // The class remains among the available ones, so its amounts are zeroed to keep them from coming
  // back if it is added again.
  item.SetPayroll(0);
  item.SetEmployees(0);
  // Calculating with no classes returns early and would leave the old amounts standing, so they
  // are cleared here. While other classes remain, recalculating is left to the caller.
  if (ActiveClasses().IsEmpty()) {
    ClearPremiums();
    if (context_.Window) context_.Window->ShowPremiumNotAvailable();
  }
}

TTessaronClass& TTessaronQuote::AddUserClass(std::unique_ptr<TTessaronClass> item) {
  // Saved before it joins the list: if saving raises, the list is unchanged and the class is freed
  // with the argument.
  rateBook_->SaveUserClass(*item);
  // Moving the pointer into the list does not move the class itself, so this reference stays good.
  TTessaronClass& added = *item;
  if (!availableClasses_) availableClasses_ = std::make_unique<TClassList>();
  AvailableClasses()->push_back(std::move(item));
  return added;
}

void TTessaronQuote::SaveUserClass(TTessaronClass& item) {
  rateBook_->SaveUserClass(item);
  // A class that is not on the quote has no part in the premium, so saving it is enough.
  if (!HasClass(item)) return;
  // A renamed class moves to its place in the phrase order.
  ActiveClasses().Delete(ActiveClasses().IndexOf(&item));
  ActiveClasses().Add(&item);
  Recalculate();
}

// Takes the class off the quote first, then out of the rate book, then out of the available list,
// so no pointer to it is left active. Ownership passes to the caller: letting the result go
// destroys the class and ends the reference passed in. Null means that the available list did not
// hold it.
std::unique_ptr<TTessaronClass> TTessaronQuote::DeleteUserClass(TTessaronClass& item) {
  if (HasClass(item)) {
    ActiveClasses().Delete(ActiveClasses().IndexOf(&item));
    // With the last class gone this calculates nothing, which is why the amounts are cleared
    // separately below.
    Recalculate();
    // As for a removed class: with none left there is no premium to show.
    if (ActiveClasses().IsEmpty()) {
      ClearPremiums();
      if (context_.Window) context_.Window->ShowPremiumNotAvailable();
    }
  }
  rateBook_->DeleteUserClass(item);
  std::unique_ptr<TTessaronClass> removed;
  if (AvailableClasses()) {
    auto& list = *AvailableClasses();
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &item; });
    if (it != list.end()) {
      removed = std::move(*it);
      list.erase(it);
    }
  }
  return removed;
}

// Ignores case, and returns null both for no match and for a list not loaded yet.
TTessaronClass* TTessaronQuote::FindAvailableClass(const QString& code, const QString& subCode) const {
  if (!AvailableClasses()) return nullptr;
  for (const auto& item : *AvailableClasses())
    if (item->Code.toUpper() == code.toUpper() && item->SubCode.toUpper() == subCode.toUpper()) return item.get();
  return nullptr;
}

// Looks at the code alone, case included, so any sub-class of the code counts.
bool TTessaronQuote::ContainsClassCode(const QString& code) const {
  for (int i = 0; i < ActiveClasses().Count(); ++i)
    if (ActiveClasses()[i]->Code == code) return true;
  return false;
}

// The sub-code plays no part, so a sub-class of one of these codes counts as well.
bool TTessaronQuote::IsStandardExceptionClass(const TTessaronClass& item) {
  return item.Code == QStringLiteral("8810") || item.Code == QStringLiteral("7380") ||
         item.Code == QStringLiteral("8742");
}

// Makes the factors fit the current rate set and returns false when the plan has none. Factors
// already loaded for that set are kept, so calling this before each calculation is cheap. A change
// of set also rebuilds the inputs and keeps their values: inputs loaded for set 1 are rebuilt when
// set 2 applies, while a first load with no earlier factors and no input set leaves them alone.
bool TTessaronQuote::LoadRatingFactors() {
  TBasicWCRateInfo& info = WCRateInfo();
  const int rateSet = GetRateSet();
  if (info.Factors && factorsRateSet_ == rateSet) return true;
  // Inputs loaded through the quote know their rate set (which may be one that had no
  // factors); otherwise they are taken to be of the factors' set before.
  const bool reload = inputs_->RateSet() != 0 ? inputs_->RateSet() != rateSet : info.Factors != nullptr;
  Log(QStringLiteral("WCQuote - Calculate Premium - Loading Rating Factors"));
  {
    TCursorScope cursor(TScreenCursor::crHourGlass);
    try {
      info.Factors = rateBook_->LoadRatingFactors(GetPlanKeyID(TPlanKey::RatingFactors), stateID_, rateSet);
    } catch (const ERateBookError&) {
      info.Factors.reset();
    }
  }
  if (!info.Factors) {
    factorsRateSet_ = 0;
    // The flag is shared with CalculatePremium, so repeated calculations do not bring the box up
    // each time.
    if (!notRateableShown_) {
      notRateableShown_ = true;
      ShowInformation(QStringLiteral("This plan has no rating factors for the effective date.  No premium can be "
                                     "calculated"));
    }
    return false;
  }
  // Recorded before the rebuild, so that a calculation started by it finds the factors current and
  // does not rebuild again.
  factorsRateSet_ = rateSet;
  // The inputs were built for the other rate set's tables.
  if (reload) {
    if (context_.Window) {
      context_.Window->RebuildInputs();
    } else if (inputs_->Controls() && inputs_->Owner()) {
      // Read before Load replaces the controls, and put back last, once the new ones are bound and
      // hooked.
      const auto values = inputs_->StoredValues();
      inputs_->Load(inputs_->Owner());
      // The state binds its own inputs and hooks their handlers again.
      SetupDetailControls();
      HookDetailControlEvents();
      inputs_->RestoreValues(values);
    }
  }
  return true;
}

// Plans that calculate by sequence are ruled out first, so no factors are looked up for them.
// Otherwise asking can load factors, show the message and rebuild the inputs.
bool TTessaronQuote::IsRateable() { return !PlanProfile().CalcBySeq && LoadRatingFactors(); }

bool TTessaronQuote::CalculatePremium() {
  Log(QStringLiteral("WCQuote - Calculate Premium - Enter"));
  TCursorScope cursor(TScreenCursor::crHourGlass);
  // Leaves both the amounts and the modified mark as they were.
  if (ActiveClasses().IsEmpty()) return false;
  // From here on CanClose asks about saving, even if the calculation fails.
  modified_ = 1;
  // A warning from an earlier calculation must not outlast it.
  Warnings().RemoveKind(TierMissedWarning);
  if (!LoadRatingFactors()) {
    ClearPremiums();
    return false;
  }
  if (PlanProfile().CalcBySeq) {
    if (!notRateableShown_) {
      notRateableShown_ = true;
      ShowInformation(QStringLiteral("This plan has no premium calculation.  No premium can be calculated"));
    }
    ClearPremiums();
    return false;
  }
  Log(QStringLiteral("WCQuote - Calculate Premium - Calc For State"));
  bool result = false;
  try {
    result = CalculateStatePremium();
    if (result) {
      Log(QStringLiteral("WCQuote - Calculate Premium - State Success, Checking Maxes"));
      // Fees are never a credit.
      if (const TInputControl* fees = inputs_->Bound().txtFees) {
        try {
          // The sign is dropped, so an entry of -50 is charged as 50. An amount too large to round
          // is reported under the input's own label.
          Fees = RoundHalfAway(qAbs(TQuoteInputs::EditValue(fees, 0)));
        } catch (const ERoundingError&) {
          throw EQuoteError(inputs_->Label(*fees) + QStringLiteral(" of ") +
                            QString::number(TQuoteInputs::EditValue(fees, 0), 'g', 12) +
                            QStringLiteral(" is too large an amount to rate"));
        }
      }
      // Added in 64 bits, because the 32-bit sum could overflow before it was tested:
      // 2,147,483,600 plus fees of 100 is over the limit of 2,147,483,647.
      if (qint64(TotalPremium) + Fees > std::numeric_limits<qint32>::max())
        throw EQuoteError(QStringLiteral("The total premium is too large an amount to rate"));
      TotalPremium += Fees;
      // The checks stop at the first that returns true, so the construction maximum is tested only
      // when the other two do not. They run on the total with fees and leave the result true.
      if (!CheckTotalMaximum() && !CheckTotalBelowZero()) CheckConstructionMaximum(TotalPremium);
    }
  } catch (const Exception&) {
    // No amount of a calculation that could not be finished is left to show.
    ClearPremiums();
    throw;
  }
  return result;
}

void TTessaronQuote::Recalculate() {
  if (context_.Window)
    context_.Window->Recalculate();
  else
    CalculatePremium();
}

// Asks only when something changed and the plan allows saving. Yes closes only if the save
// succeeds, so without a store the quote stays open.
bool TTessaronQuote::CanClose() {
  if (modified_ == 0 || !PlanProfile().Can_Save) return true;
  const QString question = QStringLiteral("Do you wish to save this quote?");
  // Without a window there is no Cancel to offer.
  const TSaveAnswer answer = context_.Window ? context_.Window->AskSave(question)
                             : Interaction().AskYesNo(question) ? TSaveAnswer::Yes
                                                                : TSaveAnswer::No;
  switch (answer) {
    case TSaveAnswer::Yes:
      return context_.Store ? context_.Store->SaveQuote(*this) : false;
    case TSaveAnswer::No:
      // Cleared so that closing again does not repeat the question.
      modified_ = 0;
      return true;
    default:
      return false;
  }
}

void TTessaronQuote::ReloadCustomer(int id) {
  // Cleared first, so nothing of the previous customer remains if the read fills nothing in. The
  // number is set next because the store learns it only from this object.
  Customer().Clear();
  Customer().SetID(id);
  if (context_.Store) context_.Store->ReadCustomer(Customer());
}

// Without a schedule (no plan read) only the plan's minimum down payment decides.
bool TTessaronQuote::IsPaidInFull() const {
  // Strictly below: with a minimum of 500, a premium of 499 is paid in full and one of 500 is not.
  if (!downPaySchedule_) return TotalPremium < PlanProfile().Min_Down;
  return downPaySchedule_->IsPaidInFull(TotalPremium, PlanProfile().Min_Down);
}

QString TTessaronQuote::GetDownPaymentText() const {
  // The percentage is taken of the total and rounded to a whole amount: 25 percent of 1,235 is
  // 308.75, shown as 309.
  if (!downPaySchedule_)
    return IsPaidInFull() ? QStringLiteral("N/A")
                          : QString::number(RoundHalfAway(0.01 * PlanProfile().Down * double(TotalPremium)));
  return downPaySchedule_->GetDownPaymentText(TotalPremium, PlanProfile().Min_Down, PlanProfile().Down);
}

double TTessaronQuote::GetDownPaymentPercent() const {
  // Here -1 stands for paid in full and is no percentage, so callers must test for it before
  // calculating.
  if (!downPaySchedule_) return IsPaidInFull() ? -1 : PlanProfile().Down;
  return downPaySchedule_->GetDownPaymentPercent(TotalPremium, PlanProfile().Min_Down, PlanProfile().Down);
}

// Refills and returns the same object on each call, so a reference from an earlier call shows the
// new contents. It holds pointers to this quote's classes and is freed with the quote, so a new
// quote given it as carry-over must restore from it while this one still exists.
TTessaronRatingData& TTessaronQuote::GetRatingData() {
  if (!ratingData_) ratingData_ = std::make_unique<TTessaronRatingData>();
  ratingData_->Classes.clear();
  for (int i = 0; i < ActiveClasses().Count(); ++i) ratingData_->Classes.push_back(ActiveClasses()[i]);
  ratingData_->Controls = inputs_->GetControlInterface();
  return *ratingData_;
}

// Classes come first, and if their list cannot be loaded the input values are not restored either.
bool TTessaronQuote::RestoreFromCarryOver() {
  if (!carryOver_) return false;
  if (!RestoreClasses(carryOver_->Classes)) return false;
  if (carryOver_->Controls) inputs_->RestoreControlValues(*carryOver_->Controls);
  return true;
}

namespace {
// The sum of the class premiums; raises when it does not fit an amount.
template <typename Premium>
qint32 SumOfClasses(TActiveClassList& classes, Premium premium) {
  // Summed in 64 bits so the range test sees the true total: two classes of 1,500,000,000 make
  // 3,000,000,000, which is refused instead of wrapping round.
  qint64 total = 0;
  for (int i = 0; i < classes.Count(); ++i) total += premium(*classes[i]);
  if (total > std::numeric_limits<qint32>::max() || total < std::numeric_limits<qint32>::min())
    throw EQuoteError(QStringLiteral("The premiums of the classes add up to an amount too large to rate"));
  return qint32(total);
}
}  // namespace

// Added up afresh from the active classes on each call; 0 when there are none.
qint32 TTessaronQuote::GetManualPremium() {
  return SumOfClasses(ActiveClasses(), [](const TTessaronClass& item) { return item.GetPremium(); });
}

qint32 TTessaronQuote::GetStateRateManualPremium() {
  return SumOfClasses(ActiveClasses(), [](const TTessaronClass& item) { return item.GetStatePremium(); });
}

QString TTessaronQuote::GetDataItemText(int item, int argument) { return dataItems_->Text(item, argument); }

TAcordDataFileRows TTessaronQuote::AcordDataFileRows() const { return {}; }

// Assigns a new TPremiumAmounts to that base part only, so all its fields return to their
// defaults, including any added later, and the rest of the quote is untouched.
void TTessaronQuote::ClearPremiums() { static_cast<TPremiumAmounts&>(*this) = TPremiumAmounts(); }
