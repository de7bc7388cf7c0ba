/*
 * Runs the message functions against test implementations of the interaction interface, which note
 * the text and the cursor instead of opening a dialog. Each call doubles the ampersands, switches
 * the cursor to the default, shows the dialog and puts the earlier cursor back, even when the
 * dialog throws. The interaction object has to exist before the call.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "QStringPrinter.h"
#include "RecordingInteraction.h"
#include "foundation/MessageBoxes.h"

TEST(MessageBoxes, AmpersandsDoubledAndCursorDefaultWhileShown) {
  struct Case { void (*show)(const QString&); TMsgDlgType type; } cases[] = {
      {ShowInformation, TMsgDlgType::mtInformation},
      {ShowError, TMsgDlgType::mtError},
      {[](const QString& t) { ShowMessageBox(t, TMsgDlgType::mtWarning); }, TMsgDlgType::mtWarning},
  };
  for (const auto& c : cases) {
    RecordingInteraction screen;
    screen.cursor = TScreenCursor::crHourGlass;
    c.show("A & B && C");
    ASSERT_EQ(screen.messages.size(), 1u);
    // Every ampersand is doubled on its own: an existing "&&" is not taken as already escaped and
    // becomes four.
    EXPECT_EQ(screen.messages[0].text, "A && B &&&& C");
    EXPECT_EQ(screen.messages[0].type, c.type);
    EXPECT_EQ(screen.messages[0].cursorWhileShown, TScreenCursor::crDefault);
    EXPECT_EQ(screen.cursor, TScreenCursor::crHourGlass);
  }
}

TEST(MessageBoxes, TextWithoutAmpersandUnchanged) {
  RecordingInteraction screen;
  ShowInformation("Cannot save Quote without active classes");
  EXPECT_EQ(screen.texts(), QStringList{"Cannot save Quote without active classes"});
  EXPECT_EQ(screen.cursor, TScreenCursor::crDefault);
}

TEST(MessageBoxes, ConfirmYesNoGivesTheAnswerAndRestoresTheCursor) {
  RecordingInteraction screen;
  // The answers are used up in order, so the first question gets yes and the second no.
  screen.answers = {true, false};
  screen.cursor = TScreenCursor::crAppStart;
  EXPECT_TRUE(ConfirmYesNo("Delete Smith & Sons?"));
  EXPECT_EQ(screen.cursor, TScreenCursor::crAppStart);
  EXPECT_FALSE(ConfirmYesNo("Again?"));
  EXPECT_EQ(screen.questions, (QStringList{"Delete Smith && Sons?", "Again?"}));
  EXPECT_EQ(screen.cursor, TScreenCursor::crAppStart);
}

namespace {
// Installs itself for as long as it lives and leaves no interaction behind. ShowMessage throws to
// force the failing path, while AskYesNo notes the cursor at the moment of the question.
class CursorCheckingInteraction final : public IInteraction {
 public:
  CursorCheckingInteraction() { SetInteraction(this); }
  ~CursorCheckingInteraction() override { SetInteraction(nullptr); }
  void ShowMessage(const QString&, TMsgDlgType) override { throw std::runtime_error("dialog failed"); }
  bool AskYesNo(const QString&) override { seen = cursor; return true; }
  TScreenCursor ScreenCursor() const override { return cursor; }
  void SetScreenCursor(TScreenCursor c) override { cursor = c; }
  TScreenCursor cursor = TScreenCursor::crHourGlass;
  // Starts as the hourglass, so the later check for the default cursor passes only if AskYesNo
  // really ran and saw the change.
  TScreenCursor seen = TScreenCursor::crHourGlass;
};
}  // namespace

TEST(MessageBoxes, CursorRestoredEvenWhenTheDialogFails) {
  CursorCheckingInteraction screen;
  EXPECT_THROW(ShowError("x"), std::runtime_error);
  // The exception skips any plain statement after the dialog call, so the cursor must be put back
  // during unwinding.
  EXPECT_EQ(screen.cursor, TScreenCursor::crHourGlass);
  EXPECT_TRUE(ConfirmYesNo("y"));
  EXPECT_EQ(screen.seen, TScreenCursor::crDefault);
}
