#pragma once
// The command factory: a command code of a script file gives the command class.
#include <memory>

#include "web/macro/MacroCommand.h"

class TMacroCommandInterface {
 public:
  virtual ~TMacroCommandInterface() = default;
  // A new command for the code with its CommandType set to the code; none for a code
  // outside the table (1, 205-210, 213-218, 220-229).
  virtual std::unique_ptr<TMacroCommand> CreateCommand(int code, TMacro* macro);

 protected:
  // Constructs, initialises and stamps a command of class T.
  template <class T>
  static std::unique_ptr<TMacroCommand> Make(int code, TMacro* macro) {
    auto command = std::make_unique<T>(macro);
    command->Initialise();
    command->CommandType = code;
    command->copier_ = [](const TMacroCommand& original) -> std::unique_ptr<TMacroCommand> {
      return std::unique_ptr<TMacroCommand>(new T(static_cast<const T&>(original)));
    };
    return command;
  }
};
