/*
 * Forwards each dialog request of the macro engine to the static show function of the matching
 * form, passing the arguments and the answer through unchanged.
 */
#include "web/macro/ui/MacroWindowDialogs.h"

#include "web/macro/ui/ListSelectForm.h"
#include "web/macro/ui/frmMacroVarDisplay.h"

bool TMacroWindowDialogs::ShowMacroVars(QStringList& dataIn, QStringList& dataOut) {
  return TfrmMacroVarDisplay::ShowMacroVars(dataIn, dataOut);
}

bool TMacroWindowDialogs::ShowListSelect(const QStringList& items, const QString& caption, const QString& prompt,
                                         int& index) {
  return TListSelectForm::ShowListSelect(items, caption, prompt, index);
}
