#pragma once
// The running program's file. The program's INI files and log are named after it, so a
// test that stands in for the program sets the name the program is built with.
#include <QString>

// The program file: the name set by SetApplicationFileName, in the program folder;
// otherwise the running executable.
QString ApplicationFilePath();
// A bare file name ("kelvorwc"); an empty name puts back the running executable.
// Called by tests only.
void SetApplicationFileName(const QString& name);
