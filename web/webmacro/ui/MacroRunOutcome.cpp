/*
 * Maps the way a run stopped to what the user sees, then decides on closing from that result. Only
 * a run with no stop reason that was not halted counts as completed, so every other ending keeps
 * the window open.
 */
#include "web/webmacro/ui/MacroRunOutcome.h"

#include "foundation/MessageBoxes.h"

TMacroRunOutcome MacroRunOutcome(TMacroStopReason reason, bool halted) {
  TMacroRunOutcome outcome;
  switch (reason) {
    case msrNone:
      outcome.Progress = halted ? QStringLiteral("Error has occurred") : QStringLiteral("Finished");
      outcome.Completed = !halted;
      break;
    // The one ending that brings its own message; the others show progress text only.
    case msrElementNotFound:
      outcome.Progress = QStringLiteral("Error has occurred");
      outcome.Message = QStringLiteral(
          "The Webpage is different than what we expected so we couldn't find the field or button we were looking "
          "for.  Please try the process again");
      break;
    case msrRaiseError:
      outcome.Progress = QStringLiteral("Error has occurred");
      break;
    case msrUserAbort:
      outcome.Progress = QStringLiteral("Aborted");
      break;
  }
  return outcome;
}

bool MacroWindowCloses(const TMacroRunOutcome& outcome, bool closeWhenFinished, const QString& closeUi,
                       bool askToClose) {
  if (!outcome.Completed) return false;
  // Tested before the question, so the user is not asked when the caller or the script has already
  // decided.
  if (closeWhenFinished || closeUi == QStringLiteral("1")) return true;
  return askToClose && ConfirmYesNo(QStringLiteral("Macro Complete.  Close Form?"));
}
