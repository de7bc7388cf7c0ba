/*
 * Checks how a macro resolves variables and how a run moves through its steps: If and While
 * blocks, pausing, aborting, errors and the reset at the end. OnStep is called ahead of a command
 * with a step number that starts at 1, and several tests use it to count, pause or skip. A run
 * that ends goes back to step 0 and then tells OnStop, so results are read from dataOut, events,
 * StopReason and the recorded boxes.
 */
#include "MacroFixture.h"
#include "web/macro/ControlCharValue.h"
#include "foundation/NameValueLines.h"
#include "web/macro/MacroBlockCommands.h"

namespace {

using MacroRun = MacroFixture;

// A known name is replaced by its value, taken from data-out before data-in. An unknown one gives
// up the whole text, which becomes empty, or 0 when numeric is set.
TEST_F(MacroRun, SubstitutionResolvesReferencesAgainstTheLists) {
  // LONE is a single percent sign: %LONE%%A% gives %1, because a sign that was put in does not
  // pair with those around it.
  dataOut = QStringList{QStringLiteral("NAME=World"), QStringLiteral("A=1"), QStringLiteral("B=2"),
                        QStringLiteral("SELF=%SELF%"), QStringLiteral("GROW=%GROW%x"), QStringLiteral("REF=%NAME%"),
                        QStringLiteral("BOTH=in out"), QStringLiteral("PCT=12.5%"), QStringLiteral("CO=100% Roofing Inc"),
                        QStringLiteral("DBL=50%%"), QStringLiteral("LONE=%"), QStringLiteral("MISS=%NOBODY%"),
                        QStringLiteral("PAIR=%A%-%B%"), QStringLiteral("PW=s3cret-pw"), QStringLiteral("FIVE=5")};
  dataIn = QStringList{QStringLiteral("IN=from in"), QStringLiteral("BOTH=in only"),
                       QStringLiteral("CUSTOMER=Acme %PW% Roofing")};
  struct Case {
    const char* text;
    // This matters when a reference fails. %MISS% has a value, the text %NOBODY%, so it keeps that
    // text and does not become 0.
    bool numeric;
    const char* result;
  };
  // Text without a reference keeps its outer spaces, while text with one is trimmed. In %A%%B% the
  // two middle signs close A and open B, so 1 and 2 join to 12.
  for (const Case& c : {Case{"Hello %NAME%!", false, "Hello World!"},
                        Case{"%A%%B%", false, "12"},
                        Case{"Hello %NOBODY%", false, ""},
                        Case{"Hello %NOBODY%", true, "0"},
                        Case{"%%", false, ""},  // the unknown name ""
                        Case{"%%", true, "0"},
                        Case{"50%", false, ""},  // a lone "%" empties the text
                        Case{"  no references  ", false, "  no references  "},
                        Case{"  %A%  ", false, "1"},
                        Case{"%A%%", false, "1%"},  // a "%" that ends the text after a value stays
                        Case{"%FIVE%% off", false, ""},
                        Case{"%FIVE% is 50%", false, ""},  // a "%" not right after a reference opens one
                        Case{"%IN%", false, "from in"},
                        Case{"%BOTH%", false, "in out"},  // data-out first
                        Case{"%ORIGIN% %A%", false, "!ORIGIN! 1"},
                        Case{"%A% %NOBODY%", false, ""},
                        // A value put in is data, never read again.
                        Case{"%REF%", false, "%NAME%"},
                        Case{"%SELF%", false, "%SELF%"},
                        Case{"%GROW%", false, "%GROW%x"},
                        Case{"%CUSTOMER%", false, "Acme %PW% Roofing"},
                        Case{"Dear %CUSTOMER%, %A%", false, "Dear Acme %PW% Roofing, 1"},
                        Case{"Discount %PCT% today", false, "Discount 12.5% today"},
                        Case{"%CO%", false, "100% Roofing Inc"},
                        Case{"%DBL%", false, "50%%"},
                        Case{"%LONE%", false, "%"},
                        Case{"%LONE%%A%", false, "%1"},
                        Case{"%MISS%", false, "%NOBODY%"},
                        Case{"%MISS%", true, "%NOBODY%"},
                        Case{"%PAIR%", false, "%A%-%B%"},
                        Case{"%PCT% and %NOBODY%", false, ""}}) {
    EXPECT_EQ(macro.SubstituteVars(QString::fromLatin1(c.text), c.numeric), QString::fromLatin1(c.result))
        << c.text << " numeric " << c.numeric;
  }
  EXPECT_EQ(macro.GetVariableValue(QStringLiteral("NAME")), QStringLiteral("World"));
  EXPECT_EQ(macro.GetVariableValue(QStringLiteral("CUSTOMER")), QStringLiteral("Acme %PW% Roofing"));
}

TEST_F(MacroRun, AValueThatWouldPassTheLengthLimitStopsTheRunNamingTheVariable) {
  // A value that doubles at every round of a While: at kMaxValueLength the run stops.
  Script({SetCommand(QStringLiteral("A"), QStringLiteral("x")),
          BlockCommand(207, QStringLiteral("A"), 7, QString()),
          SetCommand(QStringLiteral("A"), QStringLiteral("%A%%A%")), {208, {}},
          SetCommand(QStringLiteral("AFTER"), QStringLiteral("1"))});
  // A has 1, 2, 4 characters and so on, and after 20 rounds 1048576, the limit itself, which is
  // allowed. In round 21 the first %A% fits and the second would pass the limit, so A keeps its
  // length and AFTER is not reached.
  macro.Run();
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].text,
            QStringLiteral("Putting in the variable \"A\" would make a text of more than 1048576 characters, so the "
                           "run stops."));
  EXPECT_FALSE(macro.IsRunning());
  EXPECT_EQ(Out(QStringLiteral("A")).size(), TMacro::kMaxValueLength);
  EXPECT_EQ(Out(QStringLiteral("AFTER")), QStringLiteral("<none>"));
  // The same bound holds however the text grows: by a value put in, or after it.
  dataIn = QStringList{QStringLiteral("BIG=") + QString(TMacro::kMaxValueLength, QLatin1Char('y'))};
  // After a z, BIG is one character too long, so BIG is named. With BIG first the limit is met
  // exactly and the z behind it goes over, so the variable being set is named.
  const std::pair<const char*, const char*> longer[] = {
      {"z%BIG%", "Putting in the variable \"BIG\" would make a text of more than 1048576 characters, so the run stops."},
      {"%BIG%z", "Setting the variable \"LONGER\" would make a text of more than 1048576 characters, so the run stops."},
  };
  for (const auto& [value, message] : longer) {
    interaction.messages.clear();
    dataOut.clear();
    Script({SetCommand(QStringLiteral("COPY"), QStringLiteral("%BIG%")),
            SetCommand(QStringLiteral("LONGER"), QString::fromLatin1(value))});
    macro.Run();
    // A copy of exactly the limit goes through, so the stop comes from the one character added.
    EXPECT_EQ(Out(QStringLiteral("COPY")).size(), TMacro::kMaxValueLength);
    EXPECT_EQ(Out(QStringLiteral("LONGER")), QStringLiteral("<none>"));
    ASSERT_EQ(interaction.messages.size(), 1u);
    EXPECT_EQ(interaction.messages[0].text, QString::fromLatin1(message));
  }
}

TEST_F(MacroRun, SettingANameThatSubstitutesToNothingSetsNothing) {
  // The unknown name makes the target name empty, and then nothing is stored.
  macro.SetVariable(QStringLiteral("%NOBODY%"), QStringLiteral("v"));
  EXPECT_TRUE(dataOut.isEmpty());
  macro.SetVariable(QStringLiteral("X"), QStringLiteral("1"));
  // An empty value removes the line, and the name matches in either case.
  macro.SetVariable(QStringLiteral("x"), QString());
  EXPECT_TRUE(dataOut.isEmpty());
  // Without a data-out list a lookup must still work; the unknown name gives an empty text.
  macro.DataOut = nullptr;
  EXPECT_EQ(macro.Substitute(QStringLiteral("%X%")), QString());
}

TEST_F(MacroRun, DataDocumentElementsAreVariablesByPath) {
  TtvkXMLDocument data;
  TtvkXMLNode& root = NewTestDocument(data, QStringLiteral("Quote"));
  root.SetNodeText(QStringLiteral("Insured"), QStringLiteral(" Acme "));
  // Only borrowed: the document is a local and has to stay alive during the lookups below.
  macro.DataDocument = &data;
  EXPECT_TRUE(macro.VariableExists(QStringLiteral("Quote/Insured")));
  EXPECT_EQ(macro.LookupVariable(QStringLiteral("Insured")), QStringLiteral(" Acme "));
  // The brackets keep the value's own spaces away from the ends of the text, where they would be
  // trimmed.
  EXPECT_EQ(macro.Substitute(QStringLiteral("[%Quote/Insured%]")), QStringLiteral("[ Acme ]"));
  EXPECT_FALSE(macro.VariableExists(QStringLiteral("Missing")));
}

TEST_F(MacroRun, ComparisonsOfIf) {
  dataOut = QStringList{QStringLiteral("N=5"), QStringLiteral("T= abc "), QStringLiteral("E= "),
                        QStringLiteral("SAME=SAME")};
  dataIn = QStringList{QStringLiteral("INONLY=x")};
  struct Case {
    const char* a;
    int expression;
    const char* b;
    bool result;
  };
  // a is a bare variable name, b a text that may hold references: %N%0 is 50, which differs from
  // 5. Codes 1 and 2 compare as numbers, with a missing variable as 0, so 0 is greater than -1.
  // Code 6 asks for empty and 7 for not empty; a blank value, or one equal to its own name like
  // SAME, counts as empty. Codes 8 and 255 give false without a box.
  const Case cases[] = {
      {"T", 0, "abc", true},    {"T", 0, "ABC", false},  {"N", 1, "4", true},      {"N", 1, "5", false},
      {"N", 2, "6", true},      {"N", 3, "5", true},     {"N", 4, "4", false},     {"T", 5, "abc", false},
      {"N", 5, "%N%0", true},   {"E", 6, "", true},      {"MISSING", 6, "", true}, {"SAME", 6, "", true},
      {"N", 6, "", false},      {"INONLY", 7, "", true}, {"MISSING", 7, "", false}, {"SAME", 7, "", false},
      {"N", 8, "5", false},     {"N", 255, "5", false}, {"MISSING", 1, "-1", true},
  };
  for (const Case& c : cases) {
    Script({BlockCommand(205, QString::fromLatin1(c.a), c.expression, QString::fromLatin1(c.b)),
            SetCommand(QStringLiteral("R"), QStringLiteral("yes")), {206, {}}});
    // Removes the yes of an earlier case, so that a false If shows as a missing line.
    TNameValueLines(dataOut).SetValue(QStringLiteral("R"), QString());
    macro.Run();
    EXPECT_EQ(Out(QStringLiteral("R")), c.result ? QStringLiteral("yes") : QStringLiteral("<none>"))
        << c.a << " " << c.expression << " " << c.b;
  }
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(MacroRun, AFalseIfSkipsNestedBlocksUpToItsOwnEnd) {
  // X is unset, so the outer If is false, while the inner one, which asks for empty, would be true
  // if it were evaluated. The skip has to count nested blocks: ending it at the first 206 would
  // set OUTER.
  Script({BlockCommand(205, QStringLiteral("X"), 0, QStringLiteral("1")),
          BlockCommand(205, QStringLiteral("X"), 6, QString()), SetCommand(QStringLiteral("INNER"), QStringLiteral("1")),
          {206, {}}, SetCommand(QStringLiteral("OUTER"), QStringLiteral("1")), {206, {}},
          SetCommand(QStringLiteral("AFTER"), QStringLiteral("1"))});
  macro.Run();
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("AFTER=1")});
}

TEST_F(MacroRun, AWhileRepeatsItsBodyAndReArmsIt) {
  Script({SetCommand(QStringLiteral("I"), QStringLiteral("0")),
          BlockCommand(207, QStringLiteral("I"), 2, QStringLiteral("3")),
          BlockCommand(205, QStringLiteral("I"), 0, QStringLiteral("1")),
          SetCommand(QStringLiteral("SAW1"), QStringLiteral("yes")), {206, {}},
          AdjustCommand(QStringLiteral("I"), QStringLiteral("1")), {208, {}},
          SetCommand(QStringLiteral("DONE"), QStringLiteral("%I%"))});
  macro.Run();
  EXPECT_EQ(dataOut, (QStringList{QStringLiteral("I=3"), QStringLiteral("SAW1=yes"), QStringLiteral("DONE=3")}));
  EXPECT_FALSE(macro.IsRunning());
  EXPECT_EQ(macro.StopReason(), msrNone);
}

// A loop that called itself once per pass could run out of stack at this depth.
TEST_F(MacroRun, AHundredThousandPassWhileFinishes) {
  Script({SetCommand(QStringLiteral("I"), QStringLiteral("0")),
          BlockCommand(207, QStringLiteral("I"), 2, QStringLiteral("100000")),
          AdjustCommand(QStringLiteral("I"), QStringLiteral("1")), {208, {}}});
  macro.Run();
  EXPECT_EQ(Out(QStringLiteral("I")), QStringLiteral("100000"));
  EXPECT_TRUE(interaction.messages.empty());
}

TEST_F(MacroRun, StopResetsReloadsWithoutIncludesAndTellsOnStop) {
  Script({SetCommand(QStringLiteral("A"), QStringLiteral("1")), {213, {{QStringLiteral("FileName"), QStringLiteral("none.xml")}}}});
  int steps = 0;
  macro.OnStep = [&](TMacro&, TMacroCommand&, int step, int count, bool&) {
    ++steps;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(step, steps);
  };
  macro.Run();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(events, (QStringList{QStringLiteral("change"), QStringLiteral("stop step=0 running=0 paused=0")}));
  // The commands are ready for another run: the include is still one command, and neither is
  // marked done.
  EXPECT_EQ(macro.CommandCount(), 2);
  for (int i = 0; i < macro.CommandCount(); ++i) EXPECT_FALSE(macro.Command(i)->Done);
}

TEST_F(MacroRun, DebugBoxBeforeEachStep) {
  Script({CaptionCommand(216, QStringLiteral("Hi")), SetCommand(QStringLiteral("A"), QStringLiteral("1"))});
  macro.Debug = true;
  macro.Run();
  // The debug box counts the steps completed so far and shows the caption and parameter of the
  // step to come. The plain Hi is the popup itself, and no box follows the last step.
  EXPECT_EQ(interaction.texts(),
            (QStringList{QStringLiteral("Just completed Step 0\n\nShow Popup Message\n\nHi"), QStringLiteral("Hi"),
                         QStringLiteral("Just completed Step 1\n\nSet Parameter\n\n")}));
}

TEST_F(MacroRun, AnExceptionInAStepShowsTheGenericBoxAndStops) {
  // The first script adds to a variable that has no value, the second compares with abc as a
  // number; neither text converts, so the step throws.
  for (const std::vector<TestCommand>& script :
       {std::vector<TestCommand>{AdjustCommand(QStringLiteral("MISSING"), QStringLiteral("1")),
                                 SetCommand(QStringLiteral("AFTER"), QStringLiteral("1"))},
        std::vector<TestCommand>{BlockCommand(205, QStringLiteral("X"), 1, QStringLiteral("abc")),
                                 SetCommand(QStringLiteral("AFTER"), QStringLiteral("1"))}}) {
    interaction.messages.clear();
    events.clear();
    Script(script);
    macro.Run();
    // The box has a fixed text, whatever was thrown.
    ASSERT_EQ(interaction.messages.size(), 1u);
    EXPECT_EQ(interaction.messages[0].text,
              QStringLiteral("An Error has occurred.  If a previous Message was not displayed with the specific error, "
                             "this is normally caused by a Web Page not providing a table or a field that was "
                             "expected.  Please print the Web Page and contact support."));
    EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(events.last(), QStringLiteral("stop step=0 running=0 paused=0"));
    EXPECT_EQ(Out(QStringLiteral("AFTER")), QStringLiteral("<none>"));
  }
}

TEST_F(MacroRun, RaiseErrorEndsTheRunAfterItsBox) {
  // With the empty caption the run still ends for the same reason, but without a box.
  for (const char* caption : {"Stop at %WHERE%", ""}) {
    interaction.messages.clear();
    dataOut = QStringList{QStringLiteral("WHERE=page 2")};
    Script({CaptionCommand(215, QString::fromLatin1(caption)), SetCommand(QStringLiteral("AFTER"), QStringLiteral("1"))});
    macro.Run();
    // The reason outlasts the reset, so it can be read after Run returns.
    EXPECT_EQ(macro.StopReason(), msrRaiseError);
    EXPECT_FALSE(macro.IsRunning());
    EXPECT_EQ(Out(QStringLiteral("AFTER")), QStringLiteral("<none>"));
    if (*caption) {
      ASSERT_EQ(interaction.messages.size(), 1u);
      EXPECT_EQ(interaction.messages[0].text, QStringLiteral("Stop at page 2"));
      EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtError);
    } else {
      EXPECT_TRUE(interaction.messages.empty());  // silently
    }
  }
}

TEST_F(MacroRun, AFailingCommandHaltsTheRun) {
  Script({{225, {}}, SetCommand(QStringLiteral("AFTER"), QStringLiteral("1"))});  // Req Data: not this executor's
  macro.Run();
  // Halted also outlasts the reset, which tells a failed run from a finished one.
  EXPECT_TRUE(macro.Halted());
  EXPECT_FALSE(macro.IsRunning());
  EXPECT_EQ(Out(QStringLiteral("AFTER")), QStringLiteral("<none>"));
}

TEST_F(MacroRun, AResumeInsideTheLoopOnlyClearsThePause) {
  Script({SetCommand(QStringLiteral("A"), QStringLiteral("1")), SetCommand(QStringLiteral("B"), QStringLiteral("2")),
          SetCommand(QStringLiteral("C"), QStringLiteral("3"))});
  int steps = 0;
  // Resume is called while Start is still stepping. A second loop begun here would repeat steps or
  // tell the stop twice, which the counts below rule out.
  macro.OnStep = [&](TMacro& m, TMacroCommand&, int, int, bool&) {
    ++steps;
    m.Pause();
    m.Resume();  // a timer or page event arriving while the loop runs
  };
  macro.Start();
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(dataOut.size(), 3);
  EXPECT_EQ(events.count(QStringLiteral("stop step=0 running=0 paused=0")), 1);
}

TEST_F(MacroRun, AbortWhileTheRunWaitsStopsAtOnce) {
  Script({SetCommand(QStringLiteral("A"), QStringLiteral("1")), SetCommand(QStringLiteral("B"), QStringLiteral("2"))});
  macro.OnStep = [&](TMacro& m, TMacroCommand&, int step, int, bool&) {
    // OnStep comes before the command, so A is still set; then the pause takes hold and Start
    // returns with the run unfinished.
    if (step == 1) m.Pause();  // the run waits after the first step
  };
  macro.Start();
  EXPECT_TRUE(macro.IsRunning());
  EXPECT_TRUE(macro.IsPaused());
  // No loop is running that could notice the abort, so the reset and OnStop have to happen before
  // this call returns.
  macro.Abort();
  EXPECT_EQ(macro.StopReason(), msrUserAbort);
  EXPECT_FALSE(macro.IsRunning());
  EXPECT_EQ(events.last(), QStringLiteral("stop step=0 running=0 paused=0"));
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("A=1")});
  macro.Resume();  // nothing left to resume
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("A=1")});
}

// A run started at a later step (the script going on in a new window) counts the steps
// before it as done, so it ends, and tells its end, when the rest is done.
TEST_F(MacroRun, ARunStartedMidScriptCountsTheEarlierStepsAsDone) {
  Script({SetCommand(QStringLiteral("A"), QStringLiteral("1")), SetCommand(QStringLiteral("B"), QStringLiteral("2")),
          SetCommand(QStringLiteral("C"), QStringLiteral("3"))});
  QList<int> steps;
  macro.OnStep = [&](TMacro&, TMacroCommand&, int step, int, bool&) { steps << step; };
  // The argument counts from zero: 1 is the second command, which OnStep reports as step 2.
  macro.StartRunAt(1);
  EXPECT_EQ(steps, (QList<int>{2, 3}));
  EXPECT_EQ(dataOut, (QStringList{QStringLiteral("B=2"), QStringLiteral("C=3")}));
  EXPECT_FALSE(macro.IsRunning());
  EXPECT_EQ(events.last(), QStringLiteral("stop step=0 running=0 paused=0"));
}

TEST_F(MacroRun, OnStepMaySkipACommand) {
  Script({SetCommand(QStringLiteral("A"), QStringLiteral("1")), SetCommand(QStringLiteral("B"), QStringLiteral("2"))});
  // Setting execute to false skips the command but not the rest of the run.
  macro.OnStep = [&](TMacro&, TMacroCommand&, int step, int, bool& execute) { execute = step != 1; };
  macro.Run();
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("B=2")});
}

TEST_F(MacroRun, RequiredDataIsMissingUntilSomeListHasIt) {
  Script({{1, {{QStringLiteral("ExternalDataID"), QStringLiteral("TAXID")}}}});
  // Loads the commands without running them, which is enough for the check below.
  macro.Reload(true);
  EXPECT_TRUE(macro.HasMissingRequiredData());
  dataIn << QStringLiteral("TAXID=12-3456789");
  EXPECT_TRUE(macro.VariableExists(QStringLiteral("taxid")));
  // No second Reload is needed, since the check looks at the lists as they are now.
  EXPECT_FALSE(macro.HasMissingRequiredData());
}

TEST(MacroRunText, ControlCharValue) {
  // Neither the spaces around the name nor its case matter.
  EXPECT_EQ(ControlCharValue(QStringLiteral(" %crlf% ")), QStringLiteral("\r\n"));
  EXPECT_EQ(ControlCharValue(QStringLiteral("%LF%")), QStringLiteral("\n"));
  EXPECT_EQ(ControlCharValue(QStringLiteral("%CR%")), QStringLiteral("\r"));
  // Other text is trimmed and put in upper case by its ASCII letters alone, so the accented letter
  // stays small.
  EXPECT_EQ(ControlCharValue(QString::fromUtf8(" premium\xc3\xa9 ")), QString::fromUtf8("PREMIUM\xc3\xa9"));
}

}  // namespace
