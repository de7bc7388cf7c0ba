/*
 * Tests how a command line is cut into a program and its parameters, along with the helpers Max,
 * Min and ResStr. One table of lines feeds both the counter and the splitter, so the two have to
 * agree on what a parameter is. GetParamStr is tested on its own as a cursor that the caller moves
 * along the line.
 */
#include "controls/CommandLineParams.h"
#include "controls/MaxMin.h"
#include "controls/ResStr.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, QuotedParameterKeepsItsBlank) {
  const QString line = QStringLiteral("a \"b c\" d");
  EXPECT_EQ(kit::ParamCountFromCommandLine(line), 3);
  EXPECT_EQ(kit::ParamStrFromCommandLine(0, line), QStringLiteral("a"));
  EXPECT_EQ(kit::ParamStrFromCommandLine(1, line), QStringLiteral("b c"));
  EXPECT_EQ(kit::ParamStrFromCommandLine(2, line), QStringLiteral("d"));
  // An index past the last parameter gives an empty string. Index 0 is the first item of the line
  // itself.
  EXPECT_EQ(kit::ParamStrFromCommandLine(3, line), QString());
  QString program, params;
  kit::SplitCommandLine(line, program, params);
  EXPECT_EQ(program, QStringLiteral("a"));
  // The quotes are back around "b c", so the rest can be split again with the same result.
  EXPECT_EQ(params, QStringLiteral("\"b c\" d"));
}

struct LineCase {
  const char* line;
  // The program counts too, so "prog" alone gives 1.
  int count;
  const char* program;
  const char* params;
};

class CommandLineSplit : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineSplit, Splits) {
  const LineCase c = GetParam();
  const QString line = QString::fromLatin1(c.line);
  EXPECT_EQ(kit::ParamCountFromCommandLine(line), c.count);
  QString program, params;
  kit::SplitCommandLine(line, program, params);
  EXPECT_EQ(program, QString::fromLatin1(c.program));
  EXPECT_EQ(params, QString::fromLatin1(c.params));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineSplit,
    ::testing::Values(LineCase{"", 0, "", ""}, LineCase{"   ", 0, "", ""}, LineCase{"prog", 1, "prog", ""},
                      LineCase{"\t prog  /x   /y ", 3, "prog", "/x /y"},
                      LineCase{"\"c:\\Program Files\\kelvor.exe\" -q", 2, "c:\\Program Files\\kelvor.exe", "-q"},
                      LineCase{"prog \"\" x", 2, "prog", "x"},           // an empty pair is skipped
                      LineCase{"prog a\"b c\"d", 2, "prog", "\"ab cd\""},  // quotes inside a parameter
                      LineCase{"prog \"open end", 2, "prog", "\"open end\""}));

TEST(CommandLine, GetParamStrWalks) {
  const QString line = QStringLiteral("one  two");
  QString p;
  int i = kit::GetParamStr(line, 0, p);
  EXPECT_EQ(p, QStringLiteral("one"));
  EXPECT_EQ(i, 3);
  i = kit::GetParamStr(line, i, p);
  // The second call starts at 3, skips the two blanks and stops at 8, just past "two".
  EXPECT_EQ(p, QStringLiteral("two"));
  EXPECT_EQ(i, 8);
  // At the end of the line p is emptied and does not keep "two".
  kit::GetParamStr(line, i, p);
  EXPECT_TRUE(p.isEmpty());
}

TEST(SmallHelpers, MaxMinAndResStr) {
  EXPECT_EQ(kit::Max(3, -4), 3);
  EXPECT_EQ(kit::Min(3, -4), -4);
  EXPECT_EQ(kit::Max(2, 2), 2);
  EXPECT_EQ(kit::ResStr(QStringLiteral("Cancel")), QStringLiteral("Cancel"));
}

}  // namespace
