#pragma once
// The block commands: If and While (a While is an If that repeats), End If and While End.
#include "web/macro/MacroCommand.h"

// The comparisons of If and While, by their stored number.
enum TMacroExpression : quint8 {
  meEquals = 0,
  meGreater = 1,
  meLess = 2,
  meGreaterOrEqual = 3,
  meLessOrEqual = 4,
  meNotEqual = 5,
  meIsBlank = 6,
  meNotBlank = 7,
};

class TMacroIfCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("If Statement"); }
  QString GetCaption() const override { return QStringLiteral("If..."); }
  QString GetDescription() const override;
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 205; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;
  // The comparison of A's value with substituted B; false for a number above 7.
  bool Evaluate() const;
  // "Equals" ... "Not Blank"; "" outside the table.
  static QString ExpressionName(int expression);

  QString A;  // a variable name
  QString B;  // a text with references
  quint8 Expression = meEquals;
};

class TMacroEndIfCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("End If"); }
  QString GetCaption() const override { return QStringLiteral("End If"); }
  int GetCommandCode() const override { return 206; }
};

class TMacroWhileCommand : public TMacroIfCommand {
 public:
  using TMacroIfCommand::TMacroIfCommand;
  QString GetTypeName() const override { return QStringLiteral("While Start"); }
  QString GetCaption() const override { return QStringLiteral("While..."); }
  QString GetDescription() const override;
  int GetCommandCode() const override { return 207; }
};

class TMacroWhileEndCommand : public TMacroEndIfCommand {
 public:
  using TMacroEndIfCommand::TMacroEndIfCommand;
  QString GetTypeName() const override { return QStringLiteral("While End"); }
  QString GetCaption() const override { return QStringLiteral("End While"); }
  int GetCommandCode() const override { return 208; }
};
