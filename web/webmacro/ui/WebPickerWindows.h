#pragma once
// The web commands' two choices as windows; the program installs one with SetWebPickerWindows.
#include "web/webmacro/WebPickers.h"

class TWebPickerWindows final : public IWebPickerWindows {
 public:
  bool ChooseSelectOption(const QString& value, const QStringList& options, int& index) override;
  bool ChooseTableRow(const QStringList& headers, const QList<QStringList>& rows, int& index) override;
};
