/*
 * Keeps the installed prompt handler in one file-wide pointer that is never null: it starts at the
 * standard-error handler, which answers false, and returns to it when null is installed.
 */
#include "web/webmacro/WebMacroPrompts.h"

#include <cstdio>

namespace {

class TStandardErrorPrompts final : public IWebMacroPrompts {
 public:
  bool AskInformation(const QString& caption, const QString& prompt, bool, QString&) override {
    std::fprintf(stderr, "%s: %s (not answered)\n", qPrintable(caption), qPrintable(prompt));
    return false;
  }
};

TStandardErrorPrompts standardError;
IWebMacroPrompts* installed = &standardError;

}  // namespace

IWebMacroPrompts& WebMacroPrompts() { return *installed; }
void SetWebMacroPrompts(IWebMacroPrompts* prompts) { installed = prompts ? prompts : &standardError; }
