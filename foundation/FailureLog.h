#pragma once
// Where a failure goes when nobody can be told at the moment it happens (a destructor, a
// paint): the application log, or Qt's warning output while the program has none.
#include <QString>
#include <exception>

// Writes what + " failed: " + the error's message (line breaks as blanks); never raises.
void LogFailure(const QString& what, const std::exception_ptr& error) noexcept;
