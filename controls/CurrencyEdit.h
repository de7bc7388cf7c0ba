#pragma once
// The money, payroll, rate and percentage field of the windows: a numeric edit without
// a button whose default picture follows the locale's currency settings.
#include "controls/CustomNumEdit.h"

class TCurrencyEdit : public TCustomNumEdit {
  Q_OBJECT

 public:
  explicit TCurrencyEdit(QWidget* parent = nullptr);
  QString ClassDisplayFormat() const override { return CurrencyDisplayFormat(); }
};
