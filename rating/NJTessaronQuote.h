#pragma once
// The New Jersey quote (state 15): managed care (a factor edit, or on plan 6 a check box
// whose credit comes from the rate book or a tier table), construction credit, PPAP,
// premium discount, the Uninsured Employers Fund, foreign and domestic terrorism. A quote
// of domestic workers only ("0913") pays flat Part Two and expense charges.
#include "rating/PremiumTerm.h"
#include "rating/TessaronQuote.h"

class TInputControl;

// The amounts only New Jersey computes.
struct TNJPremiumAmounts {
  qint32 ManagedCareCredit = 0;
  qint32 ManagedCareBasis = 0;
  qint32 UninsuredEmployersFund = 0;
  qint32 PPAPAdjustment = 0;
};

class TNJTessaronQuote : public TTessaronQuote, protected TNJPremiumAmounts {
 public:
  // Made by TTessaronQuote::Create, which alone holds the construction key.
  using TTessaronQuote::TTessaronQuote;
  const TNJPremiumAmounts& StateAmounts() const { return *this; }
  static constexpr qint32 StateIdOfQuote = 15;
  // The plan rated with the managed-care check box.
  static constexpr qint32 CheckBoxManagedCarePlan = 6;
  // PPAP factors accepted on leaving the edit. Stored quotes hold factors up to 1.99.
  static constexpr double PPAPLowerBound = 1.00;
  static constexpr double PPAPUpperBound = 1.99;
  // The message of a factor outside them, naming them.
  static QString PPAPRangeMessage();

  void ClearPremiums() override;
  qint32 GetExpenseConstant() override;
  void AddRatingFactorLines(TWorksheetLines& lines) override;
  void AddPremiumLines(TWorksheetLines& lines) override;
  void FillAcordPremiumFields(QStringList* target) override;
  void FillAcordStateFields(QStringList* target) override;
  void AdjustConstructionCreditAvailability(bool& allowed) override;
  bool CalculateStatePremium() override;
  void SetupDetailControls() override;
  void HookDetailControlEvents() override;
  QString GetDataItemValue(int item) override;
  // Seven class rows; the current-only rows are named "CCurrent..." and go on the pool
  // application too; the plan's own classes are left out.
  TAcordDataFileRows AcordDataFileRows() const override;
  // A stored PPAP factor that is 0 or no number comes back as 1.000 (no adjustment).
  QString RestoredInputText(const TControlSpec& spec, const QString& text) override;

  // Every active class is a domestic worker class "0913" (true with none).
  bool IsAllDomesticClass() const;
  TPremiumTerms PremiumTerms() const override;
  // The managed-care factor as printed: the edit's text, or the check box's factor with
  // 4 decimals.
  QString ManagedCareFactorText();

  // --- field handlers (hooked to the bound controls)
  void ExpModExit();
  void CheckPPAPFactor();

 private:
  friend struct TQuoteTestAccess;  // tests that read which controls a plan binds
  // The state's own controls, bound by name (none where the plan lacks them).
  TInputControl* txtManagedCare = nullptr;
  TInputControl* chkManagedCare = nullptr;
  TInputControl* txtNJERN = nullptr;
  TInputControl* txtPPAPFactor = nullptr;
  void RemoveDetailControl(const QString& name);
  void SetupManagedCareTiers();
};
