/*
 * Splits a class's payroll over numbered entries while still rating it as one total. Init has to
 * run before entries are set, since an amount for a number without an entry is dropped.
 * Recalculate has the base class rate the total, then moves the result to EntryPremium, which
 * GetPremium adds to the entries' own premiums.
 */
#include "rating/MultiEntryTessaronClass.h"

#include "foundation/MoneyFormat.h"
#include "rating/NewYorkConstructionClass.h"

void TMultiEntryTessaronClass::Init() {
  Items.clear();
  ItemCount = GetEntryCount();
  for (int i = 1; i <= ItemCount; ++i) Items.push_back(TTessaronPayrollItem{0, 0, i});
}

qint32 TMultiEntryTessaronClass::GetPayroll() const {
  qint32 total = 0;
  for (const auto& item : Items) total += item.Payroll;
  return total;
}

qint64 TMultiEntryTessaronClass::EntryTotal() const {
  qint64 total = 0;
  for (const auto& item : Items) total += item.Payroll;
  return total;
}

QString TMultiEntryTessaronClass::GetPayrollText() const { return PayrollTextOf(GetPayroll()); }

qint32 TMultiEntryTessaronClass::GetPremium() const {
  qint32 total = EntryPremium;
  for (const auto& item : Items) total += item.Premium;
  return total;
}

void TMultiEntryTessaronClass::SetPayroll(qint32 total) { TTessaronClass::SetPayroll(total); }

void TMultiEntryTessaronClass::Recalculate() {
  TTessaronClass::Recalculate();
  // The premium is moved, not copied: a rated 500 leaves EntryPremium at 500 and Premium at 0, and
  // GetPremium returns 500 plus the entries' premiums.
  EntryPremium = Premium;
  Premium = 0;
}

qint32 TMultiEntryTessaronClass::GetEntryPayroll(int index) const {
  for (const auto& item : Items)
    if (item.Index == index) return item.Payroll;
  return 0;
}

void TMultiEntryTessaronClass::SetEntryPayroll(int index, qint32 amount) {
  for (auto& item : Items)
    if (item.Index == index) item.Payroll = amount;
}

QStringList TMultiEntryTessaronClass::GetEntryLabelLines(int index) const {
  const QString name = GetEntryName(index);
  const QString separator = GetEntrySeparator(index);
  // An empty separator is caught first because indexOf finds an empty string at 0, which would
  // leave the first label line blank.
  const qsizetype at = separator.isEmpty() ? -1 : name.indexOf(separator);
  if (at < 0) return {name, QString()};
  return {name.left(at), name.mid(at)};
}

QString TMultiEntryTessaronClass::TakeTotalWithoutEntries(qint32 total) {
  if (GetPayroll() != 0) return QString();
  SetEntryPayroll(dynamic_cast<const TNewYorkConstructionClass*>(this) ? 4 : 1, total);
  return GetDisplayPhrase() + QStringLiteral(" is a Construction Class whose Payroll of ") + FormatDollars(total) +
         QStringLiteral(" needs to be broken out by territory.  Please edit the class by double clicking on it") +
         QStringLiteral(" when it appears in the list");
}
