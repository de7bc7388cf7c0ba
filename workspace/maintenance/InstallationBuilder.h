#pragma once
// The outside installation builder: its program and script ("WiseLocation" and
// "WiseScript" of section "Distribution" in "Tessaron.ini", the INI file of the Windows
// folder), run with the script as its one argument "/c" + script.
#include <QString>

struct TInstallationBuilder {
  QString Program;
  QString Script;
  QString SettingsFile;  // the INI file they were read from

  static TInstallationBuilder FromSettings();
  // Why the builder cannot run as set: an empty "WiseLocation" or "WiseScript" (naming the
  // INI file and the key), or a program or script that is not there; empty when it can.
  // A distribution asks before it copies anything.
  QString SettingsRefusal() const;
  // Runs the builder and waits for it to end, letting the application's events run
  // meanwhile. Raises Exception when it cannot be started or does not end normally.
  void Run() const;
  // The folder of the script, with its trailing separator: where the builder leaves
  // "Setup.exe".
  QString OutputFolder() const;
};
