/*
 * Lets a test write a script as a list of commands and see afterwards what a run did.
 * BuildTestScript turns the list into XML, TTestMacro hands that document to the loader when the
 * macro reads its script, and MacroFixture ties the macro to its lists and handlers. A test fills
 * the lists and calls Script, in either order, before it runs the macro.
 */
#pragma once
// A macro whose script is a document built in memory (each Reload reads it again), with
// recorded boxes, dialogs and events, and its two variable lists.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "../XmlTestTree.h"
#include "RecordingInteraction.h"
#include "RecordingMacroDialogs.h"
#include "web/macro/Macro.h"

// One Command element: its code (CommandType and ObjectType) and its other elements.
struct TestCommand {
  int code;
  std::vector<std::pair<QString, QString>> elements;
};

// flag is the name of an element that gets the text Yes, such as Numeric.
inline TestCommand SetCommand(const QString& name, const QString& value, const QString& flag = QString()) {
  TestCommand c{209, {{QStringLiteral("VarName"), name}, {QStringLiteral("VarValue"), value}}};
  if (!flag.isEmpty()) c.elements.push_back({flag, QStringLiteral("Yes")});
  return c;
}
inline TestCommand AdjustCommand(const QString& name, const QString& by) {
  return {210, {{QStringLiteral("VarName"), name}, {QStringLiteral("VarValue"), by}}};
}
inline TestCommand BlockCommand(int code, const QString& a, int expression, const QString& b) {
  return {code,
          {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}, {QStringLiteral("Expression"), QString::number(expression)}}};
}
inline TestCommand CaptionCommand(int code, const QString& caption) { return {code, {{QStringLiteral("Caption"), caption}}}; }

// Fills document with <Macro><Commands> and one Command per entry; an element whose value
// is the text "<missing>" is left out.
inline void BuildTestScript(TtvkXMLDocument& document, const std::vector<TestCommand>& commands,
                            bool withTypes = true) {
  TtvkXMLNode& root = NewTestDocument(document, QStringLiteral("Macro"));
  TtvkXMLNode& list = AddTestElement(root, QStringLiteral("Commands"));
  for (const TestCommand& command : commands) {
    TtvkXMLNode& element = AddTestElement(list, QStringLiteral("Command"));
    // A command that lists a type element itself keeps its own value. If that value is the
    // left-out marker, the default is not written either and the element is absent.
    bool hasCommandType = false, hasObjectType = false;
    for (const auto& [name, value] : command.elements) {
      hasCommandType |= name == QLatin1String("CommandType");
      hasObjectType |= name == QLatin1String("ObjectType");
    }
    // withTypes set to false drops the default CommandType but not ObjectType.
    if (withTypes && !hasCommandType) element.SetNodeText(QStringLiteral("CommandType"), QString::number(command.code));
    if (!hasObjectType) element.SetNodeText(QStringLiteral("ObjectType"), QString::number(command.code));
    for (const auto& [name, value] : command.elements)
      if (value != QLatin1String("<missing>")) element.SetNodeText(name, value);
  }
}

class TTestMacro : public TMacro {
 public:
  TtvkXMLDocument script;

 protected:
  void ReadScript(bool include) override { LoadFromDocument(script, QStringLiteral("test.xml"), include); }
};

class MacroFixture : public ::testing::Test {
 protected:
  MacroFixture() {
    macro.DataIn = &dataIn;
    macro.DataOut = &dataOut;
    macro.OnChange = [this](TMacro&) { events << QStringLiteral("change"); };
    // The state is read inside the handler, so step=0 running=0 shows that the reset came before
    // this call.
    macro.OnStop = [this](TMacro& m) {
      events << QStringLiteral("stop step=%1 running=%2 paused=%3")
                    .arg(m.CurrentStep())
                    .arg(m.IsRunning())
                    .arg(m.IsPaused());
    };
  }
  void Script(const std::vector<TestCommand>& commands) { BuildTestScript(macro.script, commands); }
  // The first line with this name wins, in either case. The value runs to the end of the line, so
  // A=b=c gives b=c.
  QString Out(const QString& name) const {
    for (const QString& line : dataOut)
      if (line.section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0)
        return line.section(QLatin1Char('='), 1);
    return QStringLiteral("<none>");
  }

  RecordingInteraction interaction;
  RecordingMacroDialogs dialogs;
  // Declared before macro, so the lists it points to outlive it.
  QStringList dataIn, dataOut;
  TTestMacro macro;
  QStringList events;
};
