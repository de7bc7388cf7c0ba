#pragma once
// The workers' compensation quote of one employer in one state: the rate book and plan
// profile it was made with, the plan's available classes and the active ones, the rating
// inputs of its window (bound by name, never owned) and every premium amount. A state
// quote (Massachusetts, New Jersey) supplies CalculateStatePremium from the shared terms
// and answers the hooks where its rules differ. The worksheet lines, the insurance-form
// fields, the numbered data items and the form window's session have their own classes,
// which the quote owns and forwards to.
//
// Made by Create<T>(context, planID, carryOver, lobInfo): construction, then Init, which
// reads the plan as the quote is built.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>

#include "foundation/DateTime.h"
#include "foundation/SortedList.h"
#include "rating/BasicRateInfo.h"
#include "rating/ControlInterface.h"
#include "rating/DownPaySchedule.h"
#include "rating/OutputInfo.h"
#include "rating/PlanKey.h"
#include "rating/PremiumAmounts.h"
#include "rating/PremiumTerm.h"
#include "rating/QuoteDataInfo.h"
#include "rating/Quote.h"
#include "rating/QuoteAcordFields.h"
#include "rating/QuoteDataItems.h"
#include "rating/QuoteFormSession.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteContext.h"
#include "rating/TessaronPlanProfile.h"
#include "rating/TessaronRateBook.h"
#include "rating/QuoteWorksheet.h"
#include "rating/RatingWorksheet.h"
#include "rating/WorksheetLine.h"

class IAcordForm;
class IOutputCanvas;
class IPrinterOutput;
class TCustLOBInfo;
class TInputControl;
class TTessaronRatingData;
class TTessaronQuote;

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
 public:
  template <typename T>
  static std::unique_ptr<T> Create(const TQuoteContext& context, qint32 planID, TTessaronRatingData* carryOver,
                                   TCustLOBInfo& lobInfo) {
    auto quote = std::unique_ptr<T>(new T(context, planID, carryOver, lobInfo));
    quote->Init();
    quote->Construct();
    return quote;
  }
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
  virtual TAcordDataFileRows AcordDataFileRows() const { return {}; }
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

  // --- rating inputs (the controls of the window, bound by name; see TQuoteInputs)
  TControlInterface* GetControlInterface() { return inputs_.GetControlInterface(); }
  // The window passes its own owner; without a window a TModelControlOwner serves.
  void LoadInputs(IInputControlOwner* owner) { inputs_.Load(owner); }
  // Without a window: the shared window-free owner.
  void LoadInputs() { inputs_.Load(); }
  void RestoreControlValues(const TControlInterface& loaded) { inputs_.RestoreControlValues(loaded); }
  std::map<qint32, TStoredValue> StoredInputValues() const { return inputs_.StoredValues(); }
  void RestoreInputValues(const std::map<qint32, TStoredValue>& values) { inputs_.RestoreValues(values); }
  TInputControl* ControlByName(const QString& name) const { return inputs_.ControlByName(name); }
  double GetItemFactor(const TInputControl* control, double amount) { return inputs_.GetItemFactor(control, amount); }
  qint32 ApplyItemFactor(const TInputControl* control, qint32 amount) {
    return inputs_.ApplyItemFactor(control, amount);
  }
  bool CheckExperienceMod() { return inputs_.CheckExperienceMod(); }
  void CheckValueAtMostOne(TInputControl& edit) { inputs_.CheckValueAtMostOne(edit); }

  // --- worksheet lines
  void AddCriteriaLine(TWorksheetLines& lines, const QString& label, const QString& text) const;
  void AddPremiumLine(TWorksheetLines& lines, const QString& label, qint32 amount) const;
  static QString OptionalText(const QString& value) { return TQuoteWorksheet::OptionalText(value); }
  // The value when the class is on the quote; empty otherwise.
  QString ClassValueText(const TTessaronClass* item, const QString& value) const {
    return item && HasClass(*item) ? value : QString();
  }
  static QStringList SplitPartTwoLimits(const QString& text) { return TQuoteWorksheet::SplitPartTwoLimits(text); }
  // The seven column positions for the page width.
  void SetupWorksheetColumns(int pageWidth) { worksheet_.SetupColumns(pageWidth); }
  // Bold, italic, bold italic or regular text on the worksheet canvas.
  static void SetWorksheetFont(IOutputCanvas& canvas, TWorksheetFont font) { TQuoteWorksheet::SetFont(canvas, font); }
  QString FitTextToColumn(const QString& text, const IOutputCanvas& canvas) const {
    return worksheet_.FitTextToColumn(text, canvas);
  }
  // The lines drawn in the worksheet's columns from y on (see TQuoteWorksheet::PrintLines).
  void PrintWorksheetLines(const TWorksheetLines& lines, IOutputCanvas& canvas, IPrinterOutput* printer,
                           int& y) const {
    worksheet_.PrintLines(lines, canvas, printer, y);
  }
  const TQuoteWorksheet& Worksheet() const { return worksheet_; }
  void PrintWorksheetLines(const TWorksheetLines& lines, IOutputCanvas& canvas,
                           const TQuoteWorksheet::TLineAdvance& nextLine, int& y) const {
    worksheet_.PrintLines(lines, canvas, nextLine, y);
  }
  void SetWorksheetAmountWidth(int width) { worksheet_.SetAmountWidth(width); }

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
  // Into the open form, else "name,value" into the target; "DO_NOT_ADD" is skipped.
  void SetAcordField(const QString& name, const QString& value, QStringList* target, bool readOnly) {
    acordFields_.SetField(name, value, target, readOnly);
  }
  // Layout mode 1 chooses the form layout by Acord_Type (false for another type); other
  // modes the data-file layout.
  bool FillAcordClasses(QStringList* target, int layoutMode, bool currentOnly) {
    return acordFields_.FillClasses(target, layoutMode, currentOnly);
  }
  void FillAcordExpenses(QStringList* target, bool formMode, int expenseType, int expenseID, int itemArgument) {
    acordFields_.FillExpenses(target, formMode, expenseType, expenseID, itemArgument);
  }
  void FillAcordExpenseRows(QStringList* target, int expenseID, int itemArgument) {
    FillAcordExpenses(target, false, 5, expenseID, itemArgument);
  }

  // --- the form window on the quote (mode 1 the plan's form, 2 the pool application)
  // Opens the form filled from the quote or from its saved form data, lets the agent edit
  // and print it, and on "&Save" saves the quote and then the form data. True when the
  // form was printed from the window.
  bool ShowTVKAcordViewer(int mode) { return formSession_.ShowViewer(mode); }
  // Whether to show the saved form data (useSaved), fill from the quote (useNew), both,
  // or nothing (cancelled); fileName is the saved file, empty when there is none.
  void ChooseAcordDataSource(int mode, bool& useSaved, QString& fileName, bool& cancelled, bool& useNew) {
    formSession_.ChooseDataSource(mode, useSaved, fileName, cancelled, useNew);
  }
  // The program folder + "formdata\" + "nb\" (mode 1) or "pool\" (mode 2) + quote id + ".dat".
  QString GetFormDataFileName(int mode) const { return formSession_.FormDataFileName(mode); }
  // The plan's premium finance agreement on its form, read-only.
  void PrintFinanceAgreement() { formSession_.PrintFinanceAgreement(); }
  // The export hook of the main window's Export command: nothing for the state quotes.
  virtual void ExportQuote() {}
  // The fields of the Massachusetts application document from DataPath + "MAApp.dat"
  // (kind 3; any other kind gives none).
  TQuoteDataInfoList BuildMAApplicationData(int kind) { return formSession_.BuildMAApplicationData(kind); }
  // The form window's zoom, "Zoom" of section "Acord" in "TVKAcord.ini" (default 120).
  int LoadAcordZoom() const { return formSession_.LoadZoom(); }
  void SaveAcordZoom(int zoom) const { formSession_.SaveZoom(zoom); }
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

  TTessaronRateBook* RateBook() const { return rateBook_.get(); }
  TMiscFactorList* MiscFactors() const { return miscFactors_.get(); }
  TOutputInfo* OutputInfo() const { return outputInfo_.get(); }
  TDownPaySchedule* DownPaySchedule() const { return downPaySchedule_.get(); }
  // The form window open on the quote (not owned); null when none is.
  IAcordForm* AcordForm() const { return formSession_.Form(); }
  void SetAcordForm(IAcordForm* form) { formSession_.SetForm(form); }

  // The bound rating inputs (null when the plan's inputs have none).
  TInputControl* lstMerit() const { return inputs_.Bound().lstMerit; }
  TInputControl* lstPartTwo() const { return inputs_.Bound().lstPartTwo; }
  TInputControl* lstBenefits() const { return inputs_.Bound().lstBenefits; }
  TInputControl* lstMedical() const { return inputs_.Bound().lstMedical; }
  TInputControl* lstPremiumDiscount() const { return inputs_.Bound().lstPremiumDiscount; }
  TInputControl* txtExpMod() const { return inputs_.Bound().txtExpMod; }
  TInputControl* txtARAP() const { return inputs_.Bound().txtARAP; }
  TInputControl* txtScheduleMod() const { return inputs_.Bound().txtScheduleMod; }
  TInputControl* txtConstCredit() const { return inputs_.Bound().txtConstCredit; }
  TInputControl* txtFees() const { return inputs_.Bound().txtFees; }
  TInputControl* txtTerrorism() const { return inputs_.Bound().txtTerrorism; }
  TInputControl* txtTerrorismDom() const { return inputs_.Bound().txtTerrorismDom; }

  qint32 StateID() const { return stateID_; }
  bool HasFinance() const { return hasFinance_; }
  // The loaded rating inputs; null before LoadInputs.
  TControlInterface* Controls() const { return inputs_.Controls(); }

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
  TTessaronQuote(const TQuoteContext& context, qint32 planID, TTessaronRatingData* carryOver, TCustLOBInfo& lobInfo);
  // The construction steps that read the plan (after the rating information exists).
  virtual void Construct();
  // The state quotes bind their own inputs and check what the agent enters.
  TQuoteInputs& Inputs() { return inputs_; }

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
  friend class TQuoteAcordFields;
  friend class TQuoteDataItems;
  friend struct TQuoteTestAccess;  // tests that set amounts directly
  TQuoteWorksheet worksheet_;
  TQuoteAcordFields acordFields_{*this};
  TQuoteDataItems dataItems_{*this};
  TQuoteFormSession formSession_{*this};
  TQuoteInputs inputs_{*this};
  void FreeQuote();
  int factorsRateSet_ = 0;
  bool notRateableShown_ = false;
};
