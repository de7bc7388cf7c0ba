#include "web/macro/MacroGeneralCommands.h"

#include "web/xmldoc/TvkXMLNode.h"

void TMacroIncludeScriptCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("FileName"), FileName);
}

void TMacroIncludeScriptCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  FileName = ReadText(node, QStringLiteral("FileName"));
}

void TMacroCallbackCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("Identifier"), Identifier);
}

void TMacroCallbackCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  Identifier = ReadText(node, QStringLiteral("Identifier"));
}

QString TMacroDialogCommand::QuotedCaption() const {
  return QLatin1Char('"') + (Caption.isEmpty() ? QStringLiteral("(no message)") : Caption) + QLatin1Char('"');
}

void TMacroDialogCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("Caption"), Caption);
}

void TMacroDialogCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  Caption = ReadText(node, QStringLiteral("Caption"));
}

void TMacroNameValueFromFileCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("FileName"), FileName);
  node.SetNodeText(QStringLiteral("FieldName"), FieldName);
  node.SetNodeText(QStringLiteral("VarName"), VarName);
}

void TMacroNameValueFromFileCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  FileName = ReadText(node, QStringLiteral("FileName"));
  FieldName = ReadText(node, QStringLiteral("FieldName"));
  VarName = ReadText(node, QStringLiteral("VarName"));
}

QString TMacroTranslateCommand::GetDescription() const {
  return QStringLiteral("Translate [") + VarIn + QStringLiteral("] into [") + Target() + QStringLiteral("] using [") +
         Topic + QLatin1Char(']');
}

void TMacroTranslateCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("VarIn"), VarIn);
  node.SetNodeText(QStringLiteral("VarOut"), VarOut);
  node.SetNodeText(QStringLiteral("FileName"), FileName);
  node.SetNodeText(QStringLiteral("Topic"), Topic);
}

void TMacroTranslateCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  VarIn = ReadText(node, QStringLiteral("VarIn"));
  VarOut = ReadText(node, QStringLiteral("VarOut"));
  FileName = ReadText(node, QStringLiteral("FileName"));
  Topic = ReadText(node, QStringLiteral("Topic"));
}

QString TMacroPickFromDelimtedStringCommand::GetDescription() const {
  return QStringLiteral("Delimiter [") + Delimiter + QStringLiteral("] Return as [") +
         (ReturnAsIndex ? QStringLiteral("Index") : QStringLiteral("String")) + QLatin1Char(']');
}

void TMacroPickFromDelimtedStringCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("VarIn"), VarIn);
  node.SetNodeText(QStringLiteral("VarOut"), VarOut);
  node.SetNodeText(QStringLiteral("Delimiter"), Delimiter);
  node.SetNodeText(QStringLiteral("FormCaption"), FormCaption);
  WriteYes(node, QStringLiteral("ReturnAsIndex"), ReturnAsIndex);
}

void TMacroPickFromDelimtedStringCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  VarIn = ReadText(node, QStringLiteral("VarIn"));
  VarOut = ReadText(node, QStringLiteral("VarOut"));
  Delimiter = ReadText(node, QStringLiteral("Delimiter"));
  FormCaption = ReadText(node, QStringLiteral("FormCaption"));
  ReturnAsIndex = ReadYes(node, QStringLiteral("ReturnAsIndex"));
}
