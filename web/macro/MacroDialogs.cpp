/*
 * Keeps the one dialog implementation in use and a fallback that prints to standard error. Callers
 * reach whichever applies through MacroDialogs.
 */
#include "web/macro/MacroDialogs.h"

#include <cstdio>

namespace {

class TStandardErrorDialogs final : public IMacroDialogs {
 public:
  bool ShowMacroVars(QStringList& dataIn, QStringList& dataOut) override {
    write(QStringLiteral("Data In Values"), dataIn);
    write(QStringLiteral("Data Out Values (takes precedence)"), dataOut);
    // False reports that nothing was set, and both lists stay untouched.
    return false;
  }
  bool ShowListSelect(const QStringList&, const QString&, const QString&, int& index) override {
    index = -1;
    return false;
  }

 private:
  static void write(const QString& title, const QStringList& lines) {
    std::fprintf(stderr, "%s\n", title.toLocal8Bit().constData());
    for (const QString& line : lines) std::fprintf(stderr, "  %s\n", line.toLocal8Bit().constData());
  }
};

TStandardErrorDialogs standardError;
IMacroDialogs* installed = nullptr;

}  // namespace

// Looked up at each call, so a later SetMacroDialogs takes effect at the next one.
IMacroDialogs& MacroDialogs() { return installed ? *installed : standardError; }

// Only the pointer is kept: the object must outlive its installation, or be replaced by null
// first.
void SetMacroDialogs(IMacroDialogs* dialogs) { installed = dialogs; }
