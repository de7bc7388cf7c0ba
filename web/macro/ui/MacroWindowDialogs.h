#pragma once
// The macro engine's dialogs as windows; the program installs one with SetMacroDialogs.
#include "web/macro/MacroDialogs.h"

class TMacroWindowDialogs final : public IMacroDialogs {
 public:
  bool ShowMacroVars(QStringList& dataIn, QStringList& dataOut) override;
  bool ShowListSelect(const QStringList& items, const QString& caption, const QString& prompt, int& index) override;
};
