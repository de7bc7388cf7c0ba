/*
 * Works out a class's premiums from its payroll or head count and its two rates, and moves the
 * class between table rows, copies and dialogs. The setters change an input and then call
 * Recalculate, which stores both premiums and the payroll text together. The rates and the
 * deviation are tied: SetDeviation derives the carrier rate, while loading and editing derive the
 * deviation. LoadFromTable does not recalculate, so the premiums follow at the next setter call.
 */
#include "rating/TessaronClass.h"

#include "foundation/CBTable.h"
#include "foundation/Exception.h"
#include "foundation/MoneyFormat.h"
#include "foundation/NumberText.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "rating/ClassDialogs.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteError.h"

namespace {

// A number typed into a class dialog; an empty text is not one.
double FloatOfText(const QString& text) {
  double value = 0;
  // Blank text is refused before parsing, so a cleared rate field raises instead of rating the
  // class at 0.
  if (text.trimmed().isEmpty() || !InputNumberOfText(text, value))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text.trimmed()));
  return value;
}

}  // namespace

TTessaronClass::TTessaronClass(quint8 calcType) : CalcType(calcType) {}

void TTessaronClass::SetPayroll(qint32 amount) {
  const qint32 before = Payroll;
  Payroll = amount;
  try {
    Recalculate();
  } catch (const EQuoteError&) {
    // Recalculate throws before it stores a premium, so putting the old payroll back restores the
    // state before the call.
    Payroll = before;
    throw;
  }
}

void TTessaronClass::SetEmployees(qint32 count) {
  const qint32 before = Employees;
  Employees = count;
  try {
    Recalculate();
  } catch (const EQuoteError&) {
    Employees = before;
    throw;
  }
}

void TTessaronClass::SetDeviation(double factor) {
  Deviation = RoundToDecimals(factor, 3);
  // The rate comes from the rounded factor: a state rate of 3.00 with 0.6667 gives a deviation of
  // 0.667 and a carrier rate of 2.001.
  CarrierRate = StateRate * Deviation;
  Recalculate();
}

double TTessaronClass::DeviationOf(double carrierRate, double stateRate) {
  // A row with no rate at all has nothing to deviate from.
  if (stateRate == 0) return 1.0;
  // A carrier rate of 3.40 over a state rate of 4.00 gives 0.85; the test above also keeps this
  // from dividing by zero.
  return RoundToDecimals(carrierRate / stateRate, 3);
}

QString TTessaronClass::PayrollTextOf(qint32 payroll) {
  return payroll == 0 ? QStringLiteral("If Any") : FormatDollars(payroll);
}

// Works on local copies and stores them once both premiums are rounded, so a throw leaves the
// fields alone. A payroll of 12,500 at a rate of 3.40 gives 12,500 x 3.40 x 0.01 = 425. A
// calculation type other than the two keeps its present premiums.
void TTessaronClass::Recalculate() {
  // The product is formed wide and rounded once.
  qint32 premium = Premium, statePremium = StatePremium;
  try {
    if (CalcType == PayrollRated) {
      premium = RoundHalfAway(double(static_cast<long double>(Payroll) * CarrierRate * 0.01L));
      statePremium = RoundHalfAway(double(static_cast<long double>(Payroll) * StateRate * 0.01L));
    } else if (CalcType == PerCapita) {
      premium = RoundHalfAway(double(static_cast<long double>(Employees) * CarrierRate));
      statePremium = RoundHalfAway(double(static_cast<long double>(Employees) * StateRate));
    }
  } catch (const ERoundingError&) {
    const QString basis = CalcType == PerCapita ? FormatIntWithCommas(Employees) + QStringLiteral(" employees")
                                                : QStringLiteral("a payroll of ") + FormatDollars(Payroll);
    // Raised as EQuoteError because that is the type SetPayroll and SetEmployees catch to undo
    // their change.
    throw EQuoteError(QStringLiteral("Class ") + CodeText() +
                      QStringLiteral(" with ") + basis + QStringLiteral(" gives a premium too large to rate"));
  }
  Premium = premium;
  StatePremium = statePremium;
  // GetPayrollText returns this stored text, so it has to be renewed whenever the payroll changes.
  PayrollText = PayrollTextOf(Payroll);
}

void TTessaronClass::LoadFromTable(TCBTable& table) {
  CalcType = quint8(table.ReadWhole(QStringLiteral("C_CALCTYPE"), false));
  Phrase = table.GetString(QStringLiteral("C_PHRASE")).trimmed();
  Code = table.GetString(QStringLiteral("C_Code")).trimmed();
  SubCode = table.GetString(QStringLiteral("C_SubCode")).trimmed();
  StateRate = table.GetDouble(QStringLiteral("C_STATE"));
  CarrierRate = table.GetDouble(QStringLiteral("C_RATE"));
  // A rate below 0 would rate a credit for every payroll: the table is damaged.
  if (StateRate < 0) table.RefuseValue(QStringLiteral("C_STATE"), QStringLiteral("a negative rate"));
  if (CarrierRate < 0) table.RefuseValue(QStringLiteral("C_RATE"), QStringLiteral("a negative rate"));
  MinimumPremium = table.GetInteger(QStringLiteral("C_Min"));
  LossConstant = table.GetInteger(QStringLiteral("C_Loss_Con"));
  TableH = table.GetInteger(QStringLiteral("C_Table_H"));
  HasConstructionCredit = table.GetString(QStringLiteral("C_CONCRED")).toUpper() == QStringLiteral("Y");
  IsSurvey = table.GetString(QStringLiteral("SURVEY")) == QStringLiteral("Y");
  Special = table.GetInteger(QStringLiteral("Special"));
  // A row with one rate uses it for both, giving a deviation of 1.0. This must come before
  // DeviationOf: a state rate of 4.00 beside a carrier rate of 0 would otherwise give a deviation
  // of 0.
  if (StateRate == 0) StateRate = CarrierRate;
  if (CarrierRate == 0) CarrierRate = StateRate;
  Deviation = DeviationOf(CarrierRate, StateRate);
}

QString TTessaronClass::GetDisplayPhrase() const {
  const QString text = TrimBlanks(Phrase);
  // A copy made by AssignFrom may already hold the "*" in its Phrase, so the mark is ensured, not
  // appended.
  return IsUserSubClass() ? EnsureSuffix(text, QStringLiteral("*")) : text;
}

void TTessaronClass::AssignFrom(const TTessaronClass& source) {
  CalcType = source.CalcType;
  Premium = source.Premium;
  StatePremium = source.StatePremium;
  Payroll = source.Payroll;
  Employees = source.Employees;
  Phrase = source.GetDisplayPhrase();
  Code = source.Code;
  SubCode = source.SubCode;
  PayrollText = source.PayrollText;
  ParentCode = source.ParentCode;
  ParentSubCode = source.ParentSubCode;
  StateRate = source.StateRate;
  CarrierRate = source.CarrierRate;
  Deviation = source.Deviation;
  MinimumPremium = source.MinimumPremium;
  LossConstant = source.LossConstant;
  TableH = source.TableH;
  Special = source.Special;
  HasConstructionCredit = source.HasConstructionCredit;
  IsSurvey = source.IsSurvey;
  // The setters come after the plain copies because each one recalculates and needs the
  // calculation type and rates in place. GetPayroll and SetPayroll are virtual, so a subclass can
  // supply or take the amount its own way.
  SetPayroll(source.GetPayroll());
  SetEmployees(source.Employees);
  SetDeviation(source.Deviation);
}

std::unique_ptr<TTessaronClass> TTessaronClass::CreateSubClassOf(const TTessaronClass& parent) {
  auto item = Create(parent.CalcType);
  item->AssignFrom(parent);
  // Set after AssignFrom, which copies the parent's own ParentCode and ParentSubCode over these
  // fields.
  item->ParentCode = parent.Code;
  item->ParentSubCode = parent.SubCode;
  return item;
}

bool TTessaronClass::Edit(IClassDialogs& dialogs) {
  TClassEntryValues values;
  values.Caption = GetDisplayPhrase();
  values.Payroll = GetPayroll();
  values.EmployeesText = QString::number(Employees);
  values.IfAny = GetPayroll() == 0 && !IsSurvey;
  values.ForbidsIfAny = IsSurvey;
  if (!dialogs.EditClass(values)) return false;
  SetPayroll(RoundHalfAway(values.Payroll));
  SetEmployees(StrToInt(values.EmployeesText.trimmed()));
  return true;
}

bool TTessaronClass::ShowInfo(IClassDialogs& dialogs, bool editable) {
  TClassInfoValues values;
  values.Phrase = GetDisplayPhrase();
  values.Code = Code;
  values.StateRate = FloatToFixed2(StateRate);
  values.CarrierRate = FloatToFixed2(CarrierRate);
  values.LossConstant = QString::number(LossConstant);
  values.TableH = QString::number(TableH);
  values.ConstructionCredit = BoolToYesNo(HasConstructionCredit);
  values.MinimumPremium = QString::number(MinimumPremium);
  // A read-only dialog is still shown, but its OK returns false and nothing is read back.
  if (!dialogs.ShowClassInfo(values, editable) || !editable) return false;
  Phrase = values.Phrase.trimmed();
  Code = values.Code.trimmed();
  StateRate = FloatOfText(values.StateRate);
  CarrierRate = FloatOfText(values.CarrierRate);
  LossConstant = StrToInt(values.LossConstant.trimmed());
  TableH = StrToInt(values.TableH.trimmed());
  MinimumPremium = StrToInt(values.MinimumPremium.trimmed());
  // "Yes", "YES" and "y" all count as yes; text without that letter means no.
  HasConstructionCredit = values.ConstructionCredit.toUpper().contains(QLatin1Char('Y'));
  // New rates must not leave the premiums of the old ones behind.
  Deviation = DeviationOf(CarrierRate, StateRate);
  Recalculate();
  return true;
}
