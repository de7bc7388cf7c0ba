#pragma once
// The interaction of the tools that run scripts without a person: boxes go to standard
// error, questions are answered No, and an error box is remembered for the exit code.
#include <QString>
#include <cstdio>

#include "foundation/Interaction.h"

class TToolInteraction final : public IInteraction {
 public:
  void ShowMessage(const QString& text, TMsgDlgType type) override {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (type == TMsgDlgType::mtError) errorShown = true;
  }
  bool AskYesNo(const QString& text) override {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return false;
  }
  TScreenCursor ScreenCursor() const override { return cursor_; }
  void SetScreenCursor(TScreenCursor cursor) override { cursor_ = cursor; }
  bool errorShown = false;

 private:
  TScreenCursor cursor_ = TScreenCursor::crDefault;
};
