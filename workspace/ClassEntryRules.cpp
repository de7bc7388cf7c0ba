/*
 * Turns the texts of the class dialogs into numbers and decides whether a Close may go through.
 * Each check returns either nothing or the first refusal, with the message and the field to focus,
 * so the order of the tests is the order in which the agent is told of problems. The class
 * information check also changes the values it is given, by filling in the deviated rate.
 */
#include "workspace/ClassEntryRules.h"

#include <cmath>

#include "foundation/FloatPicture.h"
#include "foundation/MoneyFormat.h"
#include "foundation/NumEditText.h"
#include "foundation/NumberText.h"
#include "foundation/Rounding.h"
#include "rating/ModelInputControl.h"

QString MinimumPayrollNotice(qint32 minimumPayroll) {
  if (minimumPayroll <= 0) return QString();
  return QStringLiteral("Minimum Payroll of ") + FormatDollars(minimumPayroll) + QStringLiteral("  is required");
}

QString PayrollTooLargeMessage() {
  return QStringLiteral("A payroll can be at most ") + FormatDollars(kLargestPayroll) +
         QStringLiteral(".  Please enter a smaller payroll.");
}

std::optional<qint32> PayrollOfText(const QString& text) {
  double value = 0;
  // The comparison is negated so that a NaN is refused too. Limiting the size to below 2^32 first
  // keeps the rounding to 64 bits within range.
  if (!TryTextToFloat(NormalizeNumberText(text), value) || !(std::fabs(value) < 4294967296.0)) return std::nullopt;
  const qint64 whole = RoundHalfAway64(value);
  // The limit is tested on the rounded 64-bit value, before the narrowing below. A text of 1234.5
  // becomes 1235, and it is the 1235 that is compared.
  if (whole > kLargestPayroll || whole < -qint64(kLargestPayroll)) return std::nullopt;
  return qint32(whole);
}

namespace {
TEntryRefusal payrollTooLarge(const QString& field) { return {PayrollTooLargeMessage(), field}; }
}  // namespace

std::optional<TEntryRefusal> EditClassRefusal(const QString& payrollText, const QString& employeesText, bool ifAny,
                                              bool forbidsIfAny, qint32 minimumPayroll) {
  const std::optional<qint32> typed = PayrollOfText(payrollText);
  if (!typed) return payrollTooLarge(QStringLiteral("txtPayroll"));
  // Reached just with a payroll that could be read, so the shared entry rules work on a number.
  // Their answer says which of the two fields is at fault.
  const auto refusal = ClassEntryRefusal(*typed, EmployeeCount(employeesText), ifAny, forbidsIfAny, minimumPayroll);
  if (!refusal) return std::nullopt;
  return TEntryRefusal{refusal->Message, refusal->OfPayroll ? QStringLiteral("txtPayroll") : QStringLiteral("txtEmployees")};
}

// Rounds once, after adding: four payrolls of 0.5 give 2, where rounding each first would give 4.
qint64 ContractorTotal(const QList<double>& payrolls) {
  double total = 0;
  for (double payroll : payrolls) total += payroll;
  return RoundHalfAway64(total);
}

std::optional<TEntryRefusal> ContractorRefusal(const QStringList& payrollTexts, qint64 total,
                                               const QString& employeesText) {
  // Each text is tested before the total, so the focus goes to the edit at fault; index 0 is
  // "txtPayroll1".
  for (int i = 0; i < payrollTexts.size(); ++i)
    if (!PayrollOfText(payrollTexts[i])) return payrollTooLarge(QStringLiteral("txtPayroll%1").arg(i + 1));
  if (const auto refusal = PayrollTotalRefusal(total)) return TEntryRefusal{*refusal, QStringLiteral("txtPayroll1")};
  // Empty payroll texts count as 0 and pass the loop above, so a form left blank is caught here.
  if (total == 0)
    return TEntryRefusal{QStringLiteral("You must provide a payroll for at least one of the above items"),
                         QStringLiteral("txtPayroll1")};
  const std::optional<int> employees = EmployeeCount(employeesText);
  // An employee text that cannot be read and a count of 0 get the same message.
  if (!employees || *employees == 0)
    return TEntryRefusal{QStringLiteral("Please provide the number of employees"), QStringLiteral("txtEmployees")};
  return std::nullopt;
}

namespace {
// A text that is no number gives false, so it is not reported as missing; the later number checks
// name it instead.
bool isZeroOrEmpty(const QString& text) {
  double value = 0;
  return text.trimmed().isEmpty() || (InputNumberOfText(text, value) && value == 0);
}
bool readsAsWhole(const QString& text) {
  int value = 0;
  return TryStrToInt(text.trimmed(), value);
}
bool readsAsNumber(const QString& text) {
  double value = 0;
  return !text.trimmed().isEmpty() && InputNumberOfText(text, value);
}
TEntryRefusal invalidNumber(const QString& label, const QString& field) {
  return {QStringLiteral("Please provide a valid number for ") + label, field};
}
}  // namespace

std::optional<TEntryRefusal> ClassInfoRefusal(TClassInfoValues& values, bool editable) {
  if (editable) {
    if (values.Phrase.trimmed().isEmpty())
      return TEntryRefusal{QStringLiteral("Please provide a name for this class"), QStringLiteral("txtTitle")};
    int code = 0;
    // "0000" counts as no code because it reads as 0. A code with letters passes here and is
    // refused further down as an invalid number.
    if (values.Code.trimmed().isEmpty() || (TryStrToInt(values.Code.trimmed(), code) && code == 0))
      return TEntryRefusal{QStringLiteral("Please provide a SIC code for this class"), QStringLiteral("txtCode")};
    if (isZeroOrEmpty(values.StateRate))
      return TEntryRefusal{QStringLiteral("Please provide a State Rate for this class"), QStringLiteral("txtStateRate")};
  }
  // Runs after the state rate was required and before the deviated rate is checked, so in an
  // editable dialog the copied text is neither empty nor zero. With a state rate of "1.25", a
  // deviated "0" becomes "1.25".
  if (isZeroOrEmpty(values.CarrierRate)) values.CarrierRate = values.StateRate;
  // A read-only showing is never refused; the substitution above is its sole effect.
  if (!editable) return std::nullopt;
  // Every number the class reads back is checked before any is stored.
  if (!readsAsWhole(values.Code)) return invalidNumber(QStringLiteral("Code"), QStringLiteral("txtCode"));
  if (!readsAsNumber(values.StateRate)) return invalidNumber(QStringLiteral("State Rate"), QStringLiteral("txtStateRate"));
  if (!readsAsNumber(values.CarrierRate))
    return invalidNumber(QStringLiteral("Deviated Rate"), QStringLiteral("txtDeviatedRate"));
  if (!readsAsWhole(values.LossConstant))
    return invalidNumber(QStringLiteral("Loss Constant"), QStringLiteral("txtLossConstant"));
  if (!readsAsWhole(values.TableH)) return invalidNumber(QStringLiteral("Hazard Code"), QStringLiteral("txtHazardCode"));
  if (!readsAsWhole(values.MinimumPremium))
    return invalidNumber(QStringLiteral("Min Premium"), QStringLiteral("txtMinPrem"));
  return std::nullopt;
}
