#pragma once
// A class whose payroll is split into numbered entries (a construction class entered per
// contractor type). It is rated on the total; the entries are kept for the record.
#include <QString>
#include <QStringList>
#include <vector>

#include "rating/CarrierSpecificTessaronClass.h"
#include "rating/TessaronPayrollItem.h"

class TMultiEntryTessaronClass : public TCarrierSpecificTessaronClass {
 public:
  using TCarrierSpecificTessaronClass::TCarrierSpecificTessaronClass;

  // Creates the entries, numbered 1 upward.
  void Init() override;

  std::vector<TTessaronPayrollItem> Items;
  int ItemCount = 0;
  qint32 EntryPremium = 0;  // the premium of the total payroll

  virtual int GetEntryCount() const = 0;
  // Where a long entry name is broken onto a second label line; empty for none.
  virtual QString GetEntrySeparator(int index) const { return QString(); }
  virtual QString GetEntryName(int index) const = 0;
  // The two label lines of an entry name: before the separator, and the separator with
  // the rest (the whole name and "" when there is no separator).
  QStringList GetEntryLabelLines(int index) const;

  qint32 GetPayroll() const override;
  // The entries' payrolls added up wide (as GetPayroll, but never past 32 bits).
  qint64 EntryTotal() const;
  QString GetPayrollText() const override;
  qint32 GetPremium() const override;
  void SetPayroll(qint32 total) override;
  // 0 / nothing for an index without an entry.
  qint32 GetEntryPayroll(int index) const;
  void SetEntryPayroll(int index, qint32 amount);
  // A total payroll that came without its entries (a stored class an older save wrote
  // without them, a total a quote tool was given): it goes into the entry that takes such a
  // payroll (the fourth of a New York construction class, else the first), so that the
  // entries hold what was given; returns the message asking for it to be broken out by
  // territory. Nothing changes, and the message is empty, when the entries hold a payroll
  // already.
  QString TakeTotalWithoutEntries(qint32 total);

 protected:
  // Keeps the premium of the total in EntryPremium whatever changed it (payroll,
  // employees or a deviation).
  void Recalculate() override;
};
