#pragma once
// One row of WCINPUTS: a rating input of a form, year and plan, and the control made for
// it. A spec read without an owner has no control.
#include <QString>
#include <QtGlobal>
#include <memory>

#include "rating/InputControl.h"
#include "rating/TierBasedPremium.h"

class TControlSpec {
 public:
  QString Caption;    // label text, or the first text of an edit
  QString Name;       // trailing blanks removed
  QString Mask;       // edit mask (masked edits) or display format (currency edits)
  quint8 ControlType = 0;
  qint32 Index = 0;   // position within the form; also the key of its list items
  qint32 FormID = 0;
  qint32 Left = 0;
  qint32 Top = 0;
  qint32 Height = 0;
  qint32 Width = 0;
  qint32 TabOrder = 0;
  qint32 Decimals = 0;
  qint32 MaxLength = 0;
  IInputControlOwner* Owner = nullptr;  // null when only read
  std::unique_ptr<TInputControl> Control;
  bool ReadOnly = false;
  bool Checked = false;
  bool Visible = false;
  qint32 DataField = 0;  // number the value is saved under with the quote (0: not saved)
  double Value = 0;      // factor of a check box, or a tier marker
  bool Active = false;
  bool Enabled = false;
  std::unique_ptr<TTierList> TierList;  // attached by the tier setup

  TInputKind Kind() const { return TInputKind(ControlType); }
};
