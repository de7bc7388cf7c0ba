// The quote's lines of the rating worksheet; their look is the worksheet's.
#include "rating/TessaronQuote.h"

void TTessaronQuote::AddCriteriaLine(TWorksheetLines& lines, const QString& label, const QString& text) const {
  TQuoteWorksheet::AddCriteriaLine(lines, label, text);
}

void TTessaronQuote::AddPremiumLine(TWorksheetLines& lines, const QString& label, qint32 amount) const {
  TQuoteWorksheet::AddPremiumLine(lines, label, amount);
}

void TTessaronQuote::AddRatingFactorLines(TWorksheetLines&) {}

void TTessaronQuote::AddTerrorismLines(TWorksheetLines& lines) const {
  TQuoteWorksheet::AddTerrorismLines(lines, TerrorismForeign, TerrorismDomestic);
}

void TTessaronQuote::AddPremiumLines(TWorksheetLines& lines) {
  const auto notDefault = [](const TInputControl* list) { return !TQuoteInputs::IsDefaultSelection(list); };
  AddPremiumLine(lines, QStringLiteral("Total Manual Premium:"), ManualPremium);
  if (notDefault(lstPartTwo()))
    AddPremiumLine(lines, QStringLiteral("Premium for Inc. Part Two Limits:"), PartTwoPremium);
  if (PartTwoBalance > 0) AddPremiumLine(lines, QStringLiteral("Part Two Balance To Minimum:"), PartTwoBalance);
  AddPremiumLine(lines, QStringLiteral("Unmodified Premium:"), UnmodifiedPremium);
  if (notDefault(lstBenefits())) AddPremiumLine(lines, QStringLiteral("Benefits Deductible:"), BenefitsDeductible);
  if (notDefault(lstMedical())) AddPremiumLine(lines, QStringLiteral("Medical Deductible:"), MedicalDeductible);
  if (lstMerit() && MeritAdjustment != 0)
    AddPremiumLine(lines, QStringLiteral("Merit Rate Adjustment:"), MeritAdjustment);
  if (TQuoteInputs::EditValue(txtExpMod(), 1) != 1)
    AddPremiumLine(lines, QStringLiteral("Experience Modification:"), ExpModAmount);
  if (txtScheduleMod() && TQuoteInputs::EditValue(txtScheduleMod(), 0) != 0)
    AddPremiumLine(lines, QStringLiteral("Schedule Modification:"), ScheduleMod);
  AddPremiumLine(lines, QStringLiteral("Total Modified Premium:"), ModifiedPremium);
  if (BalanceToMinimum > 0) AddPremiumLine(lines, QStringLiteral("Amount Required to Balance to Min:"), BalanceToMinimum);
  AddPremiumLine(lines, QStringLiteral("Total Estimated Standard Premium:"), StandardPremium);
  if (TQuoteInputs::EditValue(txtARAP(), 0) != 0) AddPremiumLine(lines, QStringLiteral("ARAP:"), ARAPAmount);
  if (PremiumDiscount != 0) AddPremiumLine(lines, QStringLiteral("Premium Discount:"), PremiumDiscount);
  AddPremiumLine(lines, QStringLiteral("Expense Constant:"), ExpenseConstant);
  if (Assessment != 0) AddPremiumLine(lines, PlanProfile().ASSESS_NAM.trimmed() + QStringLiteral(":"), Assessment);
  AddPremiumLine(lines, QStringLiteral("Total Estimated Annual Premium:"), TotalPremium);
}

void TTessaronQuote::PrintWorksheet(IOutputCanvas& canvas, int pageWidth, bool notPrinter,
                                    const TWorksheetOutput& output) {
  TRatingWorksheet(*this, Today()).Print(canvas, pageWidth, notPrinter, output);
}

double TTessaronQuote::FindFactorValue(quint8 kind, qint32 id) const {
  if (miscFactors_)
    for (const TTessaronMiscFactor& factor : *miscFactors_)
      if (factor.Type == kind && factor.Index == id) return factor.Value;
  return 1.0;
}
