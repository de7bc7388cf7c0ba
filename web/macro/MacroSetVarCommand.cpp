/*
 * Works out and stores macro variables: one command sets a variable from a text, the other adds a
 * number to the value it already has. Both substitute variables in VarValue and write through the
 * macro's SetVariable, while VarName is used as written. The set command can also spread a date or
 * phone number over extra variables whose names start with VarName.
 */
#include "web/macro/MacroSetVarCommand.h"

#include "foundation/CharSet.h"
#include "foundation/DateText.h"
#include "foundation/FloatPicture.h"
#include "foundation/NameValueLines.h"
#include "foundation/StringUtils.h"
#include "web/macro/Macro.h"
#include "web/xmldoc/TvkXMLNode.h"

QString TMacroSetVarCommand::GetDescription() const {
  QString flags;
  if (Trim) flags += QStringLiteral("Trimmed  ");
  if (URLEncode) flags += QStringLiteral("Encoded  ");
  if (Numeric) flags += QStringLiteral("Numeric");
  if (MakeDateParts) flags += QStringLiteral("DateParts");
  // Two spaces separate flags until here: with Trim and URLEncode set, the trailing pair is
  // trimmed off and the inner one replaced, giving Trimmed, Encoded.
  flags = ReplaceAll(TrimControls(flags), QStringLiteral("  "), QStringLiteral(", "));
  return QStringLiteral("Set the Variable ") + VarName + QStringLiteral(" to ") + VarValue + QStringLiteral(" [") +
         flags + QLatin1Char(']');
}

QString TMacroAdjustVarCommand::GetDescription() const {
  return QStringLiteral("Adjust \"") + VarName + QStringLiteral("\" by ") + VarValue;
}

void TMacroSetVarCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  WriteTexts(node, {{"VarName", &VarName}, {"VarValue", &VarValue}});
  WriteYes(node, QStringLiteral("Trim"), Trim);
  WriteYes(node, QStringLiteral("URLEncode"), URLEncode);
  WriteYes(node, QStringLiteral("Numeric"), Numeric);
  WriteYes(node, QStringLiteral("MakeDateParts"), MakeDateParts);
  WriteYes(node, QStringLiteral("MakePhoneParts"), MakePhoneParts);
}

void TMacroSetVarCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  ReadTexts(node, {{"VarName", &VarName}, {"VarValue", &VarValue}});
  Trim = ReadYes(node, QStringLiteral("Trim"));
  URLEncode = ReadYes(node, QStringLiteral("URLEncode"));
  Numeric = ReadYes(node, QStringLiteral("Numeric"));
  MakeDateParts = ReadYes(node, QStringLiteral("MakeDateParts"));
  MakePhoneParts = ReadYes(node, QStringLiteral("MakePhoneParts"));
}

bool TMacroSetVarCommand::Execute() {
  TMacro& macro = *Owner();
  if (!macro.DataOut) return true;
  // Each step works on the result of the one before, so their order counts: the date test sees the
  // text after trimming, encoding and numeric filtering.
  QString value = macro.Substitute(VarValue);
  if (Trim) value = TrimControls(value);
  if (URLEncode) value.replace(QLatin1Char(' '), QLatin1Char('+'));
  if (Numeric) {
    value = NumericOnly(value);
    // Text with nothing numeric in it, such as abc, becomes 0 instead of staying empty.
    if (value.isEmpty()) value = QStringLiteral("0");
  }
  if (MakeDateParts && IsValidDate(value)) {
    QString month, day, year;
    SplitDateParts(value, month, day, year);
    macro.SetVariable(VarName + QStringLiteral("_MONTH"), month);
    macro.SetVariable(VarName + QStringLiteral("_DAY"), day);
    macro.SetVariable(VarName + QStringLiteral("_YEAR"), year);
  }
  if (MakePhoneParts) {
    // From here the variable itself keeps only digits: (555) 123-4567 is stored as 5551234567,
    // with 555, 123 and 4567 in _AREA, _PH3 and _PH4. Without digits no parts are written.
    value = DigitsOnly(value);
    if (!value.isEmpty()) {
      macro.SetVariable(VarName + QStringLiteral("_AREA"), value.mid(0, 3));
      macro.SetVariable(VarName + QStringLiteral("_PH3"), value.mid(3, 3));
      macro.SetVariable(VarName + QStringLiteral("_PH4"), value.mid(6, 4));
    }
  }
  macro.SetVariable(VarName, value);
  return true;
}

bool TMacroAdjustVarCommand::Execute() {
  TMacro& macro = *Owner();
  // Without DataOut the sum starts from an empty text. A variable holding 5 and adjusted by -2
  // ends as 3.
  const QString current = macro.DataOut ? TNameValueLines(*macro.DataOut).Value(VarName) : QString();
  const double sum = TextToFloat(current) + TextToFloat(macro.Substitute(VarValue));
  macro.SetVariable(VarName, FloatToStrGeneral(sum));
  return true;
}
