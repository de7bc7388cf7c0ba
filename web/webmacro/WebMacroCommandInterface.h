#pragma once
// The web macro's command factory: the browser commands by their codes, every other code
// as the general factory makes it.
#include "web/macro/MacroCommandInterface.h"

class TWebMacroCommandInterface : public TMacroCommandInterface {
 public:
  std::unique_ptr<TMacroCommand> CreateCommand(int code, TMacro* macro) override;
};
