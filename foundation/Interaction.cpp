#include "foundation/Interaction.h"

#include <cstdio>

namespace {
// A message box breaks its lines with CR (or CR LF); on a terminal a bare CR would print
// the next line over the one before.
QByteArray terminalLines(QString text) {
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')).toLocal8Bit();
}

class StandardErrorInteraction final : public IInteraction {
 public:
  void ShowMessage(const QString& text, TMsgDlgType) override {
    std::fprintf(stderr, "%s\n", terminalLines(text).constData());
  }
  bool AskYesNo(const QString& text) override {
    std::fprintf(stderr, "%s [answered No]\n", terminalLines(text).constData());
    return false;
  }
  TQuestionAnswer AskYesNoCancel(const QString& text) override {
    std::fprintf(stderr, "%s [answered Cancel]\n", terminalLines(text).constData());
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
