/*
 * Stores and restores the general commands' own fields and builds their longer descriptions.
 * Saving and loading are mirror images: the base part goes first, then the same element names in
 * the same order. The element names are the file format, so a renamed one would make existing
 * scripts load with that field empty.
 */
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
  // Only the shown text gets the placeholder; Caption itself stays empty and is saved that way.
  return QLatin1Char('"') + (Caption.isEmpty() ? QStringLiteral("(no message)") : Caption) + QLatin1Char('"');
}

// The error and comment commands inherit this pair, so their texts are stored under "Caption" as
// well.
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
  WriteTexts(node, {{"FileName", &FileName}, {"FieldName", &FieldName}, {"VarName", &VarName}});
}

void TMacroNameValueFromFileCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  // Each name must be paired with the same field as in SaveToXML, or values would change places on
  // a round trip.
  ReadTexts(node, {{"FileName", &FileName}, {"FieldName", &FieldName}, {"VarName", &VarName}});
}

QString TMacroTranslateCommand::GetDescription() const {
  // Shows the effective target: with VarIn "%A%", VarOut empty and Topic "T" the text is
  // "Translate [%A%] into [%A%] using [T]".
  return QStringLiteral("Translate [") + VarIn + QStringLiteral("] into [") + Target() + QStringLiteral("] using [") +
         Topic + QLatin1Char(']');
}

void TMacroTranslateCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  // VarOut is saved as entered, even when empty, so the fallback to VarIn is worked out anew by
  // Target after a load.
  WriteTexts(node, {{"VarIn", &VarIn}, {"VarOut", &VarOut}, {"FileName", &FileName}, {"Topic", &Topic}});
}

void TMacroTranslateCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  ReadTexts(node, {{"VarIn", &VarIn}, {"VarOut", &VarOut}, {"FileName", &FileName}, {"Topic", &Topic}});
}

QString TMacroPickFromDelimtedStringCommand::GetDescription() const {
  return QStringLiteral("Delimiter [") + Delimiter + QStringLiteral("] Return as [") +
         (ReturnAsIndex ? QStringLiteral("Index") : QStringLiteral("String")) + QLatin1Char(']');
}

void TMacroPickFromDelimtedStringCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  WriteTexts(node, {{"VarIn", &VarIn}, {"VarOut", &VarOut}, {"Delimiter", &Delimiter}, {"FormCaption", &FormCaption}});
  // A flag, not a text, so it goes through the Yes/No helper instead of the list above.
  WriteYes(node, QStringLiteral("ReturnAsIndex"), ReturnAsIndex);
}

void TMacroPickFromDelimtedStringCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  ReadTexts(node, {{"VarIn", &VarIn}, {"VarOut", &VarOut}, {"Delimiter", &Delimiter}, {"FormCaption", &FormCaption}});
  // A missing element reads as "", which gives false: the pick is then returned as a string.
  ReturnAsIndex = ReadYes(node, QStringLiteral("ReturnAsIndex"));
}
