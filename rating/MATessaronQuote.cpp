#include "rating/MATessaronQuote.h"

#include <cmath>

#include "foundation/Interaction.h"
#include "rating/ControlInterface.h"
#include "rating/InputControl.h"
#include "rating/InputHandlers.h"
#include "rating/ModelInputControl.h"

namespace {

// The text of a list entry or edit read as a number; 0 when it is none.
double NumberOfText(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? value : 0;
}

}  // namespace

void TMATessaronQuote::ClearPremiums() {
  TTessaronQuote::ClearPremiums();
  LossManagement = 0;
}

bool TMATessaronQuote::CalculateStatePremium() {
  TCursorScope cursor(TScreenCursor::crHourGlass);
  qint32 savedAssessment = 0;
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
  PartTwoPremium = ListFactor(lstPartTwo_, ManualPremium);
  UnmodifiedPremium = ManualPremium + PartTwoPremium + PartTwoBalance;
  MeritAdjustment = ListFactor(lstMerit_, UnmodifiedPremium);
  ExpModAmount = InputFactorAmount(txtExpMod_, UnmodifiedPremium, false, 1);
  ModifiedPremium = UnmodifiedPremium + ExpModAmount + MeritAdjustment;
  BalanceToMinimum = GetBalanceToMinimum(ModifiedPremium - PartTwoPremium - PartTwoBalance);

  const bool anotherPass = deviated && pass == 1;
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

  if (BalanceToMinimum > 0) {
    LossConstantAmount = GetHighestLossConstant();
    // Part Two is charged on the minimum premium instead; the unmodified and modified
    // premiums carry that charge so the worksheet adds up to the standard premium.
    PartTwoPremium = 0;
    PartTwoBalance = ListFactor(lstPartTwo_, MinimumPremium);
    UnmodifiedPremium = ManualPremium + PartTwoBalance;
    ModifiedPremium = UnmodifiedPremium + ExpModAmount + MeritAdjustment;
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
  const qint32 lossCut = f ? f->LOSS_C_CUT : 0;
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
  ConstructionCreditAmount = InputFactorAmount(txtConstCredit_, StandardPremium, true, 0);
  StandardPremium += ConstructionCreditAmount;
  MedicalDeductible = ListFactor(lstMedical_, StandardPremium);
  ARAPAmount = InputFactorAmount(txtARAP_, StandardPremium + MedicalDeductible, false, 0);
  if (txtLossMgmt) LossManagement = InputFactorAmount(txtLossMgmt, StandardPremium, true, 0);
  PremiumDiscount = GetPremiumDiscount(StandardPremium);
  Subtotal = StandardPremium + ARAPAmount + LossManagement + ExpenseConstant + MedicalDeductible + PremiumDiscount;
  assess();
  if (anotherPass) return true;
  TerrorismForeign = GetTerrorismCharge(true);
  TotalPremium = Subtotal + Assessment + TerrorismForeign;
  return false;
}

TPremiumTerms TMATessaronQuote::PremiumTerms() const {
  return {{QStringLiteral("ManualPremium"), ManualPremium},
          {QStringLiteral("PartTwoPremium"), PartTwoPremium},
          {QStringLiteral("PartTwoBalance"), PartTwoBalance},
          {QStringLiteral("UnmodifiedPremium"), UnmodifiedPremium},
          {QStringLiteral("MeritAdjustment"), MeritAdjustment},
          {QStringLiteral("ExpModAmount"), ExpModAmount},
          {QStringLiteral("ModifiedPremium"), ModifiedPremium},
          {QStringLiteral("MinimumPremium"), MinimumPremium},
          {QStringLiteral("ExpenseConstant"), ExpenseConstant},
          {QStringLiteral("BalanceToMinimum"), BalanceToMinimum},
          {QStringLiteral("LossConstantAmount"), LossConstantAmount},
          {QStringLiteral("ConstructionCreditAmount"), ConstructionCreditAmount},
          {QStringLiteral("StandardPremium"), StandardPremium},
          {QStringLiteral("MedicalDeductible"), MedicalDeductible},
          {QStringLiteral("ARAPAmount"), ARAPAmount},
          {QStringLiteral("LossManagement"), LossManagement},
          {QStringLiteral("PremiumDiscount"), PremiumDiscount},
          {QStringLiteral("Subtotal"), Subtotal},
          {QStringLiteral("Assessment"), Assessment},
          {QStringLiteral("TerrorismForeign"), TerrorismForeign},
          {QStringLiteral("Fees"), Fees},
          {QStringLiteral("TotalPremium"), TotalPremium}};
}

void TMATessaronQuote::SetupDetailControls() {
  lstPartTwo_ = ControlByName(QStringLiteral("lstPartTwo"));
  lstBenefits_ = ControlByName(QStringLiteral("lstBenefits"));
  lstMedical_ = ControlByName(QStringLiteral("lstMedical"));
  lstMerit_ = ControlByName(QStringLiteral("lstMerit"));
  txtExpMod_ = ControlByName(QStringLiteral("txtExpMod"));
  txtConstCredit_ = ControlByName(QStringLiteral("txtConstCredit"));
  txtLossMgmt = ControlByName(QStringLiteral("txtLossMgmt"));
  txtARAP_ = ControlByName(QStringLiteral("txtARAP"));
  lstPremiumDiscount_ = ControlByName(QStringLiteral("lstPremiumDiscount"));
  txtFees_ = ControlByName(QStringLiteral("txtFees"));
  // A plan whose terrorism rate is typed needs its edit, or the charge has no rate.
  txtTerrorism_ = ControlByName(QStringLiteral("txtTerrorism"));
  txtTerrorismDom_ = nullptr;
  txtScheduleMod_ = nullptr;
  TTessaronQuote::SetupDetailControls();
}

void TMATessaronQuote::HookDetailControlEvents() {
  const auto recalculate = [this] { ControlChanged(); };
  for (TInputControl* list : {lstPartTwo_, lstBenefits_, lstMedical_, lstPremiumDiscount_})
    if (list) list->OnChange = recalculate;
  if (lstMerit_) lstMerit_->OnChange = [this] { MeritChanged(); };
  if (txtExpMod_) txtExpMod_->OnExit = [this] { ExpModExit(); };
  // Credits in percent: at most 100, always taken off.
  for (TInputControl* credit : {txtLossMgmt, txtConstCredit_})
    if (credit)
      credit->OnExit = [this, credit] {
        if (!CheckPercentAtMost100(*credit)) return;
        MakeValueNegative(*credit);
        Recalculate();
      };
  if (txtTerrorism_)
    txtTerrorism_->OnExit = [this] {
      MakeValuePositive(*txtTerrorism_);
      Recalculate();
    };
  if (txtARAP_)
    txtARAP_->OnExit = [this] {
      if (CheckFactorNotNegative(*txtARAP_)) Recalculate();
    };
  // Fees are charged, never credited.
  if (txtFees_)
    txtFees_->OnExit = [this] {
      MakeValuePositive(*txtFees_);
      Recalculate();
    };
  for (TInputControl* edit : {txtExpMod_, txtLossMgmt, txtConstCredit_, txtARAP_}) {
    if (!edit) continue;
    edit->OnClick = [edit] { SelectLeadingText(*edit); };
    edit->OnEnter = [this, edit] {
      RememberEnteredText(*edit);
      SelectLeadingText(*edit);
    };
  }
}

void TMATessaronQuote::MeritChanged() {
  // Merit rating and experience modification exclude each other.
  bool isInteger = false;
  const int merit = ControlText(lstMerit_).trimmed().toInt(&isInteger);
  if (isInteger && merit != 0 && txtExpMod_) SetEditText(*txtExpMod_, QStringLiteral("1.00"));
  Recalculate();
}

void TMATessaronQuote::ExpModExit() {
  if (EditValue(txtExpMod_, 1) != 1 && lstMerit_) lstMerit_->SetText(QStringLiteral("0"));
  CheckExperienceMod();
}

QString TMATessaronQuote::ConstructionCreditItemText(const QString& typed) const {
  double value = 0;
  return InputNumberOfText(typed, value) ? QString::number(qint64(std::nearbyint(value))) : typed;
}

QString TMATessaronQuote::GetDataItemValue(int item) {
  if (item == 40) return QString::number(LossManagement);
  const QString value = TTessaronQuote::GetDataItemValue(item);
  return value.isEmpty() ? QStringLiteral("0") : value;
}

void TMATessaronQuote::AddRatingFactorLines(TWorksheetLines& lines) {
  AddCriteriaLine(lines, QStringLiteral("Employer's Liability Limits:"), ControlText(lstPartTwo_).trimmed());
  AddCriteriaLine(lines, QStringLiteral("Experience Mod:"), ControlText(txtExpMod_).trimmed());
  if (lstBenefits_ && NumberOfText(ControlText(lstBenefits_)) != 0)
    AddCriteriaLine(lines, QStringLiteral("Benefits Ded:"), ControlText(lstBenefits_).trimmed());
  if (NumberOfText(ControlText(lstMedical_)) != 0)
    AddCriteriaLine(lines, QStringLiteral("Medical Ded:"), ControlText(lstMedical_).trimmed());
  if (NumberOfText(ControlText(lstMerit_)) != 0)
    AddCriteriaLine(lines, QStringLiteral("Merit Factor:"), ControlText(lstMerit_).trimmed());
  if (EditValue(txtARAP_, 0) != 0) AddCriteriaLine(lines, QStringLiteral("ARAP:"), ControlText(txtARAP_).trimmed());
  if (ConstructionCreditAmount != 0)
    AddCriteriaLine(lines, QStringLiteral("Construction Credit:"),
                    QString::number(EditValue(txtConstCredit_, 0), 'f', 2));
}

void TMATessaronQuote::AddPremiumLines(TWorksheetLines& lines) {
  AddPremiumLine(lines, QStringLiteral("Total Manual Premium:"), ManualPremium);
  if (lstPartTwo_ && !IsDefaultSelection(lstPartTwo_))
    AddPremiumLine(lines, QStringLiteral("Premium for Inc. Part Two Limits:"), PartTwoPremium);
  if (PartTwoBalance > 0) AddPremiumLine(lines, QStringLiteral("Part Two Balance To Minimum:"), PartTwoBalance);
  AddPremiumLine(lines, QStringLiteral("Unmodified Premium:"), UnmodifiedPremium);
  if (lstMerit_ && MeritAdjustment != 0) AddPremiumLine(lines, QStringLiteral("Merit Rate Adjustment:"), MeritAdjustment);
  if (txtExpMod_ && EditValue(txtExpMod_, 1) != 1)
    AddPremiumLine(lines, QStringLiteral("Experience Modification:"), ExpModAmount);
  AddPremiumLine(lines, QStringLiteral("Total Modified Premium:"), ModifiedPremium);
  if (BalanceToMinimum > 0) AddPremiumLine(lines, QStringLiteral("Amount Required to Balance to Min:"), BalanceToMinimum);
  if (LossConstantAmount > 0) AddPremiumLine(lines, QStringLiteral("Loss Constant:"), LossConstantAmount);
  if (txtConstCredit_ && EditValue(txtConstCredit_, 0) != 0)
    AddPremiumLine(lines, QStringLiteral("Construction Credit:"), ConstructionCreditAmount);
  AddPremiumLine(lines, QStringLiteral("Total Estimated Standard Premium:"), StandardPremium);
  if (lstMedical_ && !IsDefaultSelection(lstMedical_))
    AddPremiumLine(lines, QStringLiteral("Medical Deductible:"), MedicalDeductible);
  if (txtARAP_ && EditValue(txtARAP_, 0) != 0) AddPremiumLine(lines, QStringLiteral("ARAP:"), ARAPAmount);
  if (LossManagement != 0) AddPremiumLine(lines, QStringLiteral("Loss Management:"), LossManagement);
  if (PremiumDiscount != 0) AddPremiumLine(lines, QStringLiteral("Premium Discount:"), PremiumDiscount);
  AddPremiumLine(lines, QStringLiteral("Expense Constant:"), ExpenseConstant);
  AddTerrorismLines(lines);
  if (Assessment != 0) AddPremiumLine(lines, PlanProfile().ASSESS_NAM.trimmed() + QStringLiteral(":"), Assessment);
  if (Fees != 0) AddPremiumLine(lines, QStringLiteral("Fees:"), Fees);
  AddPremiumLine(lines, QStringLiteral("Total Estimated Annual Premium:"), TotalPremium);
}

void TMATessaronQuote::FillAcordPremiumFields(QStringList* target) {
  if (lstMedical_ && !IsDefaultSelection(lstMedical_)) {
    SetAcordField(QStringLiteral("OtherCov1"), QStringLiteral("Medical Ded"), target, false);
    SetAcordField(QStringLiteral("Factor4"), ControlText(lstMedical_), target, false);
    SetAcordField(QStringLiteral("Premium4"), QString::number(MedicalDeductible), target, false);
  }
  int line = 0;
  const auto addCoverage = [&](const QString& text) {
    ++line;
    const QString name = AcordForm() ? QStringLiteral("AddCov") + QString::number(line) : QString::number(line);
    SetAcordField(name, text, target, false);
  };
  if (TerrorismForeign != 0) addCoverage(QStringLiteral("Terrorism Charge $") + QString::number(TerrorismForeign));
  if (LossManagement != 0)
    addCoverage(QStringLiteral("Loss Mgmt - Factor = ") + ControlText(txtLossMgmt) + QStringLiteral("  Adjustment = ") +
                QString::number(LossManagement));
  if (MeritAdjustment != 0)
    addCoverage(QStringLiteral("Merit Factor of ") + ControlText(lstMerit_).trimmed() + QStringLiteral("   $") +
                QString::number(MeritAdjustment));
  if (Fees != 0) addCoverage(QStringLiteral("Fees: $") + QString::number(Fees));
}
