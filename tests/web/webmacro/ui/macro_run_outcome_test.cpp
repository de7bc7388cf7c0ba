/*
 * Checks how a macro's stop reason and halted flag are turned into a progress text, a message and
 * a completed flag, and how that outcome then decides whether the window closes. The first test
 * passes each outcome on to the close decision; the second keeps one completed outcome and varies
 * the closing text and the user's answer.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "web/webmacro/ui/MacroRunOutcome.h"

namespace {

TEST(MacroRunOutcome, EachStopReasonHasItsTextAndOnlyACompletedRunMayClose) {
  struct Case { TMacroStopReason reason; bool halted; const char* progress; bool message; bool completed; } cases[] = {
      {msrNone, false, "Finished", false, true},
      {msrNone, true, "Error has occurred", false, false},  // a failing command halted it
      {msrElementNotFound, true, "Error has occurred", true, false},
      {msrRaiseError, true, "Error has occurred", false, false},
      {msrUserAbort, true, "Aborted", false, false},
  };
  for (const Case& c : cases) {
    const TMacroRunOutcome outcome = MacroRunOutcome(c.reason, c.halted);
    EXPECT_EQ(outcome.Progress, QString::fromLatin1(c.progress)) << int(c.reason);
    EXPECT_EQ(outcome.Message.startsWith(QStringLiteral("The Webpage is different")), c.message) << int(c.reason);
    EXPECT_EQ(outcome.Completed, c.completed) << int(c.reason);
    // Closing is requested here with "1", so the result must follow Completed alone: a halted run
    // keeps its window open.
    EXPECT_EQ(MacroWindowCloses(outcome, true, QStringLiteral("1"), false), c.completed) << int(c.reason);
  }
}

TEST(MacroRunOutcome, CloseUiOrTheUsersYesClosesACompletedRun) {
  RecordingInteraction interaction;
  SetInteraction(&interaction);
  const TMacroRunOutcome done = MacroRunOutcome(msrNone, false);
  EXPECT_TRUE(MacroWindowCloses(done, false, QStringLiteral("1"), false));
  EXPECT_FALSE(MacroWindowCloses(done, false, QStringLiteral("0"), false));
  // One answer for each of the next two calls, which pass an empty closing text and so lead to a
  // question.
  interaction.answers = {true, false};
  EXPECT_TRUE(MacroWindowCloses(done, false, QString(), true));
  EXPECT_FALSE(MacroWindowCloses(done, false, QString(), true));
  EXPECT_EQ(interaction.questions, (QStringList(2, QStringLiteral("Macro Complete.  Close Form?"))));
  // The interaction is a local object, so it is unregistered before it goes out of scope.
  SetInteraction(nullptr);
}

}  // namespace
