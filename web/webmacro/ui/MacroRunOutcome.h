#pragma once
// How the macro window ends a run: the progress text, the message for a page that no
// longer matches, and whether the window closes by itself.
#include <QString>

#include "web/macro/Macro.h"

struct TMacroRunOutcome {
  QString Progress;       // "Finished", "Error has occurred" or "Aborted"
  QString Message;        // shown once, "" for none
  bool Completed = false; // the run went to its end: the window may close
};

// A run halted by a failing command leaves the stop reason at none; it is an error too.
TMacroRunOutcome MacroRunOutcome(TMacroStopReason reason, bool halted);

// A completed run closes the window when asked to on finishing, when the script set
// CLOSE_UI to "1", or (ask-to-close) when the user agrees.
bool MacroWindowCloses(const TMacroRunOutcome& outcome, bool closeWhenFinished, const QString& closeUi,
                       bool askToClose);
