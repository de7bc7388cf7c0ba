#pragma once
// A construction class entered per contractor territory, with residential payroll apart.
#include "rating/MultiEntryTessaronClass.h"

class TNewYorkConstructionClass : public TMultiEntryTessaronClass {
 public:
  using TMultiEntryTessaronClass::TMultiEntryTessaronClass;

  // Entry names are held in texts of this many characters.
  static constexpr int EntryNameLength = 80;

  int GetEntryCount() const override { return 4; }
  QString GetEntrySeparator(int index) const override;
  QString GetEntryName(int index) const override;

  // The contractor-type dialog: display phrase, employees and the payroll of each entry.
  // On OK the total payroll, each entry's payroll (rounded) and then the employees are
  // set; true. Cancel changes nothing.
  bool Edit(IClassDialogs& dialogs) override;
};
