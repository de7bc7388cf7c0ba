#pragma once
// What the class windows take as the agent types a class's payroll, employees and
// deviation, kept with the classes: the class entry and the deviations grid refuse by
// these rules, and a stored class meets the same ones as its quote reopens.
#include <QString>
#include <QtGlobal>
#include <limits>
#include <optional>

// The largest payroll a class holds: payrolls are stored as 32-bit whole dollars.
inline constexpr qint32 kLargestPayroll = std::numeric_limits<qint32>::max();

// The employee text as a count: trimmed, empty is 0; nothing for a text that is no whole
// number ("-", "1-") or a negative one.
std::optional<int> EmployeeCount(const QString& text);

// The class entry's checks of a payroll and an employee count (nothing: a count the
// text did not give), in order: a payroll of 0 needs the If Any box (which a class that
// forbids it does not have), then a count, of 1 or more unless If Any, then the minimum
// payroll. The refusal's message, and whether it is the payroll's (else the employees');
// nothing when the class takes them.
struct TClassEntryRefusal {
  QString Message;
  bool OfPayroll = true;
};
std::optional<TClassEntryRefusal> ClassEntryRefusal(qint32 payroll, std::optional<int> employees, bool ifAny,
                                                    bool forbidsIfAny, qint32 minimumPayroll);
// A stored class's payroll and count as the class entry checks them. The store keeps no
// If Any box: a stored 0 is the If Any of its class (a survey class's is told apart), so
// a count of 0 stays as the tools store it; a payroll below 0 or a negative count is
// refused as typed.
std::optional<TClassEntryRefusal> StoredClassRefusal(qint32 payroll, qint32 employees);

// The contractor entry's check of its payrolls' total: beyond the largest payroll either
// way is refused; the message, or nothing.
std::optional<QString> PayrollTotalRefusal(qint64 total);

// A deviation as the deviations grid takes it typed: digits with at most one ".", and at
// least one digit (no sign, no exponent).
bool IsDeviationNumber(const QString& text);
// "Please provide a valid deviation for PHRASE" ("rate" for the grid's rate mode).
QString InvalidDeviationMessage(const QString& phrase, bool rate = false);
