/*
 * Rates a quote by running RatePass until it returns false: once normally, twice for a deviated
 * plan, where the assessment of the first pass is carried into the second. A pass works from the
 * manual premium to the total in a fixed order, because later factors apply to sums formed
 * earlier. Its results stay in members that PremiumTerms, the worksheet lines and the form fields
 * read afterwards. SetupDetailControls has to bind the inputs before HookDetailControlEvents
 * attaches handlers to them and before a pass reads them.
 */
#include "rating/MATessaronQuote.h"

#include <cmath>

#include "foundation/Interaction.h"
#include "rating/ControlInterface.h"
#include "rating/InputControl.h"
#include "rating/InputHandlers.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteAcordFields.h"
#include "rating/QuoteFormSession.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteWorksheet.h"

namespace {

// The text of a list entry or edit read as a number; 0 when it is none.
double NumberOfText(const QString& text) {
  // Only a plain number with a decimal point counts: "1.05 " gives 1.05, while a text with words
  // or a thousands comma gives 0.
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? value : 0;
}

}  // namespace

// LossManagement is held outside the base class, so it is reset here; otherwise a plan without
// txtLossMgmt would keep the amount of an earlier rating.
void TMATessaronQuote::ClearPremiums() {
  TTessaronQuote::ClearPremiums();
  LossManagement = 0;
}

bool TMATessaronQuote::CalculateStatePremium() {
  TCursorScope cursor(TScreenCursor::crHourGlass);
  // Lives outside the passes so that the second can take over what the first computed.
  qint32 savedAssessment = 0;
  // RatePass asks for another pass only when the plan is deviated and the pass is 1, so at most
  // two run.
  int pass = 1;
  while (RatePass(pass, savedAssessment)) ++pass;
  return true;
}

bool TMATessaronQuote::RatePass(int pass, qint32& savedAssessment) {
  const bool deviated = PlanProfile().Deviated;
  // Each pass judges its own minimum: a state-rate pass at the minimum must not take the
  // Part Two charge away from a carrier-rate pass that is above it.
  ClearPremiums();
  ManualPremium = deviated && pass == 1 ? GetStateRateManualPremium() : GetManualPremium();
  PartTwoPremium = TQuoteInputs::ListFactor(Inputs().Bound().lstPartTwo, ManualPremium);
  UnmodifiedPremium = ManualPremium + PartTwoPremium + PartTwoBalance;
  // Merit and experience modification both start from the unmodified premium and are added side by
  // side: 1000 with a merit amount of -50 and a modification amount of 200 gives 1150.
  MeritAdjustment = TQuoteInputs::ListFactor(Inputs().Bound().lstMerit, UnmodifiedPremium);
  ExpModAmount = Inputs().FactorAmount(Inputs().Bound().txtExpMod, UnmodifiedPremium, false, 1);
  ModifiedPremium = UnmodifiedPremium + ExpModAmount + MeritAdjustment;
  // The Part Two charges are taken out again, so the minimum is compared with the premium without
  // them: 900 modified with 40 of Part Two is judged as 860.
  BalanceToMinimum = GetBalanceToMinimum(ModifiedPremium - PartTwoPremium - PartTwoBalance);

  // Both branches below stop here on the first pass of a deviated plan, before terrorism and
  // total, which the second pass computes on the carrier's rates.
  const bool anotherPass = deviated && pass == 1;
  // Assesses the manual premium plus the two adjustments, without the Part Two charges. Pass 1 of
  // a deviated plan moves the result to savedAssessment and leaves Assessment at 0; pass 2
  // replaces its own result with the saved one. With 120 on state rates and 95 on the carrier's,
  // the quote carries 120.
  const auto assess = [&] {
    Assessment = 0;
    if (!HasNoPositivePremium()) Assessment = GetAssessment(ManualPremium + ExpModAmount + MeritAdjustment);
    if (!deviated) return;
    // The assessment is charged on the state rates of the first pass.
    if (pass == 1) {
      savedAssessment = Assessment;
      Assessment = 0;
    } else {
      Assessment = savedAssessment;
    }
  };

  // A premium below the minimum is finished in this branch: construction credit, medical
  // deductible, ARAP, loss management and premium discount are not worked out for it.
  if (BalanceToMinimum > 0) {
    // Recorded for the worksheet only; in this branch the loss constant is not added to the
    // standard premium.
    LossConstantAmount = GetHighestLossConstant();
    // Part Two is charged on the minimum premium instead; the unmodified and modified
    // premiums carry that charge so the worksheet adds up to the standard premium.
    PartTwoPremium = 0;
    PartTwoBalance = TQuoteInputs::ListFactor(Inputs().Bound().lstPartTwo, MinimumPremium);
    UnmodifiedPremium = ManualPremium + PartTwoBalance;
    ModifiedPremium = UnmodifiedPremium + ExpModAmount + MeritAdjustment;
    // The minimum includes the expense constant, so it is taken out here and added back in the
    // total. A minimum of 500 with an expense constant of 160 and a Part Two balance of 10 gives a
    // standard premium of 350 and, before assessment and terrorism, a total of 510.
    StandardPremium = MinimumPremium - ExpenseConstant + PartTwoBalance;
    Subtotal = StandardPremium;
    assess();
    if (anotherPass) return true;
    TerrorismForeign = GetTerrorismCharge(true);
    TotalPremium = Subtotal + ExpenseConstant + Assessment + TerrorismForeign;
    return false;
  }

  StandardPremium = ModifiedPremium;
  const TTessaronFactors* f = Factors();
  // Without rating factors the cut is 0, so a premium of zero or more gets no loss constant.
  const qint32 lossCut = f ? f->LOSS_C_CUT : 0;
  // The loss constant lifts a small premium no further than the cut. With a cut of 500 and a
  // constant of 100, a premium of 350 becomes 450; one of 450 becomes 500, and only 50 is recorded
  // as the loss constant.
  if (StandardPremium < lossCut) {
    const qint32 lossConstant = GetHighestLossConstant();
    if (StandardPremium + lossConstant <= lossCut) {
      StandardPremium += lossConstant;
      LossConstantAmount = lossConstant;
    } else {
      LossConstantAmount = lossCut - StandardPremium;
      StandardPremium = lossCut;
    }
  }
  // Comes after the loss constant and before the deductible, ARAP, loss management and discount,
  // which therefore all start from the premium with the credit applied.
  ConstructionCreditAmount = Inputs().FactorAmount(Inputs().Bound().txtConstCredit, StandardPremium, true, 0);
  StandardPremium += ConstructionCreditAmount;
  MedicalDeductible = TQuoteInputs::ListFactor(Inputs().Bound().lstMedical, StandardPremium);
  // ARAP is figured on the premium including the medical deductible; loss management and the
  // discount leave the deductible out.
  ARAPAmount = Inputs().FactorAmount(Inputs().Bound().txtARAP, StandardPremium + MedicalDeductible, false, 0);
  if (txtLossMgmt) LossManagement = Inputs().FactorAmount(txtLossMgmt, StandardPremium, true, 0);
  PremiumDiscount = GetPremiumDiscount(StandardPremium);
  // Everything is added, so reductions have to arrive as negative amounts.
  Subtotal = StandardPremium + ARAPAmount + LossManagement + ExpenseConstant + MedicalDeductible + PremiumDiscount;
  assess();
  if (anotherPass) return true;
  TerrorismForeign = GetTerrorismCharge(true);
  // Subtotal already holds the expense constant here, unlike in the minimum branch, so it is not
  // added again.
  TotalPremium = Subtotal + Assessment + TerrorismForeign;
  return false;
}

// A snapshot of the amounts as the last rating left them. An amount added to RatePass shows up
// here only once it is given its own entry and role.
TPremiumTerms TMATessaronQuote::PremiumTerms() const {
  return {{QStringLiteral("ManualPremium"), ManualPremium, TTermRole::Addend},
          {QStringLiteral("PartTwoPremium"), PartTwoPremium, TTermRole::Addend},
          {QStringLiteral("PartTwoBalance"), PartTwoBalance, TTermRole::Addend},
          {QStringLiteral("UnmodifiedPremium"), UnmodifiedPremium, TTermRole::Sum},
          {QStringLiteral("MeritAdjustment"), MeritAdjustment, TTermRole::Addend},
          {QStringLiteral("ExpModAmount"), ExpModAmount, TTermRole::Addend},
          {QStringLiteral("ModifiedPremium"), ModifiedPremium, TTermRole::Sum},
          {QStringLiteral("MinimumPremium"), MinimumPremium, TTermRole::Basis},
          {QStringLiteral("ExpenseConstant"), ExpenseConstant, TTermRole::Addend},
          {QStringLiteral("BalanceToMinimum"), BalanceToMinimum, TTermRole::Addend},
          {QStringLiteral("LossConstantAmount"), LossConstantAmount, TTermRole::Addend},
          {QStringLiteral("ConstructionCreditAmount"), ConstructionCreditAmount, TTermRole::Addend},
          {QStringLiteral("StandardPremium"), StandardPremium, TTermRole::Sum},
          {QStringLiteral("MedicalDeductible"), MedicalDeductible, TTermRole::Addend},
          {QStringLiteral("ARAPAmount"), ARAPAmount, TTermRole::Addend},
          {QStringLiteral("LossManagement"), LossManagement, TTermRole::Addend},
          {QStringLiteral("PremiumDiscount"), PremiumDiscount, TTermRole::Addend},
          {QStringLiteral("Subtotal"), Subtotal, TTermRole::Sum},
          {QStringLiteral("Assessment"), Assessment, TTermRole::Addend},
          {QStringLiteral("TerrorismForeign"), TerrorismForeign, TTermRole::Addend},
          {QStringLiteral("Fees"), Fees, TTermRole::Addend},
          {QStringLiteral("TotalPremium"), TotalPremium, TTermRole::Sum}};
}

// A plan may lack some of these inputs, so a binding can be null; the hooks below test each
// pointer before they use it.
void TMATessaronQuote::SetupDetailControls() {
  TQuoteInputs::TBound& bound = Inputs().Bound();
  bound.lstPartTwo = Inputs().ControlByName(QStringLiteral("lstPartTwo"));
  bound.lstBenefits = Inputs().ControlByName(QStringLiteral("lstBenefits"));
  bound.lstMedical = Inputs().ControlByName(QStringLiteral("lstMedical"));
  bound.lstMerit = Inputs().ControlByName(QStringLiteral("lstMerit"));
  bound.txtExpMod = Inputs().ControlByName(QStringLiteral("txtExpMod"));
  bound.txtConstCredit = Inputs().ControlByName(QStringLiteral("txtConstCredit"));
  txtLossMgmt = Inputs().ControlByName(QStringLiteral("txtLossMgmt"));
  bound.txtARAP = Inputs().ControlByName(QStringLiteral("txtARAP"));
  bound.lstPremiumDiscount = Inputs().ControlByName(QStringLiteral("lstPremiumDiscount"));
  bound.txtFees = Inputs().ControlByName(QStringLiteral("txtFees"));
  // A plan whose terrorism rate is typed needs its edit, or the charge has no rate.
  bound.txtTerrorism = Inputs().ControlByName(QStringLiteral("txtTerrorism"));
  // No control is looked up for these two, so a pointer from an earlier setup cannot linger.
  bound.txtTerrorismDom = nullptr;
  bound.txtScheduleMod = nullptr;
  TTessaronQuote::SetupDetailControls();
}

// Lists react to OnChange but edits to OnExit, so a number is not rated while it is still being
// typed. The handlers capture the quote by pointer and must not fire after it is destroyed.
void TMATessaronQuote::HookDetailControlEvents() {
  const auto recalculate = [this] { ControlChanged(); };
  for (TInputControl* list : {Inputs().Bound().lstPartTwo, Inputs().Bound().lstBenefits, Inputs().Bound().lstMedical, Inputs().Bound().lstPremiumDiscount})
    if (list) list->OnChange = recalculate;
  if (Inputs().Bound().lstMerit) Inputs().Bound().lstMerit->OnChange = [this] { MeritChanged(); };
  if (Inputs().Bound().txtExpMod) Inputs().Bound().txtExpMod->OnExit = [this] { ExpModExit(); };
  // Credits in percent: at most 100, always taken off.
  for (TInputControl* credit : {txtLossMgmt, Inputs().Bound().txtConstCredit})
    if (credit)
      credit->OnExit = [this, credit] {
        // The check comes first: a credit that fails it is neither negated nor rated. An entry of
        // 5 becomes -5, and -5 stays -5.
        if (!Inputs().CheckPercentAtMost100(*credit)) return;
        MakeValueNegative(*credit);
        Recalculate();
      };
  if (Inputs().Bound().txtTerrorism)
    Inputs().Bound().txtTerrorism->OnExit = [this] {
      // The binding is read when the handler runs, not when it is hooked, so it must not become
      // null while the handler is in place.
      MakeValuePositive(*Inputs().Bound().txtTerrorism);
      Recalculate();
    };
  if (Inputs().Bound().txtARAP)
    Inputs().Bound().txtARAP->OnExit = [this] {
      if (Inputs().CheckFactorNotNegative(*Inputs().Bound().txtARAP)) Recalculate();
    };
  // Fees are charged, never credited.
  if (Inputs().Bound().txtFees)
    Inputs().Bound().txtFees->OnExit = [this] {
      MakeValuePositive(*Inputs().Bound().txtFees);
      Recalculate();
    };
  for (TInputControl* edit : {Inputs().Bound().txtExpMod, txtLossMgmt, Inputs().Bound().txtConstCredit, Inputs().Bound().txtARAP}) {
    if (!edit) continue;
    // The pointer is captured by value because the loop variable is gone when the handler runs;
    // the handler belongs to that same control, so the pointer holds as long as it can fire.
    edit->OnClick = [edit] { SelectLeadingText(*edit); };
    edit->OnEnter = [this, edit] {
      // Taken on entry, before the agent can change the text.
      Inputs().RememberEnteredText(*edit);
      SelectLeadingText(*edit);
    };
  }
}

void TMATessaronQuote::MeritChanged() {
  // Merit rating and experience modification exclude each other.
  bool isInteger = false;
  // Only a whole number other than 0 resets the modification; an empty text, or one such as 0.95,
  // fails toInt and leaves it alone.
  const int merit = TQuoteInputs::ControlText(Inputs().Bound().lstMerit).trimmed().toInt(&isInteger);
  if (isInteger && merit != 0 && Inputs().Bound().txtExpMod) TQuoteInputs::SetEditText(*Inputs().Bound().txtExpMod, QStringLiteral("1.00"));
  Recalculate();
}

void TMATessaronQuote::ExpModExit() {
  // Selects the entry "0", or nothing when the list has no such entry. Setters run no handlers, so
  // this does not call MeritChanged and the two resets cannot set each other off.
  if (TQuoteInputs::EditValue(Inputs().Bound().txtExpMod, 1) != 1 && Inputs().Bound().lstMerit) Inputs().Bound().lstMerit->SetText(QStringLiteral("0"));
  // The merit reset comes first, so the check finds the two inputs already consistent.
  Inputs().CheckExperienceMod();
}

QString TMATessaronQuote::ConstructionCreditItemText(const QString& typed) const {
  double value = 0;
  // In the default rounding mode "12.5" gives "12" and "13.5" gives "14"; a blank text reads as 0
  // and gives "0".
  return InputNumberOfText(typed, value) ? QString::number(qint64(std::nearbyint(value))) : typed;
}

QString TMATessaronQuote::GetDataItemValue(int item) {
  // Item 40 is answered here because LossManagement belongs to this quote; for other items an
  // empty answer of the base class becomes "0".
  if (item == 40) return QString::number(LossManagement);
  const QString value = TTessaronQuote::GetDataItemValue(item);
  return value.isEmpty() ? QStringLiteral("0") : value;
}

void TMATessaronQuote::AddRatingFactorLines(TWorksheetLines& lines) {
  TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Employer's Liability Limits:"),
                  TQuoteInputs::ControlText(Inputs().Bound().lstPartTwo).trimmed());
  TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Experience Mod:"), TQuoteInputs::ControlText(Inputs().Bound().txtExpMod).trimmed());
  // From here on a line is printed only when it has something to say; a deductible or merit text
  // that is no number counts as 0 and is left out.
  if (Inputs().Bound().lstBenefits && NumberOfText(TQuoteInputs::ControlText(Inputs().Bound().lstBenefits)) != 0)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Benefits Ded:"), TQuoteInputs::ControlText(Inputs().Bound().lstBenefits).trimmed());
  if (NumberOfText(TQuoteInputs::ControlText(Inputs().Bound().lstMedical)) != 0)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Medical Ded:"), TQuoteInputs::ControlText(Inputs().Bound().lstMedical).trimmed());
  if (NumberOfText(TQuoteInputs::ControlText(Inputs().Bound().lstMerit)) != 0)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Merit Factor:"), TQuoteInputs::ControlText(Inputs().Bound().lstMerit).trimmed());
  if (TQuoteInputs::EditValue(Inputs().Bound().txtARAP, 0) != 0)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("ARAP:"), TQuoteInputs::ControlText(Inputs().Bound().txtARAP).trimmed());
  // Goes by the computed amount, whereas AddPremiumLines goes by the typed credit, so a credit
  // that produced no amount is missing here but still printed there.
  if (ConstructionCreditAmount != 0)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Construction Credit:"),
                    QString::number(TQuoteInputs::EditValue(Inputs().Bound().txtConstCredit, 0), 'f', 2));
}

// The premium lines in the order printed: label, amount, and when it is printed (always
// when no condition is given).
void TMATessaronQuote::AddPremiumLines(TWorksheetLines& lines) {
  // Conditions on an input rather than an amount print a chosen factor even when it came to 0. The
  // terrorism charge has a plain label while there is no domestic part; with one, foreign and
  // domestic are printed as two lines.
  TQuoteWorksheet::AddPremiumLines(
      lines,
      {{QStringLiteral("Total Manual Premium:"), ManualPremium},
       {QStringLiteral("Premium for Inc. Part Two Limits:"), PartTwoPremium,
        !TQuoteInputs::IsDefaultSelection(Inputs().Bound().lstPartTwo)},
       {QStringLiteral("Part Two Balance To Minimum:"), PartTwoBalance, PartTwoBalance > 0},
       {QStringLiteral("Unmodified Premium:"), UnmodifiedPremium},
       {QStringLiteral("Merit Rate Adjustment:"), MeritAdjustment, MeritAdjustment != 0},
       {QStringLiteral("Experience Modification:"), ExpModAmount, TQuoteInputs::EditValue(Inputs().Bound().txtExpMod, 1) != 1},
       {QStringLiteral("Total Modified Premium:"), ModifiedPremium},
       {QStringLiteral("Amount Required to Balance to Min:"), BalanceToMinimum, BalanceToMinimum > 0},
       {QStringLiteral("Loss Constant:"), LossConstantAmount, LossConstantAmount > 0},
       {QStringLiteral("Construction Credit:"), ConstructionCreditAmount,
        TQuoteInputs::EditValue(Inputs().Bound().txtConstCredit, 0) != 0},
       {QStringLiteral("Total Estimated Standard Premium:"), StandardPremium},
       {QStringLiteral("Medical Deductible:"), MedicalDeductible, !TQuoteInputs::IsDefaultSelection(Inputs().Bound().lstMedical)},
       {QStringLiteral("ARAP:"), ARAPAmount, TQuoteInputs::EditValue(Inputs().Bound().txtARAP, 0) != 0},
       {QStringLiteral("Loss Management:"), LossManagement, LossManagement != 0},
       {QStringLiteral("Premium Discount:"), PremiumDiscount, PremiumDiscount != 0},
       {QStringLiteral("Expense Constant:"), ExpenseConstant},
       {QStringLiteral("Terrorism Charge:"), TerrorismForeign, TerrorismForeign != 0 && TerrorismDomestic == 0},
       {QStringLiteral("Foreign Terrorism Charge:"), TerrorismForeign,
        TerrorismForeign != 0 && TerrorismDomestic != 0},
       {QStringLiteral("Domestic Terrorism Charge:"), TerrorismDomestic, TerrorismDomestic != 0},
       {PlanProfile().ASSESS_NAM.trimmed() + QStringLiteral(":"), Assessment, Assessment != 0},
       {QStringLiteral("Fees:"), Fees, Fees != 0},
       {QStringLiteral("Total Estimated Annual Premium:"), TotalPremium}});
}

void TMATessaronQuote::FillAcordPremiumFields(QStringList* target) {
  if (Inputs().Bound().lstMedical && !TQuoteInputs::IsDefaultSelection(Inputs().Bound().lstMedical)) {
    AcordFields().SetAcordField(QStringLiteral("OtherCov1"), QStringLiteral("Medical Ded"), target, false);
    AcordFields().SetAcordField(QStringLiteral("Factor4"), TQuoteInputs::ControlText(Inputs().Bound().lstMedical), target, false);
    AcordFields().SetAcordField(QStringLiteral("Premium4"), QString::number(MedicalDeductible), target, false);
  }
  // Counts only the charges that apply, so a skipped one leaves no gap: with just merit and fees,
  // merit goes to AddCov1 and fees to AddCov2, or to 1 and 2 when AcordForm() is false.
  int line = 0;
  const auto addCoverage = [&](const QString& text) {
    ++line;
    const QString name = FormSession().AcordForm() ? QStringLiteral("AddCov") + QString::number(line) : QString::number(line);
    AcordFields().SetAcordField(name, text, target, false);
  };
  if (TerrorismForeign != 0) addCoverage(QStringLiteral("Terrorism Charge $") + QString::number(TerrorismForeign));
  if (LossManagement != 0)
    addCoverage(QStringLiteral("Loss Mgmt - Factor = ") + TQuoteInputs::ControlText(txtLossMgmt) +
                QStringLiteral("  Adjustment = ") + QString::number(LossManagement));
  if (MeritAdjustment != 0)
    addCoverage(QStringLiteral("Merit Factor of ") + TQuoteInputs::ControlText(Inputs().Bound().lstMerit).trimmed() +
                QStringLiteral("   $") + QString::number(MeritAdjustment));
  if (Fees != 0) addCoverage(QStringLiteral("Fees: $") + QString::number(Fees));
}
