#pragma once
// The rules of the class entry dialogs, without their windows: what Close refuses and
// where the focus goes, the contractor total, and the class information checks.
#include <QList>
#include <QString>
#include <optional>

#include "rating/ClassDialogs.h"

// A refused Close: the information box's text and the object name of the field to focus.
struct TEntryRefusal {
  QString Message;
  QString Field;
  bool operator==(const TEntryRefusal&) const = default;
};

// The employee text as a count: trimmed, empty is 0; nothing for a text that is no whole
// number ("-", "1-") or a negative one.
std::optional<int> EmployeeCount(const QString& text);

// The Close of the class entry (frmEditClass), checked in order: the payroll, the
// employees (also a negative or unreadable count), the minimum payroll.
std::optional<TEntryRefusal> EditClassRefusal(qint32 payroll, const QString& employeesText, bool ifAny,
                                              bool forbidsIfAny, qint32 minimumPayroll);
// "Minimum Payroll of $2,500  is required" for a minimum above 0, else "".
QString MinimumPayrollNotice(qint32 minimumPayroll);

// The four payrolls of the contractor entry added up, rounded half away from zero.
qint32 ContractorTotal(const QList<double>& payrolls);
// The Close of the contractor entry (frmMultiTypeContractorClass).
std::optional<TEntryRefusal> ContractorRefusal(qint32 total, const QString& employeesText);

// The Close of the class information (frmClassInfo). With the title editable, the name,
// code and state rate must be given; then every number that is read back must read (the
// label without its colon names it). An empty or zero deviated rate takes the state
// rate's text first, in both modes.
std::optional<TEntryRefusal> ClassInfoRefusal(TClassInfoValues& values, bool editable);
