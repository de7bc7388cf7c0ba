/*
 * Passes both choices on to their dialogs, which fill in the index and whose result is returned
 * unchanged; no state is kept here.
 */
#include "web/webmacro/ui/WebPickerWindows.h"

#include "web/webmacro/ui/frmSelectList.h"
#include "web/webmacro/ui/frmTableSelect.h"

bool TWebPickerWindows::ChooseSelectOption(const QString& value, const QStringList& options, int& index) {
  return TfrmSelectList::Choose(value, options, index);
}

bool TWebPickerWindows::ChooseTableRow(const QStringList& headers, const QList<QStringList>& rows, int& index) {
  return TfrmTableSelect::Choose(headers, rows, index);
}
