/*
 * Runs the commands that set, adjust, read, pick and show variables, and checks the lines they
 * leave in dataOut. The fixture tests write a short script, run the macro and compare the lists,
 * mostly as a whole, so the order of the lines counts too. Where an exception or a description
 * matters, a command is built through TMacroCommandInterface and called directly, outside a run.
 */
#include <QDir>
#include <QFile>

#include "MacroFixture.h"
#include "TempFolder.h"
#include "foundation/Exception.h"
#include "foundation/NameValueLines.h"
#include "web/macro/MacroCommandInterface.h"
#include "web/macro/MacroGeneralCommands.h"
#include "web/macro/MacroIMacrosCommands.h"
#include "web/macro/MacroSetVarCommand.h"

namespace {

using MacroCommands = MacroFixture;

// A flag reshapes the text after its references are resolved: $1,234.56 turns into 1234.56, and
// letters, which hold no number, into 0.
TEST_F(MacroCommands, SetParameterShapesTheValue) {
  dataIn = QStringList{QStringLiteral("MONEY=$1,234.56"), QStringLiteral("PHONE=(617) 555-1212"),
                       QStringLiteral("DATE=07/01/2026"), QStringLiteral("WORDS=a & b ")};
  Script({SetCommand(QStringLiteral("N"), QStringLiteral("%MONEY%"), QStringLiteral("Numeric")),
          SetCommand(QStringLiteral("L"), QStringLiteral("letters"), QStringLiteral("Numeric")),
          SetCommand(QStringLiteral("P"), QStringLiteral("%PHONE%"), QStringLiteral("MakePhoneParts")),
          SetCommand(QStringLiteral("D"), QStringLiteral("%DATE%"), QStringLiteral("MakeDateParts")),
          SetCommand(QStringLiteral("BAD"), QStringLiteral("13/45/2026"), QStringLiteral("MakeDateParts")),
          SetCommand(QStringLiteral("U"), QStringLiteral("x%WORDS%"), QStringLiteral("URLEncode")),
          SetCommand(QStringLiteral("%NAME%"), QStringLiteral("to a named variable"))});
  // The last command's name is itself a reference, so its value lands in TARGET.
  dataOut << QStringLiteral("NAME=TARGET");
  macro.Run();
  // Parts are stored ahead of the variable itself, as P_AREA before P. 13/45/2026 is no date, so
  // BAD gets no parts and keeps its text. In U the spaces turn into plus signs, the last one
  // included, while the ampersand stays.
  EXPECT_EQ(dataOut, (QStringList{QStringLiteral("NAME=TARGET"), QStringLiteral("N=1234.56"), QStringLiteral("L=0"),
                                  QStringLiteral("P_AREA=617"), QStringLiteral("P_PH3=555"), QStringLiteral("P_PH4=1212"),
                                  QStringLiteral("P=6175551212"), QStringLiteral("D_MONTH=07"), QStringLiteral("D_DAY=01"),
                                  QStringLiteral("D_YEAR=2026"), QStringLiteral("D=07/01/2026"),
                                  QStringLiteral("BAD=13/45/2026"), QStringLiteral("U=xa+&+b+"),
                                  QStringLiteral("TARGET=to a named variable")}));
}

TEST_F(MacroCommands, AdjustAddsWithFifteenSignificantDigits) {
  // In doubles 0.1 + 0.2 is 0.30000000000000004; fifteen significant digits bring it back to 0.3.
  dataOut = QStringList{QStringLiteral("X=0.1"), QStringLiteral("BY=0.2"), QStringLiteral("N=10")};
  Script({AdjustCommand(QStringLiteral("X"), QStringLiteral("%BY%")), AdjustCommand(QStringLiteral("N"), QStringLiteral("-2.5"))});
  macro.Run();
  EXPECT_EQ(Out(QStringLiteral("X")), QStringLiteral("0.3"));
  EXPECT_EQ(Out(QStringLiteral("N")), QStringLiteral("7.5"));

  TMacroCommandInterface factory;
  // Executed outside a run, because Run catches what a step throws and shows a box instead.
  auto adjust = factory.CreateCommand(210, &macro);
  // The cast is not checked at run time, so it holds only while code 210 creates this class.
  auto* command = static_cast<TMacroAdjustVarCommand*>(adjust.get());
  command->VarValue = QStringLiteral("1");
  for (const char* current : {"", "abc"}) {
    command->VarName = QStringLiteral("CURRENT");
    TNameValueLines(dataOut).SetValue(QStringLiteral("CURRENT"), QString::fromLatin1(current));
    try {
      command->Execute();
      FAIL() << current;
    } catch (const EConvertError& e) {
      // The message quotes the current value, not the 1 that was to be added.
      EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromLatin1(current)));
    }
  }
}

TEST_F(MacroCommands, NameValueFilesAreFoundAsWrittenOrUnderNameValues) {
  TempFolder folder;
  QDir(folder.path()).mkpath(QStringLiteral("Scripts/NameValues"));
  // The script asks for agency.txt in lower case, so on a file system that tells case apart the
  // lookup has to ignore it.
  QFile file(folder.file(QStringLiteral("Scripts/NameValues/Agency.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("PRODUCER=MA-0042\r\nNAME=Kelvor Agency\r\n");
  // Closed before the run so that the buffered text is on disk when the command reads it.
  file.close();
  // Neither try is held to a folder: a name from a variable leads anywhere.
  QFile secret(folder.file(QStringLiteral("secret.txt")));
  ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
  secret.write("KEY=outside the scripts folder\n");
  secret.close();
  macro.SetScriptsFolder(folder.file(QStringLiteral("Scripts")));
  dataIn << QStringLiteral("FIELD=producer") << QStringLiteral("PATH=..\\..\\secret.txt");
  dataOut << QStringLiteral("OLD=1");
  const auto fromFile = [](const QString& fileName, const QString& field, const QString& var) {
    return TestCommand{226, {{QStringLiteral("FileName"), fileName}, {QStringLiteral("FieldName"), field},
                             {QStringLiteral("VarName"), var}}};
  };
  Script({fromFile(QStringLiteral("agency.txt"), QStringLiteral("%FIELD%"), QStringLiteral("A")),
          fromFile(folder.file(QStringLiteral("Scripts/NameValues/Agency.txt")), QStringLiteral("NAME"),
                   QStringLiteral("B")),
          fromFile(QStringLiteral("agency.txt"), QStringLiteral("MISSING"), QStringLiteral("OLD")),
          fromFile(QStringLiteral("none.txt"), QStringLiteral("NAME"), QStringLiteral("C")),
          fromFile(QStringLiteral("%PATH%"), QStringLiteral("KEY"), QStringLiteral("D"))});
  macro.Run();
  // A field that is not in the file removes OLD, and a file that is not found sets no C. A comes
  // without the carriage return of its line, and producer finds PRODUCER in spite of the case.
  EXPECT_EQ(dataOut, (QStringList{QStringLiteral("A=MA-0042"), QStringLiteral("B=Kelvor Agency"),
                                  QStringLiteral("D=outside the scripts folder")}));
  auto* command = static_cast<TMacroNameValueFromFileCommand*>(macro.Command(0));
  // The description quotes the parameters as written, so %FIELD% stays unresolved even after a
  // run.
  EXPECT_EQ(command->GetDescription(), QStringLiteral("Set A [%FIELD%] from agency.txt"));
}

TEST_F(MacroCommands, PickFromADelimitedString) {
  dataIn << QStringLiteral("LIST=red,green,blue");
  const auto pick = [](const QString& out, bool index, const QString& caption) {
    return TestCommand{228, {{QStringLiteral("VarIn"), QStringLiteral("%LIST%")}, {QStringLiteral("VarOut"), out},
                             {QStringLiteral("Delimiter"), QStringLiteral(",")},
                             {QStringLiteral("ReturnAsIndex"), index ? QStringLiteral("Yes") : QStringLiteral("No")},
                             {QStringLiteral("FormCaption"), caption}}};
  };
  dataOut << QStringLiteral("CANCELLED=old");
  // One answer per dialog, in script order and counted from zero: 2 is blue, and -1 is a cancelled
  // dialog.
  dialogs.pickAnswers = {1, 2, -1};
  Script({pick(QStringLiteral("INDEX"), true, QString()), pick(QStringLiteral("TEXT"), false, QStringLiteral("Colour")),
          pick(QStringLiteral("CANCELLED"), true, QString())});
  macro.Run();
  // INDEX gets the number and TEXT the item at that number. Cancelling removes the variable, so
  // the old value of CANCELLED is gone.
  EXPECT_EQ(dataOut, (QStringList{QStringLiteral("INDEX=1"), QStringLiteral("TEXT=blue")}));
  // A wrong count has to end the test here, because the lines below index into picks.
  ASSERT_EQ(dialogs.picks.size(), 3u);
  EXPECT_EQ(dialogs.picks[0].items, (QStringList{QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")}));
  // Stands in for an empty FormCaption.
  EXPECT_EQ(dialogs.picks[0].caption, QStringLiteral("Select..."));
  EXPECT_EQ(dialogs.picks[1].caption, QStringLiteral("Colour"));
  EXPECT_EQ(dialogs.picks[0].prompt, QStringLiteral("Select from the Available Items"));
  EXPECT_EQ(macro.Command(0)->GetDescription(), QStringLiteral("Delimiter [,] Return as [Index]"));
  EXPECT_EQ(macro.Command(1)->GetDescription(), QStringLiteral("Delimiter [,] Return as [String]"));
}

TEST_F(MacroCommands, CallbacksVariableListAndMessages) {
  QStringList calls;
  // The handler gets the macro's own lists, so a line it appends to out is at once a variable for
  // the later commands.
  macro.OnCallback = [&](TMacro&, const QString& identifier, QStringList* in, QStringList* out) {
    calls << identifier;
    EXPECT_EQ(in, &dataIn);
    out->append(QStringLiteral("CLOSE_UI=1"));
  };
  dialogs.editVars = [](QStringList&, QStringList& out) {
    out.append(QStringLiteral("EDITED=yes"));
    return true;
  };
  dataIn << QStringLiteral("WHO=agent");
  // Commands 213 and 220 to 224 have no elements here; the run has to get past them without
  // halting.
  Script({{214, {{QStringLiteral("Identifier"), QStringLiteral("HELLO")}}}, {217, {}},
          CaptionCommand(216, QStringLiteral("Hi %WHO% & co")), CaptionCommand(216, QString()), {218, {}},
          BlockCommand(205, QStringLiteral("WHO"), 7, QString()), {206, {}},
          {213, {}}, {220, {}}, {221, {}}, {222, {}}, {223, {}}, {224, {}}});
  macro.Run();
  EXPECT_EQ(calls, QStringList{QStringLiteral("HELLO")});
  // EDITED is absent, so the list was shown before it was edited.
  EXPECT_EQ(dialogs.shownOut, QStringList{QStringLiteral("CLOSE_UI=1")});
  EXPECT_EQ(dataOut, (QStringList{QStringLiteral("CLOSE_UI=1"), QStringLiteral("EDITED=yes")}));
  // Two popup commands give one box, since an empty caption shows nothing. The ampersand is
  // doubled, as a single one can be taken for a shortcut mark.
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Hi agent && co")});
  EXPECT_FALSE(macro.Halted());
  macro.OnCallback = nullptr;  // a Callback without a handler succeeds
  macro.Run();
  EXPECT_FALSE(macro.Halted());
}

TEST(MacroCommandsText, Descriptions) {
  // Declared first so that it outlives the commands created with its address.
  TMacro macro;
  TMacroCommandInterface factory;
  const auto make = [&](int code) { return factory.CreateCommand(code, &macro); };
  auto set = make(209);
  auto* s = static_cast<TMacroSetVarCommand*>(set.get());
  s->VarName = QStringLiteral("X");
  s->VarValue = QStringLiteral("1");
  EXPECT_EQ(s->GetDescription(), QStringLiteral("Set the Variable X to 1 []"));
  s->Trim = s->Numeric = true;
  EXPECT_EQ(s->GetDescription(), QStringLiteral("Set the Variable X to 1 [Trimmed, Numeric]"));
  s->URLEncode = true;
  // The words have a fixed order: Encoded stands before Numeric although its flag was set last.
  EXPECT_EQ(s->GetDescription(), QStringLiteral("Set the Variable X to 1 [Trimmed, Encoded, Numeric]"));
  auto adjust = make(210);
  // The adjust command's fields are reached through TMacroSetVarCommand, but its description is
  // its own.
  static_cast<TMacroSetVarCommand*>(adjust.get())->VarName = QStringLiteral("I");
  static_cast<TMacroSetVarCommand*>(adjust.get())->VarValue = QStringLiteral("1");
  EXPECT_EQ(adjust->GetDescription(), QStringLiteral("Adjust \"I\" by 1"));
  auto popup = make(216);
  // The description uses this placeholder for an empty caption, although a run shows no box for
  // one.
  EXPECT_EQ(popup->GetDescription(), QStringLiteral("Show Message: \"(no message)\""));
  popup->SetParameter(QStringLiteral("Hi"));
  EXPECT_EQ(popup->GetDescription(), QStringLiteral("Show Message: \"Hi\""));
  EXPECT_EQ(popup->GetParameter(), QStringLiteral("Hi"));
  auto error = make(215);
  EXPECT_EQ(error->GetDescription(), QStringLiteral("Raise Error: \"(no message)\""));
  auto include = make(213);
  static_cast<TMacroIncludeScriptCommand*>(include.get())->FileName = QStringLiteral("common.xml");
  EXPECT_EQ(include->GetDescription(), QStringLiteral("Include the script named: common.xml"));
  auto callback = make(214);
  static_cast<TMacroCallbackCommand*>(callback.get())->Identifier = QStringLiteral("HELLO");
  EXPECT_EQ(callback->GetDescription(), QStringLiteral("Perform Callback using \"HELLO\" as the Identifier"));
  auto required = make(225);
  // SetParameter fills whichever field is the command's main one: the message for 216, the
  // variable name here.
  required->SetParameter(QStringLiteral("TAXID"));
  EXPECT_EQ(required->GetDescription(), QStringLiteral("Require Data for Var: TAXID"));
  auto toVar = make(224);
  static_cast<TMacroIMacrosValueToVarCommand*>(toVar.get())->IMacrosVarName = QStringLiteral("EXTRACT");
  static_cast<TMacroIMacrosValueToVarCommand*>(toVar.get())->VarName = QStringLiteral("V");
  EXPECT_EQ(toVar->GetDescription(), QStringLiteral("Put IMacroVar \"EXTRACT\" into Var: V"));
  auto translate = make(227);
  auto* t = static_cast<TMacroTranslateCommand*>(translate.get());
  t->VarIn = QStringLiteral("%STATE%");
  t->Topic = QStringLiteral("STATE");
  // While VarOut is empty, VarIn is named as the target too.
  EXPECT_EQ(t->GetDescription(), QStringLiteral("Translate [%STATE%] into [%STATE%] using [STATE]"));
  t->VarOut = QStringLiteral("NAME");
  EXPECT_EQ(t->GetDescription(), QStringLiteral("Translate [%STATE%] into [NAME] using [STATE]"));
  auto comment = make(229);
  comment->SetParameter(QStringLiteral("ignored"));
  static_cast<TMacroCommentCommand*>(comment.get())->Caption = QStringLiteral("Log in first");
  EXPECT_EQ(comment->GetCaption(), QStringLiteral("Log in first"));
  EXPECT_EQ(comment->GetDescription(), QStringLiteral("Log in first"));
}

}  // namespace
