#pragma once
// The form window's printer settings per workstation: section "Settings" of
// "tvkacord.ini" in the Windows folder.
#include <QString>

class TAcordSettings {
 public:
  // Reads the file (a missing one gives the defaults).
  TAcordSettings();

  int TopMargin = 0;             // print y offset, 1/1000 inch
  bool BoldFields = true;
  double PrinterAdjust = 1.0;    // print scale; a stored text that is no number reads 1.000
  bool ExternalPrint = false;

  void WriteTopMargin(int value);
  void WriteBoldFields(bool value);
  // Written with three decimals.
  void WritePrinterAdjust(double value);
  void WriteExternalPrint(bool value);
  static QString FileName() { return QStringLiteral("tvkacord.ini"); }
};

// Three decimals with "." whatever the locale.
QString FormatAdjust(double value);
// The number of a text with "." decimals; false for anything else.
bool ParseAdjust(const QString& text, double& value);
