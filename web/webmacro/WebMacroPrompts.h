#pragma once
// The web commands' questions to the person at the screen: "Information Required" for a
// value a script needs (typing hidden for a password). The macro window installs the
// window implementation; tests install a recording one; without either, the question is
// cancelled and its text goes to standard error.
#include <QString>

class IWebMacroPrompts {
 public:
  virtual ~IWebMacroPrompts() = default;
  // True on OK with the typed text (which may be empty).
  virtual bool AskInformation(const QString& caption, const QString& prompt, bool password, QString& text) = 0;
};

IWebMacroPrompts& WebMacroPrompts();
// Installs an implementation (not owned); null puts back the standard-error one.
void SetWebMacroPrompts(IWebMacroPrompts* prompts);
