/*
 * Judges a payroll, employee count or deviation and hands back the refusal as data, so the caller
 * decides how to show it. Typed employee text goes through EmployeeCount first, and
 * ClassEntryRefusal treats its missing result as a count that cannot be used. Stored classes run
 * through the same checks. Nothing here keeps state.
 */
#include "rating/ClassEntryChecks.h"

#include "foundation/MoneyFormat.h"
#include "foundation/NumberText.h"

std::optional<int> EmployeeCount(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0;
  int value = 0;
  // "12" gives 12 and blanks alone give 0, but "-3" gives no count. The two differ later: If Any
  // excuses a count of 0, never a missing one.
  if (!IsIntegerText(trimmed) || !TryStrToInt(trimmed, value) || value < 0) return std::nullopt;
  return value;
}

std::optional<TClassEntryRefusal> ClassEntryRefusal(qint32 payroll, std::optional<int> employees, bool ifAny,
                                                    bool forbidsIfAny, qint32 minimumPayroll) {
  if (payroll == 0 && !ifAny)
    return TClassEntryRefusal{forbidsIfAny
                                  ? QStringLiteral("You must enter a payroll.  'If Any' is not permitted for this class")
                                  : QStringLiteral("You must either enter a payroll or Check 'If Any'")};
  // A negative or unreadable count would give a negative premium, or fail after the
  // payroll is stored.
  if (!employees || (*employees == 0 && !ifAny))
    return TClassEntryRefusal{QStringLiteral("Please enter number of employees"), false};
  // Tested even with If Any: a payroll of 0 then passes the first check but is refused here when
  // the class has a minimum above 0.
  if (payroll < minimumPayroll)
    return TClassEntryRefusal{QStringLiteral("Minimum Payroll of ") + FormatDollars(minimumPayroll) +
                              QStringLiteral(" required for this class")};
  return std::nullopt;
}

std::optional<TClassEntryRefusal> StoredClassRefusal(qint32 payroll, qint32 employees) {
  return ClassEntryRefusal(payroll, employees < 0 ? std::nullopt : std::optional<int>(employees), true, false, 0);
}

std::optional<QString> PayrollTotalRefusal(qint64 total) {
  // The total comes as 64 bits so that it can pass the limit without wrapping: 2147483647 is
  // taken, 2147483648 refused.
  if (total <= kLargestPayroll && total >= -qint64(kLargestPayroll)) return std::nullopt;
  return QStringLiteral("The payrolls add up to ") + FormatDollars(total) +
         QStringLiteral(", more than the largest payroll of a class, ") + FormatDollars(kLargestPayroll) +
         QStringLiteral(".  Please enter smaller payrolls.");
}

bool IsDeviationNumber(const QString& text) {
  int digits = 0, points = 0;
  for (const QChar c : text) {
    // isDigit also accepts digits of other scripts; the bound of 128 keeps to 0 to 9. ".5" and
    // "5." pass, "." and "1.2.3" do not.
    if (c.isDigit() && c.unicode() < 128) ++digits;
    else if (c == QLatin1Char('.')) ++points;
    else return false;
  }
  return digits > 0 && points <= 1;
}

QString InvalidDeviationMessage(const QString& phrase, bool rate) {
  return QStringLiteral("Please provide a valid ") + (rate ? QStringLiteral("rate") : QStringLiteral("deviation")) +
         QStringLiteral(" for ") + phrase;
}
