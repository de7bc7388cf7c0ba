#pragma once
// The program's interaction: Qt message boxes and the application's override cursor.
#include "foundation/Interaction.h"

class TWindowInteraction final : public IInteraction {
 public:
  void ShowMessage(const QString& text, TMsgDlgType type) override;
  bool AskYesNo(const QString& text) override;
  TQuestionAnswer AskYesNoCancel(const QString& text) override;
  TScreenCursor ScreenCursor() const override;
  void SetScreenCursor(TScreenCursor cursor) override;

  // A Qt message box shows "&" as it is: the doubled "&&" the callers pass for the
  // old dialog becomes one again.
  static QString BoxText(const QString& dialogText);
};
