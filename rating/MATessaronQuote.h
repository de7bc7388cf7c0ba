#pragma once
// The Massachusetts quote (state 13): merit rating and experience modification (each
// resets the other), the loss constant, construction credit, medical deductible, ARAP,
// loss management, premium discount, assessment and terrorism, rated once, or for a
// deviated plan twice: state rates first (for the assessment), then the carrier's rates.
#include "rating/PremiumTerm.h"
#include "rating/TessaronQuote.h"

class TInputControl;

// The amounts only Massachusetts computes.
struct TMAPremiumAmounts {
  qint32 LossManagement = 0;
};

class TMATessaronQuote : public TTessaronQuote, protected TMAPremiumAmounts {
 public:
  // Made by TTessaronQuote::Create, which alone holds the construction key.
  using TTessaronQuote::TTessaronQuote;
  const TMAPremiumAmounts& StateAmounts() const { return *this; }
  static constexpr qint32 StateIdOfQuote = 13;

  void ClearPremiums() override;
  void AddRatingFactorLines(TWorksheetLines& lines) override;
  void AddPremiumLines(TWorksheetLines& lines) override;
  void FillAcordPremiumFields(QStringList* target) override;
  bool CalculateStatePremium() override;
  void SetupDetailControls() override;
  void HookDetailControlEvents() override;
  QString GetDataItemValue(int item) override;
  // The expense constant's band is judged on the modified premium alone.
  bool ExpenseBandTakesLossConstant() const override { return false; }
  // The typed credit read as a number and rounded to a whole one (a half to the even
  // neighbour, as the framework's rounding does); a text that is no number as typed.
  QString ConstructionCreditItemText(const QString& typed) const override;

  TPremiumTerms PremiumTerms() const override;

  // --- field handlers (hooked to the bound controls)
  void MeritChanged();
  void ExpModExit();

 private:
  friend struct TQuoteTestAccess;  // tests that read the control the quote bound
  // The state's own control, bound by name (none where the plan lacks it).
  TInputControl* txtLossMgmt = nullptr;
  // One rating pass; true when another pass follows.
  bool RatePass(int pass, qint32& savedAssessment);
};
