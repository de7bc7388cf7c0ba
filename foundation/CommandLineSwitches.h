#pragma once
// Switch words among the program's arguments ("Integrate", "NoProfile"): the arguments as
// the system split them, a switch matched whole and without regard to case.
#include <QString>
#include <QStringList>

// Sets the arguments the switches are read from (without the program name). Once set,
// they are used; until then the running application's arguments are.
void SetProgramArguments(const QStringList& arguments);
// Back to the running application's arguments.
void ClearProgramArguments();
// The arguments after the program name.
QStringList ProgramArguments();

// Looks for the first argument equal to the switch word, ignoring case (no prefix:
// "Integrate" matches the argument "integrate" but not "/Integrate"). When found, the
// value is the following arguments joined with a blank up to the next one that begins
// with "/", trimmed, and the result is true.
bool GetSwitchValue(const QString& switchName, QString& value);
bool HasSwitch(const QString& switchName);
