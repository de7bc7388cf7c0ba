#pragma once
// The program's version: the project's version of the build, given to the application
// object at start so that the log header and the version look-ups can answer it.
#include <QString>

// The version the program was built as ("1.0").
QString ProgramVersion();

// Sets the version on the application object; call once the application exists.
void SetProgramVersion();
