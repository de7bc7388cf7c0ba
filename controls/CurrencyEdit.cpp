#include "controls/CurrencyEdit.h"

TCurrencyEdit::TCurrencyEdit(QWidget* parent) : TCustomNumEdit(parent) {
  // The base could not reach this class's picture while it was being built.
  SetDisplayFormatQuiet(ClassDisplayFormat());
  RefreshEditText();
  SetButtonWidth(0);
}
