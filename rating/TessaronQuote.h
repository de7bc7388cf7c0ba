#pragma once
// The workers' compensation quote of one employer in one state: the rate book and plan
// profile it was made with, the plan's available classes and the active ones, the rating
// inputs of its window (bound by name, never owned) and every premium amount. A state
// quote (Massachusetts, New Jersey) supplies CalculateStatePremium from the shared terms
// and answers the hooks where its rules differ. The rating inputs, the worksheet lines, the
// insurance-form fields, the numbered data items and the form window's session have their
// own classes: the quote owns one of each and hands it out (Inputs(), Worksheet(),
// AcordFields(), FormSession()), so a caller reaches the part that does the work.
//
// Made by Create<T>(context, planID, carryOver, lobInfo): construction, then Init, which
// reads the plan as the quote is built.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/SortedList.h"
#include "rating/BasicRateInfo.h"
#include "rating/PlanKey.h"
#include "rating/PremiumAmounts.h"
#include "rating/PremiumDiscountItem.h"
#include "rating/PremiumTerm.h"
#include "rating/Quote.h"
#include "rating/QuoteContext.h"
#include "rating/RatingWorksheet.h"
#include "rating/TessaronMiscFactor.h"
#include "rating/TessaronPlanProfile.h"
#include "rating/WorksheetLine.h"

class IOutputCanvas;
class TControlInterface;
class TCustLOBInfo;
class TDownPaySchedule;
class TQuoteAcordFields;
class TQuoteDataItems;
class TQuoteFormSession;
class TQuoteInputs;
class TQuoteWorksheet;
class TTessaronRateBook;
class TTessaronRatingData;
class TTessaronQuote;
struct TAcordDataFileRows;
struct TOutputInfo;

// Ordinal compare of the display phrases; ties broken by code, then sub-code.
int CompareClassesByPhrase(const TTessaronClass* a, const TTessaronClass* b);
// The first class of the list with the class's code and sub-code (case ignored); null when none.
TTessaronClass* FindClassByCodeAndSub(const TClassList& list, const TTessaronClass& item);
// A line per class (code and three blanks first when withCode), user sub-classes only when
// wanted; the classes are given back beside the lines.
void GetClassListLines(QStringList& lines, std::vector<TTessaronClass*>& objects, const TClassList& list,
                       bool withCode, bool includeSubClasses);

// What a quote rates with: its active classes and its rating inputs, as a view of the
// quote that gave it (refreshed each time it is asked for). A quote started for another
// class set takes these over (RestoreClasses, RestoreControlValues).
class TTessaronRatingData {
 public:
  std::vector<const TTessaronClass*> Classes;
  const TControlInterface* Controls = nullptr;
};

class TActiveClassList : public TSortedList<TTessaronClass> {
 public:
  TActiveClassList() : TSortedList<TTessaronClass>(&CompareClassesByPhrase) {}
};

// The quote workspace's insurance-form window, opened on a quote's own application form
// (mode 1) or on the pool application (mode 2).
class IAcordFormWindow {
 public:
  virtual ~IAcordFormWindow() = default;
  virtual void OpenAcordForm(TTessaronQuote& quote, int mode) = 0;
};

// The insurance-form layouts of the class rows.
enum class TAcordLayout { Form12, Form3, DataFile };

struct TControlSpec;

class TTessaronQuote : public TQuote, protected TPremiumAmounts {
 protected:
  // What every quote's constructor takes first: only the quote's own classes can make one
  // (not `{}`: its constructor is explicit), so a quote is made by Create alone, which runs
  // Init once it is constructed.
  struct TConstructionKey {
    explicit TConstructionKey() = default;
  };

 public:
  template <typename T>
  static std::unique_ptr<T> Create(const TQuoteContext& context, qint32 planID, TTessaronRatingData* carryOver,
                                   TCustLOBInfo& lobInfo) {
    auto quote = std::unique_ptr<T>(new T(TConstructionKey{}, context, planID, carryOver, lobInfo));
    quote->Init();
    quote->Construct();
    return quote;
  }
  TTessaronQuote(TConstructionKey, const TQuoteContext& context, qint32 planID, TTessaronRatingData* carryOver,
                 TCustLOBInfo& lobInfo);
  ~TTessaronQuote() override;
  // Frees the rate book, plan profile objects, lists and inputs (the destructor does too).
  virtual void DestroyQuote() { FreeQuote(); }

  std::unique_ptr<TBasicRateInfo> CreateRateInfo() override;
  // The premium amounts of the last calculation.
  const TPremiumAmounts& Amounts() const { return *this; }
  TBasicWCRateInfo& WCRateInfo() const { return static_cast<TBasicWCRateInfo&>(*RateInfo()); }

  // --- virtual steps of the state quotes
  virtual qint32 GetManualPremium();
  virtual qint32 GetStateRateManualPremium();
  virtual qint32 GetExpenseConstant();
  virtual void ClearPremiums();
  // Text of a numbered quote data item (the quote's data items fill it in).
  virtual QString GetDataItemText(int item, int argument);
  virtual void AddRatingFactorLines(TWorksheetLines& lines);
  // The state's premium lines, from its table of lines.
  virtual void AddPremiumLines(TWorksheetLines& lines) = 0;
  virtual void FillAcordPremiumFields(QStringList* target) {}
  virtual void FillAcordStateFields(QStringList* target) {}
  virtual void AdjustConstructionCreditAvailability(bool& allowed) {}
  // Whether the expense constant's premium band counts the highest loss constant on top of
  // the modified premium.
  virtual bool ExpenseBandTakesLossConstant() const { return true; }
  // How the data-file layout writes the class rows.
  virtual TAcordDataFileRows AcordDataFileRows() const;
  // The text of a stored input value as it goes back into its control; EConvertError
  // when it cannot go back (the store then says so and leaves the control as it is).
  virtual QString RestoredInputText(const TControlSpec& spec, const QString& text) { return text; }
  // Data item 143: the typed construction credit (not empty) as the forms take it.
  virtual QString ConstructionCreditItemText(const QString& typed) const { return typed; }
  virtual bool CalculateStatePremium() = 0;
  virtual void StateHook() {}
  // Base part: drops the controls the plan does not use (the states bind theirs first).
  virtual void SetupDetailControls();
  virtual void HookDetailControlEvents() {}
  virtual QString GetDataItemValue(int item) { return GetDataItemText(item, 0); }
  // Every amount of the last calculation in the order it is computed, the total last,
  // each with how it stands to the total; the state quotes list their own.
  virtual TPremiumTerms PremiumTerms() const;
  // The amount of the term of that name; 0 when the quote computes none.
  qint32 PremiumTermAmount(const QString& name) const;

  // --- dates and class sets
  void SetEffectiveDate(TDateTime date);
  bool IsBeforeRateChange() const { return EffectiveDate() < PlanProfile().Rate_Chang; }
  int GetRateSet() const { return IsBeforeRateChange() ? 1 : 2; }
  bool HasValidClassFile(TDateTime date);
  int GetClassSetForDate(TDateTime date);
  bool HasNoClassSet() const { return classSet_ == 0; }
  bool ClassSetChangesWithDate(TDateTime date);
  bool LoadClassList();
  TDateTime GetMinimumRateDate() const { return PlanProfile().Min_Date; }

  // --- classes
  TActiveClassList& GetActiveClasses() { return ActiveClasses(); }
  TTessaronClass* GetClericalClass() const { return WCRateInfo().ClericalClass; }
  TTessaronClass* GetSalesClass() const { return WCRateInfo().SalesClass; }
  TTessaronClass* GetDriversClass() const { return WCRateInfo().DriversClass; }
  bool HasNoDriversClass() const { return PlanProfile().Driver_Cod.trimmed().isEmpty(); }
  // Puts an available class on the quote in phrase order; false (with a message) when it
  // is on the quote already.
  bool AddClass(TTessaronClass& item);
  // The active classes keep their phrase order: a class inserted at a position goes into
  // that order like any added one.
  void RemoveClass(TTessaronClass& item);
  // LoadClassList, then the available class of each loaded class's code and sub-code
  // (case ignored) takes its payroll and employees and goes on the quote; loaded classes
  // without a match are dropped.
  bool RestoreClasses(const std::vector<const TTessaronClass*>& loaded);
  // Saves a new user class with the rate book and makes it available; the class returned.
  TTessaronClass& AddUserClass(std::unique_ptr<TTessaronClass> item);
  // Saves an edited user class that is available already; when it is active it takes its
  // place in the phrase order again and the quote is recalculated.
  void SaveUserClass(TTessaronClass& item);
  // Takes the class off the quote, out of the rate book and out of the available classes,
  // and hands it over: a window that still shows it frees it when done.
  std::unique_ptr<TTessaronClass> DeleteUserClass(TTessaronClass& item);
  TTessaronClass* FindAvailableClass(const QString& code, const QString& subCode) const;
  bool HasClass(const TTessaronClass& item) const { return ActiveClasses().IndexOf(&item) >= 0; }
  // The value when the class is on the quote; empty otherwise.
  QString ClassValueText(const TTessaronClass* item, const QString& value) const {
    return item && HasClass(*item) ? value : QString();
  }
  bool ContainsClassCode(const QString& code) const;
  static bool IsStandardExceptionClass(const TTessaronClass& item);

  // --- plan keys
  qint32 GetPlanKeyID(quint8 kind) const { return ResolvePlanKey(planKeys_, kind, PlanID(), stateID_).PlanId; }
  qint32 GetPlanKeyState(quint8 kind) const { return ResolvePlanKey(planKeys_, kind, PlanID(), stateID_).StateId; }

  // --- calculation
  // Loads the factors of the current rate set (again when the rate set changed); false,
  // with a message once, when the plan has no factors.
  bool LoadRatingFactors();
  TTessaronFactors* Factors() const { return WCRateInfo().Factors.get(); }
  // The frame of every calculation: state premium, fees, maximum checks.
  bool CalculatePremium();
  void Recalculate();
  bool HasPremium() const { return !ActiveClasses().IsEmpty() && TotalPremium != 0; }
  // Whether the plan can be rated at all (factors and a premium calculation).
  bool IsRateable();
  bool CanClose();
  void ReloadCustomer(int id);

  // --- rating data handed on to another quote
  TTessaronRatingData* GetCarryOver() const { return carryOver_; }
  // Made on first use; always refreshed with the current active classes and inputs.
  TTessaronRatingData& GetRatingData();
  // Takes over the classes and then the inputs of the carry-over; false without one or
  // when the class list cannot be loaded.
  bool RestoreFromCarryOver();

  // --- down payment (the plan's schedule, Min_Down and Down)
  bool IsPaidInFull() const;
  QString GetDownPaymentText() const;
  double GetDownPaymentPercent() const;
  // The down-payment dialog's new Down percentage, kept in the plan profile.
  void SetDownPaymentPercent(double percent) { PlanProfile().Down = percent; }

  // --- premium terms
  qint32 GetBalanceToMinimum(qint32 premium);
  qint32 GetPremiumDiscount(qint32 standardPremium);
  qint32 GetAssessment(double amount);
  qint32 GetMiscFactorCharge(int kind, double amount);
  qint32 GetTerrorismCharge(bool foreign);
  qint32 GetHighestLossConstant() const;
  bool HasNoPositivePremium() const;
  bool HasConstructionCreditClass() const;
  bool CheckTotalMaximum();
  bool CheckConstructionMaximum(qint32 total);
  // True, with "Quote is invalid" and the total 0, when the credits and adjustments take
  // the total below 0: no negative premium passes for a quote.
  bool CheckTotalBelowZero();
  void UpdateConstructionCreditControl();
  // Warning kind of a tier lookup that matched no row (value 1: the control's place in its input set);
  // each calculation starts without them, so a corrected amount leaves no stale warning.
  static constexpr int TierMissedWarning = 1;
  // Warning kind of a tier-marked control whose tiers the rate book lacks (found at setup).
  static constexpr int TiersMissingWarning = 2;

  // --- the quote's parts
  // The rating inputs: the controls of the window, bound by name.
  TQuoteInputs& Inputs() { return *inputs_; }
  const TQuoteInputs& Inputs() const { return *inputs_; }
  // The worksheet's columns, fonts and lines.
  TQuoteWorksheet& Worksheet() { return *worksheet_; }
  const TQuoteWorksheet& Worksheet() const { return *worksheet_; }
  // The quote's values as insurance-form fields.
  TQuoteAcordFields& AcordFields() { return *acordFields_; }
  // The form window on the quote, the finance agreement and the fields of the
  // Massachusetts application document.
  TQuoteFormSession& FormSession() { return *formSession_; }
  const TQuoteFormSession& FormSession() const { return *formSession_; }

  // --- the rating worksheet
  // Draws the whole worksheet from the top of the canvas, pageWidth wide (the rating
  // worksheet's layout). notPrinter: a page of its own, such as a PDF page: lines advance
  // by the canvas's own line height, pages break where the output says, and no waiver
  // text follows. On the printer the output gives the open printer document.
  virtual void PrintWorksheet(IOutputCanvas& canvas, int pageWidth, bool notPrinter,
                              const TWorksheetOutput& output = {});
  // The Value of the first of the plan's miscellaneous factors with that type and index;
  // 1.0 when there is none.
  double FindFactorValue(quint8 kind, qint32 id) const;

  // --- insurance-form fields
  void ShowAcordForm(IAcordFormWindow& window) { window.OpenAcordForm(*this, 1); }
  void PrintPoolApplication(IAcordFormWindow& window) { window.OpenAcordForm(*this, 2); }
  // The export hook of the main window's Export command: nothing for the state quotes.
  virtual void ExportQuote() {}
  // The change handler of the rating inputs: recalculates and redisplays.
  void ControlChanged() { Recalculate(); }

  // --- the plan and its classes
  TTessaronPlanProfile& PlanProfile() { return planProfile_; }
  const TTessaronPlanProfile& PlanProfile() const { return planProfile_; }
  // The plan's classes of the current class set; null before LoadClassList.
  TClassList* AvailableClasses() const { return availableClasses_.get(); }
  TActiveClassList& ActiveClasses() { return activeClasses_; }
  const TActiveClassList& ActiveClasses() const { return activeClasses_; }

  TCustLOBInfo* LOBInfo() const { return lobInfo_; }
  void SetLOBInfo(TCustLOBInfo* info) { lobInfo_ = info; }
  // The window drops the hand-over once the quote has taken it.
  void DropCarryOver() { carryOver_ = nullptr; }
  int ClassSet() const { return classSet_; }
  const TPlanKeyList& PlanKeys() const { return planKeys_; }
  TPremiumDiscountList& DiscountRows() { return discountRows_; }
  const TPremiumDiscountList& DiscountRows() const { return discountRows_; }
  // What reopening could not read of the stored quote (a value, a row, a table), one
  // sentence each naming the table: saving this quote would put what was read over the
  // whole stored one, so the store refuses while there is any.
  bool PartlyRestored() const { return !unrestored_.isEmpty(); }
  const QStringList& Unrestored() const { return unrestored_; }
  void SetUnrestored(QStringList lost) { unrestored_ = std::move(lost); }
  // What the checks of the inputs and class windows changed of the stored quote as it
  // reopened (a value refused as typed, and reset or left off as typed), one sentence
  // each: the quote is not the stored one, and counts as modified once shown.
  const QStringList& ReopenChanges() const { return reopenChanges_; }
  void SetReopenChanges(QStringList changed) { reopenChanges_ = std::move(changed); }
  // Of those, the sentence of a stored effective date moved to the rate book's first date
  // (empty when it did not move): every quote older than the rate book has it, so a list
  // of the stored quotes shows such a quote with its stored date.
  const QString& ReopenDateMove() const { return reopenDateMove_; }
  void SetReopenDateMove(QString sentence) { reopenDateMove_ = std::move(sentence); }
  // Texts of the customer and the quote's header holding characters the tables' code page
  // lacks that the agent, asked, chose to keep: the quote shows and sends them as typed,
  // and its save stores them as the tables hold them ("?" for each such character); the
  // store refuses any other such text.
  void AcceptStoredForms(const QStringList& texts) {
    for (const QString& text : texts) acceptedStoredForms_.insert(text);
  }
  const QSet<QString>& AcceptedStoredForms() const { return acceptedStoredForms_; }

  TTessaronRateBook* RateBook() const { return rateBook_.get(); }
  TMiscFactorList* MiscFactors() const { return miscFactors_.get(); }
  TOutputInfo* OutputInfo() const { return outputInfo_.get(); }
  TDownPaySchedule* DownPaySchedule() const { return downPaySchedule_.get(); }

  qint32 StateID() const { return stateID_; }
  bool HasFinance() const { return hasFinance_; }

  // --- the quote's identity and state
  // The services the quote was made with (store, window, logging, clock).
  const TQuoteContext& Context() const { return context_; }
  // The window the quote was opened in, once it exists.
  void SetWindow(IQuoteWindow* window) { context_.Window = window; }
  qint32 PlanID() const { return planID_; }
  // 0 until the quote is first saved.
  qint32 QuoteID() const { return quoteID_; }
  void SetQuoteID(qint32 id) { quoteID_ = id; }
  TDateTime EffectiveDate() const { return effectiveDate_; }
  // 1 once a calculation changed the quote since it was saved; 0 when saved or reopened.
  qint32 Modified() const { return modified_; }
  void SetModified(qint32 modified) { modified_ = modified; }
  // A line in the program's log, when the quote was given one.
  void Log(const QString& text) const;
  // Today by the quote's clock.
  TDateTime Today() const;

 protected:
  // The construction steps that read the plan (after the rating information exists).
  virtual void Construct();

 private:
  TQuoteContext context_;
  qint32 planID_;
  qint32 quoteID_ = 0;
  TDateTime effectiveDate_ = NullDate;
  qint32 modified_ = 0;
  TCustLOBInfo* lobInfo_;
  TTessaronRatingData* carryOver_;
  qint32 stateID_ = 0;
  int classSet_ = 0;
  bool worksheetOnly_ = false;
  bool hasFinance_ = false;
  QStringList unrestored_;
  QStringList reopenChanges_;
  QString reopenDateMove_;
  QSet<QString> acceptedStoredForms_;
  std::unique_ptr<TTessaronRateBook> rateBook_;
  TTessaronPlanProfile planProfile_;
  TPlanKeyList planKeys_;
  TPremiumDiscountList discountRows_;
  std::unique_ptr<TMiscFactorList> miscFactors_;
  std::unique_ptr<TOutputInfo> outputInfo_;
  std::unique_ptr<TDownPaySchedule> downPaySchedule_;
  std::unique_ptr<TClassList> availableClasses_;
  TActiveClassList activeClasses_;
  std::unique_ptr<TTessaronRatingData> ratingData_;
  friend struct TQuoteTestAccess;  // tests that set amounts directly
  // The parts, made with the quote; each works on it.
  std::unique_ptr<TQuoteWorksheet> worksheet_;
  std::unique_ptr<TQuoteAcordFields> acordFields_;
  std::unique_ptr<TQuoteDataItems> dataItems_;
  std::unique_ptr<TQuoteFormSession> formSession_;
  std::unique_ptr<TQuoteInputs> inputs_;
  void FreeQuote();
  int factorsRateSet_ = 0;
  bool notRateableShown_ = false;
};
