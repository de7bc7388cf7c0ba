/*
 * Checks how a switch and its value are found in the argument list. The value is made of the
 * arguments after the switch, joined by blanks and trimmed, up to one that begins with a slash.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "foundation/CommandLineSwitches.h"

namespace {
struct ArgumentsScope {
  // The list is shared by the whole program, so the destructor clears it even when a test leaves
  // early.
  explicit ArgumentsScope(const QStringList& arguments) { SetProgramArguments(arguments); }
  ~ArgumentsScope() { ClearProgramArguments(); }
};
}  // namespace

TEST(CommandLine, SwitchValueRunsToTheNextSlashArgument) {
  // A switch that turns up again inside a value is plain text: Integrate a Integrate b gives "a
  // Integrate b".
  struct Case { QStringList arguments; const char* name; bool found; const char* value; } cases[] = {
      {{"Integrate", "a", "b", "/x"}, "Integrate", true, "a b"},
      {{"integrate", "a"}, "Integrate", true, "a"},
      {{"NoProfile"}, "NoProfile", true, ""},
      {{"/Integrate", "a"}, "Integrate", false, ""},
      {{"x", "INTEGRATE", " c ", "/y", "z"}, "Integrate", true, "c"},
      {{"Integrate", "a", "Integrate", "b"}, "Integrate", true, "a Integrate b"},
      {{"Integrated"}, "Integrate", false, ""},
      {{}, "Integrate", false, ""},
  };
  for (const auto& c : cases) {
    ArgumentsScope scope(c.arguments);
    QString value = "untouched";
    EXPECT_EQ(GetSwitchValue(c.name, value), c.found) << c.arguments.join(' ').toStdString();
    if (c.found) {
      EXPECT_EQ(value, c.value) << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(HasSwitch(c.name), c.found);
  }
}

TEST(CommandLine, WithoutApplicationOrListThereAreNoArguments) {
  ClearProgramArguments();
  EXPECT_TRUE(ProgramArguments().isEmpty());
  EXPECT_FALSE(HasSwitch("Integrate"));
}
