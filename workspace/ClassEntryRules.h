#pragma once
// The rules of the class entry dialogs, without their windows: what Close refuses and
// where the focus goes, the contractor total, and the class information checks.
#include <QList>
#include <QStringList>
#include <QString>
#include <optional>

#include "rating/ClassDialogs.h"
#include "rating/ClassEntryChecks.h"

// A refused Close: the information box's text and the object name of the field to focus.
struct TEntryRefusal {
  QString Message;
  QString Field;
  bool operator==(const TEntryRefusal&) const = default;
};

// What the agent reads when a payroll goes beyond it (either way).
QString PayrollTooLargeMessage();
// The whole-dollar payroll of a payroll edit's text (separators allowed, empty is 0);
// nothing for a text that is no number or lies beyond kLargestPayroll either way.
std::optional<qint32> PayrollOfText(const QString& text);

// The Close of the class entry (frmEditClass), checked in order: a payroll the program
// cannot hold, then ClassEntryRefusal (EmployeeCount of the employee text).
std::optional<TEntryRefusal> EditClassRefusal(const QString& payrollText, const QString& employeesText, bool ifAny,
                                              bool forbidsIfAny, qint32 minimumPayroll);
// "Minimum Payroll of $2,500  is required" for a minimum above 0, else "".
QString MinimumPayrollNotice(qint32 minimumPayroll);

// The four payrolls of the contractor entry added up, rounded half away from zero (wide,
// so that a total beyond the largest payroll is shown as it is and refused at Close).
qint64 ContractorTotal(const QList<double>& payrolls);
// The Close of the contractor entry (frmMultiTypeContractorClass): each payroll text, the
// total, then the employees.
std::optional<TEntryRefusal> ContractorRefusal(const QStringList& payrollTexts, qint64 total,
                                               const QString& employeesText);

// The Close of the class information (frmClassInfo). With the title editable, the name,
// code and state rate must be given; then every number that is read back must read (the
// label without its colon names it). An empty or zero deviated rate takes the state
// rate's text first, in both modes.
std::optional<TEntryRefusal> ClassInfoRefusal(TClassInfoValues& values, bool editable);
