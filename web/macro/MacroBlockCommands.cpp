/*
 * Describes, stores and tests the conditions of If and While. A condition is a variable name A, a
 * number that picks the comparison and a text B; the While class inherits storage and testing from
 * If and changes only the description here. Evaluate asks the owning macro for the values at every
 * call and keeps no result between calls.
 */
#include "web/macro/MacroBlockCommands.h"

#include "foundation/NameValueLines.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "web/macro/Macro.h"
#include "web/xmldoc/TvkXMLNode.h"

QString TMacroIfCommand::ExpressionName(int expression) {
  // The position is the stored number, so the order must follow TMacroExpression: index 3 is
  // "Greater than or Equal to" because meGreaterOrEqual is 3.
  static const char* const names[] = {"Equals",       "Greater than",          "Less than",
                                      "Greater than or Equal to", "Less than or Equal to", "Not Equal To",
                                      "Is Blank",     "Not Blank"};
  return expression >= 0 && expression < 8 ? QString::fromLatin1(names[expression]) : QString();
}

QString TMacroIfCommand::GetDescription() const {
  return QStringLiteral("If ") + A + QLatin1Char(' ') + ExpressionName(Expression) + QLatin1Char(' ') + B +
         QStringLiteral(" then...");
}

QString TMacroWhileCommand::GetDescription() const {
  return QStringLiteral("While ") + A + QLatin1Char(' ') + ExpressionName(Expression) + QLatin1Char(' ') + B +
         QStringLiteral(" then loop...");
}

void TMacroIfCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  WriteTexts(node, {{"A", &A}, {"B", &B}});
  // Saved as the number, so renumbering the enum would change the meaning of stored scripts.
  node.SetNodeText(QStringLiteral("Expression"), QString::number(Expression));
}

void TMacroIfCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  ReadTexts(node, {{"A", &A}, {"B", &B}});
  Expression = quint8(StrToIntOrZero(ReadText(node, QStringLiteral("Expression"))));
}

bool TMacroIfCommand::Evaluate() const {
  const TMacro& macro = *Owner();
  // A name is blank when no list holds it, or when its value is empty or the name itself.
  const auto blank = [&](bool& known) {
    // Either list may be null; known tells a name that is in no list from one that is listed with
    // an empty value.
    known = (macro.DataOut && TNameValueLines(*macro.DataOut).Contains(A)) ||
            (macro.DataIn && TNameValueLines(*macro.DataIn).Contains(A));
    const QString value = TrimControls(macro.GetVariableValue(A));
    return value.isEmpty() || value == A;
  };
  switch (Expression) {
    case meEquals:
      // Equality compares text while the ordering cases compare integers: "05" against "5" is not
      // equal here, yet meGreaterOrEqual holds as 5 >= 5.
      return TrimControls(macro.GetVariableValue(A)) == TrimControls(macro.Substitute(B));
    case meNotEqual:
      return TrimControls(macro.GetVariableValue(A)) != TrimControls(macro.Substitute(B));
    case meGreater:
      return StrToIntOrZero(macro.GetVariableValue(A)) > StrToIntOrZero(macro.Substitute(B));
    case meLess:
      return StrToIntOrZero(macro.GetVariableValue(A)) < StrToIntOrZero(macro.Substitute(B));
    case meGreaterOrEqual:
      return StrToIntOrZero(macro.GetVariableValue(A)) >= StrToIntOrZero(macro.Substitute(B));
    case meLessOrEqual:
      return StrToIntOrZero(macro.GetVariableValue(A)) <= StrToIntOrZero(macro.Substitute(B));
    case meIsBlank: {
      bool known = false;
      const bool isBlank = blank(known);
      return !known || isBlank;
    }
    case meNotBlank: {
      bool known = false;
      const bool isBlank = blank(known);
      // The exact opposite of meIsBlank, so one of the two holds for any A; B plays no part in
      // either.
      return known && !isBlank;
    }
    default:
      return false;
  }
}
