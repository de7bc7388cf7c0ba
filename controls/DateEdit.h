#pragma once
// The date field as the windows place it: the date edit with its mask applied.
#include "controls/CustomDateEdit.h"

class TDateEdit : public TCustomDateEdit {
  Q_OBJECT

 public:
  explicit TDateEdit(QWidget* parent = nullptr) : TCustomDateEdit(parent) { TCustomDateEdit::ApplyDateMask(); }
};
