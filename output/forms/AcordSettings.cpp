/*
 * Loads the print settings when constructed and saves each one as it changes: a Write method sets
 * the member first, then stores the same value through a short-lived IniFile. The scale travels as
 * text, out through FormatAdjust and in through ParseAdjust, so 0.98765 stays exact in memory but
 * reads back as 0.988 in the next session.
 */
#include "output/forms/AcordSettings.h"

#include <QRegularExpression>

#include "platform/IniFile.h"

namespace {
const QString kSettings = QStringLiteral("Settings");
}

QString FormatAdjust(double value) { return QString::number(value, 'f', 3); }

bool ParseAdjust(const QString& text, double& value) {
  // An optional sign, digits and at most one point: "1.", ".5" and " -2.25 " pass, while "1,5",
  // "1e3" and an empty text return false with value untouched.
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)\\s*$"));
  if (!number.match(text).hasMatch()) return false;
  value = text.trimmed().toDouble();
  return true;
}

TAcordSettings::TAcordSettings() {
  const platform::IniFile ini(FileName());
  TopMargin = ini.ReadInteger(kSettings, QStringLiteral("TopMargin"), 0);
  BoldFields = ini.ReadBool(kSettings, QStringLiteral("BoldFields"), true);
  double adjust = 1.0;
  PrinterAdjust = ParseAdjust(ini.ReadString(kSettings, QStringLiteral("PrinterAdjust"), QStringLiteral("1.000")), adjust)
                      ? adjust
                      : 1.0;
  ExternalPrint = ini.ReadBool(kSettings, QStringLiteral("ExternalPrint"), false);
}

void TAcordSettings::WriteTopMargin(int value) {
  TopMargin = value;
  platform::IniFile(FileName()).WriteInteger(kSettings, QStringLiteral("TopMargin"), value);
}

void TAcordSettings::WriteBoldFields(bool value) {
  BoldFields = value;
  platform::IniFile(FileName()).WriteBool(kSettings, QStringLiteral("BoldFields"), value);
}

void TAcordSettings::WritePrinterAdjust(double value) {
  PrinterAdjust = value;
  platform::IniFile(FileName()).WriteString(kSettings, QStringLiteral("PrinterAdjust"), FormatAdjust(value));
}

void TAcordSettings::WriteExternalPrint(bool value) {
  ExternalPrint = value;
  platform::IniFile(FileName()).WriteBool(kSettings, QStringLiteral("ExternalPrint"), value);
}
