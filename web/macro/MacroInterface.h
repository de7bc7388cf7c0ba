#pragma once
// The executor: carries out the commands that do not touch a web page, switching on the
// command's CommandType (205-229).
class TMacro;
class TMacroCommand;

class TMacroInterface {
 public:
  TMacroInterface() = default;
  virtual ~TMacroInterface() = default;
  TMacroInterface(const TMacroInterface&) = delete;
  TMacroInterface& operator=(const TMacroInterface&) = delete;

  // True for every code it knows; false for any other (and for Req Data, which the web
  // executor answers).
  virtual bool ExecuteCommand(TMacroCommand& command);
  virtual void SetMacro(TMacro* macro) { macro_ = macro; }
  virtual TMacro* GetMacro() const { return macro_; }

 private:
  TMacro* macro_ = nullptr;
};
