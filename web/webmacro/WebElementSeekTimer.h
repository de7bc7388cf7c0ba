#pragma once
// Waits for what a web command needs on the page (its element, its table, its text) by
// asking every interval, at most a number of tries, with one question at a time; then
// marks the command sought (and found, when it came) and resumes the macro.
#include <QTimer>

class TWebMacroInterface;
class TWebMacroCommand;

class TWebElementSeekTimer {
 public:
  TWebElementSeekTimer(TWebMacroInterface& executor, TWebMacroCommand& command);

  void Start(int intervalMs, int maxTries);
  void Stop() { timer_.stop(); }
  bool Finished() const { return finished_; }
  TWebMacroCommand& Command() const { return command_; }
  int Tries() const { return tries_; }

 private:
  void Tick();
  void Finish(bool found);

  TWebMacroInterface& executor_;
  TWebMacroCommand& command_;
  QTimer timer_;
  int tries_ = 0;
  int maxTries_ = 40;
  bool finished_ = false;
  bool asking_ = false;
};
