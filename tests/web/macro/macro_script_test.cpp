/*
 * Checks how a macro script held in memory becomes a list of command objects and what that list
 * does when run. The fixture tests build an XML document in macro.script, then call Reload, Run or
 * Start and look at the commands, the recorded messages, the data-out list or the exception. The
 * two table tests go below the loader and ask TMacroCommandInterface for commands by code,
 * comparing names, captions, clones and the XML they save and load. An order recurs in the fixture
 * tests: the document must be complete before the load, since the commands are built from it then,
 * and a refused load is expected to leave the command list empty.
 */
#include "MacroFixture.h"
#include "foundation/Exception.h"
#include "web/macro/MacroBlockCommands.h"
#include "web/macro/MacroCommandInterface.h"
#include "web/macro/MacroGeneralCommands.h"
#include "web/macro/MacroIMacrosCommands.h"
#include "web/macro/MacroSetVarCommand.h"

namespace {

using MacroScript = MacroFixture;

// A missing element and an empty one are different inputs: Enabled left out gives true, while
// Enabled present but empty gives false. For ID both give 0.
TEST_F(MacroScript, BaseElementsReadWithTheirDefaults) {
  struct Case {
    // The one element the case sets or leaves out. ID and Enabled are both checked in each case,
    // so the one not named must show its default.
    const char* element;
    const char* text;  // "<missing>" leaves the element out
    int id;
    bool enabled;
  };
  // Blanks around a number are dropped, so " 42 " reads as 42. Enabled is compared with case:
  // "TRUE" enables the command and "true" disables it.
  for (const Case& c : {Case{"ID", "<missing>", 0, true}, Case{"ID", "", 0, true}, Case{"ID", " 42 ", 42, true},
                        Case{"Enabled", "<missing>", 0, true}, Case{"Enabled", "true", 0, false},
                        Case{"Enabled", "TRUE", 0, true}, Case{"Enabled", "", 0, false}}) {
    BuildTestScript(macro.script, {{209, {{QString::fromLatin1(c.element), QString::fromLatin1(c.text)}}}});
    macro.Reload(true);
    // An assertion that ends the test here, because Command(0) is dereferenced next.
    ASSERT_EQ(macro.CommandCount(), 1);
    EXPECT_EQ(macro.Command(0)->ID, c.id) << c.element << "=" << c.text;
    EXPECT_EQ(macro.Command(0)->Enabled, c.enabled) << c.element << "=" << c.text;
  }
}

// In the ID and the topic a "0" stands for no value and reads as an empty string. The password
// flag takes "2" as true, so it isn't limited to "1", and the Always flag is false when its
// element is absent.
TEST_F(MacroScript, ExternalDataReadsCDATAAndZeroAsEmpty) {
  BuildTestScript(macro.script, {{1,
                                   {{QStringLiteral("ExternalDataID"), QStringLiteral("0")},
                                    {QStringLiteral("ExternalDataTopic"), QStringLiteral("0")},
                                    {QStringLiteral("ExternalDataPassword"), QStringLiteral("2")},
                                    {QStringLiteral("ExternalDataDescription"), QStringLiteral(" Tax id ")}}},
                                  {1, {}}});
  // The second command's ID is held in a CDATA section, blanks around it.
  TtvkXMLNode* list = macro.script.FindNode(QStringLiteral("Macro/Commands"));
  // The second Command element, reached as the sibling of the first. The script above gives it no
  // external-data elements, so the one added here is its only ID.
  TtvkXMLNode* command = list->FirstChildElement()->NextSiblingElement();
  TtvkXMLNode& id = AddTestElement(*command, QStringLiteral("ExternalDataID"));
  // The section is appended through the DOM so that the ID's text sits in a CDATA node and not a
  // plain text node. The reader has to accept that node type and still trim " USER_ID " to
  // "USER_ID".
  id.DomNode()->appendChild(macro.script.GetDOMDocument()->Document()->createCDATASection(u" USER_ID "));
  macro.Reload(true);
  ASSERT_EQ(macro.CommandCount(), 2);
  const TExternalData& first = macro.Command(0)->ExternalData;
  EXPECT_EQ(first.ExternalDataID, QString());
  EXPECT_EQ(first.Topic, QString());
  EXPECT_TRUE(first.Password);
  EXPECT_FALSE(first.Always);
  EXPECT_EQ(first.Description, QStringLiteral("Tax id"));
  EXPECT_EQ(macro.Command(1)->ExternalData.ExternalDataID, QStringLiteral("USER_ID"));
}

// ObjectType picks the C++ class and CommandType picks what the executor does, and the two may
// disagree. The first command is built as 215 but carries CommandType 216; the second is a 209
// with no CommandType at all.
TEST_F(MacroScript, TheClassFollowsObjectTypeAndTheRunFollowsCommandType) {
  BuildTestScript(macro.script,
                  {{215, {{QStringLiteral("CommandType"), QStringLiteral("216")}, {QStringLiteral("Caption"), QStringLiteral("Hello")}}},
                   {209, {{QStringLiteral("CommandType"), QStringLiteral("<missing>")}}}});
  macro.Run();
  ASSERT_EQ(macro.CommandCount(), 2);
  EXPECT_NE(dynamic_cast<TMacroErrorCommand*>(macro.Command(0)), nullptr);
  // The code belongs to the class, so it stays 215 although the loaded CommandType is 216.
  EXPECT_EQ(macro.Command(0)->GetCommandCode(), 215);
  // The factory presets CommandType to the command's code, as the table test below shows, so the 0
  // here means that loading overwrites the preset when the element is missing.
  EXPECT_EQ(macro.Command(1)->CommandType, 0);
  EXPECT_NE(dynamic_cast<TMacroSetVarCommand*>(macro.Command(1)), nullptr);
  // Built as Raise Error, run as a popup: an information box and the run goes on to its end.
  ASSERT_EQ(interaction.messages.size(), 1u);
  EXPECT_EQ(interaction.messages[0].type, TMsgDlgType::mtInformation);
  EXPECT_EQ(macro.StopReason(), msrNone);
  EXPECT_TRUE(macro.Halted());  // CommandType 0 is no code the executor knows
}

// The first command is valid and the second has an ID that is no number. The load fails as a
// whole: the valid command is dropped as well, and Start throws before A is set.
TEST_F(MacroScript, ALoadErrorLeavesNoCommandsAndNoRun) {
  BuildTestScript(macro.script, {SetCommand(QStringLiteral("A"), QStringLiteral("1")),
                                 {209, {{QStringLiteral("ID"), QStringLiteral("abc")}}}});
  try {
    macro.Start();
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid integer value"));
  }
  EXPECT_EQ(macro.CommandCount(), 0);
  EXPECT_FALSE(macro.IsRunning());
  // Had the first command run before the second was read, A=1 would be here.
  EXPECT_TRUE(dataOut.isEmpty());
}

// The bad command is placed second, so the message also shows that commands are counted from one.
TEST_F(MacroScript, UnknownObjectTypesAndAMissingCommandsElementAreErrors) {
  struct Case {
    const char* objectType;
    // What the message prints between its parentheses. An empty and a missing ObjectType both
    // print nothing there.
    const char* shown;
  };
  for (const Case& c : {Case{"999", "999"}, Case{"0", "0"}, Case{"", ""}, Case{"<missing>", ""}}) {
    BuildTestScript(macro.script, {{1, {}}, {1, {{QStringLiteral("ObjectType"), QString::fromLatin1(c.objectType)}}}});
    try {
      macro.Reload(true);
      FAIL() << c.objectType;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(),
                QStringLiteral("Command 2 of the script \"test.xml\" has no known ObjectType (%1).").arg(QString::fromLatin1(c.shown)));
    }
    EXPECT_EQ(macro.CommandCount(), 0);
  }
  // A Macro root with no Commands child is an error, unlike a document with another root, which
  // loads as an empty script.
  NewTestDocument(macro.script, QStringLiteral("Macro"));
  try {
    macro.Reload(true);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The script \"test.xml\" has no Commands element."));
  }
  NewTestDocument(macro.script, QStringLiteral("Other"));  // no Macro element: nothing to load
  macro.Reload(true);
  EXPECT_EQ(macro.CommandCount(), 0);
}

// Blocks a run cannot keep are refused when the script is loaded for a run, naming the
// command; an If left open runs as it always has.
TEST_F(MacroScript, BlocksARunCannotKeepAreRefusedAtLoad) {
  // The building blocks of the cases below. The two starts share the same condition, so the cases
  // differ only in how the blocks nest.
  const TestCommand set = SetCommand(QStringLiteral("A"), QStringLiteral("1"));
  const TestCommand whileStart = BlockCommand(207, QStringLiteral("A"), 6, QString());
  const TestCommand ifStart = BlockCommand(205, QStringLiteral("A"), 6, QString());
  const TestCommand endIf{206, {}}, whileEnd{208, {}};
  struct Case {
    std::vector<TestCommand> script;
    const char* refusal;  // "" when the script loads
  };
  // An end is matched against the innermost open block. In While, If, Set, While End the If at 2
  // is still open when command 4 arrives, so the While End is refused for closing an If. In While,
  // While, While End the end closes the While at 2, which leaves the one at 1 to be named. In
  // While, Set, End If the message names the open While at 1, not the End If at 3.
  const Case cases[] = {
      {{whileEnd, set}, "Command 1 of the script \"test.xml\" is a While End with no While before it"},
      {{set, endIf}, "Command 2 of the script \"test.xml\" is an End If with no If before it"},
      {{ifStart, endIf, endIf}, "Command 3 of the script \"test.xml\" is an End If with no If before it"},
      {{set, whileStart, set}, "Command 2 of the script \"test.xml\" is a While with no While End"},
      {{whileStart, set, endIf}, "Command 1 of the script \"test.xml\" is a While with no While End"},
      {{ifStart, set, whileEnd}, "Command 3 of the script \"test.xml\" is a While End that closes an If"},
      {{whileStart, ifStart, set, whileEnd}, "Command 4 of the script \"test.xml\" is a While End that closes an If"},
      {{whileStart, whileStart, whileEnd}, "Command 1 of the script \"test.xml\" is a While with no While End"},
      {{ifStart, set}, ""},
      {{ifStart, whileStart, set, whileEnd}, ""},
      {{whileStart, ifStart, endIf, ifStart, set, endIf, whileEnd, ifStart}, ""},
  };
  for (const Case& c : cases) {
    BuildTestScript(macro.script, c.script);
    QString refusal;
    try {
      macro.Reload(true);
    } catch (const Exception& e) {
      refusal = e.Message();
    }
    // The first character is the terminating zero for an empty refusal, so this branch takes the
    // cases that must fail.
    if (*c.refusal) {
      EXPECT_EQ(refusal, QString::fromLatin1(c.refusal) + QStringLiteral(", so the script cannot be run."));
      EXPECT_EQ(macro.CommandCount(), 0);
      // Loaded without its includes (as a stopped run reads it again) nothing is checked.
      macro.Reload(false);
      // The full count shows that the same document still loads after the refusal; it was the
      // block check that emptied the list, not a fault in reading the commands.
      EXPECT_EQ(macro.CommandCount(), int(c.script.size()));
    } else {
      EXPECT_EQ(refusal, QString()) << refusal.toStdString();
      EXPECT_EQ(macro.CommandCount(), int(c.script.size()));
    }
  }
  // A refused script does not run.
  BuildTestScript(macro.script, {set, whileEnd});
  // Start loads the script for a run, so the block check throws out of it before the leading Set
  // can write to dataOut.
  EXPECT_THROW(macro.Start(), Exception);
  EXPECT_FALSE(macro.IsRunning());
  EXPECT_TRUE(dataOut.isEmpty());
}

// Pins the names, captions and codes of fresh commands, plus the codes that must stay unknown.
// Type names and captions are separate texts: 215 and 216 share a caption, and only their type
// names differ.
TEST(MacroScriptTable, NamesCaptionsAndCodes) {
  struct Case {
    int code;
    const char* typeName;
    const char* caption;
    // What HasSettings returns for the command.
    bool settings;
  };
  const Case cases[] = {
      {1, "", "Empty Command", false},
      {205, "If Statement", "If...", true},
      {206, "End If", "End If", false},
      {207, "While Start", "While...", true},
      {208, "While End", "End While", false},
      {209, "Set Parameter", "Set Parameter Value", true},
      {210, "Adjust a Variable", "Adjust a Variable", true},
      {213, "Include a Script", "Include a script", true},
      {214, "Callback", "Perform Callback using \"\" as the Identifier", true},
      {215, "Raise Error", "Show Popup Message", true},
      {216, "Show Popup Message", "Show Popup Message", true},
      {217, "Show Variable List", "Show the Variable List", false},
      {218, "Application - Process Messages", "Application - Process Messages", false},
      {220, "IMacros - Init", "IMacros - Initialize", false},
      {221, "IMacros - Play", "IMacros - Play...", true},
      {222, "IMacros - Add Vars To DataOut", "IMacros - Get Vars", false},
      {223, "IMacros - Close", "IMacros - Close", false},
      {224, "IMacros - Value to Var", "IMacros - Value to Var", true},
      {225, "Req Data", "Require Data", true},
      {226, "Get Name Value From File", "Get Name Value from File", true},
      {227, "Translate", "Translate...", true},
      {228, "PickFromDelimitedString", "Pick From a Delimited String", true},
      {229, "Comment", "", true},
  };
  // Declared ahead of the commands, which are created with a pointer to it, so it outlives them.
  TMacro macro;
  TMacroCommandInterface factory;
  for (const Case& c : cases) {
    auto command = factory.CreateCommand(c.code, &macro);
    // Creation yields null for an unknown code, so the test stops here before the dereferences
    // below.
    ASSERT_TRUE(command) << c.code;
    EXPECT_EQ(command->CommandType, c.code);
    EXPECT_EQ(command->GetCommandCode(), c.code);
    EXPECT_EQ(command->GetTypeName(), QString::fromLatin1(c.typeName)) << c.code;
    EXPECT_EQ(command->GetCaption(), QString::fromLatin1(c.caption)) << c.code;
    EXPECT_EQ(command->HasSettings(), c.settings) << c.code;
    EXPECT_EQ(command->Enabled, c.code != 229) << c.code;  // comments are made disabled
    // A copy, as an included script's commands are copied, is of the same class.
    const std::unique_ptr<TMacroCommand> copy = command->Clone();
    // Dereferencing makes typeid compare the dynamic classes; a Clone inherited without an
    // override would show up as a different class.
    EXPECT_EQ(typeid(*copy), typeid(*command)) << c.code;
    EXPECT_EQ(copy->GetDescription(), command->GetDescription()) << c.code;
  }
  // The gaps between known codes and the values just outside them, such as 204 and 230. The
  // factory answers with null and doesn't throw; it is the script load that turns an unknown
  // ObjectType into an error.
  for (int code : {0, 2, 200, 204, 211, 212, 219, 230, -1}) EXPECT_FALSE(factory.CreateCommand(code, &macro)) << code;
}

// Saves a command whose fields differ from the defaults, then loads the element into a fresh
// command, so a field that is skipped on either side shows as a mismatch.
TEST(MacroScriptTable, SaveAndLoadRoundTrip) {
  TMacro macro;
  TMacroCommandInterface factory;
  TtvkXMLDocument document;
  TtvkXMLNode& root = NewTestDocument(document, QStringLiteral("Macro"));
  TtvkXMLNode& commands = AddTestElement(root, QStringLiteral("Commands"));

  auto set = factory.CreateCommand(209, &macro);
  // The cast relies on code 209 giving a TMacroSetVarCommand. The pointer is borrowed: set keeps
  // the ownership.
  auto* original = static_cast<TMacroSetVarCommand*>(set.get());
  original->ID = 7;
  original->Key = 3;
  original->VarName = QStringLiteral("AMOUNT");
  original->VarValue = QStringLiteral("  %AMOUNT_IN%  ");
  original->Numeric = original->Trim = true;
  original->ExternalData.ExternalDataID = QStringLiteral(" ID ");
  original->ExternalData.Always = true;
  original->Enabled = false;
  TtvkXMLNode& element = AddTestElement(commands, QStringLiteral("Command"));
  original->SaveToXML(element);
  // Flags are written in three notations: TRUE or FALSE for Enabled, Yes or No for the Set
  // options, and 1 for ExternalDataAlways. Enabled has to be in capitals, because the reader
  // compares with case.
  EXPECT_EQ(element.GetNodeText(QStringLiteral("Enabled")), QStringLiteral("FALSE"));
  EXPECT_EQ(element.GetNodeText(QStringLiteral("ObjectType")), QStringLiteral("209"));
  EXPECT_EQ(element.GetNodeText(QStringLiteral("Numeric")), QStringLiteral("Yes"));
  EXPECT_EQ(element.GetNodeText(QStringLiteral("URLEncode")), QStringLiteral("No"));
  EXPECT_EQ(element.GetNodeText(QStringLiteral("ExternalDataAlways")), QStringLiteral("1"));

  // A new command starts enabled and with default fields, so the values checked below can only
  // come from the element.
  auto copy = factory.CreateCommand(209, &macro);
  copy->LoadFromXML(element);
  auto* read = static_cast<TMacroSetVarCommand*>(copy.get());
  EXPECT_EQ(read->ID, 7);
  EXPECT_EQ(read->Key, 3);
  EXPECT_EQ(read->VarValue, QStringLiteral("%AMOUNT_IN%"));  // blanks around a value are not kept
  EXPECT_TRUE(read->Numeric && read->Trim && !read->URLEncode);
  EXPECT_FALSE(read->Enabled);
  EXPECT_EQ(read->ExternalData.ExternalDataID, QStringLiteral("ID"));
  EXPECT_TRUE(read->ExternalData.Always);
  // The original still holds its value with blanks, so they are taken out of its description
  // before comparing it with that of the trimmed copy.
  EXPECT_EQ(read->GetDescription(), original->GetDescription().replace(QStringLiteral("  %AMOUNT_IN%  "),
                                                                       QStringLiteral("%AMOUNT_IN%")));

  // A new IMacros Play passes both lists; one read without the elements passes neither.
  auto play = factory.CreateCommand(221, &macro);
  EXPECT_TRUE(static_cast<TMacroIMacrosPlayCommand*>(play.get())->PassDataInVars);
  EXPECT_TRUE(static_cast<TMacroIMacrosPlayCommand*>(play.get())->PassDataOutVars);
  TtvkXMLNode& bare = AddTestElement(commands, QStringLiteral("Command"));
  bare.SetNodeText(QStringLiteral("ScriptName"), QStringLiteral("x.iim"));
  // The element holds only a script name. Loading into a command whose two flags are true must
  // clear them, so a missing element means false here and doesn't keep the current value.
  play->LoadFromXML(bare);
  EXPECT_FALSE(static_cast<TMacroIMacrosPlayCommand*>(play.get())->PassDataInVars);
  EXPECT_EQ(play->GetDescription(), QStringLiteral("Script [x.iim] InVars: [NoOutVars: No]"));

  // An empty external-data ID is written as an empty element and reads back empty.
  auto empty = factory.CreateCommand(1, &macro);
  TtvkXMLNode& emptyElement = AddTestElement(commands, QStringLiteral("Command"));
  empty->SaveToXML(emptyElement);
  EXPECT_TRUE(emptyElement.NodeExists(QStringLiteral("ExternalDataID")));
  auto emptyCopy = factory.CreateCommand(1, &macro);
  // Set beforehand so that the load has something to overwrite; a reader that skipped empty
  // elements would leave "stale" in place.
  emptyCopy->ExternalData.ExternalDataID = QStringLiteral("stale");
  emptyCopy->LoadFromXML(emptyElement);
  EXPECT_EQ(emptyCopy->ExternalData.ExternalDataID, QString());
}

}  // namespace
