#include "workspace/ClassEntryRules.h"

#include <cmath>

#include "foundation/FloatPicture.h"
#include "foundation/MoneyFormat.h"
#include "foundation/NumEditText.h"
#include "foundation/NumberText.h"
#include "foundation/Rounding.h"
#include "rating/ModelInputControl.h"

std::optional<int> EmployeeCount(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0;
  int value = 0;
  if (!IsIntegerText(trimmed) || !TryStrToInt(trimmed, value) || value < 0) return std::nullopt;
  return value;
}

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
  if (!TryTextToFloat(NormalizeNumberText(text), value) || !(std::fabs(value) < 4294967296.0)) return std::nullopt;
  const qint64 whole = RoundHalfAway64(value);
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
  const qint32 payroll = *typed;
  if (payroll == 0 && !ifAny)
    return TEntryRefusal{forbidsIfAny ? QStringLiteral("You must enter a payroll.  'If Any' is not permitted for this class")
                                      : QStringLiteral("You must either enter a payroll or Check 'If Any'"),
                         QStringLiteral("txtPayroll")};
  // A negative or unreadable count would give a negative premium, or fail after the
  // payroll is stored.
  const std::optional<int> employees = EmployeeCount(employeesText);
  if (!employees || (*employees == 0 && !ifAny))
    return TEntryRefusal{QStringLiteral("Please enter number of employees"), QStringLiteral("txtEmployees")};
  if (payroll < minimumPayroll)
    return TEntryRefusal{QStringLiteral("Minimum Payroll of ") + FormatDollars(minimumPayroll) +
                             QStringLiteral(" required for this class"),
                         QStringLiteral("txtPayroll")};
  return std::nullopt;
}

qint64 ContractorTotal(const QList<double>& payrolls) {
  double total = 0;
  for (double payroll : payrolls) total += payroll;
  return RoundHalfAway64(total);
}

std::optional<TEntryRefusal> ContractorRefusal(const QStringList& payrollTexts, qint64 total,
                                               const QString& employeesText) {
  for (int i = 0; i < payrollTexts.size(); ++i)
    if (!PayrollOfText(payrollTexts[i])) return payrollTooLarge(QStringLiteral("txtPayroll%1").arg(i + 1));
  if (total > kLargestPayroll || total < -qint64(kLargestPayroll))
    return TEntryRefusal{QStringLiteral("The payrolls add up to ") + FormatDollars(total) +
                             QStringLiteral(", more than the largest payroll of a class, ") +
                             FormatDollars(kLargestPayroll) + QStringLiteral(".  Please enter smaller payrolls."),
                         QStringLiteral("txtPayroll1")};
  if (total == 0)
    return TEntryRefusal{QStringLiteral("You must provide a payroll for at least one of the above items"),
                         QStringLiteral("txtPayroll1")};
  const std::optional<int> employees = EmployeeCount(employeesText);
  if (!employees || *employees == 0)
    return TEntryRefusal{QStringLiteral("Please provide the number of employees"), QStringLiteral("txtEmployees")};
  return std::nullopt;
}

namespace {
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
    if (values.Code.trimmed().isEmpty() || (TryStrToInt(values.Code.trimmed(), code) && code == 0))
      return TEntryRefusal{QStringLiteral("Please provide a SIC code for this class"), QStringLiteral("txtCode")};
    if (isZeroOrEmpty(values.StateRate))
      return TEntryRefusal{QStringLiteral("Please provide a State Rate for this class"), QStringLiteral("txtStateRate")};
  }
  if (isZeroOrEmpty(values.CarrierRate)) values.CarrierRate = values.StateRate;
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
