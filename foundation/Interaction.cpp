#include "foundation/Interaction.h"

#include <cstdio>

namespace {
class StandardErrorInteraction final : public IInteraction {
 public:
  void ShowMessage(const QString& text, TMsgDlgType) override {
    std::fprintf(stderr, "%s\n", qPrintable(text));
  }
  bool AskYesNo(const QString& text) override {
    std::fprintf(stderr, "%s [answered No]\n", qPrintable(text));
    return false;
  }
  TQuestionAnswer AskYesNoCancel(const QString& text) override {
    std::fprintf(stderr, "%s [answered Cancel]\n", qPrintable(text));
    return TQuestionAnswer::Cancel;
  }
  TScreenCursor ScreenCursor() const override { return cursor_; }
  void SetScreenCursor(TScreenCursor cursor) override { cursor_ = cursor; }

 private:
  TScreenCursor cursor_ = TScreenCursor::crDefault;
};

StandardErrorInteraction& standardError() {
  static StandardErrorInteraction instance;
  return instance;
}

IInteraction* installed = nullptr;
}  // namespace

IInteraction& Interaction() { return installed ? *installed : standardError(); }

void SetInteraction(IInteraction* interaction) { installed = interaction; }
