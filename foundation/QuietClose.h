#pragma once
// Closing at the end of an object's life. A destructor has no caller to report to, and an
// exception leaving it ends the program: a close that fails there (a network share gone,
// a full disk on the last flush) is written to the application log and goes no further.
// An explicit close still raises.
#include <QString>
#include <functional>

// Runs close; a failure is logged as what + " failed: " + its message and swallowed.
void CloseQuietly(const QString& what, const std::function<void()>& close) noexcept;
