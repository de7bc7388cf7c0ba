// The quote's side of the rating inputs: binding the window's controls by name and
// reading their values.
#include "rating/TessaronQuote.h"

TControlInterface* TTessaronQuote::GetControlInterface() { return Controls.get(); }

void TTessaronQuote::BindControls() {}

TInputControl* TTessaronQuote::ControlByName(const QString&) const { return nullptr; }

double TTessaronQuote::EditValue(const TInputControl* edit, double neutral) { return neutral; }

qint32 TTessaronQuote::ListFactor(const TInputControl*, double) { return 0; }

bool TTessaronQuote::HasListSelection(const TInputControl*) { return false; }

void TTessaronQuote::SetEditText(TInputControl&, const QString&) {}

void TTessaronQuote::SetEditValue(TInputControl&, double) {}

void TTessaronQuote::SetControlEnabled(TInputControl&, bool) {}

QString TTessaronQuote::ControlText(const TInputControl*) { return QString(); }

double TTessaronQuote::GetTierValue(int, qint32, bool, double) { return 0; }
