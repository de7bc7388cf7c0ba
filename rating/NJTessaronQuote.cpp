/*
 * Rates a New Jersey quote and carries its amounts to the worksheet and the application forms.
 * SetupDetailControls binds the inputs the plan has, and HookDetailControlEvents attaches handlers
 * to those it finds, so binding has to come first. CalculateStatePremium works from the manual
 * premium down to the total and leaves its steps in members. The printing and form-filling methods
 * read those members and the input texts without rating anything, so they need a finished
 * calculation.
 */
#include "rating/NJTessaronQuote.h"

#include "foundation/Interaction.h"
#include "foundation/MoneyFormat.h"
#include "foundation/Rounding.h"
#include "rating/ControlInterface.h"
#include "rating/InputControl.h"
#include "rating/InputHandlers.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteAcordFields.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteWindow.h"
#include "rating/QuoteWorksheet.h"
#include "rating/TierMarker.h"

namespace {

const QString DomesticWorkerCode = QStringLiteral("0913");

}  // namespace

void TNJTessaronQuote::ClearPremiums() {
  TTessaronQuote::ClearPremiums();
  // The managed care pair is assigned only while its control is in use, so without this reset the
  // credit of a box that has since been unchecked would stay in the total.
  ManagedCareCredit = ManagedCareBasis = UninsuredEmployersFund = PPAPAdjustment = 0;
}

bool TNJTessaronQuote::IsAllDomesticClass() const {
  // One other code decides it: 0913 and 0913 give true, 0913 and 8810 give false. With no active
  // classes the loop does not run, so an empty quote takes the flat domestic charges too.
  for (int i = 0; i < ActiveClasses().Count(); ++i)
    if (ActiveClasses()[i]->Code != DomesticWorkerCode) return false;
  return true;
}

qint32 TNJTessaronQuote::GetExpenseConstant() {
  if (IsAllDomesticClass()) {
    const TTessaronFactors* f = Factors();
    return f ? RoundHalfAway(f->Misc_Fact3) : 0;
  }
  return TTessaronQuote::GetExpenseConstant();
}

// Later steps use earlier subtotals, so the order matters. With a manual premium of 10000, Part
// Two of 100 and an experience amount of -1010, the unmodified premium is 10100 and the modified
// premium 9090; credits of -500 and -200 then give a standard premium of 8390. Both credits are
// figured on the modified premium, not one after the other.
bool TNJTessaronQuote::CalculateStatePremium() {
  TCursorScope cursor(TScreenCursor::crHourGlass);
  ClearPremiums();
  ManualPremium = GetManualPremium();
  if (!IsAllDomesticClass()) {
    PartTwoPremium = TQuoteInputs::ListFactor(Inputs().Bound().lstPartTwo, ManualPremium);
  } else {
    // Domestic workers pay a flat charge for a paid Part Two choice.
    const TTessaronFactors* f = Factors();
    // The list is asked for its charge on a fixed 1000, so the test for a paid choice does not
    // depend on the manual premium, which may be 0. Misc_Fact2 is then charged whatever the paid
    // choice; an unpaid choice or no factor record gives 0.
    PartTwoPremium = f && TQuoteInputs::ListFactor(Inputs().Bound().lstPartTwo, 1000) > 0 ? RoundHalfAway(f->Misc_Fact2) : 0;
  }
  UnmodifiedPremium = ManualPremium + PartTwoPremium;
  ExpModAmount = Inputs().FactorAmount(Inputs().Bound().txtExpMod, UnmodifiedPremium, false, 1);
  ModifiedPremium = UnmodifiedPremium + ExpModAmount;
  ConstructionCreditAmount = Inputs().FactorAmount(Inputs().Bound().txtConstCredit, ModifiedPremium, true, 0);
  if (txtManagedCare) {
    // Kept in a member because ManagedCareFactorText needs the same basis later to look up the
    // check box's factor.
    ManagedCareBasis = ModifiedPremium;
    ManagedCareCredit = Inputs().FactorAmount(txtManagedCare, ManagedCareBasis, false, 1);
  }
  if (chkManagedCare && chkManagedCare->Checked()) {
    ManagedCareBasis = ModifiedPremium;
    ManagedCareCredit = Inputs().ApplyItemFactor(chkManagedCare, ManagedCareBasis);
  }
  BalanceToMinimum = GetBalanceToMinimum(ManualPremium);
  StandardPremium = ModifiedPremium + ConstructionCreditAmount + ManagedCareCredit;
  if (BalanceToMinimum > 0) {
    // The minimum premium takes no credits: printed credits must be in the total.
    ConstructionCreditAmount = 0;
    ManagedCareCredit = 0;
    // The expense constant is taken out because the subtotal adds it back. With a minimum of 750,
    // a constant of 250, Part Two of 20 and an experience amount of 30, the standard premium is
    // 550 and the subtotal 800 before PPAP: the minimum plus the two extra amounts.
    // BalanceToMinimum only selects this branch; adding it as well would count the shortfall
    // twice.
    StandardPremium = MinimumPremium - ExpenseConstant + PartTwoPremium + ExpModAmount;
    PPAPAdjustment = Inputs().FactorAmount(txtPPAPFactor, StandardPremium, false, 1);
    Subtotal = StandardPremium + ExpenseConstant + PPAPAdjustment;
  } else {
    PPAPAdjustment = Inputs().FactorAmount(txtPPAPFactor, StandardPremium, false, 1);
    PremiumDiscount = GetPremiumDiscount(StandardPremium);
    Subtotal = StandardPremium + PremiumDiscount + ExpenseConstant + PPAPAdjustment;
  }
  TerrorismForeign = GetTerrorismCharge(true);
  TerrorismDomestic = GetTerrorismCharge(false);
  // Takes the standard premium as the branch above left it, so a minimum-premium quote is charged
  // on the replaced figure.
  UninsuredEmployersFund = GetMiscFactorCharge(1, StandardPremium);
  // This sum equals the modified premium, so the construction and managed care credits do not
  // lower the assessment: 10000, 100 and -1010 give a basis of 9090.
  Assessment = GetAssessment(ManualPremium + PartTwoPremium + ExpModAmount);
  TotalPremium = Subtotal + Assessment + UninsuredEmployersFund + TerrorismForeign + TerrorismDomestic;
  return true;
}

TPremiumTerms TNJTessaronQuote::PremiumTerms() const {
  // The rows hold the amounts of the last calculation, in the order they were worked out; nothing
  // is computed here.
  return {{QStringLiteral("ManualPremium"), ManualPremium, TTermRole::Addend},
          {QStringLiteral("PartTwoPremium"), PartTwoPremium, TTermRole::Addend},
          {QStringLiteral("UnmodifiedPremium"), UnmodifiedPremium, TTermRole::Sum},
          {QStringLiteral("ExpModAmount"), ExpModAmount, TTermRole::Addend},
          {QStringLiteral("ModifiedPremium"), ModifiedPremium, TTermRole::Sum},
          {QStringLiteral("ConstructionCreditAmount"), ConstructionCreditAmount, TTermRole::Addend},
          {QStringLiteral("ManagedCareCredit"), ManagedCareCredit, TTermRole::Addend},
          {QStringLiteral("MinimumPremium"), MinimumPremium, TTermRole::Basis},
          {QStringLiteral("ExpenseConstant"), ExpenseConstant, TTermRole::Addend},
          {QStringLiteral("BalanceToMinimum"), BalanceToMinimum, TTermRole::Addend},
          {QStringLiteral("StandardPremium"), StandardPremium, TTermRole::Sum},
          {QStringLiteral("PPAPAdjustment"), PPAPAdjustment, TTermRole::Addend},
          {QStringLiteral("PremiumDiscount"), PremiumDiscount, TTermRole::Addend},
          {QStringLiteral("Subtotal"), Subtotal, TTermRole::Sum},
          {QStringLiteral("TerrorismForeign"), TerrorismForeign, TTermRole::Addend},
          {QStringLiteral("TerrorismDomestic"), TerrorismDomestic, TTermRole::Addend},
          {QStringLiteral("UninsuredEmployersFund"), UninsuredEmployersFund, TTermRole::Addend},
          {QStringLiteral("Assessment"), Assessment, TTermRole::Addend},
          {QStringLiteral("Fees"), Fees, TTermRole::Addend},
          {QStringLiteral("TotalPremium"), TotalPremium, TTermRole::Sum}};
}

void TNJTessaronQuote::RemoveDetailControl(const QString& name) {
  // A control can be held by the quote window and by the loaded control set, and either may be
  // absent. The members pointing to it are not cleared here, so the caller has to do that.
  if (Context().Window) Context().Window->RemoveControl(name);
  if (Inputs().Controls()) Inputs().Controls()->RemoveControl(name);
}

void TNJTessaronQuote::SetupManagedCareTiers() {
  // Needs chkManagedCare bound beforehand. When the setup reports the tiers missing, the quote
  // goes on with a warning tied to the check box.
  if (!chkManagedCare || !Inputs().Controls()) return;
  const TTierSource source{*RateBook(), PlanID(), StateID(), ResolvePlanKey(PlanKeys(), TPlanKey::Tiers, PlanID(), StateID()),
                           GetRateSet(), EffectiveDate()};
  if (SetupTierMarker(*Inputs().Controls(), chkManagedCare, source) == TTierSetup::Missing)
    Warnings().Add(TiersMissingWarning, Inputs().Controls()->GetSpecIndex(chkManagedCare), 0,
                 QStringLiteral("The rate book holds no managed care credit for this plan"), chkManagedCare, this);
}

void TNJTessaronQuote::SetupDetailControls() {
  TQuoteInputs::TBound& bound = Inputs().Bound();
  bound.lstPartTwo = Inputs().ControlByName(QStringLiteral("lstPartTwo"));
  bound.lstPremiumDiscount = Inputs().ControlByName(QStringLiteral("lstPremiumDiscount"));
  if (PlanID() == CheckBoxManagedCarePlan && Inputs().Bound().lstPremiumDiscount)
    Inputs().Bound().lstPremiumDiscount->RemoveItem(QStringLiteral("Table X"));
  bound.txtExpMod = Inputs().ControlByName(QStringLiteral("txtExpMod"));
  // The plan decides which managed care control stays: plan 6 keeps the check box, other plans the
  // edit and its label. The other pointer is set to null as its control is removed, so the null
  // tests in the calculation, the hooks and the printed factor pick the one that is left.
  if (PlanID() != CheckBoxManagedCarePlan) {
    txtManagedCare = Inputs().ControlByName(QStringLiteral("txtManagedCare"));
    chkManagedCare = nullptr;
    RemoveDetailControl(QStringLiteral("chkManagedCare"));
  } else {
    chkManagedCare = Inputs().ControlByName(QStringLiteral("chkManagedCare"));
    SetupManagedCareTiers();
    txtManagedCare = nullptr;
    RemoveDetailControl(QStringLiteral("txtManagedCare"));
    RemoveDetailControl(QStringLiteral("lblManagedCare"));
  }
  bound.txtConstCredit = Inputs().ControlByName(QStringLiteral("txtConstCredit"));
  txtNJERN = Inputs().ControlByName(QStringLiteral("txtNJERN"));
  // The tax number starts blank, so a stored one has to be put back after this setup or it is
  // lost.
  if (txtNJERN) TQuoteInputs::SetEditText(*txtNJERN, QString());
  txtPPAPFactor = Inputs().ControlByName(QStringLiteral("txtPPAPFactor"));
  bound.txtTerrorism = Inputs().ControlByName(QStringLiteral("txtTerrorism"));
  bound.txtTerrorismDom = Inputs().ControlByName(QStringLiteral("txtTerrorismDom"));
  // Fees typed on a plan that has them belong in the total.
  bound.txtFees = PlanProfile().HasFees ? Inputs().ControlByName(QStringLiteral("txtFees")) : nullptr;
  // Setting these to null drops pointers an earlier binding may have left. The base setup runs
  // after that, so it meets the finished bindings.
  bound.lstMerit = bound.lstBenefits = bound.lstMedical = bound.txtARAP = bound.txtScheduleMod = nullptr;
  TTessaronQuote::SetupDetailControls();
}

void TNJTessaronQuote::HookDetailControlEvents() {
  // The handlers capture this, so the quote has to be alive whenever a control fires one.
  const auto recalculate = [this] { Recalculate(); };
  for (TInputControl* list : {Inputs().Bound().lstPartTwo, Inputs().Bound().lstPremiumDiscount})
    if (list) list->OnChange = recalculate;
  if (txtManagedCare) txtManagedCare->OnExit = [this] { Inputs().CheckValueAtMostOne(*txtManagedCare); };
  if (chkManagedCare) chkManagedCare->OnClick = recalculate;
  if (Inputs().Bound().txtExpMod) Inputs().Bound().txtExpMod->OnExit = [this] { ExpModExit(); };
  if (Inputs().Bound().txtConstCredit)
    Inputs().Bound().txtConstCredit->OnExit = [this] {
      // A refused percentage ends the handler before the sign is changed. An accepted 10 becomes
      // -10, because CalculateStatePremium adds the credit to the modified premium.
      if (!Inputs().CheckPercentAtMost100(*Inputs().Bound().txtConstCredit)) return;
      MakeValueNegative(*Inputs().Bound().txtConstCredit);
      Recalculate();
    };
  if (txtPPAPFactor) txtPPAPFactor->OnExit = [this] { CheckPPAPFactor(); };
  for (TInputControl* rate : {Inputs().Bound().txtTerrorism, Inputs().Bound().txtTerrorismDom})
    if (rate)
      rate->OnExit = [this, rate] {
        MakeValuePositive(*rate);
        Recalculate();
      };
  // Fees are charged, never credited.
  if (Inputs().Bound().txtFees)
    Inputs().Bound().txtFees->OnExit = [this] {
      MakeValuePositive(*Inputs().Bound().txtFees);
      Recalculate();
    };
  // Only OnClick and OnEnter are set here, which leaves the OnExit handlers above in place. The
  // tax number gets no OnExit, as the premium does not use it. The lambdas copy the pointer, so it
  // stays valid after the loop.
  for (TInputControl* edit : {txtManagedCare, Inputs().Bound().txtExpMod, Inputs().Bound().txtConstCredit, txtPPAPFactor, Inputs().Bound().txtTerrorism,
                              Inputs().Bound().txtTerrorismDom, Inputs().Bound().txtFees, txtNJERN}) {
    if (!edit) continue;
    edit->OnClick = [edit] { SelectLeadingText(*edit); };
    edit->OnEnter = [this, edit] {
      Inputs().RememberEnteredText(*edit);
      SelectLeadingText(*edit);
    };
  }
}

void TNJTessaronQuote::ExpModExit() {
  Inputs().CheckExperienceMod();
  // Read after the check, so the comparison below sees only what UpdateConstructionCreditControl
  // changes.
  const QString credit = TQuoteInputs::ControlText(Inputs().Bound().txtConstCredit);
  UpdateConstructionCreditControl();
  // A credit taken away must leave the total too.
  if (TQuoteInputs::ControlText(Inputs().Bound().txtConstCredit) != credit) Recalculate();
}

void TNJTessaronQuote::CheckPPAPFactor() {
  // Both bounds are accepted: 1.00 and 1.99 are rated, while 0.99 and 2.00 are put back to 1.00
  // with the message. The test for null keeps a plan without the edit from reaching the reset.
  const double factor = TQuoteInputs::EditValue(txtPPAPFactor, 1);
  if ((factor < PPAPLowerBound || factor > PPAPUpperBound) && txtPPAPFactor)
    Inputs().Reset(*txtPPAPFactor, PPAPRangeMessage(), 1.0, false);
  else
    Recalculate();
}

QString TNJTessaronQuote::PPAPRangeMessage() {
  // The limits come from the constants CheckPPAPFactor tests, so the text follows a change of
  // range. The reset value of 1.00 is fixed text and has to be kept in step with the call to
  // Reset.
  return QStringLiteral("The PPAP must be between %1 and %2.  It has been reset to 1.00 (no adjustment)")
      .arg(PPAPLowerBound, 0, 'f', 2)
      .arg(PPAPUpperBound, 0, 'f', 2);
}

// Can only withdraw the credit: a false handed in stays false. A modification of 1.00 reads as 1
// and turns it off, 0.85 leaves it as it was.
void TNJTessaronQuote::AdjustConstructionCreditAvailability(bool& allowed) {
  // The construction credit needs an experience modification.
  allowed = allowed && TQuoteInputs::ControlText(Inputs().Bound().txtExpMod).trimmed().toDouble() != 1;
}

QString TNJTessaronQuote::GetDataItemValue(int item) {
  switch (item) {
    case 40:
      return txtManagedCare || chkManagedCare ? QString::number(ManagedCareCredit) : QStringLiteral("0");
    case 41:
      return QString::number(UninsuredEmployersFund);
    default: {
      // An item the base class leaves empty is given as 0, so the result is not an empty text.
      const QString value = TTessaronQuote::GetDataItemValue(item);
      return value.isEmpty() ? QStringLiteral("0") : value;
    }
  }
}

TAcordDataFileRows TNJTessaronQuote::AcordDataFileRows() const {
  TAcordDataFileRows rows;
  rows.Rows = 7;
  rows.CurrentOnlyPrefix = QStringLiteral("CCurrent");
  rows.SkipPlanClasses = true;
  rows.PoolHasCurrentRows = true;
  return rows;
}

// Other inputs pass through unchanged. A stored PPAP factor of 0, or an empty text, which reads as
// 0, becomes 1.000, since 0 lies below PPAPLowerBound; 1.25 comes back as stored. The range itself
// is tested on leaving the edit, not here.
QString TNJTessaronQuote::RestoredInputText(const TControlSpec& spec, const QString& text) {
  if (spec.Name.compare(QStringLiteral("txtPPAPFactor"), Qt::CaseInsensitive) != 0) return text;
  double value = 0;
  // Not a number: refused as any stored value a control cannot take (and said).
  if (!InputNumberOfText(text, value)) throw EConvertError(QStringLiteral("not a number"));
  return value == 0 ? QStringLiteral("1.000") : text;
}

QString TNJTessaronQuote::ManagedCareFactorText() {
  if (txtManagedCare) return TQuoteInputs::ControlText(txtManagedCare);
  // Relies on the basis of the last calculation. The callers ask only when ManagedCareCredit is
  // not 0, which takes a bound managed care control. A factor of 0.95 is printed as 0.9500.
  return QString::number(Inputs().GetItemFactor(chkManagedCare, ManagedCareBasis), 'f', 4);
}

void TNJTessaronQuote::AddRatingFactorLines(TWorksheetLines& lines) {
  TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Part Two Limits:"), TQuoteInputs::ControlText(Inputs().Bound().lstPartTwo).trimmed());
  TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Experience Mod:"), TQuoteInputs::ControlText(Inputs().Bound().txtExpMod).trimmed());
  // Credits are listed by their amount, not by the typed factor, so one set to 0 by the minimum
  // premium is not shown as a rating factor.
  if (ConstructionCreditAmount != 0)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Construction Credit:"),
                    TQuoteInputs::ControlText(Inputs().Bound().txtConstCredit).trimmed());
  if (ManagedCareCredit != 0)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Managed Care Credit:"), ManagedCareFactorText().trimmed());
  if (PPAPAdjustment != 0)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("PPAP Factor:"), TQuoteInputs::ControlText(txtPPAPFactor).trimmed());
  if (Inputs().Bound().txtTerrorism)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Foreign Terrorism:"), TQuoteInputs::ControlText(Inputs().Bound().txtTerrorism).trimmed());
  if (Inputs().Bound().txtTerrorismDom)
    TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Domestic Terrorism:"),
                    TQuoteInputs::ControlText(Inputs().Bound().txtTerrorismDom).trimmed());
  TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("NJ Tax ID #:"), TQuoteInputs::ControlText(txtNJERN).trimmed());
}

// The premium lines in the order printed: label, amount, and when it is printed (always
// when no condition is given).
void TNJTessaronQuote::AddPremiumLines(TWorksheetLines& lines) {
  // Part Two, experience and construction lines depend on the input, so they can print an amount
  // of 0, as the construction credit does when the minimum premium cleared it. The terrorism label
  // depends on both charges: 40 foreign and 0 domestic print one general line of 40, 40 and 60
  // print a foreign and a domestic line, and 0 and 60 print the domestic line alone.
  TQuoteWorksheet::AddPremiumLines(
      lines,
      {{QStringLiteral("Total Manual Premium:"), ManualPremium},
       {QStringLiteral("Premium for Inc. Part Two Limits:"), PartTwoPremium,
        !TQuoteInputs::IsDefaultSelection(Inputs().Bound().lstPartTwo)},
       {QStringLiteral("Unmodified Premium:"), UnmodifiedPremium},
       {QStringLiteral("Experience Modification:"), ExpModAmount, TQuoteInputs::EditValue(Inputs().Bound().txtExpMod, 1) != 1},
       {QStringLiteral("Total Modified Premium:"), ModifiedPremium},
       {QStringLiteral("Construction Credit:"), ConstructionCreditAmount,
        TQuoteInputs::EditValue(Inputs().Bound().txtConstCredit, 0) != 0},
       {QStringLiteral("Managed Care Credit:"), ManagedCareCredit, ManagedCareCredit != 0},
       {QStringLiteral("Amount Required to Balance to Min:"), BalanceToMinimum, BalanceToMinimum > 0},
       {QStringLiteral("Total Estimated Standard Premium:"), StandardPremium},
       // An adjustment of 0 is no adjustment (a factor of 1.00); one of a dollar is printed.
       {QStringLiteral("PPAP Adjustment:"), PPAPAdjustment, PPAPAdjustment != 0},
       {QStringLiteral("Premium Discount:"), PremiumDiscount, PremiumDiscount != 0},
       {QStringLiteral("Expense Constant:"), ExpenseConstant},
       {QStringLiteral("Terrorism Charge:"), TerrorismForeign, TerrorismForeign != 0 && TerrorismDomestic == 0},
       {QStringLiteral("Foreign Terrorism Charge:"), TerrorismForeign,
        TerrorismForeign != 0 && TerrorismDomestic != 0},
       {QStringLiteral("Domestic Terrorism Charge:"), TerrorismDomestic, TerrorismDomestic != 0},
       {QStringLiteral("Uninsured Employers Fund:"), UninsuredEmployersFund},
       {PlanProfile().ASSESS_NAM.trimmed() + QStringLiteral(":"), Assessment, Assessment != 0},
       {QStringLiteral("Fees:"), Fees, Fees != 0},
       {QStringLiteral("Total Estimated Annual Premium:"), TotalPremium}});
}

void TNJTessaronQuote::FillAcordPremiumFields(QStringList* target) {
  // The optional blocks are skipped when their amount is 0, which leaves their fields untouched,
  // while the fund and both terrorism charges below are written even at 0.
  if (ManagedCareCredit != 0) {
    AcordFields().SetAcordField(QStringLiteral("OtherCov1"), QStringLiteral("Managed Care"), target, false);
    AcordFields().SetAcordField(QStringLiteral("Factor4"), ManagedCareFactorText(), target, false);
    AcordFields().SetAcordField(QStringLiteral("Premium4"), QString::number(ManagedCareCredit), target, false);
  }
  if (PPAPAdjustment != 0) {
    AcordFields().SetAcordField(QStringLiteral("OtherCov2"), QStringLiteral("PPAP Adjustment"), target, false);
    AcordFields().SetAcordField(QStringLiteral("Factor9"), TQuoteInputs::ControlText(txtPPAPFactor), target, false);
    AcordFields().SetAcordField(QStringLiteral("Premium9"), QString::number(PPAPAdjustment), target, false);
  }
  AcordFields().SetAcordField(QStringLiteral("AddCov1"), QStringLiteral("Uninsured Empl Fund:  ") + FormatDollars(UninsuredEmployersFund),
                target, false);
  AcordFields().SetAcordField(QStringLiteral("AddCov2"), QStringLiteral("Terrorism Charge:  ") + FormatDollars(TerrorismForeign), target,
                false);
  AcordFields().SetAcordField(QStringLiteral("AddCov3"), QStringLiteral("Dom. Terrorism Charge:  ") + FormatDollars(TerrorismDomestic),
                target, false);
  if (Fees != 0) AcordFields().SetAcordField(QStringLiteral("AddCov4"), QStringLiteral("Fees: $") + QString::number(Fees), target, false);
  AcordFields().SetAcordField(QStringLiteral("G26"), QStringLiteral("NJ Tax ID #: ") + TQuoteInputs::ControlText(txtNJERN), target,
                false);
}

void TNJTessaronQuote::FillAcordStateFields(QStringList* target) {
  AcordFields().SetAcordField(QStringLiteral("NJTaxID"), TQuoteInputs::ControlText(txtNJERN), target, false);
  AcordFields().SetAcordField(QStringLiteral("Premium11"), QString::number(UninsuredEmployersFund), target, false);
  // The Extra slots are fixed: construction is 1, managed care 2 and the premium discount 3. A
  // missing credit leaves its slot unwritten and the later ones do not move up. The discount has
  // no factor field.
  if (ConstructionCreditAmount != 0) {
    AcordFields().SetAcordField(QStringLiteral("ExtraD1"), QStringLiteral("Construction"), target, false);
    AcordFields().SetAcordField(QStringLiteral("ExtraF1"), TQuoteInputs::ControlText(Inputs().Bound().txtConstCredit), target, false);
    AcordFields().SetAcordField(QStringLiteral("ExtraP1"), QString::number(ConstructionCreditAmount), target, false);
  }
  if (ManagedCareCredit != 0) {
    AcordFields().SetAcordField(QStringLiteral("ExtraD2"), QStringLiteral("Managed Care"), target, false);
    AcordFields().SetAcordField(QStringLiteral("ExtraF2"), ManagedCareFactorText(), target, false);
    AcordFields().SetAcordField(QStringLiteral("ExtraP2"), QString::number(ManagedCareCredit), target, false);
  }
  if (PPAPAdjustment != 0) {
    AcordFields().SetAcordField(QStringLiteral("Factor5"), TQuoteInputs::ControlText(txtPPAPFactor), target, false);
    AcordFields().SetAcordField(QStringLiteral("Premium6"), QString::number(PPAPAdjustment), target, false);
  }
  if (PremiumDiscount != 0) {
    AcordFields().SetAcordField(QStringLiteral("ExtraD3"), QStringLiteral("Premium Discount"), target, false);
    AcordFields().SetAcordField(QStringLiteral("ExtraP3"), QString::number(PremiumDiscount), target, false);
  }
}
