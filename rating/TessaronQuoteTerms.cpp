// The shared premium terms and the checks that guard a quote's result.
#include <QtMath>
#include <algorithm>

#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MoneyFormat.h"
#include "foundation/Rounding.h"
#include "rating/ControlInterface.h"
#include "rating/InputControl.h"
#include "rating/QuoteError.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteWindow.h"
#include "rating/TessaronQuote.h"
#include "rating/TessaronRateBook.h"

namespace {

// These two codes are passed over as the second class of the type 3 average in
// GetBalanceToMinimum. They may still be the top class there.
bool IsMinimumPairException(const TTessaronClass& item) {
  return item.Code == QStringLiteral("8810") || item.Code == QStringLiteral("8742");
}

// The first class with the highest value among those the filter keeps; null when none.
template <typename Value, typename Keep>
TTessaronClass* HighestClass(const TActiveClassList& list, Value value, Keep keep) {
  TTessaronClass* best = nullptr;
  for (int i = 0; i < list.Count(); ++i) {
    TTessaronClass* item = list[i];
    if (!keep(*item)) continue;
    // Strictly greater, so of equal classes the first stays. Taking the later one could change the
    // minimum, because GetBalanceToMinimum goes on to look at the payroll of the class chosen.
    if (!best || value(*item) > value(*best)) best = item;
  }
  return best;
}

}  // namespace

TPremiumTerms TTessaronQuote::PremiumTerms() const {
  return {{QStringLiteral("TotalPremium"), TotalPremium, TTermRole::Sum}};
}

// The terms are built anew for each question, so the answer follows the current amounts. An
// unknown name gives 0, the same as a term that has no amount.
qint32 TTessaronQuote::PremiumTermAmount(const QString& name) const {
  for (const TPremiumTerm& term : PremiumTerms())
    if (term.Name == name) return term.Amount;
  return 0;
}

// The constants are not added up: 10, 25 and 15 give 25. Without classes the result is 0.
qint32 TTessaronQuote::GetHighestLossConstant() const {
  qint32 highest = 0;
  for (int i = 0; i < ActiveClasses().Count(); ++i) highest = std::max(highest, ActiveClasses()[i]->LossConstant);
  return highest;
}

// Also true when there are no classes. GetBalanceToMinimum uses it to take the highest minimum
// when no class brings in a premium.
bool TTessaronQuote::HasNoPositivePremium() const {
  for (int i = 0; i < ActiveClasses().Count(); ++i)
    if (ActiveClasses()[i]->GetPremium() >= 1) return false;
  return true;
}

bool TTessaronQuote::HasConstructionCreditClass() const {
  for (int i = 0; i < ActiveClasses().Count(); ++i)
    if (ActiveClasses()[i]->HasConstructionCredit) return true;
  return false;
}

// Finds the minimum premium that applies and returns what the premium lacks to reach it. It also
// sets ExpenseConstant and MinimumPremium, so it must run after ModifiedPremium is known, which
// the expense constant may depend on, and before those two fields are used.
qint32 TTessaronQuote::GetBalanceToMinimum(qint32 premium) {
  const auto minimumOf = [](const TTessaronClass& c) { return c.MinimumPremium; };
  const auto all = [](const TTessaronClass&) { return true; };
  qint32 minimum = 0;
  const int count = ActiveClasses().Count();
  const int type = PlanProfile().MinPremTyp;
  // A single class sets the minimum whatever the plan's type is.
  if (count == 1) {
    minimum = ActiveClasses()[0]->MinimumPremium;
  } else if (count > 1 && (type == 1 || type == 3 || HasNoPositivePremium())) {
    const TTessaronClass* top = HighestClass(ActiveClasses(), minimumOf, all);
    minimum = top->MinimumPremium;
    // Type 3 has no minimum once the top class has a payroll of 500 or more. Below that it
    // averages the two highest minimums: 750 and 501 give 625.5, rounded to 626. Dividing by 2.0
    // keeps the half for the rounding. Without a second class the top minimum stands alone.
    if (type == 3) {
      minimum = 0;
      if (top->GetPayroll() < 500) {
        const TTessaronClass* second = HighestClass(ActiveClasses(), minimumOf, [&](const TTessaronClass& c) {
          return &c != top && !IsMinimumPairException(c);
        });
        minimum = second ? RoundHalfAway((top->MinimumPremium + second->MinimumPremium) / 2.0) : top->MinimumPremium;
      }
    }
  } else if (count > 1) {
    // Standard exception classes do not set the minimum while another class is there. If all are
    // exceptions, the one with the highest premium counts, not the one with the highest minimum:
    // minimum 300 with premium 900 wins over minimum 500 with premium 200.
    const TTessaronClass* top = HighestClass(ActiveClasses(), minimumOf,
                                             [](const TTessaronClass& c) { return !IsStandardExceptionClass(c); });
    if (!top)
      top = HighestClass(ActiveClasses(), [](const TTessaronClass& c) { return c.GetPremium(); }, all);
    minimum = top->MinimumPremium;
  }
  ExpenseConstant = GetExpenseConstant();
  MinimumPremium = minimum;
  // A minimum of 750 with a premium of 400, an expense constant of 160 and no loss constant leaves
  // 190 to add. A premium already above the minimum gives 0, not a credit.
  const qint32 balance = minimum - premium - ExpenseConstant - GetHighestLossConstant();
  return balance < 1 ? 0 : balance;
}

// Charges by employee when every class has Special 1 and the plan has such a rate; otherwise the
// constant comes from premium bands. Without factors it is 0.
qint32 TTessaronQuote::GetExpenseConstant() {
  const TTessaronFactors* f = Factors();
  if (!f) return 0;
  if (f->EXP_PER_EM > 0 && !ActiveClasses().IsEmpty()) {
    bool allSpecial = true;
    qint64 employees = 0;
    for (int i = 0; i < ActiveClasses().Count(); ++i) {
      allSpecial = allSpecial && ActiveClasses()[i]->Special == 1;
      employees += ActiveClasses()[i]->Employees;
    }
    if (allSpecial) {
      // The product is taken in 64 bits so that it cannot overflow before the cap is applied. At 5
      // for each of 40 employees the amount is 200; with EPM_MAX 0 and EXP_CNT_HI 160 the charge
      // is 160.
      const qint64 amount = qint64(f->EXP_PER_EM) * employees;
      const qint64 cap = f->EPM_MAX != 0 ? f->EPM_MAX : f->EXP_CNT_HI;
      return qint32(std::min(amount, cap));
    }
  }
  // Equal ends mean one constant for all premiums; the middle value and the cutoffs are then not
  // looked at.
  if (f->EXP_CNT_HI == f->EXP_CNT_LO) return f->EXP_CNT_HI;
  qint64 basis = ModifiedPremium;
  if (ExpenseBandTakesLossConstant()) basis += GetHighestLossConstant();
  // A basis equal to a cutoff belongs to the band above: with EXPLCUTOFF 500, 499 takes the low
  // constant and 500 does not.
  if (basis < f->EXPLCUTOFF) return f->EXP_CNT_LO;
  if (basis < f->EXPMCUTOFF) return f->EXP_CNT_MD;
  return f->EXP_CNT_HI;
}

// The plan's type picks the method. Types 2, 3 and 4 force the table's discount negative, so a
// positive premium gets a credit; type 1 keeps the sign of PRM_DSC_PR. An unknown type gives no
// discount.
qint32 TTessaronQuote::GetPremiumDiscount(qint32 p) {
  const TTessaronFactors* f = Factors();
  switch (PlanProfile().PrmDiscTyp) {
    case 1:
      if (!f || p < f->PRM_DSC_MN) return 0;
      // Discounts just the part above the threshold: premium 8000, threshold 5000 and rate -10
      // give 3000 * 0.01 * -10 = -300.
      return RoundHalfAway((double(p) - f->PRM_DSC_MN) * 0.01 * f->PRM_DSC_PR);
    case 3: {
      const qint32 schedule = TQuoteInputs::ListFactor(inputs_->Bound().lstPremiumDiscount, 1);
      if (schedule < 1) return 0;
      // A schedule of upper bounds: the row of the smallest bound not below the premium,
      // whatever order the table holds the rows in (of equal bounds, the first listed).
      const TPremiumDiscountItem* taken = nullptr;
      for (const TPremiumDiscountItem& row : discountRows_)
        if (row.ID3 == schedule && p <= row.Value1 && (!taken || row.Value1 < taken->Value1)) taken = &row;
      // The percentage applies to the whole premium. With bounds 5000 at 3 and 10000 at 5, a
      // premium of 7000 takes the second row and gives -350. A premium above the highest bound
      // finds no row and gets nothing.
      return taken ? RoundHalfAway(-qAbs(taken->Discount) * 0.01 * p) : 0;
    }
    case 2:
    case 4: {
      if (PlanProfile().PrmDiscTyp == 4) {
        const qint32 schedule = TQuoteInputs::ListFactor(inputs_->Bound().lstPremiumDiscount, 1);
        // The bands stay loaded between calculations; the first row's ID3 shows which schedule
        // they belong to, and they are read again when the agent picks another.
        if (discountRows_.empty() || discountRows_.front().ID3 != schedule) {
          discountRows_.clear();
          rateBook_->LoadDiscountBands(GetPlanKeyID(TPlanKey::PremiumDiscount),
                                      GetPlanKeyState(TPlanKey::PremiumDiscount), discountRows_, schedule);
        }
      }
      // Value1 is the width of a layer here, not an upper bound, and Discount is a fraction. With
      // 5000 at 0 and then 10000 at 0.1, a premium of 8000 gives 0 and 3000 * -0.1 = -300. Layers
      // are rounded one by one, and what is left after the last row gets no discount.
      double rest = p;
      qint32 total = 0;
      for (TPremiumDiscountItem& row : discountRows_) {
        // Written back into the kept row; taking the absolute value first makes a second
        // calculation give the same sign.
        row.Discount = -qAbs(row.Discount);
        total += RoundHalfAway(std::min(rest, row.Value1) * row.Discount);
        rest = RoundHalfAway(rest - row.Value1);
        if (rest < 1) break;
      }
      return total;
    }
    default:
      return 0;
  }
}

// ASSESSMENT is a fraction of the amount when ASS_PERCNT is set, so 0.05 of 2000 is 100. Otherwise
// it is a fixed charge and the amount plays no part.
qint32 TTessaronQuote::GetAssessment(double amount) {
  const TTessaronFactors* f = Factors();
  if (!f) return 0;
  return f->ASS_PERCNT ? RoundHalfAway(amount * f->ASSESSMENT) : RoundHalfAway(f->ASSESSMENT);
}

qint32 TTessaronQuote::GetMiscFactorCharge(int kind, double amount) {
  const TTessaronFactors* f = Factors();
  if (!f) return 0;
  switch (kind) {
    case 1:
      return RoundHalfAway(amount * f->Misc_Fact1);
    case 2:
      return RoundHalfAway(amount * f->Misc_Fact2);
    case 3:
      return RoundHalfAway(amount * f->Misc_Fact3);
    default:
      return 0;
  }
}

qint32 TTessaronQuote::GetTerrorismCharge(bool foreign) {
  const TTessaronFactors* f = Factors();
  if (!f) return 0;
  double rate = foreign ? f->Terror : f->Terror_Dom;
  if (rate == 0) return 0;
  // A negative table rate is the sign that the agent types the rate, as SetupDetailControls also
  // reads it.
  if (rate < 0) {
    // The agent types the rate; without the edit there is no rate to charge.
    const TInputControl* edit = foreign ? inputs_->Bound().txtTerrorism : inputs_->Bound().txtTerrorismDom;
    // The field holds a hundredth of the table's scale: SetupDetailControls shows -3 as 0.03, and
    // times 100 it is 3 again.
    rate = edit ? TQuoteInputs::EditValue(edit, 0) * 100 : 0;
  }
  // Classes with CalcType 2 are left out of the payroll.
  qint64 payroll = 0;
  for (int i = 0; i < ActiveClasses().Count(); ++i)
    if (ActiveClasses()[i]->CalcType != 2) payroll += ActiveClasses()[i]->GetPayroll();
  // Rounds twice, first to whole hundreds: a payroll of 250050 gives 2500.5, so 2501, and at rate
  // 3 the charge is 75.03, rounded to 75.
  const qint32 charge = RoundHalfAway(RoundHalfAway(double(payroll) / 100) * 0.01 * rate);
  return std::max(charge, 0);
}

// True means the quote was refused. The expense constant and assessment do not count toward the
// limit: a total of 10300 with 160 and 100 of these is 10040, which a limit of 10000 refuses.
bool TTessaronQuote::CheckTotalMaximum() {
  if (PlanProfile().MAX_TOTAL > 0 && TotalPremium - ExpenseConstant - Assessment > PlanProfile().MAX_TOTAL) {
    ShowInformation(QStringLiteral("Premium cannot be greater than ") + FormatDollars(PlanProfile().MAX_TOTAL) +
                    QStringLiteral(".  Quote is invalid"));
    TotalPremium = 0;
    return true;
  }
  return false;
}

bool TTessaronQuote::CheckTotalBelowZero() {
  if (TotalPremium >= 0) return false;
  // Shown before the total is reset, as the message needs the amount. The replacement moves the
  // minus sign, "$-120" to "-$120".
  ShowInformation(QStringLiteral("The credits and adjustments take the premium below $0 (") +
                  FormatDollars(TotalPremium).replace(QStringLiteral("$-"), QStringLiteral("-$")) +
                  QStringLiteral(").  Quote is invalid"));
  TotalPremium = 0;
  return true;
}

bool TTessaronQuote::CheckConstructionMaximum(qint32 total) {
  const TTessaronFactors* f = Factors();
  // A plan without a construction maximum (0) sets none.
  if (f && f->CNST_ALLOW && PlanProfile().MAX_CONST > 0 && HasConstructionCreditClass() &&
      total > PlanProfile().MAX_CONST) {
    ClearPremiums();
    TotalPremium = 0;
    ShowInformation(QStringLiteral("Policies Subject to a Construction Classification cannot be greater than $") +
                    QString::number(PlanProfile().MAX_CONST));
    return true;
  }
  return false;
}

// Follows the classes of the quote. The text is set to 0 when the credit is not allowed, so that
// an entry made for an earlier class does not stay behind in the disabled field.
void TTessaronQuote::UpdateConstructionCreditControl() {
  TInputControl* credit = inputs_->Bound().txtConstCredit;
  if (!credit) return;
  bool allowed = HasConstructionCreditClass();
  AdjustConstructionCreditAvailability(allowed);
  TQuoteInputs::SetControlEnabled(*credit, allowed);
  if (!allowed) TQuoteInputs::SetEditText(*credit, QStringLiteral("0"));
}

// Fits the detail controls to the plan. It works on the controls already bound, so the inputs have
// to be loaded before it runs.
void TTessaronQuote::SetupDetailControls() {
  const auto drop = [this](const QString& control, const QString& label, TInputControl*& ref) {
    for (const QString& name : {control, label}) {
      if (context_.Window) context_.Window->RemoveControl(name);
      if (TControlInterface* controls = inputs_->Controls()) controls->RemoveControl(name);
    }
    // Cleared because the control is gone; code that reads the bound controls, such as
    // GetTerrorismCharge, tests for null.
    ref = nullptr;
  };
  TQuoteInputs::TBound& bound = inputs_->Bound();
  if (!PlanProfile().HasFees) drop(QStringLiteral("txtFees"), QStringLiteral("lblFees"), bound.txtFees);
  // Without factors the terrorism rates are unknown; the discount list still follows the plan.
  if (LoadRatingFactors()) {
    const TTessaronFactors* f = Factors();
    if (f->Terror >= 0)
      drop(QStringLiteral("txtTerrorism"), QStringLiteral("lblTerrorism"), bound.txtTerrorism);
    else if (bound.txtTerrorism)
      TQuoteInputs::SetEditValue(*bound.txtTerrorism, qAbs(0.01 * f->Terror));
    if (f->Terror_Dom >= 0)
      drop(QStringLiteral("txtTerrorismDom"), QStringLiteral("lblTerrorismDom"), bound.txtTerrorismDom);
    else if (bound.txtTerrorismDom)
      TQuoteInputs::SetEditValue(*bound.txtTerrorismDom, qAbs(0.01 * f->Terror_Dom));
  }
  // Types 3 and 4 are the ones whose discount reads this list.
  if (PlanProfile().PrmDiscTyp != 3 && PlanProfile().PrmDiscTyp != 4)
    drop(QStringLiteral("lstPremiumDiscount"), QStringLiteral("lblPremiumDiscount"),
         bound.lstPremiumDiscount);
}
