/*
 * Lets the user edit a construction class split into four payroll entries, three by territory and
 * one for residential payroll. Edit copies the class into a set of dialog values, hands them to
 * the dialog and writes them back only when the dialog is accepted, rounding the payrolls on the
 * way.
 */
#include "rating/NewYorkConstructionClass.h"

#include <QStringList>

#include "foundation/NumberText.h"
#include "foundation/Rounding.h"
#include "rating/ClassDialogs.h"

QString TNewYorkConstructionClass::GetEntrySeparator(int index) const {
  return index == 2 ? QStringLiteral(" and ") : QString();
}

QString TNewYorkConstructionClass::GetEntryName(int index) const {
  QString name;
  switch (index) {
    case 1:
      name = QStringLiteral("Territory 1 - The Bronx, Kings, New York, Queens and Richmond");
      break;
    case 2:
      name = QStringLiteral("Territory 2 - Duchess, Nassau, Orange, Putnam, Rockland, Suffolk and Westchester");
      break;
    case 3:
      name = QStringLiteral("Territory 3 - All other Counties");
      break;
    case 4:
      name = QStringLiteral("Residential Payroll");
      break;
    default:
      break;
  }
  // The Territory 2 text is exactly 80 characters long, so it just fits; a longer one would lose
  // its end.
  return name.left(EntryNameLength);
}


bool TNewYorkConstructionClass::Edit(IClassDialogs& dialogs) {
  TContractorEntryValues values;
  values.Caption = GetDisplayPhrase();
  values.EmployeesText = QString::number(Employees);
  values.TotalPayroll = GetPayroll();
  for (const TTessaronPayrollItem& item : Items) {
    values.EntryNames << GetEntryName(item.Index);
    values.EntrySeparators << GetEntrySeparator(item.Index);
    values.EntryPayrolls << item.Payroll;
  }
  if (!dialogs.EditContractorClass(values)) return false;
  SetPayroll(RoundHalfAway(values.TotalPayroll));
  // Stops at the shorter of the two lists, so both indexes stay valid whatever number of payrolls
  // comes back.
  for (qsizetype i = 0; i < values.EntryPayrolls.size() && i < qsizetype(Items.size()); ++i)
    SetEntryPayroll(Items[size_t(i)].Index, RoundHalfAway(values.EntryPayrolls[i]));
  SetEmployees(StrToInt(values.EmployeesText.trimmed()));
  return true;
}
