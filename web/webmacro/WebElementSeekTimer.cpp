#include "web/webmacro/WebElementSeekTimer.h"

#include "web/webmacro/WebMacro.h"
#include "web/webmacro/WebMacroCommands.h"
#include "web/webmacro/WebMacroInterface.h"

TWebElementSeekTimer::TWebElementSeekTimer(TWebMacroInterface& executor, TWebMacroCommand& command)
    : executor_(executor), command_(command) {
  timer_.setInterval(250);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void TWebElementSeekTimer::Start(int intervalMs, int maxTries) {
  timer_.setInterval(intervalMs);
  maxTries_ = maxTries;
  tries_ = 1;
  finished_ = false;
  timer_.start();
}

void TWebElementSeekTimer::Tick() {
  // A question to the page lets events run; a tick meanwhile waits for its answer.
  if (asking_ || finished_) return;
  command_.ElementFound = false;
  bool ready = false;
  asking_ = true;
  try {
    ready = executor_.IsReady(command_);
  } catch (...) {
    ready = false;  // a page between documents answers nothing yet
  }
  asking_ = false;
  if (ready) {
    Finish(true);
  } else if (++tries_ > maxTries_) {
    Finish(false);
  }
}

void TWebElementSeekTimer::Finish(bool found) {
  timer_.stop();
  command_.ElementFound = found;
  command_.ElementSought = true;
  finished_ = true;
  if (TMacro* macro = executor_.GetMacro()) {
    try {
      macro->Resume();
    } catch (...) {
      // The run loop shows its own errors; nothing may leave a timer.
    }
  }
}
